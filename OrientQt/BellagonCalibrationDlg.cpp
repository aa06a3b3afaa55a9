#include "BellagonCalibrationDlg.h"

#include <QMessageBox>
#include <QTimer>

#include <cmath>
#include <vector>

#include "OrientDelay.h"

namespace {

constexpr unsigned char kFindBezel = 0xA7;
constexpr unsigned char kIrPenStatus = 0xAB;
constexpr int kIrPenReport = 171;

constexpr int kBezelReplyBytes = 3;
constexpr int kPenReportMinBytes = 5;
constexpr unsigned char kPenButtonBit = 0x04;
constexpr unsigned char kPenReportModeSub = 2;

enum BezelStatus { kBezelInProgress = 0, kBezelFound = 1, kBezelFailed = 2 };

constexpr int kFirstAnswerMs = 3000;
constexpr int kInProgressMs = 20000;
constexpr int kBoxMs = 3000;
constexpr int kGraceMs = 1000;
constexpr int kGraceAllowance = 80;

constexpr unsigned char kLens = 0x36;
constexpr int kTolerance = 5;
constexpr int kRequired = 20;

}  // namespace

CBellagonCalibrationDlg::CBellagonCalibrationDlg(int board, int model, CO_PRECISION precision, QRect rect,
                                                 QWidget* parent, int screen)
    : CCalibrationDlg(board, model, precision, rect, parent, screen), CZBSDK2Diag(nullptr)
{
    lensTarget = kLens;
    unsigned char type = 0;
    GetBellagonFamilyDeviceTypeBasedOnDeviceModelNumber(static_cast<unsigned char>(model), type);
    rawColumnTarget = type;
    stableTolerance = kTolerance;
    stableRequired = kRequired;
}

CBellagonCalibrationDlg::~CBellagonCalibrationDlg()
{
    setPenReportMode(false, true);
    delete bezelTimer;
    bezelTimer = nullptr;
    stopGraceTimer();
    if (m_nCurrentPoint < pointCount)
        sendCancelCalibrationMessage();
}

void CBellagonCalibrationDlg::initialize()
{
    bezelTimer = new QTimer(this);
    connect(bezelTimer, &QTimer::timeout, this, &CBellagonCalibrationDlg::findBezelTimeoutError);
    CCalibrationDlg::initialize();
}

// --- commands ---

void CBellagonCalibrationDlg::setPenReportMode(bool report, bool flag)
{
    unsigned char mode = static_cast<unsigned char>((report ? 2 : 0) | (flag ? 1 : 0));
    ZBSDKRequestRawData(m_nBoardNumber, kIrPenReport, report);
    sendSetIrPenStatus(kPenReportModeSub, &mode, nullptr);
}

void CBellagonCalibrationDlg::sendSetIrPenStatus(unsigned char sub, unsigned char* first, unsigned char*)
{
    txBuffer[0] = kIrPenStatus;
    txBuffer[1] = rawColumnTarget;
    txBuffer[2] = 0x00;
    txBuffer[3] = sub;
    txLength = 4;
    if (first)
        txBuffer[txLength++] = *first;
    sendTx();
}

void CBellagonCalibrationDlg::startFindBezel(unsigned char)
{
    txBuffer[0] = kFindBezel;
    txBuffer[1] = rawColumnTarget;
    txBuffer[2] = 0x00;
    txLength = 3;
    sendTx();
}

// --- bezel finding ---

void CBellagonCalibrationDlg::flashCalibrationBox(const QString& text, Qt::WindowModality modality)
{
    QMessageBox* box = newCalibrationBox(CCODlgBase::tr("Calibration"), text);
    box->setParent(this, box->windowFlags());
    box->setWindowModality(modality);
    box->show();
    OrientDelay::Wait(kBoxMs);
    box->hide();
    delete box;
}

void CBellagonCalibrationDlg::onFindBezelStartRow(unsigned char* payload, int length)
{
    if (length == kBezelReplyBytes)
        bezelStatus = payload[2];
    if (bezelTimer)
        bezelTimer->stop();
    switch (bezelStatus) {
    case kBezelInProgress:
        Q_EMIT bezelFindComplete(kBezelInProgress);
        if (bezelTimer)
            bezelTimer->start(kInProgressMs);
        break;
    case kBezelFound:
        Q_EMIT bezelFindComplete(kBezelFound);
        loadMessages();
        m_messageParts[0] = CCODlgBase::tr("Press center of target until it turns green.");
        bezelFound = true;
        setFlashTarget(true);
        setDrawMultipleScreen(m_bDrawMultipleScreen);
        startCalibrate();
        break;
    case kBezelFailed:
        Q_EMIT bezelFindComplete(kBezelFailed);
        flashCalibrationBox(CCODlgBase::tr("The cameras aren't working properly.\n\nRemove all objects that are "
                                           "obstructing the cameras, dim the lighting in the room or move the "
                                           "interactive whiteboard away from direct light."),
                            Qt::WindowModal);
        break;
    default:
        break;
    }
}

void CBellagonCalibrationDlg::cancelFindBezel(unsigned char status)
{
    if (status != 0 && bezelTimer)
        bezelTimer->stop();
    bezelStatus = status;
}

