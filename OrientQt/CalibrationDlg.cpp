#include "CalibrationDlg.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

#include "Triangulation/Renorm1D2.h"

namespace {

constexpr unsigned char kAlignmentControl = 0x0F;
constexpr unsigned char kCoefficientData = 0x12;
constexpr unsigned char kLensQuery = 0xAC;
constexpr unsigned char kRawColumnSwitch = 0xB1;
constexpr unsigned char kRawColumn = 0xB2;

// Bytes read from each reply.
constexpr int kAlignmentReplyBytes = 1;
constexpr int kCoefficientReplyBytes = 2;
constexpr int kLensReplyBytes = 42;
constexpr int kSwitchReplyBytes = 4;
constexpr int kColumnReplyBytes = 12;

constexpr int kCoefficientPayload = 96;
constexpr unsigned char kRawColumnsOn = 0x03;

enum AlignmentStatus { kCommunicationError = 0, kRestartError = 1, kAcknowledged = 2 };

// Alignment control pairs.
constexpr char kStart = 1;
constexpr char kCoefficientsTaken = 2;
constexpr char kFinish = 3;
constexpr char kCancel = 4;
constexpr char kWithRawColumns = static_cast<char>(0xFF);

}  // namespace

CCalibrationDlg::CCalibrationDlg(int board, int model, CO_PRECISION precision, QRect rect, QWidget* parent,
                                 int screen)
    : CCODlgBase(board, model, precision, rect, parent, screen), CZBSDK2Test(nullptr)
{
    calibrationState = 1;
    stableCount = 0;
    const unsigned char family = static_cast<unsigned char>(model);
    if (family == 150 || IsBellagonFamilyBasedOnModelNumber(family))
        m_points.SetBorderOverride(rect.width() / 41 - 9, rect.height() / 41 - 9);
    getPointToDraw();
    pointCount = static_cast<unsigned char>(m_points.GetTotalPoints());
    for (int camera = 0; camera < 2; ++camera) {
        cameraColumn[camera].assign(pointCount, 0.0);
        bezelRow[camera].assign(pointCount, 0.0);
    }
    boardX.assign(pointCount, 0.0);
    boardY.assign(pointCount, 0.0);
    stableTolerance =
        static_cast<int>(m_zbsdkBoardSettings.ZBSDKGetBoardIntSetting(ZBSDK_BIS_CHANGE_FOR_CALIBRATE_POINTS, board));
    stableRequired =
        static_cast<int>(m_zbsdkBoardSettings.ZBSDKGetBoardIntSetting(ZBSDK_BIS_STABLE_CALIBRATE_POINTS, board));
    errorBox = nullptr;
}

CCalibrationDlg::~CCalibrationDlg()
{
    delete errorBox;
}

// --- commands ---

void CCalibrationDlg::sendTx()
{
    ZBSDKSendRawDataToController(m_nBoardNumber, 0, txBuffer, txLength);
}

void CCalibrationDlg::lensParameterQuery(char camera)
{
    txBuffer[0] = kLensQuery;
    txBuffer[1] = lensTarget;
    txBuffer[2] = static_cast<unsigned char>(camera);
    txLength = 3;
    sendTx();
}

void CCalibrationDlg::triangulationControl(char sub, char argument)
{
    txBuffer[0] = kAlignmentControl;
    txBuffer[1] = static_cast<unsigned char>(sub);
    txBuffer[2] = static_cast<unsigned char>(argument);
    txBuffer[3] = pointCount;
    txLength = 4;
    sendTx();
}

void CCalibrationDlg::enableRawColumn(bool on)
{
    const unsigned char bytes[] = {kRawColumnSwitch, rawColumnTarget, 0x00, 0x00, 0x03,
                                   static_cast<unsigned char>(on ? kRawColumnsOn : 0x00)};
    std::memcpy(txBuffer, bytes, sizeof bytes);
    txLength = sizeof bytes;
    sendTx();
}

void CCalibrationDlg::setShort(int offset, int value)
{
    txBuffer[offset] = static_cast<unsigned char>(value >> 8);
    txBuffer[offset + 1] = static_cast<unsigned char>(value);
}

void CCalibrationDlg::setDouble(int offset, double value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i)
        txBuffer[offset + i] = static_cast<unsigned char>(bits >> (56 - 8 * i));
}

