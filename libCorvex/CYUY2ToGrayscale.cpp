#include "CYUY2ToGrayscale.h"

#include <cstdint>
#include <cstring>

#include "CCorvexManager.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

void CYUY2ToGrayscale::ConvertInPlace(unsigned char* data, size_t bytes)
{
    const size_t pixels = bytes / 2;
    size_t k = 0;
#ifdef __SSE2__
    // 16 pixels a step: the 32 bytes read always lie at or after the 16 written.
    const __m128i luma = _mm_set1_epi16(0x00FF);
    for (; k + 16 <= pixels; k += 16) {
        const __m128i low = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 2 * k)), luma);
        const __m128i high = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 2 * k + 16)), luma);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(data + k), _mm_packus_epi16(low, high));
    }
#endif
    for (; k < pixels; ++k)
        data[k] = data[2 * k];
}

namespace corvexgrayscale {
const wchar_t kGrayscaleSource[] = L"libCorvex/release/Linux/YUY2ToGrayscale";
}

void CYUY2ToGrayscale::OnFrame(VideoFrame* frame)
{
    if (!frame || !frame->data || frame->format != VideoFrame::FORMAT_YUY2)
        return;
    if (frame->bytesUsed < static_cast<uint64_t>(frame->width) * frame->height * 2) {
        // Its grey image would claim bytes the driver never filled.
        if (!m_shortFrameLogged)
            CCorvexManager::SendErrorLog(corvexgrayscale::kGrayscaleSource, __LINE__, 1, E_FAIL,
                                         L"Frame smaller than its size: %u bytes for %ux%u", frame->bytesUsed,
                                         frame->width, frame->height);
        m_shortFrameLogged = true;
        return;
    }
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
