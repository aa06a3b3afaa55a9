#include "CFakeFlashContainer.h"

#include "IAnnotationResource.h"
#include "MovieHeaders.h"
#include "SDGraphicsContext.h"
#include "SDImage.h"

int CFakeFlashContainer::HookupFlashControl(const CZentaFilePath& movie, CSize& size, IAppWindowInformation*,
                                            RectF)
{
    m_movie = movie;
    if (!m_movie.FileExists())
        return 0;
    size = CalculateSizeOfFlashMovie(m_movie);
    if (size.cx <= 9 || size.cy <= 9)
        return 0;
    m_background = findBKColorOfFlashMovie(m_movie);
    ResizeInternalFlashControlToScreenPixels(size);
    return 1;
}

void CFakeFlashContainer::DrawBitmapIntoGraphics(const SDGraphicsContextPtr& ctx, RectF dest, RectF, int, bool)
{
    if (!ctx || !pAnnotationResource_G)
        return;
    const SDImagePtr picture = pAnnotationResource_G->GetFlashPlaceholderImage();
    if (!picture)
        return;
    ctx->DrawImage(picture, dest, 0, 0, picture->GetWidth(), picture->GetHeight(), eSDUnitPixel,
                   nullptr);
}
