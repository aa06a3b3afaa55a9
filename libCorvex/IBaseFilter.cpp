#include "IBaseFilter.h"

#include <cstring>

int64_t FrameTimeStamp(const unsigned char* data)
{
    int64_t microseconds = 0;
    std::memcpy(&microseconds, data, sizeof microseconds);
    return microseconds;
}

void SetFrameTimeStamp(unsigned char* data, int64_t microseconds)
{
    std::memcpy(data, &microseconds, sizeof microseconds);
}

bool IBaseFilter::AttachFilter(IBaseFilter* filter)
{
    if (m_pDownstream)
        return false;
    m_pDownstream = filter;
    return true;
}

bool IBaseFilter::RemoveFilter(IBaseFilter* filter)
{
    if (!filter || filter != m_pDownstream)
        return false;
    m_pDownstream = nullptr;
    return true;
}
