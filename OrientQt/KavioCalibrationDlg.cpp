#include "KavioCalibrationDlg.h"

#include <QKeyEvent>
#include <QTimer>

#include "ui_orienttocal.h"

namespace {
constexpr int kReferenceWidth = 1024;
constexpr int kReferenceHeight = 768;
const QPoint kSixFixedPositions[6] = {{48, 192}, {48, 576}, {512, 48}, {512, 720}, {976, 192}, {976, 576}};
constexpr int kLayoutCapability = 1;
constexpr unsigned char kSerialNumberQuery = 0x80;
constexpr unsigned char kCapabilitiesQuery = 0x88;
constexpr unsigned char kSerialNumberItem = 0x0D;
constexpr unsigned char kCapabilitiesItem = 0x01;
}  // namespace

CKavioCalibrationDlg::CKavioCalibrationDlg(int board, int model, CO_PRECISION precision, int cameraCount, QRect rect,
                                           QWidget* parent, int screen, bool orientAfterCalibrate)
    : CKavioDlgBase(board, model, precision, cameraCount, rect, parent, screen), orientAfter(orientAfterCalibrate)
{
    if (cameraCount == 2) {
        m_precision = CO_PRECISION_8_POINTS;
        getPointToDraw();
    }
    if (isPellion()) {
        layoutReady = false;
        restartNeeded = true;
    }
}

CKavioCalibrationDlg::~CKavioCalibrationDlg() = default;

void CKavioCalibrationDlg::initialize()
{
    if (!orientAfterTimer) {
        orientAfterTimer = new QTimer(this);
        orientAfterTimer->setObjectName(QStringLiteral("orientAfterTimer"));
        connect(orientAfterTimer, &QTimer::timeout, this, &CKavioCalibrationDlg::showOrientAfterCalibration);
    }
    CKavioDlgBase::initialize();
}

bool CKavioCalibrationDlg::proceedWithOrient()
{
    return orientAfter;
}

bool CKavioCalibrationDlg::isLimited()
{
    return m_zbsdkAdvanced.ZBSDKGetBoardStatus(m_nBoardNumber) == static_cast<ZB_BOARD_STATUS>(kLimitedStatus);
}

void CKavioCalibrationDlg::showEvent(QShowEvent* event)
{
    CKavioDlgBase::showEvent(event);
    if (isLimited()) {
        orientAfter = false;
        for (QString& part : m_messageParts)
            part.clear();
        m_messageParts[1] =
            tr("This ZENTA Board interactive whiteboard has limited functionality.  Press ESC to exit.");
        m_messageParts[0].clear();
        m_displayHint.clear();
        m_backHint.clear();
        return;
    }
    const bool halcyra = m_zbsdkAdvanced.ZBSDKIsBoardHalcyra(m_nBoardNumber);
    if (isPellion()) {
        sendPellionQuery(kSerialNumberQuery, kSerialNumberItem);
        sendPellionQuery(kCapabilitiesQuery, kCapabilitiesItem);
    }
    if (halcyra)
        loadPressUntilGreenMessages();
    if (isPellion() && !layoutReady)
        loadHardwareWaitMessages();
    if (halcyra) {
        m_zbsdkBoardSettings.ZBSDKRequestCameraRawData(m_nBoardNumber);
    } else if (!isPellion() && m_zbsdkAdvanced.ZBSDKIsBoardKavio(m_nBoardNumber) && !cameraCheckCancelled) {
        retriesLeft = 1;
        checkForAliveCameras();
    }
}

void CKavioCalibrationDlg::sendPellionQuery(unsigned char command, unsigned char item)
{
    unsigned char type = 0;
    if (!GetPellionFamilyDeviceTypeBasedOnDeviceModelNumber(static_cast<unsigned char>(boardModel), type))
        return;
    unsigned char query[4] = {command, type, 0x00, item};
    m_zbsdkTest.ZBSDKSendRawDataToController(m_nBoardNumber, 0, query, 4);
}

int CKavioCalibrationDlg::setCameraAlive(int camera)
{
    const int alive = CKavioDlgBase::setCameraAlive(camera);
    if (alive != dialogCameraCount)
        return alive;
    badCamerasTimer->stop();
    retriesLeft = 0;
    Q_EMIT KavioCameraCheckComplete(dialogCameraCount);
    m_zbsdkBoardSettings.ZBSDKRequestCameraRawData(m_nBoardNumber);
    loadPressUntilGreenMessages();
    update();
    return alive;
}

void CKavioCalibrationDlg::OnKavioCalibrateGotoNextPt(int)
{
    onCalibrationPoint();
}

void CKavioCalibrationDlg::OnCalibrateTargetColorChange(int, int colour)
{
    paintCross(colour != 0);
}

