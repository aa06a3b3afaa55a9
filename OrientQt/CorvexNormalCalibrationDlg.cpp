#include "CorvexNormalCalibrationDlg.h"

#include <algorithm>

#include "Triangulation/DDUtility.h"

namespace {

constexpr unsigned char kRawColumn = 0xB2;
constexpr unsigned char kSpotLight = 0xB5;
constexpr int kLongColumnReplyBytes = 20;
constexpr int kImageColumns = 640;
constexpr int kImageRows = 256;
constexpr int kLastColumn = kImageColumns - 1;
constexpr unsigned short kLastWindowTarget = 14;

// A window term: a column or row of an earlier target (truncated toward zero) plus a constant, or a
// constant alone.
struct Term {
    int camera;  // -1: the constant alone
    bool row;
    int target;
    int offset;
    bool atMostLastColumn;
};

struct Window {
    Term x;
    Term y;
    unsigned short w;
    unsigned short h;
};

constexpr Term Fixed(int value)
{
    return {-1, false, 0, value, false};
}
constexpr Term C0(int target, int offset, bool capped = false)
{
    return {0, false, target, offset, capped};
}
constexpr Term R0(int target, int offset)
{
    return {0, true, target, offset, false};
}
constexpr Term C1(int target, int offset)
{
    return {1, false, target, offset, false};
}
constexpr Term R1(int target, int offset)
{
    return {1, true, target, offset, false};
}

// Per target, camera 0's window and camera 1's.
const Window kSixTargets[][2] = {
    {{Fixed(340), Fixed(40), 201, 169}, {Fixed(502), Fixed(35), 139, 159}},
    {{Fixed(480), Fixed(40), 161, 169}, {C1(0, -217), R1(0, -17), 48, 38}},
    {{C0(1, -510), R0(1, -20), 101, 41}, {C1(0, -70), R1(0, -20), 71, 41}},
    {{C0(1, -205), R0(1, -20), 71, 41}, {C1(1, -175), R1(1, -20), 71, 41}},
    {{C0(1, -538), R0(1, -28), 110, 49}, {C1(1, -245), R1(1, -40), 131, 81}},
    {{C0(4, 169, true), R0(4, -21), 48, 37}, {C1(1, -324), R1(1, -20), 69, 41}},
};

const Window kFifteenTargets[][2] = {
    {{Fixed(340), Fixed(40), 201, 169}, {Fixed(502), Fixed(35), 139, 159}},
    {{C0(0, 50, true), R0(0, -40), 161, 81}, {C1(0, -130), R1(0, -17), 51, 38}},
    {{C0(0, 70, true), R0(1, -20), 161, 41}, {C1(0, -217), R1(0, -17), 48, 38}},
    {{C0(2, -475), R0(2, -20), 101, 41}, {C1(0, -70), R1(0, -20), 71, 41}},
    {{C0(2, -230), R0(2, -20), 101, 41}, {C1(1, -95), R1(1, -20), 71, 41}},
    {{C0(2, -150), R0(2, -20), 101, 41}, {C1(4, -135), R1(4, -20), 71, 41}},
    {{C0(2, -510), R0(2, -20), 101, 41}, {C1(0, -70), R1(0, -20), 71, 41}},
    {{C0(4, -160), R0(4, -20), 101, 41}, {C1(2, -45), R1(2, -20), 71, 41}},
    {{C0(2, -205), R0(2, -20), 71, 41}, {C1(5, -100), R1(5, -20), 71, 41}},
    {{C0(6, -45), R0(6, -20), 71, 41}, {C1(6, -70), R1(6, -20), 71, 41}},
    {{C0(7, -100), R0(7, -20), 71, 41}, {C1(8, -35), R1(8, -20), 71, 41}},
    {{C0(7, 15, true), R0(7, -20), 71, 41}, {C1(10, -115), R1(10, -20), 71, 41}},
    {{C0(6, -60), R0(6, -20), 61, 41}, {C1(2, -245), R1(2, -40), 131, 81}},
    {{C0(10, -75), R0(10, -20), 71, 41}, {C1(11, -120), R1(11, -20), 71, 41}},
    {{C0(12, 169, true), R0(12, -21), 48, 37}, {C1(13, -45), R1(13, -20), 71, 41}},
};

}  // namespace

CCorvexNormalCalibrationDlg::CCorvexNormalCalibrationDlg(int board, int model, CO_PRECISION precision, QRect rect,
                                                         QWidget* parent, int screen)
    : CCorvexCalibrationDlg(board, model, precision, rect, parent, screen)
{
    m_messageParts[0] = CCODlgBase::tr("Press center of target and hold until the target moves.");
    croppingEnabled = m_zbsdkBoardSettings.ZBSDKGetBoardIntSetting(ZBSDK_BIS_CORVEX_CROPPING, board) != 0;
}

