#include "CMainWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QScreen>

#include <vector>

// The window's icon is compiled into this library, which the program links statically; the
// macro declares its function in the enclosing scope, so this stays at file scope.
static void InitCalibrationPictures()
{
    Q_INIT_RESOURCE(ZBD350Calibration);
}

namespace {

constexpr int kBoardCoordinates = 4095;
constexpr int kSliderLimit = 2047;
constexpr int kFirstPointer = 1;
constexpr unsigned int kAllContacts = 0xFFFFFFFF;
constexpr int kCaptureOn = 3;
constexpr int kCaptureOff = 0;
constexpr int kStatusOpen = 0;

}  // namespace

CMainWindow::CMainWindow(const QStringList& arguments, QWidget* parent)
    : QDialog(parent), m_boardSettings(m_sdk), m_advanced(m_sdk), m_test(m_sdk)
{
    m_ui.setupUi(this);
    InitCalibrationPictures();
    setWindowIcon(QIcon(QStringLiteral(":/imgs/ZBD350Calibration.svg")));
    m_instruction = tr("Trace the three gray lines with a pen, and then click Automatically Calibrate with the mouse.");
    m_ui.labelMsg1->setText(m_instruction);
    m_ui.labelMsg2->setText(tr("To select another display, press the space bar."));
    m_ui.labelFineTune->setText(tr("Fine tuning:"));
    m_ui.pushButtonAuto->setText(tr("Automatically Calibrate"));
    m_ui.pushButtonCancel->setText(tr("Cancel"));
    m_ui.pushButtonReset->setText(tr("Reset"));
    m_ui.pushButtonSave->setText(tr("Save and Exit"));

    m_ui.verticalSliderFineTuneM->setRange(-kSliderLimit, kSliderLimit);
    m_ui.pushButtonAuto->setEnabled(false);
    m_ui.verticalSliderFineTuneM->setEnabled(false);
    m_ui.verticalSliderFineTuneM->setValue(SliderFromSlope(m_m));

    m_sdk.SetMessageReceivedEventHandler(this);
    m_sdk.AddEventHandler(this);

    CollectScreens();
    MoveToMonitor(m_screens.isEmpty() ? QRect() : m_screens.first());
    setFocus();
    raise();

    connect(this, &CMainWindow::ZBSDKProcessDataSignal, this, &CMainWindow::on_zbsdk_OnMessageReceived);
    m_board = ChooseBoard(arguments);
}

CMainWindow::~CMainWindow()
{
    // Switches the board's modes back while the facades still stand.
    if (isVisible())
        hide();
    m_sdk.SetMessageReceivedEventHandler(nullptr);
    m_sdk.RemoveEventHandler(this);
}

void CMainWindow::CollectScreens()
{
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect geometry = screen->geometry();
        if (!m_screens.contains(geometry))
            m_screens.append(geometry);
    }
}

bool CMainWindow::Qualifies(int board)
{
    unsigned char model = 0;
    m_advanced.ZBSDKGetBoardModelNumber(board, model);
    return m_advanced.ZBSDKGetBoardStatus(board) == kStatusOpen && model == kCalibratedModel;
}

int CMainWindow::ChooseBoard(const QStringList& arguments)
{
    int count = 0;
    m_sdk.ZBSDKGetBoardCount(count);
    if (arguments.size() == 1) {
        bool number = false;
        const int asked = arguments.first().toInt(&number, 10);
        return number && asked >= 1 && asked <= count && Qualifies(asked) ? asked : 0;
    }
    int chosen = 0;
    int qualifying = 0;
    for (int board = 1; board <= count; ++board) {
        if (Qualifies(board)) {
            ++qualifying;
            chosen = board;
        }
    }
    return qualifying == 1 ? chosen : 0;
}

void CMainWindow::MoveToMonitor(const QRect& rect)
{
    if (isFullScreen())
        setWindowState(windowState() & ~Qt::WindowFullScreen);
    setGeometry(rect);
    setWindowState(windowState() | Qt::WindowFullScreen);
}

void CMainWindow::SwitchMonitors()
{
    if (m_screens.isEmpty())
        return;
    const int current = m_screens.indexOf(geometry());
    MoveToMonitor(current < 0 ? m_screens.first() : m_screens.at((current + 1) % m_screens.size()));
}

