#include "TessalyBoomSettingDlg.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QSpinBox>
#include <QTimer>

#include "Artwork.h"
#include "CZBSDKWnd.h"

namespace {

constexpr unsigned char kBoardSizeCommand = 0x0C;
// The board size the projector takes for reading 0.
constexpr int kReadingOffset = 67;

const char kBoomPicture[] = ":/Images/tessaly_boom_reading_bkgnd.png";
const char kLabelFamily[] = "Times";
constexpr int kSmallestTriedSize = 10;

const char* const kTranslatableTexts[] = {
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "The Beamora 70xe interactive projector is working properly."),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Beamora 70xe interactive projector"),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "The product needs to be realigned"),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Enter the boom measurement"),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Enter the value on the side of boom as indicated"),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Enter the two-digit measurement on the side of the boom"),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Press Orientation to start orienting the projector."),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Orientation"),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Touch Detection"),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Press Touch Detection to optimize curtain alignment."),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Press Touch Detection to optimize manual curtain alignment."),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Press Touch Detection to manually optimize curtain alignment."),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Press Touch Detection to optimize the light curtain."),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Press Touch Detection to optimize light curtain alignment."),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Press Touch Detection to align the curtain."),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Press Touch Detection to align the manual curtain."),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Press Touch Detection to manually align the curtain."),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Press Touch Detection to align the light curtain."),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Press Touch Detection to start adjusting the curtain alignment."),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Press Touch Detection to start adjusting the manual curtain alignment."),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Press Touch Detection to start adjusting the light curtain alignment."),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Do you need more time?"),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Are all the Touch Detection targets green?"),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Do you want to try again?"),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Adjust the manual curtain alignment as indicated."),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Adjust the light curtain alignment as indicated."),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Adjust the light curtain as indicated."),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Remove the manual alignment curtain tools."),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Remove the light curtain tools."),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Remove the light curtain alignment tools."),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Hide the manual alignment curtain tools."),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Hide the light curtain tools."),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Hide the light curtain alignment tools."),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Touch detection was unsuccessful."),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Touch detection was unsuccessful. Adjust the curtain alignment as indicated."),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Touch detection was successful."),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Remove the wall covers."),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Status light"),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Battery door"),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Handle"),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Front"),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Infrared LED"),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Back"),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Push the alignment tool along the projection surface to trace the pattern as indicated."),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Turn %1 full rotations"),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Turn %1 increments"),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Press the right arrow to proceed."),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "If you're unable to turn the dial, press this key."),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Ensure that there are no obstructions between the touch detection module and the projection surface."),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Measure the distance between the wall and the whiteboard frame."),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Measure the thickness of the whiteboard."),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Ensure that the whiteboard frame is less than 3 mm thick."),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Ensure that the Status light on the touch detection module is solid green."),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Ensure that the touch detection module cable is connected to the projector."),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Ensure that the whiteboard is the correct thickness."),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Add a wall spacer."),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Remove a wall spacer."),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Ensure that the projector mounting plate and whiteboard are mounted according to the mounting instructions."),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Ensure that the Status light on the alignment tool is green when it's in contact with the projection surface."),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Ensure that the power switch on the alignment tool is turned on."),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Ensure that the power switch on the alignment tool is turned off."),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Ensure that nothing is obstructing the top surface of the alignment tool."),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Wall plate"),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Projector boom"),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Touch detection module"),
    QT_TRANSLATE_NOOP("CTessalyBoomSettingDlg", "Holding the alignment tool by its handle, press the tool against the projection surface and adjust its angle so it fits in the outlined area."),
};

}  // namespace

CTessalyBoomSettingDlg::CTessalyBoomSettingDlg(int board, int model, CO_PRECISION precision, QRect screen,
                                               QWidget* parent, int display)
    : CCODlgBase(board, model, precision, screen, parent, display)
    , m_boomPicture(artwork::Drawing(QString::fromLatin1(kBoomPicture)))
{
    setObjectName(QStringLiteral("TESSALY"));
    createComponents();
    displayComponents();
}

CTessalyBoomSettingDlg::~CTessalyBoomSettingDlg()
{
    CTessalyBoomSettingDlg::detachFromZBSDK();
    delete m_pLayout;
    delete m_pLabel;
    delete m_pReadingEntry;
}

QStringList CTessalyBoomSettingDlg::translatableTexts()
{
    QStringList texts;
    for (const char* text : kTranslatableTexts)
        texts << tr(text);
    return texts;
}

void CTessalyBoomSettingDlg::createComponents()
{
    m_pLayout = new QGridLayout;
    m_pLabel = new QLabel(this);
    m_pReadingEntry = new QSpinBox(this);
}

