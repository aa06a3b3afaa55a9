// Camera calibration of protocol-2 camera boards: stable readings of each target are collected
// (eight tangent words of the four-point boards, four camera records of the Pellion boards), the
// camera geometry is fitted at the end and written to the controller as its delta angles.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "Calibration25Points.h"
#include "IDeviceClock.h"
#include "MathUtilities.h"
#include "NrAllocation.h"
#include "CSerialProtocol2StreamAnalyzer.h"
#include "ScreenSaver.h"
#include "Sp2Floats.h"
#include "Sp2Log.h"

namespace {

constexpr uint16_t kNoValue = 0x8000;
constexpr int kStableWordDistance = 300;
constexpr double kStableTangentDistance = 300.0 / 16384.0;
constexpr float kContactTangent = 0.001f;
constexpr int kFourPointTargets = 4;
constexpr int kCameras = 4;
constexpr double kRadiansToDegrees = 180.0 / M_PI;

IDeviceClock& Clock()
{
    return DeviceClockSeam::Current();
}

// A tangent × 16384 as a 16-bit word, 0x8000 when it does not fit.
uint16_t TangentWord(float tangent)
{
    const double scaled = std::trunc(static_cast<double>(tangent) * 16384.0);
    if (!std::isfinite(scaled) || scaled <= -32768.0 || scaled >= 32768.0)
        return kNoValue;
    return static_cast<uint16_t>(static_cast<int16_t>(scaled));
}

double WordAngle(uint16_t word)
{
    return std::atan(static_cast<int16_t>(word) / 16384.0);
}

// A 1-based matrix for the fits, freed with the object.
class FitMatrix {
public:
    FitMatrix(int rows, int cols) : m_rows(rows), m_cols(cols), m_data(numerics::dmatrix(1, rows, 1, cols)) {}
    ~FitMatrix() { numerics::free_dmatrix(m_data, 1, m_rows, 1, m_cols); }
    FitMatrix(const FitMatrix&) = delete;
    FitMatrix& operator=(const FitMatrix&) = delete;
    double** Get() { return m_data; }

private:
    int m_rows;
    int m_cols;
    double** m_data;
};

// Whether every two targets differ, for some camera, by more than a stable reading may wander;
// targets read alike leave the fits without a unique answer. obs is 1-based, targets × 4.
bool TargetsAreDistinct(double** obs, int targets, const CAtlString& port)
{
    for (int i = 1; i <= targets; ++i) {
        for (int j = i + 1; j <= targets; ++j) {
            double largest = 0;
            for (int camera = 1; camera <= kCameras; ++camera)
                largest = std::max(largest, std::fabs(obs[i][camera] - obs[j][camera]));
            if (!(largest > kStableTangentDistance)) {
                SP2_LOG(ZBLOG_SERVICE, L"%s:  Calibration targets %d and %d were read alike.", port.GetString(), i - 1,
                        j - 1);
                return false;
            }
        }
    }
    return true;
}

}  // namespace

// --- start, stop, step back ---

unsigned CSerialProtocol2StreamAnalyzer::BeginCalibrate()
{
    OnBeginCameraCalibration();
    m_nCalibratePoint.store(0);
    m_nStableSamples.store(0);
    m_nCalibrateLastPoint.store(m_bCapability25PtCalibration.load() ? 24 : 5);
    std::lock_guard<std::mutex> hold(m_calibrateStartLock);
    m_nCalibrationState.store(1);
    SendSetEnableDeltaAngle(false);
    return ++m_nCalibrateStart;
}

void CSerialProtocol2StreamAnalyzer::ResumeCalibrate(unsigned start)
{
    std::lock_guard<std::mutex> hold(m_calibrateStartLock);
    if (start != m_nCalibrateStart || m_nCalibrationState.load() == 0)
        return;
    SendDeviceControlRawDeviceDataReporting(true);
}

void CSerialProtocol2StreamAnalyzer::StartCalibrate()
{
    const unsigned start = BeginCalibrate();
    Clock().SleepMs(kCalibrateRawReportingDelayMs);
    ResumeCalibrate(start);
}

void CSerialProtocol2StreamAnalyzer::StopCalibrate()
{
    if (GetBoardStatus() == BOARD_STATUS_CALIBRATION_NEEDED)
        m_nLastCalibrationReminderTime.store(Clock().NowMs() - kCalibrationReminderMs - 1);
    {
        std::lock_guard<std::mutex> hold(m_calibrateStartLock);
        m_nCalibrationState.store(0);
        ++m_nCalibrateStart;  // a start's second half still to come does nothing
        SendDeviceControlRawDeviceDataReporting(false);
        SendSetEnableDeltaAngle(true);
    }
    OnEndCameraCalibration();
}