float CCalibrationDlg::getFloat(int offset, unsigned char* payload)
{
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits = bits << 8 | payload[offset + i];
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void CCalibrationDlg::sendTriangulationData()
{
    txBuffer[0] = kCoefficientData;
    setShort(1, kCoefficientPayload);
    int offset = 3;
    for (int camera = 0; camera < 2; ++camera)
        for (double coefficient : cameraCoefficients[camera]) {
            setDouble(offset, coefficient);
            offset += 8;
        }
    txLength = static_cast<unsigned char>(offset);
    sendTx();
}

void CCalibrationDlg::setBoardCalibrationRectangle()
{
    const QRect& r = m_screenRect;
    m_zbsdkBoardSettings.ZBSDKSetBoardDisplayRectangle(m_nBoardNumber, r.top(), r.left(), r.top() + r.height(),
                                                       r.left() + r.width());
}

void CCalibrationDlg::sendCancelCalibrationMessage()
{
    enableRawColumn(false);
    triangulationControl(kCancel, 1);
}

// --- the run ---

void CCalibrationDlg::startCalibrate()
{
    update();
    calibrationState = 2;
    lensParameterQuery(0);
}

void CCalibrationDlg::stopCalibrate()
{
    calibrationState = 1;
    enableRawColumn(false);
    close();
}

void CCalibrationDlg::endCalibrate()
{
    setBoardCalibrationRectangle();
    enableRawColumn(false);
}

void CCalibrationDlg::onCalibrationPoint()
{
    QApplication::beep();
    m_nCurrentPoint = m_points.MoveCurrentPoint(1);
    moveTargetNext();
}

void CCalibrationDlg::getOrientBoardPoints()
{
    if (pointCount == 0)
        return;
    std::vector<tagZBSDK_ORIENT_PTS> points(pointCount);
    m_points.GetPointsInBoardCoordinates(points.data(), pointCount);
    for (int i = 0; i < pointCount; ++i) {
        boardX[i] = points[i].X;
        boardY[i] = points[i].Y;
    }
}

void CCalibrationDlg::onLenParameters(unsigned char* payload, int)
{
    const unsigned char camera = payload[1];
    if (calibrationState == 2 || calibrationState == 3) {
        const int c = camera == 1 ? 1 : 0;
        for (int k = 0; k < 3; ++k)
            lensValues[c][k] = getFloat(6 + 4 * k, payload);
        opticalCentre[c] = getFloat(30, payload);
        focalLength[c] = getFloat(38, payload);
    }
    if (camera == 0) {
        lensParameterQuery(1);
        calibrationState = 3;
    } else {
        triangulationControl(kStart, kWithRawColumns);
        enableRawColumn(true);
        calibrationState = 4;
    }
}

void CCalibrationDlg::onRawColumnState(bool on)
{
    if (calibrationState == 4) {
        calibrationState = 5;
        m_nCurrentPoint = 0;
        stableCount = 0;
    } else if (calibrationState == 7 && !on) {
        sendDDCalibrationData();
    }
}

void CCalibrationDlg::startRun(float column0, float column1)
{
    stableCount = 1;
    referenceColumn[0] = static_cast<int>(column0);
    referenceColumn[1] = static_cast<int>(column1);
    columnSum[0] = column0;
    columnSum[1] = column1;
}

bool CCalibrationDlg::onRawColumn(unsigned char status, float column0, float column1)
{
    if (calibrationState == 6) {
        if (status == kStatusLifted)
            calibrationState = 5;
        return false;
    }
    if (calibrationState != 5)
        return false;
    if (stableCount == 0) {
        if (status == kStatusResting)
            startRun(column0, column1);
        return false;
    }
    if (status != kStatusResting || column0 == 0.0f || column1 == 0.0f) {
        stableCount = 0;
        return false;
    }
    const int change0 = std::abs(static_cast<int>(referenceColumn[0] - column0));
    const int change1 = std::abs(static_cast<int>(referenceColumn[1] - column1));
    if (change0 >= stableTolerance || change1 >= stableTolerance) {
        startRun(column0, column1);
        return false;
    }
    ++stableCount;
    columnSum[0] += column0;
    columnSum[1] += column1;
    if (stableCount < stableRequired)
        return false;
    const int i = m_nCurrentPoint;
    if (i < 0 || i >= pointCount)
        return false;
    cameraColumn[0][i] = columnSum[0] / stableCount;
    cameraColumn[1][i] = columnSum[1] / stableCount;
    stableCount = 0;
    calibrationState = 6;
    if (i == pointCount - 1) {
        calibrationState = 7;
        endCalibrate();
        return false;
    }
    onCalibrationPoint();
    return true;
}

void CCalibrationDlg::awaitSolvedAcknowledgement()
{
    calibrationState = 8;
    triangulationControl(kStart, 1);
    m_backHint = CCODlgBase::tr("Wait until the calibration procedure is complete.");
    repaint();
    paintCross(true);
    QApplication::beep();
    QApplication::beep();
}

bool CCalibrationDlg::sendDDCalibrationData()
{
    getOrientBoardPoints();
    if (calibrationState == 1)
        return false;
    double angle0 = 0.0;
    double angle1 = 0.0;
    double spacing = 0.0;
    const bool solved = renorm1D2(focalLength[0], focalLength[1], opticalCentre[0], opticalCentre[1],
                                  cameraColumn[0].data(), cameraColumn[1].data(), boardX.data(), boardY.data(),
                                  pointCount, &angle0, &angle1, &spacing, cameraCoefficients[0],
                                  cameraCoefficients[1]);
    if (solved) {
        awaitSolvedAcknowledgement();
        return true;
    }
    enableRawColumn(true);
    calibrationState = 4;
    errorBox = newCalibrationBox(
        CCODlgBase::tr("Calibration"),
        CCODlgBase::tr("A triangulation calculation error occurred. Start the orientation procedure again."));
    QPointer<QMessageBox> box(errorBox);
    runCalibrationBox(box);
    // A subclass may have dismissed and deleted the box meanwhile.
    if (box) {
        delete errorBox;
        errorBox = nullptr;
    }
    stopCalibrate();
    return false;
}

void CCalibrationDlg::dismissErrorMessage()
{
    if (!errorBox)
        return;
    errorBox->accept();
    delete errorBox;
    errorBox = nullptr;
}

QMessageBox* CCalibrationDlg::newCalibrationBox(const QString& title, const QString& text)
{
    auto* box = new QMessageBox(QMessageBox::NoIcon, title, text, QMessageBox::Yes);
    box->setDefaultButton(QMessageBox::Yes);
    box->setWindowModality(Qt::WindowModal);
    box->setWindowFlags(box->windowFlags() | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint);
    return box;
}

int CCalibrationDlg::runCalibrationBox(QMessageBox* box)
{
    QPointer<QWidget> holder = QWidget::keyboardGrabber();
    QTimer::singleShot(0, box, [box] { box->grabKeyboard(); });
    const int result = box->exec();
    if (holder && holder->isVisible())
        holder->grabKeyboard();
    return result;
}

void CCalibrationDlg::showCalibrationBox(const QString& title, const QString& text)
{
    std::unique_ptr<QMessageBox> box(newCalibrationBox(title, text));
    runCalibrationBox(box.get());
}

void CCalibrationDlg::failWithBox(const QString& text)
{
    calibrationState = 12;
    showCalibrationBox(CCODlgBase::tr("Calibration"), text);
    stopCalibrate();
}

// --- replies ---

void CCalibrationDlg::handleAlignmentReply(unsigned char status)
{
    switch (status) {
    case kCommunicationError:
        failWithBox(CCODlgBase::tr("A communication error occurred when orienting the ZENTA Board W510 series "
                                   "cameras. Start the orientation procedure again."));
        return;
    case kRestartError:
        failWithBox(CCODlgBase::tr("The ZENTA Board W510 series is unable to restart. Disconnect all cables, and "
                                   "then reconnect them."));
        return;
    case kAcknowledged:
        break;
    default:
        return;
    }
    switch (calibrationState) {
    case 8:
        calibrationState = 9;
        sendTriangulationData();
        break;
    case 10:
        calibrationState = 11;
        triangulationControl(kFinish, 1);
        break;
    case 11:
        calibrationState = 12;
        stopCalibrate();
        break;
    default:
        break;
    }
}

void CCalibrationDlg::OnRawDataFromController(int, int id, unsigned char* payload, int length)
{
    if (!payload)
        return;
    switch (id) {
    case kAlignmentControl:
        if (length >= kAlignmentReplyBytes)
            handleAlignmentReply(payload[0]);
        break;
    case kCoefficientData:
        if (length >= kCoefficientReplyBytes && getShort(0, payload) == 0) {
            calibrationState = 10;
            triangulationControl(kCoefficientsTaken, 1);
        }
        break;
    case kLensQuery:
        if (length >= kLensReplyBytes)
            onLenParameters(payload, length);
        break;
    case kRawColumnSwitch:
        if (length >= kSwitchReplyBytes)
            onRawColumnState(payload[3] == kRawColumnsOn);
        break;
    case kRawColumn:
        if (length >= kColumnReplyBytes)
            onRawColumn(payload[3], getFloat(4, payload), getFloat(8, payload));
        break;
    default:
        break;
    }
}

// --- events ---

void CCalibrationDlg::showEvent(QShowEvent* event)
{
    CCODlgBase::showEvent(event);
    startCalibrate();
}

void CCalibrationDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape) {
        CCODlgBase::keyPressEvent(event);
        return;
    }
    if (m_nCurrentPoint < pointCount)
        sendCancelCalibrationMessage();
    close();
}
