#pragma once
// Reduces one camera's YUY2 frames in place to 8-bit luma (the time stamp kept in the first
// eight bytes) and passes them on with the camera's index. On the capture thread.

#include <cstddef>

#include "IBaseFilter.h"

class CYUY2ToGrayscale : public IBaseFilter {
public:
    explicit CYUY2ToGrayscale(unsigned char camera) : m_camera(camera) {}

    // Frames that are not YUY2 are ignored; frames with fewer bytes used than width x height x 2
    // are refused (the first one logged) and not passed on.
    void OnFrame(VideoFrame* frame) override;
    void OnFrame(unsigned char, VideoFrame*) override {}

    // Byte k of the result is byte 2k of `data`, for `bytes` input bytes; in place.
    static void ConvertInPlace(unsigned char* data, size_t bytes);

private:
    const unsigned char m_camera;
    bool m_shortFrameLogged = false;
};
