#include "CDualTouch.h"

#include <algorithm>
#include <cmath>

#include "IDeviceClock.h"
#include "geometric.h"

namespace mt {

namespace {

constexpr double kGridMax = 4095.0;
constexpr double kSearchStart = 100000.0;

cartesian Midpoint(const cartesian& a, const cartesian& b)
{
    return cartesian((a.x + b.x) * 0.5, (a.y + b.y) * 0.5);
}

double PlainDistance(const cartesian& a, const cartesian& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

double SlotDistance(const std::vector<double>& a, const std::vector<double>& b)
{
    return std::hypot(a[0] - b[0], a[1] - b[1]);
}

void SetSlot(std::vector<double>& slot, const cartesian& p)
{
    slot[0] = p.x;
    slot[1] = p.y;
}

void ResetSlot(std::vector<double>& slot)
{
    slot.assign(2, 0.0);
}

void FillMatrix(numerics::NRmatrix<double>& matrix, const TargetList& targets)
{
    const int n = static_cast<int>(targets.size());
    matrix.resize(2, n);
    for (int j = 0; j < n; ++j) {
        matrix[0][j] = targets[j].first;
        matrix[1][j] = targets[j].second;
    }
}

void CopyRow(numerics::NRvector<double>& to, const numerics::NRmatrix<double>& matrix, int row)
{
    to.resize(matrix.ncols());
    std::copy(matrix[row], matrix[row] + matrix.ncols(), to.data());
}

} // namespace

CDualTouch::CDualTouch(unsigned int cameras)
    : CBaseTouch(cameras)
{
}

CDualTouch::~CDualTouch() = default;

void CDualTouch::Initialize()
{
    CBaseTouch::Initialize();
    // Every member back to its start value; the pair history stays.
    m_nPrevTouchCase = m_nFirstTouchCase = m_nTouchFrames = m_nTwoTouchFrames = m_nOneTouchFrames = 0;
    m_nHoldMissFrames = 0;
    m_ptHold = m_ptTap = m_ptOutputA = m_ptOutputB = m_ptPrevOutputA = m_ptPrevOutputB = cartesian();
    m_ptAnchor = m_ptPrevAnchor = m_ptPairMid = m_ptHeldOutputA = m_ptHeldOutputB = cartesian();
    m_ptTapDown = m_ptHoldPairMid = cartesian();
    m_bHoldTap = m_bHistoryStroke = m_bReplay = m_bSkipSample = false;
    m_bPairTracking = m_bHoldReplay = m_bHoldViewChanged = m_bPenMode = false;
    m_bFirstTap = m_bTapSnap = true;
    m_nAnchorCandidate = m_nSingleSlot = m_nRotating = m_nAnchored = m_nFarCorner = 0;
    m_nOutputHold = m_nOutputHoldFrames = m_nAnchorLost = m_nHoldTapFrames = 0;
    m_nPairChoice = m_nPairDrift = m_nHoldView = 0;
    m_dPrevAngle = m_dStartAngle = m_dRotation = m_dPairSpread = m_dTwist = 0.0;
    m_dwTapTick = m_dwHoldPairTick = m_dwPairTick = 0;
    for (std::vector<double>* slot : {&m_vPrevSlot0, &m_vPrevSlot1, &m_vSlot0, &m_vSlot1})
        ResetSlot(*slot);
}

float CDualTouch::CalculateAngleChange(float current, float reference)
{
    float d = current - reference;
    if ((d > 0 && d <= 180) || (d < 0 && d >= -180))
        return d;
    if (d > 180)
        d = -(360 - d);
    if (d < -180)
        d = d + 360;
    return d;
}

int CDualTouch::NextFrame(std::vector<std::queue<CTouch>>& queues, const Observations& observations,
                          bool penTipDown)
{
    if (observations.size() != m_nCameras || observations.size() < 2)
        return -1;
    if (queues.size() != 2)
        queues.resize(2);
    return dualTouch(queues, observations[0], observations[1], penTipDown);
}

// ---- geometry helpers -------------------------------------------------------------------------

double CDualTouch::Dist(const cartesian& p, const cartesian& q) const
{
    const double sx = m_fBoardWidth / m_dAspectRatio;
    const double sy = m_fBoardHeight;
    const double dx = (p.x - q.x) * sx;
    const double dy = (p.y - q.y) * sy;
    return std::sqrt(dx * dx + dy * dy);
}

cartesian CDualTouch::Normalised(const cartesian& grid) const
{
    return cartesian(m_dAspectRatio * (grid.x / kGridMax), grid.y / kGridMax);
}

cartesian CDualTouch::Tri(double u0, double u1) const
{
    return Normalised(geometric::triangulate1D(u0, u1, m_vProjectionMatrix[0], m_vProjectionMatrix[1]));
}

void CDualTouch::CorrectInPlace(int camera, numerics::NRvector<double>& edges) const
{
    edges = geometric::LensCorrection(edges, m_vUndistortionCoefficients[camera], m_vFocalLength[camera],
                                      m_vPrincipalPoint[camera]);
}

double CDualTouch::Corrected(int camera, double u) const
{
    numerics::NRvector<double> one(1, u);
    CorrectInPlace(camera, one);
    return one[0];
}

const cartesian& CDualTouch::AnchorReference() const
{
    return m_ptPrevAnchor.x != 0.0 ? m_ptPrevAnchor : m_ptAnchor;
}

void CDualTouch::AnchorPair(const std::vector<cartesian>& c, cartesian& a, cartesian& b) const
{
    static const int kFirst[] = {0, 1, 0, 3, 2};
    const int first = kFirst[m_nAnchorCandidate];
    const int partner = (m_nAnchorCandidate <= 2) ? 1 - first : 5 - first;
    a = c[first];
    b = c[partner];
}

// ---- big targets and candidates ---------------------------------------------------------------

void CDualTouch::DemergeBigTarget(numerics::NRmatrix<double>& camera0, numerics::NRmatrix<double>& camera1,
                                  const TargetList& targets0, const TargetList& targets1)
{
    if (targets0.size() != 1 || targets1.size() != 1)
        return;
    const double l0 = Corrected(0, targets0[0].first);
    const double r0 = Corrected(0, targets0[0].second);
    const double l1 = Corrected(1, targets1[0].first);
    const double r1 = Corrected(1, targets1[0].second);
    const cartesian a = Tri(l0, l1);
    const cartesian b = Tri(r0, l1);
    const cartesian c = Tri(r0, r1);
    const cartesian d = Tri(l0, r1);
    const double t = m_dAspectRatio * (12.5 + 12.5) / m_fBoardWidth;
    const double d1 = PlainDistance(a, b);
    const double d2 = PlainDistance(b, c);
    const double d3 = PlainDistance(b, d);
    const double two = 2.2 * t;
    const bool tooBig = d1 > t && d2 > t && d3 > t;
    const bool fitsTwo = (d1 < two && d2 < two) || (d1 < two && d3 < two) || (d2 < two && d3 < two);
    if (!tooBig || !fitsTwo)
        return;
    auto split = [](numerics::NRmatrix<double>& matrix, const std::pair<double, double>& target) {
        const double p = target.first;
        const double q = target.second;
        const double m = (p + q) * 0.5;
        matrix.resize(2, 2);
        matrix[0][0] = p;
        matrix[1][0] = m - 1.0;
        matrix[0][1] = m + 1.0;
        matrix[1][1] = q;
    };
    split(camera0, targets0[0]);
    split(camera1, targets1[0]);
}

void CDualTouch::CalTouchPosition(std::vector<cartesian>& candidates, numerics::NRvector<double>& first0,
                                  numerics::NRvector<double>& second0, numerics::NRvector<double>& first1,
                                  numerics::NRvector<double>& second1, std::vector<double>& centre0,
                                  std::vector<double>& centre1, const numerics::NRmatrix<double>& camera0,
                                  const numerics::NRmatrix<double>& camera1)
{
    const int n0 = camera0.ncols();
    const int n1 = camera1.ncols();
    const size_t k = static_cast<size_t>(std::max(4, n0 * n1));
    if (candidates.size() < k)
        candidates.resize(k);
    std::fill(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(k), cartesian());
    centre0.resize(static_cast<size_t>(n0));
    centre1.resize(static_cast<size_t>(n1));
    if (n0 > 0) {
        CorrectInPlace(0, first0);
        CorrectInPlace(0, second0);
        for (int i = 0; i < n0; ++i)
            centre0[i] = mean<double>(first0[i], second0[i]);
    }
    if (n1 > 0) {
        CorrectInPlace(1, first1);
        CorrectInPlace(1, second1);
        for (int j = 0; j < n1; ++j)
            centre1[j] = mean<double>(first1[j], second1[j]);
    }
    if (n0 > 2 || n1 > 2) {
        for (int i = 0; i < n0; ++i)
            for (int j = 0; j < n1; ++j)
                candidates[i * n1 + j] = Tri(centre0[i], centre1[j]);
        return;
    }
    if (n0 == 1 && n1 == 1) {
        candidates[0] = Tri(centre0[0], centre1[0]);
        return;
    }
    if (n0 == 2 && n1 == 2) {
        candidates[0] = Tri(centre0[0], centre1[0]);
        candidates[1] = Tri(centre0[1], centre1[1]);
        candidates[2] = Tri(centre0[0], centre1[1]);
        candidates[3] = Tri(centre0[1], centre1[0]);
        return;
    }
    cartesian q[4];
    if (n0 == 1 && n1 == 2) {
        q[0] = Tri(first0[0], centre1[0]);
        q[1] = Tri(second0[0], centre1[0]);
        q[2] = Tri(first0[0], centre1[1]);
        q[3] = Tri(second0[0], centre1[1]);
    } else if (n0 == 2 && n1 == 1) {
        q[0] = Tri(centre0[0], first1[0]);
        q[1] = Tri(centre0[0], second1[0]);
        q[2] = Tri(centre0[1], first1[0]);
        q[3] = Tri(centre0[1], second1[0]);
    } else {
        return;
    }
    // Inset each segment's ends by a touch radius.
    const double r = (12.5 + 5.0) / 2.0;
    cartesian inset[4];
    for (int s = 0; s < 4; s += 2) {
        const cartesian& from = q[s];
        const cartesian& to = q[s + 1];
        double length = Dist(from, to);
        if (length == 0.0)
            length = r;
        const double f = r / length;
        inset[s] = cartesian(from.x + f * (to.x - from.x), from.y + f * (to.y - from.y));
        inset[s + 1] = cartesian(to.x + f * (from.x - to.x), to.y + f * (from.y - to.y));
    }
    int lowest = 0;
    int highest = 0;
    for (int i = 1; i < 4; ++i) {
        if (inset[i].y > inset[highest].y)
            highest = i;
        if (inset[i].y < inset[lowest].y)
            lowest = i;
    }
    candidates[2] = inset[lowest];
    candidates[3] = inset[highest];
    double largestX = 0.0;
    double smallestX = 2.0;
    for (int i = 0; i < 4; ++i) {
        if (i == lowest || i == highest)
            continue;
        if (inset[i].x > largestX) {
            candidates[1] = inset[i];
            largestX = inset[i].x;
        }
        if (inset[i].x < smallestX) {
            candidates[0] = inset[i];
            smallestX = inset[i].x;
        }
    }
}

// ---- the frame ----------------------------------------------------------------------------------

int CDualTouch::dualTouch(std::vector<std::queue<CTouch>>& queues, const TargetList& targets0,
                          const TargetList& targets1, bool penTipDown)
{
    Frame& frame = m_frame;
    IntakeAndCount(frame, targets0, targets1, penTipDown);
    if (frame.touchCase != 0 && m_nTouchFrames < 3) {
        queues[0].push(CTouch());
        queues[1].push(CTouch());
        return 0;
    }
    Triangulate(frame);
    SnapDoubleTap(frame);
    SetFirstAnchor(frame);
    CheckAnchorLoss(frame);
    PairWithAnchor(frame);
    WatchSimultaneousPair(frame);
    TrackPairAngle(frame);
    HoldSingleTouch(frame);
    HoldTwoTouches(frame);
    std::vector<cartesian>& c = frame.candidates;
    if (frame.touchCase == 1 && m_nHoldTapFrames > 11 && m_ptHold.x != 0.0 && m_ptTap.x != 0.0 && m_bHoldTap)
        c[0] = m_ptHold;
    if (frame.touchCase == 1) {
        if (m_ptAnchor.x != 0.0)
            m_ptPrevAnchor = m_ptAnchor;
        else
            m_ptPrevAnchor.x = 0.0;
        m_ptAnchor = c[0];
    }
    std::vector<double> out0(2, 0.0);
    std::vector<double> out1(2, 0.0);
    GenerateOutputPos(out0, out1, frame.touchCase, c);
    DataFilter(frame.touchCase, c, out0, out1);
    ControlReplay(frame);
    CreatTouches(queues, out0, out1, frame.touchCase);
    m_nPrevTouchCase = frame.touchCase;
    KeepSlots(queues);
    return 0;
}

void CDualTouch::IntakeAndCount(Frame& frame, const TargetList& targets0, const TargetList& targets1,
                                bool penTipDown)
{
    FillMatrix(m_camera0, targets0);
    FillMatrix(m_camera1, targets1);
    if (targets0.size() == 1 && targets1.size() == 1 && !penTipDown && !m_bPenMode)
        DemergeBigTarget(m_camera0, m_camera1, targets0, targets1);
    frame.n0 = m_camera0.ncols();
    frame.n1 = m_camera1.ncols();
    if (frame.n0 == 1 && frame.n1 == 1)
        frame.touchCase = 1;
    else if (frame.n0 >= 1 && frame.n1 >= 1 && frame.n0 <= 2 && frame.n1 <= 2)
        frame.touchCase = 2;
    else
        frame.touchCase = frame.n0 * frame.n1;
    CountFrame(frame, penTipDown);
}

void CDualTouch::EndContact()
{
    if (m_nPrevTouchCase == 0) {
        m_bHoldTap = false;
        m_ptHold.x = 0.0;
        m_ptTap.x = 0.0;
        m_nHoldTapFrames = 0;
        m_bPairTracking = false;
        m_nPairDrift = 0;
    }
    m_nTouchFrames = m_nOneTouchFrames = m_nTwoTouchFrames = 0;
    m_ptOutputA.x = m_ptAnchor.x = m_ptPrevAnchor.x = 0.0;
    m_nAnchored = m_nAnchorCandidate = m_nSingleSlot = 0;
    m_dPrevAngle = 0.0;
    m_nRotating = m_nFarCorner = m_nOutputHold = m_nOutputHoldFrames = 0;
    for (std::vector<double>* slot : {&m_vPrevSlot0, &m_vPrevSlot1, &m_vSlot0, &m_vSlot1})
        ResetSlot(*slot);
    ResetPairMeasures();
    m_bHoldReplay = false;
    m_bPenMode = false;
}

void CDualTouch::ResetPairMeasures()
{
    m_dRotation = 0.0;
    m_ptHoldPairMid = cartesian();
    m_dwHoldPairTick = 0;
    m_dPairSpread = 0.0;
    m_nPairChoice = 0;
    m_dwPairTick = 0;
    m_nHoldView = 0;
    m_bHoldViewChanged = false;
    m_dTwist = 0.0;
}

void CDualTouch::CountFrame(Frame& frame, bool penTipDown)
{
    const int touchCase = frame.touchCase;
    if (touchCase == 0) {
        EndContact();
        return;
    }
    if (touchCase == 1 || touchCase == 2)
        ++m_nTouchFrames;
    if (m_nTouchFrames == 3)
        m_nFirstTouchCase = touchCase;
    if (touchCase == 1) {
        ++m_nOneTouchFrames;
        m_nTwoTouchFrames = 0;
        m_dPrevAngle = 0.0;
        m_nOutputHold = m_nOutputHoldFrames = 0;
        m_nAnchorLost = 0;
        ResetPairMeasures();
    } else if (touchCase == 2) {
        if (++m_nTwoTouchFrames == 6) {
            m_ptOutputA.x = 0.0;
            m_dPrevAngle = 0.0;
            m_nRotating = 0;
            m_nOutputHold = 0;
            m_bPairTracking = false;
            m_nPairDrift = 0;
            ResetPairMeasures();
        }
        m_nOneTouchFrames = 0;
        m_bHoldReplay = false;
    }
    if (penTipDown) {
        m_bPenMode = true;
        m_bHoldTap = false;
        m_ptHold.x = 0.0;
        m_ptTap.x = 0.0;
    }
}

void CDualTouch::Triangulate(Frame& frame)
{
    const size_t count = static_cast<size_t>(std::max(4, frame.touchCase));
    frame.candidates.assign(count, cartesian());
    CopyRow(m_edgeA, m_camera0, 0);
    CopyRow(m_edgeB, m_camera0, 1);
    CopyRow(m_edgeC, m_camera1, 0);
    CopyRow(m_edgeD, m_camera1, 1);
    m_centre0.assign(static_cast<size_t>(frame.n0), 0.0);
    m_centre1.assign(static_cast<size_t>(frame.n1), 0.0);
    CalTouchPosition(frame.candidates, m_edgeA, m_edgeB, m_edgeC, m_edgeD, m_centre0, m_centre1, m_camera0,
                     m_camera1);
    frame.now = TickCountMS();
}

void CDualTouch::SnapDoubleTap(Frame& frame)
{
    const unsigned int now = frame.now;
    if (frame.touchCase == 0) {
        if (m_nPrevTouchCase == 1) {
            if (m_bFirstTap) {
                m_bFirstTap = false;
                m_dwTapTick = now;
            } else {
                m_bFirstTap = m_bTapSnap = true;
            }
        } else if (m_nPrevTouchCase == 0) {
            if (!m_bFirstTap && now - m_dwTapTick > 500)
                m_bFirstTap = m_bTapSnap = true;
        } else {
            m_bFirstTap = m_bTapSnap = true;
        }
        return;
    }
    if (frame.touchCase != 1 || m_nTouchFrames != m_nOneTouchFrames || m_nOneTouchFrames <= 2 || !m_bTapSnap)
        return;
    cartesian& c0 = frame.candidates[0];
    if (m_bFirstTap && m_nOneTouchFrames == 3) {
        m_ptTapDown = c0;
        m_dwTapTick = now;
        return;
    }
    const float d = static_cast<float>(Dist(c0, m_ptTapDown));
    const unsigned int t = now - m_dwTapTick;
    if (d >= 15.0f || t >= 500)
        m_bTapSnap = false;
    else if (!m_bFirstTap)
        c0 = m_ptTapDown;
}

void CDualTouch::SetFirstAnchor(Frame& frame)
{
    if (frame.touchCase != 1 || m_nOneTouchFrames != 3 || m_nTouchFrames != 3)
        return;
    const cartesian& c0 = frame.candidates[0];
    m_nAnchored = 1;
    m_ptAnchor = c0;
    m_qPairHistory.clear();
    m_qPairHistory.emplace_back(c0, cartesian());
    m_bHistoryStroke = false;
    m_bSkipSample = true;
    if (!m_bPenMode)
        m_bHoldTap = true;
}

void CDualTouch::CheckAnchorLoss(const Frame& frame)
{
    if (frame.touchCase != 2 || m_nTwoTouchFrames <= 6 || m_ptAnchor.x == 0.0 || m_nAnchored != 1 ||
        m_nRotating != 0 || m_nAnchorLost != 0)
        return;
    const cartesian& reference = AnchorReference();
    double m = kSearchStart;
    for (int i = 0; i < 4; ++i)
        m = std::min(m, Dist(frame.candidates[i], reference));
    if (m > 30.0)
        m_nAnchorLost = 1;
    else if (m_dRotation < 10.0 && ((m > 10.0 && m_nTwoTouchFrames > 15) || m > 15.0))
        m_nAnchorLost = 1;
}

void CDualTouch::PairWithAnchor(const Frame& frame)
{
    if (frame.touchCase != 2)
        return;
    const bool establishing = m_nTwoTouchFrames == 6 && m_ptAnchor.x != 0.0 && m_nAnchored == 1;
    const bool rotating = m_nRotating == 1 && m_nTwoTouchFrames > 6;
    const bool following = m_nAnchorLost == 0 && m_nTwoTouchFrames > 6 && m_nAnchored == 1;
    if (!establishing && !rotating && !following)
        return;
    const cartesian& reference = AnchorReference();
    double nearest = kSearchStart;
    int index = 0;
    for (int i = 0; i < 4; ++i) {
        const double d = Dist(frame.candidates[i], reference);
        if (d < nearest) {
            nearest = d;
            index = i;
        }
    }
    m_nAnchorCandidate = index + 1;
    if (m_nRotating == 1 && m_nTwoTouchFrames > 6 && nearest > 10.0)
        m_nRotating = 0;
}

void CDualTouch::TrimKeepSecond()
{
    for (size_t i = 0; i + 2 <= m_qPairHistory.size(); ++i)
        m_qPairHistory.erase(m_qPairHistory.begin() + static_cast<std::ptrdiff_t>(i));
}

void CDualTouch::TrimKeepFirst()
{
    for (size_t i = 1; i + 1 <= m_qPairHistory.size(); ++i)
        m_qPairHistory.erase(m_qPairHistory.begin() + static_cast<std::ptrdiff_t>(i));
}

void CDualTouch::TrimPairHistory()
{
    if (m_nFarCorner == 1)
        TrimKeepSecond();
    else
        TrimKeepFirst();
}

void CDualTouch::WatchSimultaneousPair(const Frame& frame)
{
    const std::vector<cartesian>& c = frame.candidates;
    const int touchCase = frame.touchCase;
    if (touchCase == 2 && m_nAnchored == 0 && m_nTwoTouchFrames == 6) {
        const double limx = m_dAspectRatio * (m_fBoardWidth - 150) / m_fBoardWidth;
        const double limy = (m_fBoardHeight - 150) / m_fBoardHeight;
        if (std::all_of(c.begin(), c.begin() + 4, [&](const cartesian& p) { return p.x > limx && p.y > limy; }))
            m_nFarCorner = 1;
        const double dA = Dist(c[0], c[1]);
        const double dB = Dist(c[2], c[3]);
        if (dA > 120.0 && dB > 120.0) {
            m_bPairTracking = false;
            return;
        }
        m_qPairHistory.clear();
        m_qPairHistory.emplace_back(c[0], c[1]);
        m_qPairHistory.emplace_back(c[2], c[3]);
        m_bHistoryStroke = m_bSkipSample = m_bPairTracking = true;
        m_nPairDrift = 0;
        m_dwPairTick = frame.now;
        if (dB < dA) {
            m_nPairChoice = 2;
            m_ptPairMid = Midpoint(c[2], c[3]);
            m_dPairSpread = dB;
        } else {
            m_nPairChoice = 1;
            m_ptPairMid = Midpoint(c[0], c[1]);
            m_dPairSpread = dA;
        }
    } else if (touchCase == 2 && m_nAnchored == 0 && m_nTwoTouchFrames > 6 && m_bPairTracking && m_nPairDrift == 0) {
        const double dA = Dist(c[0], c[1]);
        const double dB = Dist(c[2], c[3]);
        const bool first = m_nPairChoice == 1;
        const double s = std::fabs((first ? dA : dB) - m_dPairSpread);
        const cartesian p = first ? Midpoint(c[0], c[1]) : Midpoint(c[2], c[3]);
        if ((dA > 120.0 && dB > 120.0) || s > 50.0 || frame.now - m_dwPairTick > 500) {
            m_bPairTracking = false;
            TrimPairHistory();
            return;
        }
        const double ex = std::fabs(p.x - m_ptPairMid.x) * (m_fBoardWidth / m_dAspectRatio);
        const double ey = std::fabs(p.y - m_ptPairMid.y) * m_fBoardHeight;
        if (ex > ey + 10.0) {
            m_nPairDrift = 1;
            m_bPairTracking = false;
            TrimKeepSecond();
        } else if (ey > ex + 10.0) {
            m_nPairDrift = 2;
            m_bPairTracking = false;
            TrimKeepFirst();
        } else {
            m_nPairDrift = 0;
        }
    } else if ((touchCase == 0 || touchCase == 1) && m_bPairTracking && m_nPairDrift == 0) {
        m_bPairTracking = false;
        TrimPairHistory();
    }
}

void CDualTouch::TrackPairAngle(const Frame& frame)
{
    if (frame.touchCase == 2 && m_nTwoTouchFrames > 5 && m_nAnchorCandidate != 0 &&
        ((m_nAnchorLost == 0 && m_nRotating == 0) || m_ptHold.x != 0.0)) {
        cartesian a, b;
        AnchorPair(frame.candidates, a, b);
        const float angle = static_cast<float>(std::atan2(a.y - b.y, b.x - a.x) * 180.0 / M_PI);
        if (m_nTwoTouchFrames == 6) {
            m_dStartAngle = angle;
            m_dRotation = 0.0;
            m_dTwist = 0.0;
        }
        if (m_nTwoTouchFrames > 6) {
            m_dRotation = std::fabs(CalculateAngleChange(angle, static_cast<float>(m_dStartAngle)));
            const float t = CalculateAngleChange(angle, static_cast<float>(m_dPrevAngle));
            if (std::fabs(t) < 10.0f)
                m_dTwist += t;
        }
        m_dPrevAngle = angle;
    }
    if (m_dRotation > 30.0 && m_nAnchorLost == 0 && m_nRotating == 0)
        m_nRotating = 1;
}

// ---- hold-and-tap -------------------------------------------------------------------------------

void CDualTouch::HoldSingleTouch(Frame& frame)
{
    if (frame.touchCase != 1 || m_nTouchFrames <= 2 || m_nFirstTouchCase != 1 || !m_bHoldTap)
        return;
    const cartesian& c0 = frame.candidates[0];
    const bool bothKnown = m_ptHold.x != 0.0 && m_ptTap.x != 0.0;
    if (bothKnown && m_nPrevTouchCase == 2)
        m_nHoldMissFrames = 0;
    if (m_nOneTouchFrames <= 3 && m_ptTap.x == 0.0) {
        m_ptHold = c0;
        return;
    }
    if (bothKnown)
        ++m_nHoldTapFrames;
    const double d = Dist(c0, m_ptHold);
    if (d <= 20.0)
        return;
    if (m_ptTap.x == 0.0) {
        m_ptHold.x = 0.0;
        m_bHoldTap = false;
        m_nHoldTapFrames = 0;
    } else if (++m_nHoldMissFrames > 2) {
        m_bHoldTap = false;
        m_ptHold.x = m_ptTap.x = 0.0;
        m_nHoldTapFrames = 0;
    }
}

void CDualTouch::HoldTwoTouches(const Frame& frame)
{
    if (frame.touchCase != 2 || m_nFirstTouchCase != 1 || m_ptHold.x == 0.0 || m_nTwoTouchFrames <= 5 ||
        !m_bHoldTap)
        return;
    const std::vector<cartesian>& c = frame.candidates;
    const double s = Dist(c[0], c[1]);
    int view = 0;
    if (frame.n0 == 1 && frame.n1 == 2)
        view = 1;
    else if (frame.n0 == 2 && frame.n1 == 1)
        view = 2;
    else if (frame.n0 == 2 && frame.n1 == 2)
        view = 3;
    const bool sixth = m_nTwoTouchFrames == 6;
    if (sixth) {
        m_ptHoldPairMid = Midpoint(c[0], c[1]);
        m_dwHoldPairTick = frame.now;
        if (view != 0)
            m_nHoldView = view;
    }
    const double m = Dist(Midpoint(c[0], c[1]), m_ptHoldPairMid);
    if (view != m_nHoldView)
        m_bHoldViewChanged = true;
    const double limit = m_bHoldViewChanged ? 60.0 : 30.0;
    auto cancel = [this] {
        m_bHoldTap = false;
        m_ptHold.x = m_ptTap.x = 0.0;
        m_nHoldTapFrames = 0;
    };
    if (s > 150.0 || m > limit || std::fabs(m_dTwist) > 25.0 || frame.now - m_dwHoldPairTick > 1000)
        cancel();
    if (!m_bHoldTap)
        return;
    double d[4];
    for (int i = 0; i < 4; ++i)
        d[i] = Dist(c[i], m_ptHold);
    const double dmin = *std::min_element(d, d + 4);
    if (sixth && dmin < 30.0) {
        m_nHoldMissFrames = 0;
        m_ptTap = d[1] <= d[0] ? c[0] : c[1];
    } else if (dmin > 30.0) {
        cancel();
    }
}

// ---- output -------------------------------------------------------------------------------------

void CDualTouch::ControlReplay(const Frame& frame)
{
    const int tc = frame.touchCase;
    const bool hold = m_ptHold.x != 0.0;
    const bool tap = m_ptTap.x != 0.0;
    const bool inProgress = (tc == 1 && hold && !tap) || (tc == 1 && hold && tap && m_nHoldTapFrames < 11) ||
                            (tc == 2 && hold && tap) || (tc == 2 && hold && m_nTwoTouchFrames < 6);
    if (inProgress) {
        m_bReplay = false;
    } else if (!m_qPairHistory.empty() &&
               (tc == 0 || !hold || !tap || (tc == 1 && m_nHoldTapFrames > 10 && hold && tap))) {
        m_bReplay = true;
        if (m_bHoldTap && m_nHoldTapFrames < 12 && hold && tap)
            m_qPairHistory.assign(15, PositionPair(m_ptHold, m_ptTap));
    }
    if (m_nAnchored == 0 && !m_qPairHistory.empty())
        m_bReplay = !m_bPairTracking;
    else if (m_qPairHistory.empty())
        m_bReplay = false;
    if (hold && !m_qPairHistory.empty() && m_nAnchored == 1 && !m_bReplay) {
        m_bReplay = m_bHoldReplay = true;
        m_qPairHistory.pop_front();
        m_qPairHistory.emplace_front(m_ptHold, cartesian());
    } else {
        m_bHoldReplay = false;
    }
    if (m_bPenMode && !m_qPairHistory.empty()) {
        m_bReplay = true;
        m_bHoldReplay = false;
        if (m_nOneTouchFrames > 3) {
            m_qPairHistory.pop_front();
            if (m_qPairHistory.empty())
                m_bReplay = m_bHoldReplay = false;
        }
    }
}

void CDualTouch::KeepSlots(std::vector<std::queue<CTouch>>& queues)
{
    // Sized by Initialize; a frame run without it starts from empty slots.
    for (std::vector<double>* slot : {&m_vSlot0, &m_vSlot1})
        if (slot->size() != 2)
            ResetSlot(*slot);
    m_vPrevSlot0 = m_vSlot0;
    m_vPrevSlot1 = m_vSlot1;
    std::vector<double>* slots[2] = {&m_vSlot0, &m_vSlot1};
    for (int k = 0; k < 2; ++k) {
        std::vector<double>& slot = *slots[k];
        const std::queue<CTouch>& queue = queues[static_cast<size_t>(k)];
        if (queue.empty() || queue.front().empty() || !queue.front().HasPosition()) {
            slot[0] = 0.0;
        } else {
            slot[0] = queue.front().X();
            slot[1] = queue.front().Y();
        }
    }
    const bool p0 = m_vPrevSlot0[0] != 0.0;
    const bool p1 = m_vPrevSlot1[0] != 0.0;
    const bool q0 = m_vSlot0[0] != 0.0;
    const bool q1 = m_vSlot1[0] != 0.0;
    if (!(p0 || p1) || !(q0 || q1))
        return;
    bool swap = false;
    if (q0 && q1) {
        double best = 10000.0;
        int bestCase = 0;
        const std::pair<const std::vector<double>*, const std::vector<double>*> tries[4] = {
            {&m_vSlot0, &m_vPrevSlot0}, {&m_vSlot1, &m_vPrevSlot0}, {&m_vSlot0, &m_vPrevSlot1}, {&m_vSlot1, &m_vPrevSlot1}};
        const bool present[4] = {p0, p0, p1, p1};
        for (int i = 0; i < 4; ++i) {
            if (!present[i])
                continue;
            const double d = SlotDistance(*tries[i].first, *tries[i].second);
            if (d < best) {
                best = d;
                bestCase = i + 1;
            }
        }
        swap = bestCase == 2 || bestCase == 3;
    } else {
        const int current = q0 ? 0 : 1;
        const std::vector<double>& now = q0 ? m_vSlot0 : m_vSlot1;
        if (p0 && p1) {
            const double a = SlotDistance(now, current == 0 ? m_vPrevSlot0 : m_vPrevSlot1);
            const double b = SlotDistance(now, current == 0 ? m_vPrevSlot1 : m_vPrevSlot0);
            swap = b < a;
        } else {
            swap = current != (p0 ? 0 : 1);
        }
    }
    if (swap) {
        std::swap(queues[0], queues[1]);
        std::swap(m_vSlot0, m_vSlot1);
    }
}

void CDualTouch::SingleOutput(std::vector<double>& slot0, std::vector<double>& slot1, int touchCase,
                              const std::vector<cartesian>& candidates)
{
    if (m_nPrevTouchCase == 2 && touchCase == 1) {
        const bool older = m_ptPrevOutputA.x != 0.0;
        const cartesian& first = older ? m_ptPrevOutputA : m_ptOutputA;
        const cartesian& second = older ? m_ptPrevOutputB : m_ptOutputB;
        const double d1 = PlainDistance(candidates[0], first);
        const double d2 = PlainDistance(candidates[0], second);
        if (d2 > d1) {
            SetSlot(slot0, m_ptAnchor);
            m_nSingleSlot = 1;
        } else {
            SetSlot(slot1, m_ptAnchor);
            m_nSingleSlot = 2;
        }
        return;
    }
    SetSlot(m_nSingleSlot <= 1 ? slot0 : slot1, m_ptAnchor);
}

void CDualTouch::PairOutput(std::vector<double>& slot0, std::vector<double>& slot1, const cartesian& a,
                            const cartesian& b)
{
    if (m_ptOutputA.x == 0.0 || m_ptPrevOutputA.x == 0.0) {
        SetSlot(slot0, a);
        SetSlot(slot1, b);
    } else if (m_nOutputHold == 1 && m_nOutputHoldFrames < 3) {
        SetSlot(slot0, m_ptHeldOutputA);
        SetSlot(slot1, m_ptHeldOutputB);
        ++m_nOutputHoldFrames;
    } else {
        const cartesian mid = Midpoint(a, b);
        const cartesian last = Midpoint(m_ptOutputA, m_ptOutputB);
        const cartesian before = Midpoint(m_ptPrevOutputA, m_ptPrevOutputB);
        const double jump = Dist(mid, last);
        const double step = Dist(before, last);
        if (jump <= 2 * step || jump <= 10.0) {
            SetSlot(slot0, a);
            SetSlot(slot1, b);
        } else {
            m_nOutputHold = 1;
            m_nOutputHoldFrames = 0;
            m_ptHeldOutputA = m_ptOutputA;
            m_ptHeldOutputB = m_ptOutputB;
            SetSlot(slot0, m_ptHeldOutputA);
            SetSlot(slot1, m_ptHeldOutputB);
        }
    }
    if (m_ptOutputA.x == 0.0) {
        m_ptPrevOutputA.x = 0.0;
    } else {
        m_ptPrevOutputA = m_ptOutputA;
        m_ptPrevOutputB = m_ptOutputB;
    }
    m_ptOutputA = a;
    m_ptOutputB = b;
}

void CDualTouch::GenerateOutputPos(std::vector<double>& slot0, std::vector<double>& slot1, int touchCase,
                                   const std::vector<cartesian>& candidates)
{
    const bool earlySecond =
        touchCase == 2 && m_nTwoTouchFrames >= 1 && m_nTwoTouchFrames <= 5 && m_ptAnchor.x != 0.0;
    if (m_nAnchored == 1 && touchCase <= 2) {
        if (touchCase == 1 || earlySecond) {
            SingleOutput(slot0, slot1, touchCase, candidates);
        } else if (m_nAnchorCandidate != 0 && touchCase == 2) {
            cartesian a, b;
            AnchorPair(candidates, a, b);
            PairOutput(slot0, slot1, a, b);
        }
    } else if (touchCase == 1 || touchCase == 2) {
        if (touchCase == 1 || earlySecond) {
            SingleOutput(slot0, slot1, touchCase, candidates);
        } else {
            const bool second = m_nFarCorner == 1 || m_nPairDrift == 1;
            PairOutput(slot0, slot1, candidates[second ? 2 : 0], candidates[second ? 3 : 1]);
        }
    }
}

void CDualTouch::DataFilter(int touchCase, const std::vector<cartesian>& candidates, const std::vector<double>& slot0,
                            const std::vector<double>& slot1)
{
    const bool any = !m_qPairHistory.empty();
    const PositionPair slots(cartesian(slot0[0], slot0[1]), cartesian(slot1[0], slot1[1]));
    // Feeding cases: true when this frame samples (the alternate-frame toggle allowing).
    auto sampling = [this] {
        m_bHistoryStroke = true;
        m_bReplay = true;
        if (m_bSkipSample) {
            m_bSkipSample = false;
            return false;
        }
        return true;
    };
    if (touchCase == 1 && any && m_nAnchored == 1 && !(m_nOneTouchFrames == 3 && m_nTouchFrames == 3)) {
        if (!sampling())
            return;
        double d = 3.0;
        const PositionPair& last = m_qPairHistory.back();
        if (last.second.x == 0.0 || last.first.x == 0.0)
            d = Dist(candidates[0], last.second.x == 0.0 ? last.first : last.second);
        if (d > 0.5) {
            m_qPairHistory.push_back(slots);
            m_bSkipSample = true;
        }
    } else if ((touchCase == 1 || touchCase == 2) && any &&
               (m_nAnchored == 1 ? touchCase == 2 : touchCase == 1)) {
        if (!sampling())
            return;
        m_qPairHistory.push_back(slots);
        m_bSkipSample = true;
    } else if (touchCase == 2 && any && m_nAnchored == 0 && m_nTwoTouchFrames > 6) {
        if (!sampling())
            return;
        if (m_nPairDrift == 0 && m_bPairTracking) {
            m_qPairHistory.emplace_back(candidates[0], candidates[1]);
            m_qPairHistory.emplace_back(candidates[2], candidates[3]);
        } else {
            m_qPairHistory.push_back(slots);
        }
        m_bSkipSample = true;
    } else if (touchCase == 0 && any) {
        m_bReplay = true;
        if (!m_bHistoryStroke) {
            const PositionPair kept = m_qPairHistory[m_qPairHistory.size() / 2];
            m_qPairHistory.assign(1, kept);
        }
    } else if (touchCase == 0) {
        m_bHistoryStroke = m_bReplay = m_bSkipSample = false;
    }
}

void CDualTouch::Emit(std::queue<CTouch>& queue, cartesian p) const
{
    // Written to reject non-finite positions as well as those off the display.
    if (!(p.x > 0.0 && p.x <= 1.8 && p.y >= 0.0 && p.y <= 1.0)) {
        queue.push(CTouch());
        return;
    }
    p.x = p.x * (m_rcDisplay.right - m_rcDisplay.left + 1) / m_dAspectRatio;
    p.y = p.y * (m_rcDisplay.bottom - m_rcDisplay.top + 1);
    queue.push(CTouch({0.0}, {0.0, 0.0}, {p.x, p.y}, {0.0, 0.0}, {0.0, 0.0},
                      {std::vector<double>(8, 0.0), std::vector<double>(8, 0.0)}));
}

void CDualTouch::CreatTouches(std::vector<std::queue<CTouch>>& queues, std::vector<double>& slot0,
                              std::vector<double>& slot1, int touchCase)
{
    auto emitSlots = [&] {
        Emit(queues[0], cartesian(slot0[0], slot0[1]));
        Emit(queues[1], cartesian(slot1[0], slot1[1]));
    };
    auto emitNone = [&] {
        queues[0].push(CTouch());
        queues[1].push(CTouch());
    };
    if (touchCase > 2) {
        emitNone();
    } else if (m_bReplay && !m_qPairHistory.empty()) {
        const PositionPair front = m_qPairHistory.front();
        Emit(queues[0], front.first);
        Emit(queues[1], front.second);
        if (!m_bHoldReplay)
            m_qPairHistory.pop_front();
        if (m_qPairHistory.empty())
            m_bReplay = m_bHoldReplay = false;
    } else if (m_nAnchored == 1 && m_qPairHistory.empty()) {
        emitSlots();
    } else if (touchCase != 0 && m_qPairHistory.empty()) {
        if (touchCase == 2 && m_nTwoTouchFrames <= 5 && m_ptAnchor.x == 0.0)
            emitNone();
        else
            emitSlots();
    } else {
        emitNone();
        if (touchCase == 0) {
            m_bHoldTap = false;
            m_ptHold.x = 0.0;
            m_ptTap.x = 0.0;
        }
    }
}

} // namespace mt
