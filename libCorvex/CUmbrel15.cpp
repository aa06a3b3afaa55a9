#include "CUmbrel15.h"

void CUmbrel15::FindPen(unsigned char camera, CImPData* data, int64_t timeStamp, int threshold, bool reset)
{
    (void)camera, (void)data, (void)timeStamp, (void)threshold, (void)reset;
}

void CUmbrel15::PenTracker(CImPData* data, int threshold)
{
    (void)data, (void)threshold;
}