void CTessalyBoomSettingDlg::displayComponents()
{
    if (!m_bLayoutPending)
        return;
    setAttribute(Qt::WA_NoSystemBackground, false);
    const int w = m_screenRect.width();
    const int h = m_screenRect.height();
    // The cells are the whole screen: no margins or spacing around them.
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    m_pLayout->setSpacing(0);
    const int rowHeights[] = {h / 2, h / 16, 7 * h / 16};
    for (int row = 0; row < 3; ++row)
        m_pLayout->setRowMinimumHeight(row, rowHeights[row]);
    const int columnWidths[] = {w / 2, w / 16, 6 * w / 16, w / 16};
    for (int column = 0; column < 4; ++column)
        m_pLayout->setColumnMinimumWidth(column, columnWidths[column]);

    QString text = tr("Enter the two-digit measurement on the side of the boom ");
    const QFont font = findFont(text, 6 * w / 16);
    m_pLabel->setText(text);
    m_pLabel->setFont(font);
    m_pReadingEntry->setFont(font);

    m_pReadingEntry->setRange(kLowestReading, kHighestReading);
    m_pReadingEntry->setSingleStep(1);
    m_pReadingEntry->setEnabled(true);
    m_pReadingEntry->show();
    if (!m_pFocusTimer) {
        m_pFocusTimer = new QTimer(this);
        m_pFocusTimer->setObjectName(QStringLiteral("focusTimer"));
        m_pFocusTimer->setSingleShot(true);
        connect(m_pFocusTimer, &QTimer::timeout, this, &CTessalyBoomSettingDlg::setReadingEntryFocus);
    }
    m_pFocusTimer->start(kFocusDelayMs);

    m_pLayout->addWidget(m_pLabel, 1, 2, 1, 1, Qt::AlignLeft);
    m_pLayout->addWidget(m_pReadingEntry, 1, 3, 1, 1, Qt::AlignLeft);
    setLayout(m_pLayout);
    m_bLayoutPending = false;
}

QFont CTessalyBoomSettingDlg::findFont(QString& text, int width)
{
    QFont font(QString::fromLatin1(kLabelFamily), kSmallestTriedSize, QFont::Normal, false);
    while (QFontMetrics(font).horizontalAdvance(text) <= width)
        font.setPointSize(font.pointSize() + 1);
    font.setPointSize(font.pointSize() - 1);
    return font;
}

void CTessalyBoomSettingDlg::setReadingEntryFocus()
{
    m_pReadingEntry->setFocus();
    // The first digit typed replaces the reading shown.
    m_pReadingEntry->selectAll();
}

void CTessalyBoomSettingDlg::refreshScreen()
{
    m_bLayoutPending = true;
    update();
}

bool CTessalyBoomSettingDlg::proceedWithOrient()
{
    return m_bProceedWithOrient;
}

void CTessalyBoomSettingDlg::setBoomReading(int reading)
{
    unsigned char data[] = {kBoardSizeCommand, static_cast<unsigned char>(reading + kReadingOffset)};
    m_zbsdkTest.ZBSDKSendRawDataToController(m_nBoardNumber, 0, data, sizeof data);
}

void CTessalyBoomSettingDlg::OnRawDataFromController(int, int command, unsigned char* bytes, int length)
{
    if (command == kBoardSizeCommand && bytes && length >= 1)
        OnCommandSetBoardSize(bytes[0]);
}

void CTessalyBoomSettingDlg::OnCommandSetBoardSize(unsigned int) {}

void CTessalyBoomSettingDlg::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        m_bProceedWithOrient = false;
        close();
        break;
    case Qt::Key_Return:
    case Qt::Key_Right:
        setBoomReading(m_pReadingEntry->value());
        close();
        break;
    case Qt::Key_Left:
        break;
    default:
        // The dialog holds the keyboard grab, so the entry hears its keys only through here; a key
        // it leaves comes back with the forwarding flag set and takes the base's way.
        if (!m_bForwardingKey && event->key() != Qt::Key_Space && m_pReadingEntry->hasFocus()) {
            m_bForwardingKey = true;
            QCoreApplication::sendEvent(m_pReadingEntry, event);
            m_bForwardingKey = false;
        } else {
            CCODlgBase::keyPressEvent(event);
        }
        break;
    }
    refreshScreen();
}

void CTessalyBoomSettingDlg::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    beginPaint(painter, event);
}

void CTessalyBoomSettingDlg::drawBackground(QPainter& painter)
{
    const QRect whole(0, 0, m_screenRect.width(), m_screenRect.height());
    painter.drawPixmap(whole, m_images[kBackground]);
    painter.drawPixmap(whole, m_boomPicture.pixmap(whole.size()));
}

void CTessalyBoomSettingDlg::attachToZBSDK()
{
    setEventHandlers(true);
    delete m_pZBSDKWnd;
    m_pZBSDKWnd = new CZBSDKWnd(nativeWindow());
    m_zbsdk.ZBSDKAttach(*m_pZBSDKWnd, false);
    m_bWindowAttached = true;
    captureContacts(ZB_CF_CAPTURE_ALL);
}

void CTessalyBoomSettingDlg::detachFromZBSDK()
{
    if (!m_bWindowAttached)
        return;
    m_bWindowAttached = false;
    setEventHandlers(false);
    m_zbsdk.ZBSDKDetachWnd(*m_pZBSDKWnd);
    captureContacts(ZB_CF_NONE);
}