void CSerialProtocol2StreamAnalyzer::BackOnePointCalibrate()
{
    m_nStableSamples.store(0);
    const int point = m_nCalibratePoint.load();
    if (point > 0)
        m_nCalibratePoint.store(point - 1);
    m_nCalibrationState.store(2);
}

// --- four-point readings ---

void CSerialProtocol2StreamAnalyzer::GetCurrentPoint(_ONEPOINTRAWDATA& point)
{
    const protocol2::PayloadView payload = Payload();
    for (int i = 0; i < 8; ++i)
        point.words[i] = payload.Has(4 * i + 4) ? TangentWord(sp2floats::Read(payload, 4 * i)) : kNoValue;
}

bool CSerialProtocol2StreamAnalyzer::IsNullPoint(const _ONEPOINTRAWDATA& point)
{
    for (uint16_t word : point.words)
        if (word != kNoValue)
            return false;
    return true;
}

bool CSerialProtocol2StreamAnalyzer::PointIsStable(const _ONEPOINTRAWDATA& point) const
{
    for (int i = 0; i < 8; ++i) {
        if (point.words[i] == kNoValue || m_RefPoint.words[i] == kNoValue)
            return false;
        if (std::abs(static_cast<int>(point.words[i]) - static_cast<int>(m_RefPoint.words[i])) > kStableWordDistance)
            return false;
    }
    return true;
}

void CSerialProtocol2StreamAnalyzer::DecodeCalibratePoint()
{
    _ONEPOINTRAWDATA sample;
    GetCurrentPoint(sample);
    const int state = m_nCalibrationState.load();
    if (IsNullPoint(sample)) {
        if (state == 3)
            m_nCalibrationState.store(2);
        return;
    }
    if (state != 1 && state != 2)
        return;
    if (m_nStableSamples.load() == 0) {
        m_nStableSamples.store(1);
        m_RefPoint = sample;
        return;
    }
    if (!PointIsStable(sample)) {
        m_nCalibrationState.store(2);
        m_nStableSamples.store(1);
        m_RefPoint = sample;
        return;
    }
    const int needed = GetIsUsb() ? kStableSamplesUsb : kStableSamplesSerial;
    if (++m_nStableSamples < needed)
        return;
    StampMouseActivity();
    m_RefPoint = sample;
    SaveCalibratePoint();
    m_nStableSamples.store(0);
}

void CSerialProtocol2StreamAnalyzer::SaveCalibratePoint()
{
    const int point = m_nCalibratePoint.load();
    if (point < 0 || point >= kFourPointTargets)
        return;
    m_SavedPoints[point] = m_RefPoint;
    if (point == kFourPointTargets - 1) {
        OnArbxOrientToGoToNextPoint();
        if (!EndCalibrate())
            OnArbxOrientFailed();
    } else {
        NextPointCalibrate();
    }
}

void CSerialProtocol2StreamAnalyzer::NextPointCalibrate()
{
    ++m_nCalibratePoint;
    m_nCalibrationState.store(3);
    m_nStableSamples.store(0);
    OnArbxOrientToGoToNextPoint();
}

// --- Pellion readings ---

bool CSerialProtocol2StreamAnalyzer::TargetHasContact(const _TARGETINFO* targets)
{
    for (int camera = 0; camera < kCameras; ++camera) {
        const _TARGETINFO& t = targets[camera];
        if (t.valid != 1 || !(std::fabs(t.tan1) >= kContactTangent) || !(std::fabs(t.tan2) >= kContactTangent))
            return false;
    }
    return true;
}

bool CSerialProtocol2StreamAnalyzer::CheckValidTarget(const _TARGETINFO* targets)
{
    for (int camera = 0; camera < kCameras; ++camera)
        if (std::fabs(targets[camera].tan1) > kContactTangent && std::fabs(targets[camera].tan2) > kContactTangent)
            return true;
    return false;
}

bool CSerialProtocol2StreamAnalyzer::PointIsStablePellion() const
{
    for (int camera = 0; camera < kCameras; ++camera) {
        if (!(std::fabs(m_CurTargets[camera].tan1 - m_RefTargets[camera].tan1) <= kStableTangentDistance) ||
            !(std::fabs(m_CurTargets[camera].tan2 - m_RefTargets[camera].tan2) <= kStableTangentDistance))
            return false;
    }
    return true;
}