void CCorvexNormalCalibrationDlg::OnRawDataFromController(int board, int id, unsigned char* payload, int length)
{
    if (id != kRawColumn || !payload) {
        CCorvexCalibrationDlg::OnRawDataFromController(board, id, payload, length);
        return;
    }
    if (length < kLongColumnReplyBytes)
        return;
    onRawColumn(payload[3], getFloat(4, payload), getFloat(8, payload), getFloat(12, payload),
                getFloat(16, payload));
}

bool CCorvexNormalCalibrationDlg::onRawColumn(unsigned char status, float column0, float row0, float column1,
                                              float row1)
{
    const int current = m_nCurrentPoint;
    if (status == kStatusResting && row0 != 0.0f && row1 != 0.0f && current >= 0 && current < pointCount) {
        bezelRow[0][current] = row0;
        bezelRow[1][current] = row1;
    }
    const bool moved = CCalibrationDlg::onRawColumn(status, column0, column1);
    if (moved && croppingEnabled)
        sendSpotLightUpdate(static_cast<unsigned short>(m_nCurrentPoint));
    return moved;
}

void CCorvexNormalCalibrationDlg::onRawColumnState(bool on)
{
    const bool entersSampling = calibrationState == 4;
    CCorvexCalibrationDlg::onRawColumnState(on);
    if (entersSampling && croppingEnabled)
        sendSpotLightUpdate(0);
}

void CCorvexNormalCalibrationDlg::moveTargetPrev()
{
    CCorvexCalibrationDlg::moveTargetPrev();
    if (croppingEnabled)
        sendSpotLightUpdate(static_cast<unsigned short>(m_nCurrentPoint));
}

void CCorvexNormalCalibrationDlg::drawMessages(QPainter& painter, int& size, int& y, QPoint& rowPoint,
                                               QString extra)
{
    if (croppingEnabled)
        extra = CCODlgBase::tr("For best results, ensure that the projected image fills the entire display area.");
    CCorvexCalibrationDlg::drawMessages(painter, size, y, rowPoint, extra);
}

bool CCorvexNormalCalibrationDlg::sendDDCalibrationData()
{
    sendBezelRowData();
    for (int camera = 0; camera < 2; ++camera)
        for (double& column : cameraColumn[camera])
            DDUtility::undistortion(static_cast<float>(column), opticalCentre[camera], focalLength[camera],
                                    lensValues[camera], column);
    return CCorvexCalibrationDlg::sendDDCalibrationData();
}

void CCorvexNormalCalibrationDlg::sendSpotLightUpdate(unsigned short target)
{
    if (target > kLastWindowTarget)
        return;
    const Window* windows = nullptr;
    if (pointCount == 6 && target < 6)
        windows = kSixTargets[target];
    else if (pointCount == 15)
        windows = kFifteenTargets[target];
    if (!windows)
        return;
    const auto value = [this](const Term& term) {
        int v = term.offset;
        if (term.camera >= 0) {
            const std::vector<double>& values = term.row ? bezelRow[term.camera] : cameraColumn[term.camera];
            v += static_cast<int>(values[term.target]);
        }
        if (term.atMostLastColumn)
            v = std::min(v, kLastColumn);
        return static_cast<unsigned short>(std::max(v, 0));
    };
    for (unsigned char camera = 0; camera < 2; ++camera) {
        const Window& window = windows[camera];
        sendSpotLightCommand(lensTarget, camera, value(window.x), value(window.y), window.w, window.h);
    }
}

void CCorvexNormalCalibrationDlg::sendSpotLightCommand(unsigned char lens, unsigned char camera, unsigned short x,
                                                       unsigned short y, unsigned short w, unsigned short h)
{
    if (x + w > kImageColumns)
        w = static_cast<unsigned short>(std::max(0, kImageColumns - x));
    if (y + h > kImageRows)
        h = static_cast<unsigned short>(std::max(0, kImageRows - y));
    txBuffer[0] = kSpotLight;
    txBuffer[1] = lens;
    txBuffer[2] = camera;
    setShort(3, x);
    setShort(5, y);
    setShort(7, w);
    setShort(9, h);
    txLength = 11;
    sendTx();
}

void CCorvexNormalCalibrationDlg::showEvent(QShowEvent* event)
{
    CCorvexCalibrationDlg::showEvent(event);
}
