#pragma once
// Drawing an annotation that a view shows. GUI thread only.

#include "SDHandles.h"
#include "SDTypes.h"

class IAnnotation4Base;

// Draws the annotation clipped to update; when dimmed, at half its opacity, which it has again
// afterwards. Nothing for a null annotation.
void DrawViewAnnotation(IAnnotation4Base* annotation, const SDGraphicsContextPtr& context, const RectF& update,
                        bool dimmed);
