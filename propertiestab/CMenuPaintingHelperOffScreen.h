#pragma once
// Renders one item into a new bitmap of its size for the off-screen forms of the item painters.

#include "CAutoSDMatrixSelector.h"
#include "CLayoutManager.h"
#include "CRect.h"
#include "SDDoubleBufferingGraphicsContext.h"

#include <boost/make_shared.hpp>
#include <optional>

// A double-buffered context of the item's size at the smoothing mode; `paint(context, local)`
// draws into the local rectangle (0, 0, width, height), under the right-to-left mirror when
// `mirrored`. An item without width or height gives no bitmap.
template <class Paint>
SDBitmapPtr RenderItemOffScreen(const CRect& rect, eSDSmoothingMode smoothing, bool mirrored, Paint paint)
{
    const int width = rect.Width(), height = rect.Height();
    if (width <= 0 || height <= 0)
        return SDBitmapPtr();
    const CRect local(0, 0, width, height);
    auto buffered = boost::make_shared<SDDoubleBufferingGraphicsContext>(width, height, false);
    const SDBitmapPtr bitmap = buffered->GetBufferBitmap();
    {
        const SDGraphicsContextPtr context = buffered;
        buffered.reset();
        context->SetSmoothingMode(smoothing);
        std::optional<CAutoSDMatrixSelector> restore;
        if (mirrored) {
            restore.emplace(context);
            context->MultiplyTransform(CLayoutManager::GetMirroringMatrixAccordingToCurrentGUILang(local));
        }
        paint(context, local);
    }
    return bitmap;
}
