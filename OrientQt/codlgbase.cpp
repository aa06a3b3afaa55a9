#include "codlgbase.h"

#include <algorithm>
#include <QBitmap>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>

#include <cmath>

#include "Artwork.h"
#include "CZBSDKWnd.h"
#include "OrientDelay.h"

namespace {

constexpr unsigned int kCapturePriority = 0xFFFFFFFFu;
constexpr int kAnimationStepMs = 30;
constexpr int kFlashStepMs = 300;
// Flash steps: grey, red, grey, red.
constexpr int kFlashSteps = 4;
// Tray buttons 1 to 18 go back; 19 is the one that also moves to the next display.
constexpr int kLastBackButton = 18;
constexpr int kDisplayButton = 19;
constexpr unsigned long kCloseDelayMs = 500;
// Pixels the resizable dialogs stand inside the screen rectangle.
constexpr int kResizableInset = 3;

const char* const kImageResources[CCODlgBase::kImageCount] = {
    ":/Images/orient_background.png", ":/Images/redcross.png",  ":/Images/greycross.png",
    ":/Images/greencross.png",        ":/Images/donecross.png", ":/Images/zenta_logo.png",
};
const char* const kArrowResources[CCODlgBase::kArrowCount] = {
    ":/Images/uparrow.bmp", ":/Images/downarrow.bmp", ":/Images/leftarrow.bmp", ":/Images/rightarrow.bmp"};

// Boards whose go-back hint names the left arrow key: these models always, 143 without a pen tray.
bool GoesBackByArrowKey(int model, CZBSDK2BoardSettings& settings, int board)
{
    switch (model) {
    case 144:
    case 150:
    case 155:
    case 167:
        return true;
    case 143:
        return settings.ZBSDKGetBoardIntSetting(ZBSDK_BIS_PEN_TRAY_PRESENT, board) == 0;
    default:
        return false;
    }
}

struct FamilyMember {
    unsigned char model;
    unsigned char deviceType;
};

template <size_t N>
bool FamilyDeviceType(const FamilyMember (&family)[N], unsigned char model, unsigned char* type)
{
    for (const FamilyMember& member : family)
        if (member.model == model) {
            if (type)
                *type = member.deviceType;
            return true;
        }
    return false;
}

const FamilyMember kBellagonFamily[] = {{144, 3}, {155, 98}};
const FamilyMember kFPPodiumPhase1Family[] = {{160, 110}, {161, 112}};
const FamilyMember kPellionFamily[] = {{153, 96}, {157, 99}, {165, 100}, {168, 107}};

// The centre of two values, as the lines are placed between two rows.
int Middle(int a, int b)
{
    return (a + b) / 2;
}

}  // namespace

CCODlgBase::CCODlgBase(int board, int model, CO_PRECISION precision, QRect screen, QWidget* parent, int screenIndex)
    : QDialog(parent)
    , m_nBoardNumber(board)
    , m_nModelNumber(model)
    , m_nScreenIndex(screenIndex)
    , m_precision(precision)
    , m_screenRect(screen)
{
    loadImages();
}

CCODlgBase::~CCODlgBase()
{
    if (m_bAttached)
        CCODlgBase::detachFromZBSDK();
    delete m_animationTimer;
    delete m_flashTimer;
    delete m_pZBSDKWnd;
}

void CCODlgBase::initialize()
{
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint);
    setWindowState(Qt::WindowFullScreen | Qt::WindowActive);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(m_screenRect);
    setTimer();
}

