#include "CContactFilters.h"

#include "CBellagonSpikeFilter.h"
#include "CDeadZoneFilter.h"
#include "CGlobals.h"
#include "CSerialProtocol2StreamAnalyzer.h"
#include "CSmoothingFilter.h"
#include "ContactFilterAdapters.h"

namespace {

// The newest firmware of the analog-resistive models that always needs the spike filter.
constexpr unsigned short kLastFirmwareNeedingSpikeFilter = 1814;

bool CameraModelWithBoardObject(int board, unsigned char model)
{
    return ServiceSettings().GetBoardCZENTABoardPtr(board) &&
           CSerialProtocol2StreamAnalyzer::IsBellagonFamilyBasedOnModelNumber(model);
}

bool AnalogResistiveModel(unsigned char model)
{
    return model == 128 || model == 129 || model == 130 || model == 133;
}

}  // namespace

bool CContactFilters::EnableBellagonSpikeFilter(int board, unsigned char model)
{
    return CameraModelWithBoardObject(board, model) && ServiceSettings().GetBoardMultiTouchSpikeFilter(board);
}

bool CContactFilters::EnableDeadZoneFilter(int board, unsigned char model)
{
    return CameraModelWithBoardObject(board, model);
}

bool CContactFilters::EnableSmoothingFilter(int board, unsigned char model)
{
    return CameraModelWithBoardObject(board, model);
}

bool CContactFilters::EnableAnalogResistSpikeFilter(int board, unsigned char model)
{
    if (AnalogResistiveModel(model) && ServiceSettings().GetLumetaVersion(board) <= kLastFirmwareNeedingSpikeFilter)
        return true;
    return ServiceSettings().GetBoardEnableSpikeFilter(board);
}

bool CContactFilters::EnableHeadFilter(int, unsigned char model)
{
    return model == 139;
}

int CContactFilters::GetFilterCount(int board, unsigned char model)
{
    return int(EnableBellagonSpikeFilter(board, model)) + int(EnableDeadZoneFilter(board, model)) +
           int(EnableSmoothingFilter(board, model)) + int(EnableAnalogResistSpikeFilter(board, model)) +
           int(EnableHeadFilter(board, model));
}

CContactFilters::CContactFilters(int board, unsigned char model)
{
    CServiceSettings& settings = ServiceSettings();
    if (EnableBellagonSpikeFilter(board, model))
        m_filters.push_back(boost::shared_ptr<IContactFilter>(new CBellagonSpikeFilter));
    if (EnableDeadZoneFilter(board, model)) {
        boost::shared_ptr<CDeadZoneFilter> deadZone(new CDeadZoneFilter);
        deadZone->SetFilterParams(float(settings.GetBoardMultiTouchDeadZone(board)),
                                  unsigned(settings.GetBoardMultiTouchDeadZoneTimeout(board)));
        m_filters.push_back(deadZone);
    }
    if (EnableSmoothingFilter(board, model)) {
        boost::shared_ptr<CSmoothingFilter> smoothing(new CSmoothingFilter);
        smoothing->SetFilterParams(settings.GetBoardMultiTouchSmoothingFilterVelWeight(board),
                                   settings.GetBoardMultiTouchSmoothingFilterFullFilter(board),
                                   settings.GetBoardMultiTouchSmoothingFilterVelScale(board));
        m_filters.push_back(smoothing);
    }
    if (EnableAnalogResistSpikeFilter(board, model))
        m_filters.push_back(boost::shared_ptr<IContactFilter>(new CSpikeContactFilter));
    if (EnableHeadFilter(board, model))
        m_filters.push_back(boost::shared_ptr<IContactFilter>(new CHeadContactFilter(board)));
}

bool CContactFilters::FilterPt(const CContactPoint& in, std::vector<CContactPoint>& out)
{
    std::vector<CContactPoint>& current = m_current;
    current.assign(1, in);
    bool stopped = false;
    size_t index = 0;
    for (const auto& filter : m_filters) {
        if (stopped) {
            filter->EndFilter(out);
            out.clear();
        } else {
            for (const CContactPoint& q : current)
                if (!filter->FilterPt(q, out))
                    stopped = true;
        }
        if (++index < m_filters.size()) {
            current.swap(out);
            out.clear();
        }
    }
    return !stopped;
}

bool CContactFilters::EndFilter(std::vector<CContactPoint>& out)
{
    std::vector<CContactPoint>& current = m_current;
    current.clear();
    bool flushed = false;
    size_t index = 0;
    for (const auto& filter : m_filters) {
        for (const CContactPoint& q : current)
            filter->FilterPt(q, out);
        if (filter->EndFilter(out))
            flushed = true;
        if (++index < m_filters.size()) {
            current.swap(out);
            out.clear();
        }
    }
    return flushed;
}
