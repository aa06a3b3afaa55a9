// Camera bar orientation: readings of each touched point, their stability and ghost correction, the
// distance check between points, the fits of the delta angles and aspect ratio (four points on a
// Gauss-Newton fit for three or four cameras, eight points on a constrained fit for two), and the
// EPROM write of the results. State is guarded by the decode lock.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "CZENTABoardStreamAnalyzer.h"
#include "MathUtilities.h"
#include "NrAllocation.h"

namespace {

using mathutilities::tagCBCORRECTINFO;

const int kStableTolerance = 300;
const int kStableSets = 16;
const int kMinimumPointDistance = 1365;
const int kFourCameraIterations = 15;
const int kTwoCameraIterations = 10;
const double kAngleScale = 16384.0;
// The EPROM's write time before the record is read back.
const int kEpromWriteSettleMs = 500;
// Results beyond these are not a camera bar's geometry (and would not fit their EPROM words).
const double kLargestDeltaAngle = 0.5;
const double kSmallestAspect = 0.25;
const double kLargestAspect = 7.9;
const double kSmallestSide = 1e-3;
const float kFallbackAspects[] = {1.35f, 0.7407407f, 0.6289308f};

// Raw values are kept in the order of kinds 0, 2, 1, 3.
int RawIndex(int kind)
{
    static const int kIndex[4] = {0, 2, 1, 3};
    return kIndex[kind];
}

// A one-based matrix of the shared maths, freed with its owner.
class OneBasedMatrix {
public:
    OneBasedMatrix(int rows, int cols) : m_rows(rows), m_cols(cols), m(numerics::dmatrix(1, rows, 1, cols))
    {
        for (int r = 1; r <= rows; ++r)
            std::fill(m[r] + 1, m[r] + 1 + cols, 0.0);
    }
    ~OneBasedMatrix() { numerics::free_dmatrix(m, 1, m_rows, 1, m_cols); }
    OneBasedMatrix(const OneBasedMatrix&) = delete;
    OneBasedMatrix& operator=(const OneBasedMatrix&) = delete;

private:
    int m_rows;
    int m_cols;

public:
    double** m;
};

// x = A⁺ · b for the square n × n matrix `a` (one-based); false when the decomposition failed.
bool PseudoSolve(OneBasedMatrix& a, int n, const std::vector<double>& b, std::vector<double>& x)
{
    OneBasedMatrix inverse(n, n);
    if (!mathutilities::dpinv(a.m, n, n, inverse.m))
        return false;
    x.assign(n, 0.0);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            x[r] += inverse.m[r + 1][c + 1] * b[c];
    return std::all_of(x.begin(), x.end(), [](double v) { return std::isfinite(v); });
}

bool AllFinite(const std::vector<double>& values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Forward-difference step for an unknown of value p: √ε (first derivatives) or ∜ε (second
// derivatives), scaled by the unknown's size.
double FirstStep(double p)
{
    return std::sqrt(std::numeric_limits<double>::epsilon()) * std::max(std::fabs(p), 1.0);
}

double SecondStep(double p)
{
    return std::pow(std::numeric_limits<double>::epsilon(), 0.25) * std::max(std::fabs(p), 1.0);
}

} // namespace

// --- starting, stopping, point-find mode ---

int CZENTABoardStreamAnalyzer::SendQueryArbxRawDataRequest()
{
    const int alive = GetNumberOfAliveCameras();
    std::lock_guard<std::recursive_mutex> lock(m_csDecode);
    if (m_nCameraCount > alive)
        return m_nCameraCount - alive;
    OnBeginCameraCalibration();
    m_nStableCount = 0;
    m_bOrientationFinished = false;
    m_nOrientPointIndex = 0;
    m_fAspectRatio = 1.59f;
    m_nOrientPointCount = m_nCameraCount == 2 ? 8 : 4;
    SendSetArbxDeltaAngle(4, false);
    SendSetArbxAutoExposureOnOff(4, false);
    if (CameraFirmwareMajor() > 2)
        SendSetArbxPointFindV3(true);
    else
        SendSetArbxPointFind(true);
    SetArbxCurrentOrientPointState(false);
    return 0;
}

void CZENTABoardStreamAnalyzer::SendQueryArbxStopOrientationProcess()
{
    std::lock_guard<std::recursive_mutex> lock(m_csDecode);
    SendSetArbxDeltaAngle(4, true);
    SendSetArbxAutoExposureOnOff(4, true);
    m_bOrientationFinished = true;
    m_nOrientPointIndex = 0;
    const int major = CameraFirmwareMajor();
    if (major == 2)
        SendSetArbxPointFind(false);
    else if (major > 2)
        SendSetArbxPointFindV3(false);
    SetArbxCurrentOrientPointState(false);
    m_WaitList.RemoveLike(MakeWaitResponse(0xB2, 0, 0, 0, 0x1, 0, 0));
    OnEndCameraCalibration();
}

void CZENTABoardStreamAnalyzer::SendQueryArbxGoBackOnePoint()
{
    std::lock_guard<std::recursive_mutex> lock(m_csDecode);
    if (m_bOrientationFinished || m_nOrientPointIndex <= 0)
        return;
    --m_nOrientPointIndex;
    SetArbxCurrentOrientPointState(false);
    if (CameraFirmwareMajor() < 3)
        SendSetArbxPointFind(true);
}

void CZENTABoardStreamAnalyzer::SendSetArbxPointFind(bool on)
{
    if (CameraFirmwareMajor() >= 3)
        return;
    if (on)
        AddResponseToWaitList(MakeWaitResponse(0xB2, 0, 0, 0, 0x1, NowMs(), 5000));
    FrameAndSendData(0xB0, 0x08, 0x62, on ? 1 : 0);
}

void CZENTABoardStreamAnalyzer::SendSetArbxPointFindV3(bool on)
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_csDecode);
        if (!on && (!m_bOrientationFinished || m_bTrackerMode))
            return;
    }
    SendSetArbxRawMode(on);
    SendSetBaudRateCmd(on ? 7 : 4);
    if (on)
        PauseStatusChecker();
    else
        ResumeStatusChecker();
}

