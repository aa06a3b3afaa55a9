// Edge correction of the board's raw points and the alignment points a protocol-2 controller
// corrects with.

#include "CGlobals.h"
#include "CZENTABoard.h"

namespace {

// Stored grids whose four corners make the controller's 2 × 2 grid, by orientation precision.
// Records are x-major, so the corners are top left, bottom left, top right, bottom right.
struct CornerRecords {
    int precision;
    int records[4];
};
const CornerRecords kCorners[] = {
    {1, {0, 2, 6, 8}},      // 3 × 3
    {7, {0, 2, 9, 11}},     // 3 × 4
    {2, {0, 3, 16, 19}},    // 4 × 5
    {5, {0, 7, 72, 79}},    // 8 × 10
};

const CornerRecords* CornersOf(int precision)
{
    for (const CornerRecords& corners : kCorners)
        if (corners.precision == precision)
            return &corners;
    return nullptr;
}

constexpr int kMaxOrientRecords = 80;

}  // namespace

int CSerialProtocol2StreamAnalyzer::AlignmentTypeForPrecision(int precision)
{
    unsigned char capability[2];
    {
        CCriticalSectionProtectScope guard(&m_csAlignment);
        capability[0] = m_AlignmentCapability[0];
        capability[1] = m_AlignmentCapability[1];
    }
    return DetermineIfAlignmentIsSupported(capability[0], capability[1], precision);
}

// --- edge correction ---

bool CZENTABoard::InitEdgeCorrection()
{
    ApplyNewEdgeCorrectionData();
    ApplyEdgeCorrectionEnableSetting();
    return true;
}

void CZENTABoard::ApplyNewEdgeCorrectionData()
{
    CAtlArray<tagPOINT> left, bottom, right, top;
    ServiceSettings().GetBoardEdgeOrientPoints(m_nBoardNumber, left, bottom, right, top);
    auto filter = std::make_unique<CAtanWithAvgFilter>();
    filter->InitFilter(left, bottom, right, top);
    std::lock_guard<std::mutex> guard(m_edgeLock);
    filter->DisableFilter(m_bEdgeFilterDisabled);
    // Each handler lets go of the old filter under its own lock; after the last one nobody reads it.
    for (unsigned short i = 0; i <= 2; ++i)
        GetContactHandler(i)->SetEdgeCorrectionFilter(filter.get());
    m_pEdgeFilter = std::move(filter);
}

void CZENTABoard::ApplyEdgeCorrectionEnableSetting()
{
    const bool enabled = ServiceSettings().GetBoardEdgeOrientEnable(m_nBoardNumber);
    std::lock_guard<std::mutex> guard(m_edgeLock);
    m_bEdgeFilterDisabled = !enabled;
    m_pEdgeFilter->DisableFilter(!enabled);
}

void CZENTABoard::EdgeCorrectPoints(const tagCORRECTINFO* in, int count, tagCORRECTINFO* out)
{
    if (!in || !out)
        return;
    std::lock_guard<std::mutex> guard(m_edgeLock);
    for (int i = 0; i < count; ++i) {
        const tagPOINT raw = {in[i].rx, in[i].ry};
        tagPOINT filtered = raw;
        if (!m_pEdgeFilter->FilterPoint(raw, filtered))
            filtered = raw;
        out[i] = {in[i].x, in[i].y, static_cast<int32_t>(filtered.x), static_cast<int32_t>(filtered.y)};
    }
}

bool CZENTABoard::EdgeFilterPoint(const tagPOINT& in, tagPOINT& out)
{
    std::lock_guard<std::mutex> guard(m_edgeLock);
    return m_pEdgeFilter && m_pEdgeFilter->FilterPoint(in, out);
}

// --- hardware alignment points ---

std::vector<tagCORRECTINFO> CZENTABoard::CorrectorGrid(int* width, int* height)
{
    std::lock_guard<std::mutex> guard(m_correctionLock);
    *width = 0;
    *height = 0;
    if (m_correctors.empty() || m_correctors[0].IsEmpty())
        return {};
    const CCorrector& corrector = m_correctors[0];
    *width = corrector.GetRows();
    *height = corrector.GetColumns();
    return std::vector<tagCORRECTINFO>(corrector.GetCells(), corrector.GetCells() + *width * *height);
}

