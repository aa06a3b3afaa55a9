#pragma once
// The painter of panels of the style "quillon.panel.round".

#include "SDHandles.h"
#include "SDTypes.h"

class ZmlPanelView;

// Two vertical grey gradients over the panel's size (the upper three quarters and the lower
// quarter) inside a 1-pixel frame. The update rectangle must be given but does not limit the
// painting. Nothing without a context or an update rectangle.
void RenderQuillonPanel(const ZmlPanelView& view, const SDGraphicsContextPtr& context, const RectF* update);