bool CZENTABoardStreamAnalyzer::IsArbxOrientationFinished() const
{
    std::lock_guard<std::recursive_mutex> lock(m_csDecode);
    return m_bOrientationFinished;
}

// --- readings ---

void CZENTABoardStreamAnalyzer::DecodeArbxRawData(unsigned char d1, unsigned char d2, unsigned char d3)
{
    if ((d1 >> 6) == 3)
        return;
    const int cam = d1 & 3;
    const int kind = (d1 >> 4) & 3;
    const short value = static_cast<short>((d2 << 8) | d3);
    RawOrientPoint::Camera& camera = m_CurrentPoint.camera[cam];
    camera.raw[RawIndex(kind)] = value;
    camera.angle[RawIndex(kind)] = float(value / kAngleScale);
    camera.valid[kind] = true;
    if (!AreAllArbxAnglesValid())
        return;
    if (CameraFirmwareMajor() > 2) {
        if (m_nStableCount == 0)
            m_StableSnapshot = m_CurrentPoint;
        if (CheckIfRawAnglesAreStable()) {
            if (++m_nStableCount > kStableSets) {
                SaveArbxRawOrientPoint();
                m_nStableCount = 0;
            }
        } else {
            m_nStableCount = 0;
        }
    } else {
        SaveArbxRawOrientPoint();
    }
    SetArbxCurrentOrientPointState(false);
}

bool CZENTABoardStreamAnalyzer::AreAllArbxAnglesValid() const
{
    int complete = 0;
    for (const RawOrientPoint::Camera& camera : m_CurrentPoint.camera)
        complete += camera.valid[0] && camera.valid[1];
    return complete == m_nCameraCount;
}