void CBellagonCalibrationDlg::findBezelTimeoutError()
{
    if (bezelTimer)
        bezelTimer->stop();
    flashCalibrationBox(CCODlgBase::tr("An error occurred. Restart your ZENTA product."), Qt::ApplicationModal);
    stopCalibrate();
}

// --- the pen ---

void CBellagonCalibrationDlg::onButtonEvent(int n)
{
    if (n > 0 && m_nCurrentPoint != 0)
        moveTargetPrev();
    else
        stopCalibrate();
}

void CBellagonCalibrationDlg::stopGraceTimer()
{
    delete graceTimer;
    graceTimer = nullptr;
}

void CBellagonCalibrationDlg::dropRun(float column0, float column1)
{
    startRun(column0, column1);
    stableCount = 0;
    graceValue = kGraceAllowance;
    paintCross(false);
    stopGraceTimer();
}

bool CBellagonCalibrationDlg::onRawColumn(unsigned char status, float column0, float column1)
{
    if (calibrationState == 6) {
        if (status == kStatusLifted) {
            calibrationState = 5;
            if (m_nCurrentPoint == pointCount) {
                calibrationState = 7;
                endCalibrate();
            }
        }
        return false;
    }
    if (calibrationState != 5)
        return false;
    if (stableCount == 0) {
        if (status == kStatusResting)
            startRun(column0, column1);
        return false;
    }
    if (status != kStatusResting) {
        if (stableCount >= stableRequired) {
            paintCross(true);
            onCalibrationPoint();
            calibrationState = 6;
            stableCount = 0;
            // Every target has a grace period of its own.
            graceValue = kGraceAllowance;
            stopGraceTimer();
            return true;
        }
        startRun(column0, column1);
        stableCount = 0;
        paintCross(false);
        return false;
    }
    dismissErrorMessage();
    const int change0 = std::abs(static_cast<int>(referenceColumn[0] - column0));
    const int change1 = std::abs(static_cast<int>(referenceColumn[1] - column1));
    if (change0 < stableTolerance && change1 < stableTolerance) {
        columnSum[0] += column0;
        columnSum[1] += column1;
        ++stableCount;
        const int i = m_nCurrentPoint;
        if (stableCount >= stableRequired && i >= 0 && i < pointCount) {
            cameraColumn[0][i] = columnSum[0] / stableCount;
            cameraColumn[1][i] = columnSum[1] / stableCount;
            paintCross(true);
        }
        return false;
    }
    if (stableCount < stableRequired) {
        dropRun(column0, column1);
    } else if (graceValue > 0) {
        if (!graceTimer) {
            graceTimer = new QTimer(this);
            graceTimer->setSingleShot(true);
            connect(graceTimer, &QTimer::timeout, this, &CBellagonCalibrationDlg::gracePeriodTimeout);
            graceTimer->start(kGraceMs);
        }
    } else {
        dropRun(column0, column1);
    }
    return false;
}

void CBellagonCalibrationDlg::gracePeriodTimeout()
{
    graceValue = -1;
}

// --- the upload ---

bool CBellagonCalibrationDlg::sendDDCalibrationData()
{
    if (!CCalibrationDlg::sendDDCalibrationData())
        return false;
    const int h = m_points.GetHorizontalPoints();
    const int v = m_points.GetVerticalPoints();
    std::vector<_ZBSDK_FPOINT> points(pointCount);
    for (int i = 0; i < pointCount; ++i)
        points[i] = _ZBSDK_FPOINT{static_cast<float>(boardX[i]), static_cast<float>(boardY[i])};
    m_zbsdkBoardSettings.ZBSDKSetBoardBellagonCalibrationPoints(m_nBoardNumber, h, v, points.data());
    for (int camera = 0; camera < 2; ++camera) {
        std::vector<_ZBSDK_SENSOR_COLUMNS> columns(pointCount);
        for (int i = 0; i < pointCount; ++i) {
            const float column = static_cast<float>(cameraColumn[camera][i]);
            columns[i] = _ZBSDK_SENSOR_COLUMNS{column, column};
        }
        m_zbsdkBoardSettings.ZBSDKSetBoardBellagonCameraRegistrationVector(m_nBoardNumber, camera, h, v,
                                                                          columns.data());
    }
    return true;
}

// --- replies and events ---

void CBellagonCalibrationDlg::OnRawDataFromController(int board, int id, unsigned char* payload, int length)
{
    if (!payload)
        return;
    switch (id) {
    case kFindBezel:
        onFindBezelStartRow(payload, length);
        break;
    case kIrPenStatus:
        if (length >= kPenReportMinBytes && payload[2] == 0 && (payload[4] & kPenButtonBit))
            onButtonEvent(1);
        break;
    default:
        CCalibrationDlg::OnRawDataFromController(board, id, payload, length);
        break;
    }
}

void CBellagonCalibrationDlg::showEvent(QShowEvent* event)
{
    setPenReportMode(true, true);
    loadHardwareWaitMessages();
    CCODlgBase::showEvent(event);
    startFindBezel(0);
    if (bezelTimer)
        bezelTimer->start(kFirstAnswerMs);
}

void CBellagonCalibrationDlg::paintEvent(QPaintEvent* event)
{
    if (bezelFound) {
        CCalibrationDlg::paintEvent(event);
        return;
    }
    paintMessagesOnly(event);
}