void CSerialProtocol2StreamAnalyzer::DecodeCalibratePointPellion(const _TARGETINFO* targets)
{
    if (!targets)
        return;
    const int state = m_nCalibrationState.load();
    if (state != 1 && state != 2)
        return;
    if (TargetHasContact(targets)) {
        std::copy(targets, targets + kCameras, m_CurTargets);
        if (m_nStableSamples.load() == 0) {
            m_nStableSamples.store(1);
            std::copy(targets, targets + kCameras, m_RefTargets);
            m_bStableColourPending = true;
            m_bIdleColourPending = true;
            OnCalibrateTargetColorChange(0);
        } else if (PointIsStablePellion()) {
            ++m_nStableSamples;
            m_nUnstableSamples = 0;
            if (m_nStableSamples.load() >= kStableSamplesPellion) {
                if (m_bStableColourPending) {
                    m_bStableColourPending = false;
                    OnCalibrateTargetColorChange(1);
                }
                const int point = m_nCalibratePoint.load();
                if (point >= 0 && point < 25)
                    std::copy(m_CurTargets, m_CurTargets + kCameras, m_SavedTargets[point]);
            }
        } else if (++m_nUnstableSamples > kStableSamplesPellion) {
            m_nStableSamples.store(0);
            if (m_bIdleColourPending) {
                m_bIdleColourPending = false;
                OnCalibrateTargetColorChange(0);
            }
        }
        return;
    }
    if (CheckValidTarget(targets))
        return;
    StampMouseActivity();
    if (m_nStableSamples.load() < kStableSamplesPellion)
        return;
    if (m_bIdleColourPending) {
        m_bIdleColourPending = false;
        OnCalibrateTargetColorChange(0);
    }
    if (m_nCalibratePoint.load() < m_nCalibrateLastPoint.load()) {
        ++m_nCalibratePoint;
        m_nStableSamples.store(0);
        OnArbxOrientToGoToNextPoint();
    } else if (EndCalibrate()) {
        OnArbxOrientToGoToNextPoint();
    } else {
        OnArbxOrientFailed();
    }
}

// --- end and fits ---

