#include "CYUY2ToGrayscale.h"

#include <cstring>

void CYUY2ToGrayscale::ConvertInPlace(unsigned char* data, size_t bytes)
{
    const size_t pixels = bytes / 2;
    for (size_t k = 0; k < pixels; ++k)
        data[k] = data[2 * k];
}

void CYUY2ToGrayscale::OnFrame(VideoFrame* frame)
{
    if (!frame || !frame->data || frame->format != VideoFrame::FORMAT_YUY2)
        return;
    unsigned char stamp[8];
    const bool stamped = frame->bytesUsed >= sizeof stamp;
    if (stamped)
        std::memcpy(stamp, frame->data, sizeof stamp);
    ConvertInPlace(frame->data, frame->bytesUsed);
    frame->format = VideoFrame::FORMAT_GRAY8;
    frame->bytesUsed = frame->width * frame->height;
    if (stamped)
        std::memcpy(frame->data, stamp, sizeof stamp);
    if (m_pDownstream)
        m_pDownstream->OnFrame(m_camera, frame);
}