void CCODlgBase::initializeResizable()
{
    setWindowFlags(windowType() | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(m_screenRect.adjusted(kResizableInset, kResizableInset, -kResizableInset, -kResizableInset));
    setTimer();
}

void CCODlgBase::setTimer()
{
    if (m_animationTimer)
        return;
    m_animationTimer = new QTimer(this);
    m_animationTimer->setObjectName(QStringLiteral("animationTimer"));
    m_flashTimer = new QTimer(this);
    m_flashTimer->setObjectName(QStringLiteral("flashTimer"));
    connect(m_animationTimer, &QTimer::timeout, this, &CCODlgBase::animationTimerTimeout);
    connect(m_flashTimer, &QTimer::timeout, this, &CCODlgBase::flashTwiceTimerTimeout);
    connect(this, &CCODlgBase::ZBSDKProcessDataSignal, this, &CCODlgBase::ZBSDKProcessDataSlot);
}

bool CCODlgBase::proceedWithOrient()
{
    return true;
}

void CCODlgBase::setDevicePointRange(int, int) {}

void CCODlgBase::onCalibrationPoint() {}

bool CCODlgBase::OnMessageReceived()
{
    Q_EMIT ZBSDKProcessDataSignal();
    return true;
}

void CCODlgBase::ZBSDKProcessDataSlot()
{
    m_zbsdk.ZBSDKProcessData();
}

void CCODlgBase::setFlashTarget(bool flash)
{
    m_bFlashTarget = flash;
}

void CCODlgBase::setDrawMultipleScreen(bool multiple)
{
    m_bDrawMultipleScreen = multiple;
    if (!multiple)
        m_displayHint.clear();
    else if (m_bArrowKeyBack)
        m_displayHint = tr("To select another display, press the space bar.");
    else
        m_displayHint = tr("To select another display, press the Veraze button or press and hold the Keyboard and "
                           "Right-Click buttons");
}

void CCODlgBase::setDisplayName(CAtlString name)
{
    m_displayName = name;
}

void CCODlgBase::setPrimaryDisplayGeometry(QRect geometry)
{
    m_primaryDisplayRect = geometry;
}

QRect CCODlgBase::getScreenGeometry() const
{
    return m_screenRect;
}

void CCODlgBase::setScreenGeometry(QRect geometry)
{
    m_screenRect = geometry;
}

bool CCODlgBase::IsResizable() const
{
    return m_bResizable;
}

void CCODlgBase::setBoardDisplayRectangle()
{
    m_zbsdkBoardSettings.ZBSDKSetBoardDisplayRectangle(m_nBoardNumber, m_screenRect.y(), m_screenRect.x(),
                                                       m_screenRect.y() + m_screenRect.height(),
                                                       m_screenRect.x() + m_screenRect.width());
}

void CCODlgBase::setBoardDisplayName()
{
    m_zbsdkBoardSettings.ZBSDKSetBoardDisplayNameW(m_nBoardNumber, m_displayName);
}

void CCODlgBase::getPointToDraw()
{
    m_points.InitializePoints(m_precision, m_screenRect.width(), m_screenRect.height());
    int x = m_targetPosition.x();
    int y = m_targetPosition.y();
    if (m_points.GetPointToDraw(m_nCurrentPoint, x, y))
        m_targetPosition = QPoint(x, y);
}

void CCODlgBase::loadMessages()
{
    for (QString& part : m_messageParts)
        part.clear();
    m_messageParts[0] = tr("Press center of target");
    m_displayHint.clear();
    m_backHint = m_bArrowKeyBack ? tr("To go back, press the left arrow key.")
                                 : tr("To go back, press the Veraze or Right-Click button.");
}

void CCODlgBase::loadHardwareWaitMessages()
{
    for (QString& part : m_messageParts)
        part.clear();
    m_messageParts[0] = tr("Do not touch the interactive screen.");
    m_displayHint = tr("Kavio technology is initializing.");
    m_backHint.clear();
}

QPixmap CCODlgBase::maskedPicture(const QString& resource)
{
    QPixmap picture = artwork::Pixmap(resource);
    if (!picture.isNull())
        picture.setMask(picture.createHeuristicMask());
    return picture;
}

void CCODlgBase::loadImages()
{
    for (int i = 0; i < kImageCount; ++i)
        m_images[i] = maskedPicture(QString::fromLatin1(kImageResources[i]));
}

void CCODlgBase::loadArrowImages()
{
    for (int i = 0; i < kArrowCount; ++i)
        m_arrowImages[i] = maskedPicture(QString::fromLatin1(kArrowResources[i]));
}

QSize CCODlgBase::imageSize(int image) const
{
    const QPixmap& picture = m_images[image];
    return picture.isNull() ? QSize(0, 0) : picture.size() / picture.devicePixelRatio();
}

QRect CCODlgBase::crossArea(QPoint centre) const
{
    const QSize size = imageSize(kRedCross);
    return QRect(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height());
}

void CCODlgBase::drawCentred(QPainter& painter, int image, QPoint centre)
{
    const QSize size = imageSize(image);
    painter.drawPixmap(centre.x() - size.width() / 2, centre.y() - size.height() / 2, m_images[image]);
}

void CCODlgBase::setEventHandlers(bool on)
{
    m_zbsdk.SetEventHandler(on ? this : nullptr);
    m_zbsdkBoardSettings.SetEventHandler(on ? this : nullptr);
    m_zbsdkAdvanced.SetEventHandler(on ? this : nullptr);
}

void CCODlgBase::captureContacts(ZBSDK_CAPTURE_FLAG flags)
{
    const int boards = m_zbsdk.ZBSDKGetBoardCount();
    for (int board = 1; board <= boards; ++board)
        m_zbsdkBoardSettings.ZBSDKCaptureContacts(board, flags, kCapturePriority);
}

void CCODlgBase::attachToZBSDK()
{
    setEventHandlers(true);
    delete m_pZBSDKWnd;
    m_pZBSDKWnd = new CZBSDKWnd(nativeWindow());
    m_zbsdkBoardSettings.ZBSDKAttachOrient(*m_pZBSDKWnd);
    m_bAttached = true;
    captureContacts(ZB_CF_CAPTURE_ALL);
    const int boards = m_zbsdk.ZBSDKGetBoardCount();
    for (int board = 1; board <= boards && !m_bArrowKeyBack; ++board) {
        if (!GoesBackByArrowKey(m_zbsdkBoardSettings.ZBSDKGetBoardModelNumber(board), m_zbsdkBoardSettings, board))
            continue;
        m_bArrowKeyBack = true;
        m_backHint = tr("To go back, press the left arrow key.");
        if (m_bDrawMultipleScreen)
            m_displayHint = tr("To select another display, press the space bar.");
    }
}

void CCODlgBase::detachFromZBSDK()
{
    setEventHandlers(false);
    if (m_pZBSDKWnd)
        m_zbsdkBoardSettings.ZBSDKDetachOrient(*m_pZBSDKWnd);
    m_bAttached = false;
    captureContacts(ZB_CF_NONE);
}

void CCODlgBase::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    attachToZBSDK();
}