void CMainWindow::OnMessageReceived()
{
    Q_EMIT ZBSDKProcessDataSignal();
}

void CMainWindow::on_zbsdk_OnMessageReceived()
{
    m_sdk.ZBSDKProcessData(-1);
}

bool CMainWindow::IsChosenBoard(int pointer) const
{
    return m_board != 0 && m_sdk.ZBSDKGetBoardNumberFromPointerID(pointer) == m_board;
}

CalibrationStrokes& CMainWindow::StrokesOf(int pointer)
{
    return pointer / 256 == kFirstPointer ? m_firstStrokes : m_secondStrokes;
}

void CMainWindow::OnXYNonProjectedDown(int x, int y, int, int pointer)
{
    if (!IsChosenBoard(pointer)) {
        Beep();
        m_ui.labelMsg1->setText(tr("You have touched an interactive whiteboard that is not being calibrated."));
        return;
    }
    m_ui.labelMsg1->setText(m_instruction);
    StrokesOf(pointer).append(CalibrationStroke{QPoint(x, y)});
    update();
}

bool CMainWindow::AppendToLastStroke(int x, int y, int pointer, QPoint& previous)
{
    if (!IsChosenBoard(pointer))
        return false;
    CalibrationStrokes& strokes = StrokesOf(pointer);
    if (strokes.isEmpty())
        return false;
    CalibrationStroke& stroke = strokes.last();
    previous = stroke.isEmpty() ? QPoint(x, y) : stroke.last();
    stroke.append(QPoint(x, y));
    return true;
}

void CMainWindow::OnXYNonProjectedMove(int x, int y, int, int pointer)
{
    QPoint previous;
    if (!AppendToLastStroke(x, y, pointer, previous))
        return;
    const double sx = double(width()) / kBoardCoordinates;
    const double sy = double(height()) / kBoardCoordinates;
    const QPoint from(int(previous.x() * sx), int(previous.y() * sy));
    const QPoint to(int(x * sx) - 1, int(y * sy) - 1);
    const int grow = int(sx * 4 * 2);
    update(QRect(from, to).normalized().adjusted(-grow, -grow, grow, grow));
}

void CMainWindow::OnXYNonProjectedUp(int x, int y, int, int pointer)
{
    QPoint previous;
    if (!AppendToLastStroke(x, y, pointer, previous))
        return;
    UpdateEnabling();
    update();
}

void CMainWindow::UpdateEnabling()
{
    const bool enough =
        m_firstStrokes.size() >= kCalibrationStrokesNeeded && m_secondStrokes.size() >= kCalibrationStrokesNeeded;
    m_ui.pushButtonAuto->setEnabled(enough);
    m_ui.verticalSliderFineTuneM->setEnabled(enough);
}

bool CMainWindow::CalibrationPoints(int& top1, int& bottom1, int& top2, int& bottom2) const
{
    if (m_firstStrokes.size() < kCalibrationStrokesNeeded || m_secondStrokes.size() < kCalibrationStrokesNeeded)
        return false;
    return TopAndBottom(m_firstStrokes, top1, bottom1) && TopAndBottom(m_secondStrokes, top2, bottom2);
}

void CMainWindow::on_pushButtonAuto_clicked()
{
    int top1 = 0, bottom1 = 0, top2 = 0, bottom2 = 0;
    float m = m_m;
    float b = m_b;
    // Equal top and bottom of the first pointer give no slope: refused like too few strokes.
    if (!CalibrationPoints(top1, bottom1, top2, bottom2) || !FitSlopeAndOffset(top1, bottom1, top2, bottom2, m, b)) {
        Beep();
    } else {
        m_m = m;
        m_b = b;
        m_ui.verticalSliderFineTuneM->setValue(SliderFromSlope(m_m));
        m_ui.labelMsg2->setText(tr("To fine tune the calibration, move the slider with the mouse."));
    }
    update();
    setFocus();
}

void CMainWindow::on_verticalSliderFineTuneM_valueChanged(int value)
{
    int top1 = 0, bottom1 = 0, top2 = 0, bottom2 = 0;
    if (CalibrationPoints(top1, bottom1, top2, bottom2)) {
        m_m = SlopeFromSlider(value);
        m_b = static_cast<float>(top2 - static_cast<double>(m_m) * top1);
    }
    update();
}

