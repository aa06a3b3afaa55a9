// The camera boards' own calibration values: delta angles, aspect ratio and camera positions
// written to and read from the controller, the aspect-ratio setting, tracker mode, and the raw
// target size report. No value that is not finite or that its field cannot hold is sent.

#include <cmath>
#include <cstring>
#include <limits>

#include "CGlobals.h"
#include "CSerialProtocol2StreamAnalyzer.h"
#include "IDeviceClock.h"
#include "Sp2Floats.h"
#include "Sp2Log.h"

namespace {

constexpr unsigned char kAspectRatioCommand = 0x0D;
constexpr unsigned char kRawWidthHeightCommand = 0x5F;
constexpr unsigned char kEnableDeltaAngleCommand = 0xA0;
constexpr unsigned char kDeltaAngleCommand = 0xA1;
constexpr double kMaxDeltaAngle = M_PI / 4;
constexpr double kMinAspectRatio = 0.1;
constexpr double kMaxAspectRatio = 10.0;
constexpr int kPellionValueBytes = 2 + 9 * 4;
constexpr int kPellionMatrixBytes = kPellionValueBytes + 24 * 4;
constexpr double kDegreesPerRadian = 180.0 / M_PI;

bool IsDeltaAngle(double value)
{
    return std::isfinite(value) && std::fabs(value) < kMaxDeltaAngle;
}

bool IsAspectRatio(double value)
{
    return std::isfinite(value) && value >= kMinAspectRatio && value <= kMaxAspectRatio;
}

bool AllFitSingle(const double* values, int count)
{
    for (int i = 0; i < count; ++i)
        if (!sp2floats::FitsSingle(values[i]))
            return false;
    return true;
}

double Degrees(double tangent)
{
    return std::atan(tangent) * kDegreesPerRadian;
}

}  // namespace

// --- delta angles ---

void CSerialProtocol2StreamAnalyzer::SendDeltaAngleFloats(const std::vector<float>& values, unsigned char first)
{
    std::vector<unsigned char> payload{first, 0};
    for (float value : values)
        sp2floats::Append(payload, value);
    FrameChecksumAndSendData(kDeltaAngleCommand, payload.data(), static_cast<int>(payload.size()),
                             protocol2::FRAME_BY_LENGTH);
}

bool CSerialProtocol2StreamAnalyzer::SendSetDeltaAngle()
{
    const double values[] = {m_dDeltaAngleLeft, m_dDeltaAngleRight, m_dAspectRatio, m_dCalibrationValue4};
    if (!IsDeltaAngle(values[0]) || !IsDeltaAngle(values[1]) || !IsAspectRatio(values[2]) || !AllFitSingle(values, 4)) {
        SP2_LOG(ZBLOG_SERVICE, L"%s:  Calibration result out of range - dal %f, dar %f, ar %f, %f; nothing sent.",
                GetFriendlyPortName().GetString(), values[0], values[1], values[2], values[3]);
        return false;
    }
    SendDeltaAngleFloats({static_cast<float>(values[0]), static_cast<float>(values[1]),
                          static_cast<float>(values[2]), static_cast<float>(values[3])},
                         2);
    return true;
}

bool CSerialProtocol2StreamAnalyzer::SendSetDeltaAnglePellion6Pt(double dBL, double dTL, double dTR, double dBR,
                                                                 double aspect, double h1, double w1, double h2,
                                                                 double w2)
{
    const double values[] = {dBL, dTL, dTR, dBR, aspect, h1, w1, h2, w2};
    unsigned char deviceType = 0;
    const bool angles = IsDeltaAngle(dBL) && IsDeltaAngle(dTL) && IsDeltaAngle(dTR) && IsDeltaAngle(dBR);
    if (!angles || !IsAspectRatio(aspect) || !AllFitSingle(values, 9) ||
        !GetPellionFamilyDeviceTypeBasedOnDeviceModelNumber(GetProtocol2ModelNumber(), deviceType)) {
        SP2_LOG(ZBLOG_SERVICE, L"%s:  Calibration result out of range - ar %f; nothing sent.",
                GetFriendlyPortName().GetString(), aspect);
        return false;
    }
    std::vector<float> floats;
    for (double value : values)
        floats.push_back(static_cast<float>(value));
    SendDeltaAngleFloats(floats, deviceType);
    return true;
}