void CCODlgBase::hideEvent(QHideEvent* event)
{
    detachFromZBSDK();
    QDialog::hideEvent(event);
}

void CCODlgBase::closeEvent(QCloseEvent* event)
{
    detachFromZBSDK();
    event->accept();
}

bool CCODlgBase::IsStepBackKey(int key)
{
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Left:
    case Qt::Key_Home:
    case Qt::Key_Delete:
    case Qt::Key_PageUp:
    case Qt::Key_Up:
        return true;
    default:
        return false;
    }
}

void CCODlgBase::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && m_nCurrentPoint == 0 && m_bDrawMultipleScreen) {
        Q_EMIT spacebarPressed();
        return;
    }
    if (IsStepBackKey(event->key())) {
        moveTargetPrev();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CCODlgBase::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    beginPaint(painter, event);
    const int total = m_points.GetTotalPoints();
    for (int i = 0; i < total; ++i) {
        int x = 0;
        int y = 0;
        if (m_points.GetPointToDraw(i, x, y))
            drawCentred(painter, kDoneCross, QPoint(x, y));
    }
    drawPlainMessages(painter);
    drawCentred(painter, m_nCrossImage, m_targetPosition);
    startFlashOnce();
}

void CCODlgBase::beginPaint(QPainter& painter, QPaintEvent* event)
{
    painter.setClipRegion(event->region());
    painter.setRenderHint(QPainter::Antialiasing);
    drawBackground(painter);
}