bool CSerialProtocol2StreamAnalyzer::EndCalibrate()
{
    m_nCalibrationState.store(0);
    SendDeviceControlRawDeviceDataReporting(false);
    const CAtlString name = GetFriendlyPortName();
    bool result = false;
    const int point = m_nCalibratePoint.load();
    if (IsPellionFamilyBasedOnModelNumber(GetProtocol2ModelNumber())) {
        if (point == 24) {
            BOARD_CAL_PM pm = {};
            result = CalCalibratePellion25Pt(pm) && SendSetDeltaAnglePellion25Pt(pm);
        } else {
            double v[9] = {};
            result = CalCalibratePellion6Pt(v) &&
                     SendSetDeltaAnglePellion6Pt(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
        }
        if (!result)
            SP2_LOG(ZBLOG_SERVICE, L"%s:  Warning - Calibration did not converge", name.GetString());
        SP2_LOG(ZBLOG_SERVICE, L"%s:  Calibration with %d points completed", name.GetString(), point + 1);
    } else {
        result = CalCalibrate() && SendSetDeltaAngle();
        if (!result)
            SP2_LOG(ZBLOG_SERVICE, L"%s:  Warning - Calibration did not converge", name.GetString());
    }
    Clock().SleepMs(100);
    SendSetEnableDeltaAngle(true);
    Clock().SleepMs(100);
    OnEndCameraCalibration();
    return result;
}

bool CSerialProtocol2StreamAnalyzer::CalCalibrate()
{
    FitMatrix obs(kFourPointTargets, kCameras);
    for (int target = 0; target < kFourPointTargets; ++target)
        for (int camera = 0; camera < kCameras; ++camera)
            obs.Get()[target + 1][camera + 1] = (WordAngle(m_SavedPoints[target].words[2 * camera]) +
                                                 WordAngle(m_SavedPoints[target].words[2 * camera + 1])) /
                                                2;
    if (!TargetsAreDistinct(obs.Get(), kFourPointTargets, GetFriendlyPortName()))
        return false;
    double left = 0, right = 0, aspect = 0, fourth = 0, residual = 0;
    if (!mathutilities::halcyra_Calibrate(obs.Get(), left, right, aspect, fourth, residual))
        return false;
    m_dDeltaAngleLeft = left;
    m_dDeltaAngleRight = right;
    m_dAspectRatio = aspect;
    m_dCalibrationValue4 = fourth;
    m_dCalibrationResidual = residual;
    return true;
}

bool CSerialProtocol2StreamAnalyzer::CalCalibratePellion6Pt(double values[9])
{
    const CAtlString name = GetFriendlyPortName();
    FitMatrix obs(6, kCameras);
    for (int target = 0; target < 6; ++target) {
        for (int camera = 0; camera < kCameras; ++camera) {
            const _TARGETINFO& t = m_SavedTargets[target][camera];
            const double angle = (std::atan(t.tan1) + std::atan(t.tan2)) / 2;
            obs.Get()[target + 1][camera + 1] = angle;
            SP2_LOG(ZBLOG_DEBUG, L"Point %d Cam %d Ang %2.6f", target, camera, angle * kRadiansToDegrees);
        }
    }
    if (!TargetsAreDistinct(obs.Get(), 6, name))
        return false;
    double& dBL = values[0];
    double& dTL = values[1];
    double& dTR = values[2];
    double& dBR = values[3];
    if (!mathutilities::pellion_CalibrateQuadrangle(obs.Get(), dBL, dTL, dTR, dBR, values[4], values[5], values[6],
                                                    values[7], values[8]))
        return false;
    SP2_LOG(ZBLOG_DEBUG,
            L"Delta Angle BL %2.6f TL %2.6f TR %2.6f BR %2.6f Aspectratio %2.6f height1 %2.6f width1 %2.6f height2 "
            L"%2.6f width2 %2.6f",
            std::atan(dBL) * kRadiansToDegrees, std::atan(dTL) * kRadiansToDegrees,
            std::atan(dTR) * kRadiansToDegrees, std::atan(dBR) * kRadiansToDegrees, values[4], values[5], values[6],
            values[7], values[8]);
    return true;
}

bool CSerialProtocol2StreamAnalyzer::CalCalibratePellion25Pt(BOARD_CAL_PM& pm)
{
    const CAtlString name = GetFriendlyPortName();
    double obs[pellion25::kTargets][pellion25::kCameras];
    for (int target = 0; target < pellion25::kTargets; ++target) {
        for (int camera = 0; camera < kCameras; ++camera) {
            const _TARGETINFO& t = m_SavedTargets[target][camera];
            obs[target][camera] = (t.tan1 + t.tan2) / 2;
            SP2_LOG(ZBLOG_DEBUG, L"%s:  25 pt calib point %d Cam %d Ang tan %2.6f", name.GetString(), target, camera,
                    obs[target][camera]);
        }
    }
    FitMatrix rows(pellion25::kTargets, kCameras);
    for (int target = 0; target < pellion25::kTargets; ++target)
        for (int camera = 0; camera < kCameras; ++camera)
            rows.Get()[target + 1][camera + 1] = obs[target][camera];
    if (!TargetsAreDistinct(rows.Get(), pellion25::kTargets, name))
        return false;
    const int inches = GetBoardSizeInInches();
    SP2_LOG(ZBLOG_DEBUG, L"%s:  25 pt calib - board size %d", name.GetString(), inches);
    double positions[pellion25::kCameras][2] = {};
    double proj[pellion25::kCameras][6] = {};
    double aspect = 0, h1 = 0, w1 = 0, h2 = 0, w2 = 0;
    const bool converged = pellion25::Calibration25Pts(inches, obs, positions, proj, aspect, h1, w1, h2, w2);
    SP2_LOG(ZBLOG_DEBUG,
            L"%s:  25 pt calib - converged %d, aspect ratio %2.6f height1 %2.6f width1 %2.6f height2 %2.6f width2 "
            L"%2.6f",
            name.GetString(), converged ? 1 : 0, aspect, h1, w1, h2, w2);
    for (int camera = 0; camera < kCameras; ++camera) {
        SP2_LOG(ZBLOG_DEBUG, L"%s:  25 pt calib proj matrix cam %d - %2.6f, %2.6f, %2.6f, %2.6f, %2.6f, %2.6f",
                name.GetString(), camera, proj[camera][0], proj[camera][1], proj[camera][2], proj[camera][3],
                proj[camera][4], proj[camera][5]);
        for (int i = 0; i < 6; ++i)
            pm.values[6 * camera + i] = proj[camera][i];
        pm.values[24 + 2 * camera] = positions[camera][0];
        pm.values[25 + 2 * camera] = positions[camera][1];
    }
    pm.values[32] = aspect;
    pm.values[33] = h1;
    pm.values[34] = w1;
    pm.values[35] = h2;
    pm.values[36] = w2;
    return converged;
}