tagCORRECTINFO* CZENTABoard::OnGetCorrectorInfo()
{
    int width = 0;
    int height = 0;
    std::vector<tagCORRECTINFO> grid = CorrectorGrid(&width, &height);
    std::lock_guard<std::mutex> guard(m_alignmentLock);
    m_correctorInfo.swap(grid);
    return m_correctorInfo.empty() ? nullptr : m_correctorInfo.data();
}

int CZENTABoard::OnGetCorrectorInfoWidth()
{
    std::lock_guard<std::mutex> guard(m_correctionLock);
    return m_correctors.empty() ? 0 : m_correctors[0].GetRows();
}

int CZENTABoard::OnGetCorrectorInfoHeight()
{
    std::lock_guard<std::mutex> guard(m_correctionLock);
    return m_correctors.empty() ? 0 : m_correctors[0].GetColumns();
}

void CZENTABoard::ChooseHardwareAlignmentPoints()
{
    const int precision = GetPrecisionOfLastOrient();
    std::vector<tagCORRECTINFO> chosen;
    const CornerRecords* corners = CornersOf(precision);
    if (corners && AlignmentTypeForPrecision(precision) == ALIGNMENT_SOFTWARE) {
        tagCORRECTINFO stored[kMaxOrientRecords];
        int width = 0;
        int height = 0;
        const bool have = ServiceSettings().GetBoardOrientationPoints(m_nBoardNumber, &width, &height, stored, 0);
        // A grid with fewer records than its precision's corners name is not taken apart.
        if (have && width * height > corners->records[3]) {
            tagCORRECTINFO corner[4];
            for (int i = 0; i < 4; ++i)
                corner[i] = stored[corners->records[i]];
            CCorrector twoByTwo;
            twoByTwo.SetCorrectInfo(2, 2, corner);
            chosen.assign(twoByTwo.GetCells(), twoByTwo.GetCells() + twoByTwo.GetRows() * twoByTwo.GetColumns());
        }
    }
    if (chosen.empty()) {
        int width = 0;
        int height = 0;
        chosen = CorrectorGrid(&width, &height);
    }
    std::lock_guard<std::mutex> guard(m_alignmentLock);
    m_hardwareAlignmentPoints.swap(chosen);
}

void CZENTABoard::SetHardwareAlignmentPoints(const tagCORRECTINFO* points, int count)
{
    if (!points || count < 0)
        return;
    std::lock_guard<std::mutex> guard(m_alignmentLock);
    m_hardwareAlignmentPoints.assign(points, points + count);
}

int CZENTABoard::GetHardwareAlignmentPoints(tagCORRECTINFO** points)
{
    std::lock_guard<std::mutex> guard(m_alignmentLock);
    if (points)
        *points = m_hardwareAlignmentPoints.empty() ? nullptr : m_hardwareAlignmentPoints.data();
    return static_cast<int>(m_hardwareAlignmentPoints.size());
}

bool CZENTABoard::GetSuppressHardwareAlignmentCorrection()
{
    CServiceSettings& settings = ServiceSettings();
    const int board = m_nBoardNumber;
    if (settings.GetBoardOrientPointCorrectionEnabled(board) && settings.GetBoardIsSerialProtocol2(board))
        return true;
    bool edgeData = false;
    {
        std::lock_guard<std::mutex> guard(m_edgeLock);
        edgeData = m_pEdgeFilter->IsDataLoaded();
    }
    if (edgeData && settings.GetBoardEdgeOrientEnable(board))
        return true;
    return theApp_G.m_oldWndSDK.OrientApp() != nullptr;
}

void CZENTABoard::ResetXYAlignmentCorrectionSuppression()
{
    CServiceSettings& settings = ServiceSettings();
    if (settings.GetBoardIsSerialProtocol2(m_nBoardNumber) && settings.GetBoardOrientPointCorrectionEnabled(m_nBoardNumber))
        SendDeviceControlXYAlignmentCorrectionSuppression(false);
}