void CCODlgBase::drawPlainMessages(QPainter& painter)
{
    int size = 0;
    int y = 0;
    QPoint rowPoint;
    drawMessages(painter, size, y, rowPoint, QString());
}

void CCODlgBase::paintMessagesOnly(QPaintEvent* event)
{
    QPainter painter(this);
    beginPaint(painter, event);
    drawPlainMessages(painter);
}

void CCODlgBase::startFlashOnce()
{
    if (m_nFlashCount == 0 && m_bFlashTarget && m_flashTimer && !m_flashTimer->isActive())
        m_flashTimer->start(kFlashStepMs);
}

void CCODlgBase::drawBackground(QPainter& painter)
{
    painter.drawPixmap(QRect(0, 0, m_screenRect.width(), m_screenRect.height()), m_images[kBackground]);
    int x = 0;
    int y = 0;
    m_points.GetCornerPoint(true, true, x, y);
    const QSize logo = imageSize(kLogo);
    const int right = x - imageSize(kRedCross).width() / 2;
    const int bottom = y - imageSize(kDoneCross).height() / 2;
    // Kept on screen where the bottom right point lies near the left edge.
    painter.drawPixmap(std::max(0, right - logo.width()), std::max(0, bottom - logo.height()), m_images[kLogo]);
}

void CCODlgBase::drawMessages(QPainter& painter, int& size, int& y, QPoint& rowPoint, QString extra)
{
    QString firstLine;
    for (int i = 0; i < 5; ++i)
        if (!m_messageParts[i].isEmpty())
            firstLine += i < 4 ? m_messageParts[i] + QLatin1Char(' ') : m_messageParts[i];

    const QPen red(Qt::red);
    const QPen black(Qt::black);
    QFont font = painter.font();
    font.setStyleHint(QFont::SansSerif);
    const int width = m_screenRect.width();
    const int height = m_screenRect.height();
    if (width == 1024 && height == 768)
        size = 20;
    else if (width * 768 > height * 1024)
        size = height * 20 / 768;
    else
        size = width * 20 / 1024;
    font.setPixelSize(size);

    const int fittingPointSizes[] = {20, 16, 12};
    for (int pass = 0; pass < 4; ++pass) {
        const QFontMetrics metrics(font);
        bool tooWide = false;
        for (const QString& text : {firstLine, m_backHint, m_displayHint, extra})
            tooWide = tooWide || metrics.horizontalAdvance(text) > width;
        if (!tooWide || pass == 3)
            break;
        size = fittingPointSizes[pass];
        font.setPointSize(size);
    }
    painter.setFont(font);
    const QFontMetrics metrics(font);

    int firstY = 0;
    int secondY = 0;
    messageLinePositions(metrics.height(), firstY, secondY, rowPoint);
    y = firstY;
    if (m_nCurrentPoint == 0) {
        int x = (width - metrics.horizontalAdvance(firstLine)) / 2;
        for (int i = 0; i < 5; ++i) {
            if (m_messageParts[i].isEmpty())
                continue;
            const QString text = i < 4 ? m_messageParts[i] + QLatin1Char(' ') : m_messageParts[i];
            painter.setPen(i % 2 ? red : black);
            painter.drawText(x, firstY, text);
            x += metrics.horizontalAdvance(text);
        }
    }

    painter.setPen(black);
    auto centred = [&](const QString& text, int lineY) {
        painter.drawText((width - metrics.horizontalAdvance(text)) / 2, lineY, text);
        y = lineY;
    };
    if (m_nCurrentPoint == 0) {
        if (!m_displayHint.isEmpty())
            centred(m_displayHint, secondY);
        if (!extra.isEmpty())
            centred(extra, secondY + metrics.height());
    } else {
        centred(m_backHint, secondY);
    }
}

