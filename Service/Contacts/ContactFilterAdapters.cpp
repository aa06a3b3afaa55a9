#include "ContactFilterAdapters.h"

#include <cmath>

#include "GestureEvents.h"
#include "ServiceLog.h"

namespace {

tagPOINT Rounded(const CContactPoint& p)
{
    return tagPOINT{static_cast<LONG>(std::lround(p.X())), static_cast<LONG>(std::lround(p.Y()))};
}

void AppendAt(const CContactPoint& record, const tagPOINT& p, std::vector<CContactPoint>& out)
{
    out.push_back(ContactPointAt(record, float(p.x), float(p.y)));
}

}  // namespace

bool CSpikeContactFilter::FilterPt(const CContactPoint& in, std::vector<CContactPoint>& out)
{
    m_last = in;
    tagPOINT point = Rounded(in);
    tagPOINT second = {0, 0};
    bool hasSecond = false;
    if (!m_filter.FilterPoints(&point, &second, &hasSecond))
        return false;
    AppendAt(in, point, out);
    if (hasSecond)
        AppendAt(in, second, out);
    return true;
}

bool CSpikeContactFilter::EndFilter(std::vector<CContactPoint>& out)
{
    bool released = false;
    tagPOINT point = {0, 0};
    while (m_filter.ProcessLastPoints(&point)) {
        AppendAt(m_last, point, out);
        released = true;
    }
    return released;
}

bool CHeadContactFilter::FilterPt(const CContactPoint& in, std::vector<CContactPoint>& out)
{
    tagPOINT point = Rounded(in);
    if (m_filter.FilterPoint(&point)) {
        ZBDEBUGLOG(ZBLOG_CONTACTS, L"Board %d:  Head filter - remove point (%d, %d).", m_nBoard, int(point.x),
                   int(point.y));
        return false;
    }
    AppendAt(in, point, out);
    return true;
}

bool CHeadContactFilter::EndFilter(std::vector<CContactPoint>&)
{
    m_filter.CloseFilter();
    return false;
}