bool CZENTABoardStreamAnalyzer::CheckIfRawAnglesAreStable() const
{
    for (int cam = 0; cam < 4; ++cam) {
        for (int kind = 0; kind < 2; ++kind) {
            const int now = m_CurrentPoint.camera[cam].raw[RawIndex(kind)];
            const int then = m_StableSnapshot.camera[cam].raw[RawIndex(kind)];
            if (std::abs(now - then) > kStableTolerance)
                return false;
        }
    }
    return true;
}

void CZENTABoardStreamAnalyzer::SetArbxCurrentOrientPointState(bool valid)
{
    for (RawOrientPoint::Camera& camera : m_CurrentPoint.camera) {
        std::fill(camera.raw, camera.raw + 4, 0);
        std::fill(camera.angle, camera.angle + 4, 0.0f);
        std::fill(camera.valid, camera.valid + 4, valid);
    }
}

bool CZENTABoardStreamAnalyzer::CheckForGhostPoiners(RawOrientPoint& point)
{
    bool corrected = false;
    for (int cam = 0; cam < 4; ++cam) {
        RawOrientPoint::Camera& camera = point.camera[cam];
        if (!std::all_of(camera.valid, camera.valid + 4, [](bool v) { return v; }))
            continue;
        const int k0 = RawIndex(0), k1 = RawIndex(1), k2 = RawIndex(2), k3 = RawIndex(3);
        if (std::fabs(camera.angle[k0]) > std::fabs(camera.angle[k2]) &&
            std::fabs(camera.angle[k1]) > std::fabs(camera.angle[k3])) {
            camera.angle[k0] = camera.angle[k2];
            camera.raw[k0] = camera.raw[k2];
            camera.angle[k1] = camera.angle[k3];
            camera.raw[k1] = camera.raw[k3];
            ServiceLogTraceNormal(L"Info: Calibration check found a ghost pointer on camera %d and corrected it.", cam);
            corrected = true;
        }
    }
    return corrected;
}

// --- points ---

int CZENTABoardStreamAnalyzer::GetOrientDataListIndex() const
{
    static const int kTwoCameraSlots[8] = {1, 4, 0, 5, 7, 2, 6, 3};
    if (m_nCameraCount == 2)
        return kTwoCameraSlots[std::clamp(m_nOrientPointIndex, 0, 7)];
    return std::clamp(m_nOrientPointIndex, 0, 7);
}

CZENTABoardStreamAnalyzer::RawOrientPoint CZENTABoardStreamAnalyzer::GetRawCurrentAngles() const
{
    if (m_nCameraCount != 2)
        return m_CurrentPoint;
    RawOrientPoint point;
    for (int cam = 1; cam <= 2; ++cam) {
        const RawOrientPoint::Camera& from = m_CurrentPoint.camera[cam];
        RawOrientPoint::Camera& to = point.camera[cam];
        for (int i = 0; i < 4; ++i) {
            to.angle[i] = std::atan(from.angle[i]);
            to.raw[i] = static_cast<short>(to.angle[i] * kAngleScale);
            to.valid[i] = from.valid[i];
        }
    }
    return point;
}

bool CZENTABoardStreamAnalyzer::DoArbxRoughEstimateXY(int& x, int& y, const RawOrientPoint& point)
{
    const double a = point.camera[1].angle[RawIndex(1)];
    const double b = point.camera[2].angle[RawIndex(1)];
    const double d = 2 * (a * b + 1);
    const double xs = 4096 - (b + 1) * 4096 * (a + 1) / d;
    const double t = (1 - b) * 4096 * (a + 1) / d;
    // Readings that put the point at infinity give no position.
    if (!std::isfinite(xs) || !std::isfinite(t) || std::fabs(xs) > 1e6 || std::fabs(t) > 1e6)
        return false;
    x = int(xs);
    y = int(m_fAspectRatio * t);
    for (float aspect : kFallbackAspects) {
        if (y <= 4096)
            break;
        m_fAspectRatio = aspect;
        y = int(m_fAspectRatio * t);
    }
    return true;
}