bool CSerialProtocol2StreamAnalyzer::SendSetDeltaAnglePellion25Pt(const BOARD_CAL_PM& pm)
{
    const double* fives = pm.values + 32;
    unsigned char deviceType = 0;
    if (!IsAspectRatio(fives[0]) || !AllFitSingle(pm.values, 37) ||
        !GetPellionFamilyDeviceTypeBasedOnDeviceModelNumber(GetProtocol2ModelNumber(), deviceType)) {
        SP2_LOG(ZBLOG_SERVICE, L"%s:  Calibration result out of range - ar %f; nothing sent.",
                GetFriendlyPortName().GetString(), fives[0]);
        return false;
    }
    std::vector<float> floats(4, 0.0f);
    for (int i = 0; i < 5; ++i)
        floats.push_back(static_cast<float>(fives[i]));
    for (int i = 0; i < 24; ++i)
        floats.push_back(static_cast<float>(pm.values[i]));
    SendDeltaAngleFloats(floats, deviceType);
    return true;
}

void CSerialProtocol2StreamAnalyzer::SendSetEnableDeltaAngle(bool enable)
{
    unsigned char deviceType = 0;
    unsigned char payload[] = {0x31, 0xFF, 1, static_cast<unsigned char>(enable ? 1 : 0)};
    if (GetPellionFamilyDeviceTypeBasedOnDeviceModelNumber(GetProtocol2ModelNumber(), deviceType)) {
        payload[0] = deviceType;
        payload[1] = 0;
    }
    FrameChecksumAndSendData(kEnableDeltaAngleCommand, payload, 4, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::DecodeDeltaAngle()
{
    const protocol2::PayloadView payload = Payload();
    const int n = payload.Size();
    const CAtlString name = GetFriendlyPortName();
    if (IsPellionFamilyBasedOnDeviceType(payload.At(0))) {
        if (!RequirePayload(payload, kPellionValueBytes, L"DecodeDeltaAngle"))
            return;
        double v[9];
        for (int i = 0; i < 9; ++i)
            v[i] = sp2floats::Read(payload, 2 + 4 * i);
        SP2_LOG(ZBLOG_PROCESSED_DATA,
                L"%s:  Board calibration - dabl %f, datl %f, datr %f, dabr %f, ar %f, height 1 %f, width 1 %f, "
                L"height 2 %f, width 2 %f",
                name.GetString(), Degrees(v[0]), Degrees(v[1]), Degrees(v[2]), Degrees(v[3]), v[4], v[5], v[6], v[7],
                v[8]);
        OnArbxAspectRatioAndDeltaAngles(v[4], v[0], v[1], v[2], v[3]);
        OnArbxCameraPostions(static_cast<float>(v[5]), static_cast<float>(v[6]), static_cast<float>(v[7]),
                             static_cast<float>(v[8]));
        if (n >= kPellionMatrixBytes) {
            for (int camera = 0; camera < 4; ++camera) {
                double m[6];
                for (int i = 0; i < 6; ++i)
                    m[i] = sp2floats::Read(payload, kPellionValueBytes + 4 * (6 * camera + i));
                SP2_LOG(ZBLOG_PROCESSED_DATA, L"%s:  Board calibration proj mat cam %d - %f, %f, %f, %f, %f, %f",
                        name.GetString(), camera, m[0], m[1], m[2], m[3], m[4], m[5]);
            }
        }
        return;
    }
    if (!RequirePayload(payload, 14, L"DecodeDeltaAngle"))
        return;
    m_dDeltaAngleLeft = sp2floats::Read(payload, 2);
    m_dDeltaAngleRight = sp2floats::Read(payload, 6);
    m_dAspectRatio = sp2floats::Read(payload, 10);
    if (n > 18)
        m_dCalibrationValue4 = sp2floats::Read(payload, 14);
    SP2_LOG(ZBLOG_PROCESSED_DATA, L"%s:  Board calibration - ar %f, dal %f, dar %f", name.GetString(), m_dAspectRatio,
            m_dDeltaAngleLeft, m_dDeltaAngleRight);
    OnArbxAspectRatioAndDeltaAngles(m_dAspectRatio, m_dCalibrationValue4, m_dDeltaAngleLeft, m_dDeltaAngleRight,
                                    m_dCalibrationResidual);
}

// --- aspect ratio ---

void CSerialProtocol2StreamAnalyzer::SendSetAspectRatio(unsigned char value)
{
    const unsigned char payload[] = {0, value};
    FrameChecksumAndSendData(kAspectRatioCommand, payload, 2, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::DecodeSetAspectRatio()
{
    const protocol2::PayloadView payload = Payload();
    if (!RequirePayload(payload, 1, L"DecodeSetAspectRatio"))
        return;
    unsigned char data[2] = {payload.At(0), payload.At(1)};
    OnRequestedRawData(kAspectRatioCommand, data, payload.Has(2) ? 2 : 1);
    const int value = data[0];
    const int board = GetBoardNumber();
    const wchar_t* text = L"4x3";
    int stored = 0;
    if (value == 1 || value == 2) {
        text = value == 1 ? L"16x9" : L"16x10";
        stored = value;
        SP2_LOG(ZBLOG_PROCESSED_DATA, value == 1 ? L"%s:  Aspect Ratio - 16x9." : L"%s:  Aspect Ratio - 16x10.",
                GetFriendlyPortName().GetString());
        if (ServiceSettings().GetBoardAspectRatio(board) == -1 && GetProtocol2ModelNumber() != 152) {
            ServiceSettings().SetBoardOrientPrecision(board, 7);
            ServiceSettings().SaveBoardOrientPrecision(board);
        }
    }
    {
        CCriticalSectionProtectScope guard(&m_csReportTexts);
        m_strOrvaneTests[ORVANE_ASPECT_RATIO] = text;
    }
    ServiceSettings().SetBoardAspectRatio(board, stored);
    OnBoardAspectRatio(value);
    if (IsTesting())
        OnBoardTestMsg(74, value);
    NoteTestAnswer(kAspectRatioAnswer);
}

// --- tracker mode, raw width and height ---

void CSerialProtocol2StreamAnalyzer::StartTrackerMode2(unsigned char address)
{
    OnBeginTrackerMode();
    m_bTrackerMode.store(true);
    SendDeviceControlRawDeviceDataReporting(true);
    SendQueryDeltaAngle(address);
    SetArbxTrackerMode(true);
    // The first raw reading is handled at once.
    m_nRawDataTime = DeviceClockSeam::Current().NowMs();
}

void CSerialProtocol2StreamAnalyzer::StopTrackerMode2()
{
    OnEndTrackerMode();
    SetArbxTrackerMode(false);
    m_bTrackerMode.store(false);
    SendDeviceControlRawDeviceDataReporting(false);
}

void CSerialProtocol2StreamAnalyzer::SendSetRawWidthHeight(bool on)
{
    const unsigned char payload[] = {static_cast<unsigned char>(on ? 1 : 0)};
    FrameChecksumAndSendData(kRawWidthHeightCommand, payload, 1, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::DecodeArbxBounding()
{
    const protocol2::PayloadView payload = Payload();
    if (!RequirePayload(payload, 9, L"DecodeArbxBounding"))
        return;
    const auto word = [&](int offset) { return (payload.At(offset) << 8) | payload.At(offset + 1); };
    OnArbxRawWidthHeight(word(3) - word(1), word(7) - word(5), 0);
}
