#pragma once
// The frame record that cameras hand to their filters, and the base of every frame filter. A
// filter runs on its graph's capture thread.

#include <cstdint>

// One captured frame. The first eight bytes of the data hold the capture time in microseconds
// (signed 64-bit, host byte order).
struct VideoFrame {
    enum : uint32_t { FORMAT_YUY2 = 1, FORMAT_GRAY8 = 3 };

    uint32_t format = FORMAT_YUY2;
    uint32_t width = 0;
    uint32_t height = 0;
    void* extraBuffer = nullptr;  // a filter may attach one (malloc); the camera frees it
    uint32_t reserved[3] = {};
    uint32_t bytesUsed = 0;
    uint32_t bufferLength = 0;
    unsigned char* data = nullptr;
};

// The capture time written over the first eight bytes of a frame's data.
int64_t FrameTimeStamp(const unsigned char* data);
void SetFrameTimeStamp(unsigned char* data, int64_t microseconds);

class IBaseFilter {
public:
    virtual ~IBaseFilter() = default;

    // A frame straight from a camera.
    virtual void OnFrame(VideoFrame* frame) = 0;
    // A frame of that camera from an upstream filter.
    virtual void OnFrame(unsigned char camera, VideoFrame* frame) = 0;
    // Sets the downstream filter when none is set; whether it did.
    virtual bool AttachFilter(IBaseFilter* filter);
    // Clears the downstream filter when it is `filter`; whether it did.
    virtual bool RemoveFilter(IBaseFilter* filter);

protected:
    IBaseFilter* m_pDownstream = nullptr;  // not owned
};