int CZENTABoardStreamAnalyzer::DistanceBetweenPoints(int x1, int y1, int x2, int y2)
{
    const float dx = float(x2 - x1);
    const float dy = float(y1 - y2);
    return int(std::sqrt(dx * dx + dy * dy));
}

bool CZENTABoardStreamAnalyzer::IsArbxOrientPointGood()
{
    if (!AreAllArbxAnglesValid())
        return false;
    CheckForGhostPoiners(m_CurrentPoint);
    if (m_nOrientPointIndex == 0 || m_nCameraCount == 2)
        return true;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    const RawOrientPoint& previous = m_OrientPoints[std::clamp(m_nOrientPointIndex - 1, 0, 7)];
    if (!DoArbxRoughEstimateXY(x1, y1, m_CurrentPoint) || !DoArbxRoughEstimateXY(x2, y2, previous))
        return false;
    if (m_nOrientPointIndex == 1)
        ServiceLogTraceNormal(L"Calibrate XY rough estimate, x2 = %d, y2 = %d", x2, y2);
    ServiceLogTraceNormal(L"Calibrate XY rough estimate, x1 = %d, y1 = %d, aspect = %f", x1, y1,
                          double(m_fAspectRatio));
    return DistanceBetweenPoints(x1, y1, x2, y2) > kMinimumPointDistance;
}

void CZENTABoardStreamAnalyzer::SaveArbxRawOrientPoint()
{
    if (IsArbxOrientPointGood()) {
        m_OrientPoints[GetOrientDataListIndex()] = GetRawCurrentAngles();
        if (++m_nOrientPointIndex >= m_nOrientPointCount) {
            m_bOrientationFinished = true;
            if (CalculateArbxOrientationConstants())
                SendSetArbxOrientDeltaAngleAndAspectRatio();
            else
                OnArbxOrientFailed();
            SendSetArbxDeltaAngle(4, true);
            SendSetArbxAutoExposureOnOff(4, true);
            m_nOrientPointIndex = 0;
            OnEndCameraCalibration();
        }
        OnArbxOrientToGoToNextPoint();
    }
    const bool newer = CameraFirmwareMajor() >= 3;
    if (!newer && !m_bOrientationFinished)
        SendSetArbxPointFind(true);
    else if (newer && m_bOrientationFinished)
        SendSetArbxPointFindV3(false);
}

// --- fits ---

bool CZENTABoardStreamAnalyzer::CalculateArbxOrientationConstants()
{
    return m_nCameraCount == 2 ? CalculateArbxOrientationConstants2() : CalculateArbxOrientationConstants1();
}

namespace {

// The fit's record of one saved point: first values the kind-1 angles, second the kind-0 angles.
template <typename Point>
tagCBCORRECTINFO CorrectInfo(const Point& point)
{
    tagCBCORRECTINFO info;
    std::memset(&info, 0, sizeof(info));
    for (int cam = 0; cam < 4; ++cam) {
        info.first[cam] = point.camera[cam].angle[RawIndex(1)];
        info.second[cam] = point.camera[cam].angle[RawIndex(0)];
    }
    return info;
}

} // namespace