void CMainWindow::on_pushButtonReset_clicked()
{
    m_m = 1.0f;
    m_ui.verticalSliderFineTuneM->setValue(SliderFromSlope(m_m));
    m_b = 0.0f;
    update();
    setFocus();
}

void CMainWindow::on_pushButtonSave_clicked()
{
    if (m_board == 0) {
        Beep();
        return;
    }
    std::vector<unsigned char> command = CalibrationCommand(m_m, m_b);
    m_test.ZBSDKSendRawDataToController(m_board, 0, command.data(), static_cast<int>(command.size()));
    close();
}

void CMainWindow::on_pushButtonCancel_clicked()
{
    close();
}

void CMainWindow::SendRawMode(bool on)
{
    unsigned char command[] = {0x02, 0x08, static_cast<unsigned char>(on ? 0x08 : 0x00)};
    m_test.ZBSDKSendRawDataToController(m_board, 0, command, static_cast<int>(sizeof(command)));
}

void CMainWindow::CaptureAllBoards(int flags)
{
    int count = 0;
    m_sdk.ZBSDKGetBoardCount(count);
    for (int board = 1; board <= count; ++board)
        m_boardSettings.ZBSDKCaptureContacts(board, static_cast<ZBSDK_CAPTURE_FLAG>(flags), kAllContacts);
}

void CMainWindow::Beep()
{
    ++m_beeps;
    QApplication::beep();
}

void CMainWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_wnd.SetWindow(static_cast<unsigned long>(winId()));
    SendRawMode(true);
    m_boardSettings.ZBSDKAttachOrient(m_wnd);
    m_sdk.ZBSDKWindowHasFocus(m_wnd, true);
    CaptureAllBoards(kCaptureOn);
    if (m_board != 0)
        m_boardSettings.ZBSDKSetMultiPointerMode(m_board, true);
}

void CMainWindow::hideEvent(QHideEvent* event)
{
    if (m_board != 0)
        m_boardSettings.ZBSDKSetMultiPointerMode(m_board, false);
    m_boardSettings.ZBSDKDetachOrient(m_wnd);
    CaptureAllBoards(kCaptureOff);
    SendRawMode(false);
    QDialog::hideEvent(event);
}

void CMainWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space)
        SwitchMonitors();
    else
        QDialog::keyPressEvent(event);
}

void CMainWindow::focusInEvent(QFocusEvent* event)
{
    m_sdk.ZBSDKWindowHasFocus(m_wnd, true);
    QDialog::focusInEvent(event);
}

void CMainWindow::focusOutEvent(QFocusEvent* event)
{
    m_sdk.ZBSDKWindowHasFocus(m_wnd, false);
    QDialog::focusOutEvent(event);
}

void CMainWindow::moveEvent(QMoveEvent* event)
{
    m_sdk.ZBSDKWindowMoved(m_wnd);
    QDialog::moveEvent(event);
}

void CMainWindow::resizeEvent(QResizeEvent* event)
{
    m_sdk.ZBSDKWindowMoved(m_wnd);
    QDialog::resizeEvent(event);
}

void CMainWindow::mousePressEvent(QMouseEvent*) {}

void CMainWindow::mouseMoveEvent(QMouseEvent*) {}

void CMainWindow::mouseReleaseEvent(QMouseEvent*) {}

void CMainWindow::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.setRenderHint(QPainter::Antialiasing);
    const int w = width();
    const int h = height();
    const int left = (w - w / 2) / 2;
    const int right = left + w / 2;
    const int top = 5;
    const int bottom = h - 6;
    painter.fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), Qt::white);

    painter.setPen(QPen(Qt::gray, 3));
    for (const int y : {top + 50, top + (h - 10) / 2, bottom - 50})
        painter.drawLine(left + 50, y, right - 50, y);

    painter.setWindow(0, 0, kBoardCoordinates, kBoardCoordinates);
    painter.setPen(QPen(Qt::black, 4));
    for (const CalibrationStroke& stroke : m_firstStrokes) {
        QPolygon line;
        for (const QPoint& point : stroke)
            line << QPoint(point.x(), static_cast<int>(point.y() * m_m + m_b));
        painter.drawPolyline(line);
    }
    for (const CalibrationStroke& stroke : m_secondStrokes)
        painter.drawPolyline(QPolygon(stroke));
}