void CCODlgBase::messageLinePositions(int lineHeight, int& promptY, int& secondY, QPoint& rowPoint)
{
    const int rows = m_points.GetVerticalPoints();
    auto rowY = [this](int row) {
        int x = 0;
        int y = 0;
        m_points.GetRowCoordinates(row, x, y);
        return y;
    };
    const int v = rows / 2;
    promptY = Middle(rowY(v), rowY(v - 1));
    const int w = rows < 3 ? 1 : rows / 2 + 1;
    secondY = w == 1 ? promptY + lineHeight : Middle(rowY(w), rowY(w - 1));
    int rowX = 0;
    int rowYValue = 0;
    m_points.GetRowCoordinates(w, rowX, rowYValue);
    rowPoint = QPoint(rowX, rowYValue);
}

void CCODlgBase::calculateUpdateRegion(QRect& region)
{
    const QPoint c = m_targetPosition;
    const QPoint n = m_nextTargetPosition;
    const QSize cross = imageSize(kRedCross);
    // Down the same column (or to the right of it): from the cross to the bottom of the next one.
    if (n.y() > c.y() && n.x() >= c.x())
        region = QRect(c.x() - cross.width() / 2, c.y() - cross.height() / 2, n.x() + cross.width() - c.x(),
                       n.y() + cross.height() - c.y());
    else
        region = crossArea(c).united(crossArea(n));
}

void CCODlgBase::generateLinePoints(int x1, int y1, int x2, int y2)
{
    const int step = imageSize(kGreyCross).height();
    if (y1 == y2 || step <= 0)
        return;
    const double slope = static_cast<double>(x2 - x1) / (y2 - y1);
    const double offset = x1 - y1 * slope;
    const int direction = y2 > y1 ? 1 : -1;
    int counter = 0;
    for (int y = y1 + direction; y != y2; y += direction) {
        if (++counter < step)
            continue;
        m_animationPath.append(QPoint(static_cast<int>(std::lround(y * slope + offset)), y));
        counter = 0;
    }
}

void CCODlgBase::moveTargetNext()
{
    int x = m_nextTargetPosition.x();
    int y = m_nextTargetPosition.y();
    m_points.GetPointToDraw(m_nCurrentPoint, x, y);
    m_nextTargetPosition = QPoint(x, y);
    calculateUpdateRegion(m_updateRect);
    m_animationPath.clear();
    if (m_nextTargetPosition.y() < m_targetPosition.y()) {
        generateLinePoints(m_targetPosition.x(), m_targetPosition.y(), m_nextTargetPosition.x(),
                           m_nextTargetPosition.y());
    } else {
        const int step = imageSize(kGreyCross).height();
        const int last = m_nextTargetPosition.y() - step / 2;
        for (int stepY = m_targetPosition.y(); step > 0 && stepY <= last; stepY += step)
            m_animationPath.append(QPoint(m_nextTargetPosition.x(), stepY));
    }
    m_animationPath.append(m_nextTargetPosition);
    if (m_animationTimer)
        m_animationTimer->start(kAnimationStepMs);
}

void CCODlgBase::animationTimerTimeout()
{
    if (m_animationPath.isEmpty())
        return;
    if (m_animationPath.size() == 1) {
        m_animationTimer->stop();
        m_nCrossImage = kRedCross;
    } else {
        m_nCrossImage = kGreyCross;
    }
    m_targetPosition = m_animationPath.takeFirst();
    if (m_nCurrentPoint < 2)
        update();
    else
        update(m_updateRect);
}

void CCODlgBase::moveTargetPrev()
{
    m_nextTargetPosition = m_targetPosition;
    if (m_nCurrentPoint > 0)
        m_nCurrentPoint = m_points.MoveCurrentPoint(-1);
    int x = m_targetPosition.x();
    int y = m_targetPosition.y();
    if (m_points.GetPointToDraw(m_nCurrentPoint, x, y))
        m_targetPosition = QPoint(x, y);
    if (m_nCurrentPoint > 0) {
        calculateUpdateRegion(m_updateRect);
        update(m_updateRect);
    } else {
        update();
    }
}