bool CZENTABoardStreamAnalyzer::CalculateArbxOrientationConstants1()
{
    if (m_nOrientPointIndex > 7)
        return false;
    m_nOrientPointIndex = 4;
    tagCBCORRECTINFO targets[4];
    int leftOut = 255;
    for (int slot = 0; slot < 4; ++slot) {
        targets[slot] = CorrectInfo(m_OrientPoints[slot]);
        for (int cam = 0; cam < 4; ++cam) {
            const bool* valid = m_OrientPoints[slot].camera[cam].valid;
            if (!(valid[0] && valid[1]))
                leftOut = cam;
        }
    }
    // Unknowns: the delta angles of the cameras fitted, then the aspect ratio.
    std::vector<int> unknowns;
    for (int cam = 0; cam < 4; ++cam) {
        if (cam != leftOut)
            unknowns.push_back(cam);
    }
    unknowns.push_back(4);
    const int n = int(unknowns.size());
    const int perPoint = leftOut == 255 ? 12 : 2;
    const int m = 4 * perPoint;
    double params[5] = {0.0, 0.0, 0.0, 0.0, 1.6666666666666667};
    auto residuals = [&](const double* p, std::vector<double>& r) {
        r.resize(m);
        for (int t = 0; t < 4; ++t) {
            tagCBCORRECTINFO target = targets[t];
            mathutilities::triangulation(target, p, p[4], leftOut);
            std::copy(target.differences, target.differences + perPoint, r.begin() + t * perPoint);
        }
    };
    std::vector<double> r, shifted, step;
    bool accepted = false;
    for (int iteration = 0; iteration < kFourCameraIterations; ++iteration) {
        residuals(params, r);
        if (!AllFinite(r))
            break;
        std::vector<std::vector<double>> jacobian(m, std::vector<double>(n));
        for (int j = 0; j < n; ++j) {
            double& p = params[unknowns[j]];
            const double saved = p;
            p += FirstStep(saved);
            const double h = p - saved;
            residuals(params, shifted);
            p = saved;
            for (int i = 0; i < m; ++i)
                jacobian[i][j] = (shifted[i] - r[i]) / h;
        }
        OneBasedMatrix normal(n, n);
        std::vector<double> gradient(n, 0.0);
        for (int a = 0; a < n; ++a) {
            for (int b = 0; b < n; ++b)
                for (int i = 0; i < m; ++i)
                    normal.m[a + 1][b + 1] -= jacobian[i][a] * jacobian[i][b];
            for (int i = 0; i < m; ++i)
                gradient[a] += jacobian[i][a] * r[i];
        }
        if (!PseudoSolve(normal, n, gradient, step))
            break;
        double trial[5];
        std::copy(params, params + 5, trial);
        for (int j = 0; j < n; ++j)
            trial[unknowns[j]] += step[j];
        residuals(trial, shifted);
        if (!AllFinite(shifted))
            break;
        std::copy(trial, trial + 5, params);
        accepted = true;
    }
    return accepted && StoreOrientationResults(params, params[4]);
}

bool CZENTABoardStreamAnalyzer::CalculateArbxOrientationConstants2()
{
    tagCBCORRECTINFO targets[8];
    for (int slot = 0; slot < 8; ++slot)
        targets[slot] = CorrectInfo(m_OrientPoints[slot]);
    struct Evaluation {
        double cost = 0;
        double x[8] = {};
        double y[8] = {};
        double sides[4] = {};
    };
    auto evaluate = [&targets](double a, double b) {
        Evaluation e;
        const double p[2] = {a, b};
        mathutilities::SumOfSquare(p, targets, &e.cost, e.x, e.y, e.sides);
        return e;
    };
    double p[2] = {0.0, 0.0};
    double lambda = 0.001;
    double best = 1e10;
    bool kept = false;
    Evaluation keptAt;
    for (int iteration = 0; iteration < kTwoCameraIterations; ++iteration) {
        const Evaluation e0 = evaluate(p[0], p[1]);
        if (!std::isfinite(e0.cost))
            break;
        const double h[2] = {FirstStep(p[0]), FirstStep(p[1])};
        const double k[2] = {SecondStep(p[0]), SecondStep(p[1])};
        Evaluation shifted[2], curved[2];
        for (int i = 0; i < 2; ++i) {
            shifted[i] = evaluate(p[0] + (i == 0 ? h[0] : 0), p[1] + (i == 1 ? h[1] : 0));
            curved[i] = evaluate(p[0] + (i == 0 ? k[0] : 0), p[1] + (i == 1 ? k[1] : 0));
        }
        OneBasedMatrix system(6, 6);
        std::vector<double> rhs(6);
        for (int i = 0; i < 2; ++i) {
            rhs[i] = -(shifted[i].cost - e0.cost) / h[i];
            for (int j = 0; j < 2; ++j) {
                const Evaluation both = evaluate(p[0] + k[0] * (i == 0) + k[0] * (j == 0),
                                                 p[1] + k[1] * (i == 1) + k[1] * (j == 1));
                system.m[i + 1][j + 1] = (both.cost - curved[i].cost - curved[j].cost + e0.cost) / (k[i] * k[j]);
            }
            for (int s = 0; s < 4; ++s) {
                const double c = (shifted[i].sides[s] - e0.sides[s]) / h[i];
                system.m[3 + s][i + 1] = c;
                system.m[i + 1][3 + s] = -c;
            }
        }
        for (int s = 0; s < 4; ++s)
            rhs[2 + s] = -e0.sides[s];
        for (int d = 1; d <= 6; ++d)
            system.m[d][d] += lambda;
        std::vector<double> solution;
        if (!PseudoSolve(system, 6, rhs, solution))
            break;
        const double trial = evaluate(p[0] + solution[0], p[1] + solution[1]).cost;
        if (std::isfinite(trial) && trial < best) {
            p[0] += solution[0];
            p[1] += solution[1];
            keptAt = e0;
            kept = true;
            lambda /= 10;
        } else {
            lambda *= 10;
        }
        if (!(e0.cost <= best && std::fabs(e0.cost - best) > 1e-8))
            break;
        best = e0.cost;
    }
    // Without an accepted step, or from points that span no rectangle, there is no aspect ratio.
    if (!kept || std::fabs(keptAt.x[3] - keptAt.x[0]) < kSmallestSide ||
        std::fabs(keptAt.y[1] - keptAt.y[0]) < kSmallestSide)
        return false;
    const double deltas[4] = {0.0, p[0], -p[1], 0.0};
    return StoreOrientationResults(deltas, 1.0 / (keptAt.y[0] + 2 * keptAt.y[1]));
}