void CKavioCalibrationDlg::OnKavioCalibrationError(int board, _ZBSDK_CALIBRATION_ERROR error)
{
    if (board != m_nBoardNumber || error == 0)
        return;
    restartNeeded = true;
    const QString failed = tr("The calibration failed.  Please perform the calibration again.");
    showOnlyMessage(failed);
    m_backHint = failed;
    update();
}

void CKavioCalibrationDlg::showOnlyMessage(const QString& text)
{
    for (QString& part : m_messageParts)
        part.clear();
    m_messageParts[0] = text;
    m_displayHint.clear();
}

void CKavioCalibrationDlg::onCalibrationPoint()
{
    CKavioDlgBase::onCalibrationPoint();
    if (m_nCurrentPoint != m_points.GetTotalPoints()) {
        moveTargetNext();
        return;
    }
    m_zbsdkBoardSettings.ZBSDKSetBoardCalibrationRectangle(m_nBoardNumber, m_screenRect.top(), m_screenRect.left(),
                                                           m_screenRect.top() + m_screenRect.height(),
                                                           m_screenRect.left() + m_screenRect.width());
    setBoardDisplayRectangle();
    setBoardDisplayName();
    if (!orientAfter) {
        close();
        return;
    }
    delete orientToCalForm;
    orientToCalForm = new QDialog(this);
    Ui_OrientToCalDialog form;
    form.setupUi(orientToCalForm);
    orientToCalForm->show();
    orientAfterTimer->start(kOrientAfterMs);
}

void CKavioCalibrationDlg::showOrientAfterCalibration()
{
    orientAfterTimer->stop();
    if (orientToCalForm)
        orientToCalForm->close();
    close();
}

void CKavioCalibrationDlg::CalculateOptimalPositions(QPoint positions[6]) const
{
    const int width = m_screenRect.width();
    const int height = m_screenRect.height();
    for (int i = 0; i < 6; ++i)
        positions[i] = QPoint(kSixFixedPositions[i].x() * width / kReferenceWidth,
                              kSixFixedPositions[i].y() * height / kReferenceHeight);
}

void CKavioCalibrationDlg::Setup25PtPellionCalibration()
{
    if (!isPellion())
        return;
    m_precision = CO_PRECISION_25_POINTS;
    getPointToDraw();
}

void CKavioCalibrationDlg::Setup6PtPellionCalibration()
{
    if (!isPellion())
        return;
    QPoint positions[6];
    CalculateOptimalPositions(positions);
    m_points.SetupOptimalPoints(m_precision, positions);
    int x = m_targetPosition.x();
    int y = m_targetPosition.y();
    if (m_points.GetPointToDraw(m_nCurrentPoint, x, y))
        m_targetPosition = QPoint(x, y);
}

void CKavioCalibrationDlg::OnBoardCapabilities(int board, ZBSDK_BOARD_CAPABILITIES capability, int value)
{
    if (board != m_nBoardNumber || capability != kLayoutCapability)
        return;
    if (!layoutReady) {
        m_zbsdkBoardSettings.ZBSDKRequestCameraRawData(m_nBoardNumber);
        if (value == 1)
            Setup25PtPellionCalibration();
        else
            Setup6PtPellionCalibration();
        layoutReady = true;
        restartNeeded = false;
        loadPressUntilGreenMessages();
        setDrawMultipleScreen(m_bDrawMultipleScreen);
        update();
        return;
    }
    const bool contradicts = (value == 1 && m_precision == CO_PRECISION_6_POINTS) ||
                             (value == 0 && m_precision == CO_PRECISION_25_POINTS);
    if (!contradicts)
        return;
    m_zbsdkBoardSettings.ZBSDKStopCameraRawData(m_nBoardNumber);
    restartNeeded = true;
    showOnlyMessage(tr("Please restart the calibration."));
    update();
}

void CKavioCalibrationDlg::OnPenTrayButton(ZBSDK_BUTTON_ACTION action, int pointerId)
{
    if (!isPellion())
        return;
    followPenTrayButton(action, pointerId, [this] { orientAfter = false; });
}

void CKavioCalibrationDlg::moveTargetPrev()
{
    if (m_nCurrentPoint > 0)
        m_zbsdkBoardSettings.ZBSDKGoBackOnePointInCameraCalibration(m_nBoardNumber);
    CKavioDlgBase::moveTargetPrev();
}

void CKavioCalibrationDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        orientAfter = false;
        close();
        return;
    }
    CKavioDlgBase::keyPressEvent(event);
}

void CKavioCalibrationDlg::closeEvent(QCloseEvent* event)
{
    m_zbsdkBoardSettings.ZBSDKStopCameraRawData(m_nBoardNumber);
    CKavioDlgBase::closeEvent(event);
}

void CKavioCalibrationDlg::paintEvent(QPaintEvent* event)
{
    if (!restartNeeded && !isLimited()) {
        CKavioDlgBase::paintEvent(event);
        return;
    }
    paintMessagesOnly(event);
}
