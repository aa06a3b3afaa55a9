#include "ZmlAnnotationPainting.h"

#include "CAnnProp.h"
#include "IAnnotation4Base.h"

namespace {

const tag_PROPERTYID kAnnotationPaintingOpacity = 3;

}  // namespace

void DrawViewAnnotation(IAnnotation4Base* annotation, const SDGraphicsContextPtr& context, const RectF& update,
                        bool dimmed)
{
    if (!annotation)
        return;
    if (!dimmed) {
        annotation->DrawAnnotation(context, update, false, 1.0f);
        return;
    }
    CLongProp opacity(kAnnotationPaintingOpacity, 0);
    annotation->GetProperty(&opacity);
    const long full = opacity.m_value;
    annotation->PutProperty(CLongProp(kAnnotationPaintingOpacity, full / 2));
    annotation->DrawAnnotation(context, update, false, 1.0f);
    annotation->PutProperty(CLongProp(kAnnotationPaintingOpacity, full));
}