// Checks the fitted constants and keeps their EPROM words; false (nothing kept) when a value is not
// finite or outside a camera bar's geometry.
bool CZENTABoardStreamAnalyzer::StoreOrientationResults(const double* deltas, double aspect)
{
    for (int cam = 0; cam < 4; ++cam) {
        if (!std::isfinite(deltas[cam]) || std::fabs(deltas[cam]) > kLargestDeltaAngle)
            return false;
    }
    if (!std::isfinite(aspect) || std::fabs(aspect) < kSmallestAspect || std::fabs(aspect) > kLargestAspect)
        return false;
    const bool wide = std::fabs(aspect) > 2.0;
    const double scale = wide ? 8192 : 16384;
    for (int cam = 0; cam < 4; ++cam)
        m_OrientDeltas[cam] = int(deltas[cam] * kAngleScale);
    m_nOrientFormat = wide ? kWideFormatMark : kNarrowFormatMark;
    m_nOrientAspect = int(aspect * scale);
    m_nOrientAspectInverse = int((1 / aspect) * scale);
    m_nOrientPointIndex = 4;
    return true;
}

void CZENTABoardStreamAnalyzer::SendSetArbxOrientDeltaAngleAndAspectRatio()
{
    auto word = [this](unsigned char target, unsigned char address, int value) {
        FrameAndSendData(0xBE, target, address, static_cast<unsigned char>((value >> 8) & 0xFF));
        FrameAndSendData(0xBE, target, static_cast<unsigned char>(address + 1), static_cast<unsigned char>(value & 0xFF));
    };
    FrameAndSendData(0xBE, 0x24, 0x03, 0x00);
    for (unsigned char cam = 0; cam < 4; ++cam)
        word(0x10 | cam, 26, m_OrientDeltas[cam]);
    word(0x14, 22, m_nOrientAspect);
    word(0x14, 24, m_nOrientAspectInverse);
    word(0x14, 28, m_nOrientFormat);
    FrameAndSendData(0xBE, 0x34, 0x03, 0x00);
    // The record is read back once the EPROM has written it.
    PauseThen(kEpromWriteSettleMs, [this] { FrameAndSendData(0xC8, 0x04, 0x00, 0x00); });
}
