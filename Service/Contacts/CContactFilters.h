#pragma once
// The filter set of one multi-point contact: the contact's successive points run through a short
// chain of contact filters chosen, when the set is built, from the board's settings and model.
// Order: camera spike filter, dead zone, smoothing, analog-resistive spike filter, head filter.
// One contact at a time; no lock (the multi-point contact handler orders the calls). The
// predicates read the settings database, which has its own lock.

#include <list>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "IContactFilter.h"

class CContactFilters {
public:
    CContactFilters(int board, unsigned char model);
    virtual ~CContactFilters() = default;

    // Runs one point through every filter. Once a filter refuses a point, the filters after it
    // are ended and their output dropped, and the result is false. The last filter's output
    // stays in `out`.
    bool FilterPt(const CContactPoint& in, std::vector<CContactPoint>& out);
    // Ends the contact in every filter, each one's flushed points passed through the next; true
    // when any filter flushed points. `out` holds what the last filter emitted.
    bool EndFilter(std::vector<CContactPoint>& out);

    // How many filters a set built with these arguments has.
    static int GetFilterCount(int board, unsigned char model);
    // A board object, a camera multi-touch model and "MultiTouchSpikeFilter" on.
    static bool EnableBellagonSpikeFilter(int board, unsigned char model);
    // A board object and a camera multi-touch model (both filters).
    static bool EnableDeadZoneFilter(int board, unsigned char model);
    static bool EnableSmoothingFilter(int board, unsigned char model);
    // Analog-resistive models with firmware 1814 or older always; otherwise "SpikeFilterEnable".
    static bool EnableAnalogResistSpikeFilter(int board, unsigned char model);
    static bool EnableHeadFilter(int board, unsigned char model);

    size_t FilterCount() const { return m_filters.size(); }

private:
    std::list<boost::shared_ptr<IContactFilter>> m_filters;
    // The points between two filters; kept so that a point allocates nothing.
    std::vector<CContactPoint> m_current;
};
