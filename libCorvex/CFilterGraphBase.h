#pragma once
// The formats a camera offers, as its capture graph chooses among them. Any thread; the calls
// issue ioctls on the descriptor given.

#include "CAtlArray.h"
#include "CFilterGraphData.h"

class CFilterGraphBase {
public:
    typedef CFilterGraphData::CVideoFormat CVideoFormat;

    // Appends every discrete size and frame interval of the pixel formats named `subtype`
    // ("YUY2" for YUYV, "MJPEG" for MJPG), in the driver's order: sizes outer, intervals inner,
    // frame rate = denominator / numerator. Intervals with numerator 0 are skipped. The camera
    // index plays no part. Success once the formats' listing ends.
    static HRESULT GetSupportedVideoFormats(unsigned char camera, int descriptor, const wchar_t* subtype,
                                            CAtlArray<CVideoFormat>& formats);
    // Whether the description's format is among the formats.
    static bool IsSupportedFormat(CAtlArray<CVideoFormat>& formats, CFilterGraphData* description);
};