void CCODlgBase::flashTwiceTimerTimeout()
{
    if (m_nFlashCount < kFlashSteps) {
        m_nCrossImage = m_nCrossImage == kRedCross ? kGreyCross : kRedCross;
        ++m_nFlashCount;
        update(crossArea(m_targetPosition));
        return;
    }
    m_flashTimer->stop();
    m_bFlashTarget = false;
}

void CCODlgBase::paintCross(bool pressed)
{
    if (m_bFlashTarget)
        return;
    m_nCrossImage = pressed ? kGreenCross : kRedCross;
    update(crossArea(m_targetPosition));
}

void CCODlgBase::drawArrows(QPainter& painter)
{
    const int w = width();
    const int h = height();
    for (int i = 1; i * w / 4 < w - 20; ++i) {
        const int x = i * w / 4;
        painter.drawPixmap(x - 10, 0, m_arrowImages[kUpArrow]);
        painter.drawPixmap(x - 10, h - 24, m_arrowImages[kDownArrow]);
    }
    for (int i = 1; i * h / 4 < h - 20; ++i) {
        const int y = i * h / 4;
        painter.drawPixmap(0, y, m_arrowImages[kLeftArrow]);
        painter.drawPixmap(w - 24, y, m_arrowImages[kRightArrow]);
    }
}

void CCODlgBase::stopMoveTargetAnimation()
{
    if (m_animationTimer)
        m_animationTimer->stop();
    if (m_animationPath.isEmpty())
        return;
    m_targetPosition = m_animationPath.last();
    m_nCrossImage = kRedCross;
    m_animationPath.clear();
    update();
}

void CCODlgBase::followPenTrayButton(ZBSDK_BUTTON_ACTION action, int pointer, const std::function<void()>& beforeClose)
{
    if (m_zbsdk.ZBSDKGetBoardNumberFromPointerID(pointer) != m_nBoardNumber)
        return;
    const bool first = m_nCurrentPoint == 0;
    const auto closeDialog = [&] {
        if (beforeClose)
            beforeClose();
        close();
    };
    if (action >= 1 && action <= kLastBackButton) {
        if (first)
            closeDialog();
        else
            moveTargetPrev();
    } else if (action == kDisplayButton) {
        if (!first) {
            moveTargetPrev();
        } else if (m_bDrawMultipleScreen) {
            Q_EMIT spacebarPressed();
        } else {
            OrientDelay::Wait(kCloseDelayMs);
            closeDialog();
        }
    }
}

unsigned long CCODlgBase::nativeWindow()
{
    const WId id = windowHandle() ? windowHandle()->winId() : winId();
    return static_cast<unsigned long>(id);
}

int CCODlgBase::getShort(int offset, unsigned char* bytes)
{
    return bytes[offset] * 256 + bytes[offset + 1];
}

bool CCODlgBase::IsBellagonFamilyBasedOnModelNumber(unsigned char model)
{
    return FamilyDeviceType(kBellagonFamily, model, nullptr);
}

bool CCODlgBase::GetBellagonFamilyDeviceTypeBasedOnDeviceModelNumber(unsigned char model, unsigned char& type)
{
    return FamilyDeviceType(kBellagonFamily, model, &type);
}

bool CCODlgBase::IsFPPodiumPhase1FamilyBasedOnModelNumber(unsigned char model)
{
    return FamilyDeviceType(kFPPodiumPhase1Family, model, nullptr);
}

bool CCODlgBase::GetFPPodiumPhase1FamilyDeviceTypeBasedOnDeviceModelNumber(unsigned char model, unsigned char& type)
{
    return FamilyDeviceType(kFPPodiumPhase1Family, model, &type);
}

bool CCODlgBase::IsPellionFamilyBasedOnModelNumber(unsigned char model)
{
    return FamilyDeviceType(kPellionFamily, model, nullptr);
}

bool CCODlgBase::GetPellionFamilyDeviceTypeBasedOnDeviceModelNumber(unsigned char model, unsigned char& type)
{
    return FamilyDeviceType(kPellionFamily, model, &type);
}

bool CCODlgBase::IsTable617iTouchSystemBasedOnModelNumber(unsigned char model)
{
    return model == 169;
}
