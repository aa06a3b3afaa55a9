#pragma once
// Painters of the Emberon theme: the tool buttons ("emberon.scratchpad",
// "emberon.scratchpad.toolbar"), the grip ("emberon.btn.grip"), the collapse and expand chevrons
// ("emberon.btn.collapse", "emberon.btn.expand") and the frame of the floating panels.
//
// `face` is the rectangle to paint; `clip` is not looked at. State bits: 1 enabled, 2 hover,
// 4 down. Each draws into the context only and paints nothing without a context or a face.
// GUI thread.

#include "SDHandles.h"
#include "SDTypes.h"
#include "ZmlEmberonPath.h"
#include "ZmlWidgetStyle.h"

// A light top band over a grey body, framed; a flat light face when pressed or hot. Enabled
// changes nothing.
void RenderEmberonButton(const SDGraphicsContextPtr& context, const RectF* clip, const RectF* face, bool pressed,
                         bool hot, bool enabled);
// Pressed only: a light rounded face with a grey frame; otherwise nothing.
void RenderFlatEmberonToolbarButton(const SDGraphicsContextPtr& context, const RectF* clip, const RectF* face,
                                    bool pressed, bool hot, bool enabled);
// Three columns by four rows of 3 x 3 squares, the first at (face.x + 6, face.y + 1); the state
// changes nothing.
void RenderEmberonGripButton(const SDGraphicsContextPtr& context, const RectF* clip, const RectF* face,
                             unsigned long state);
// Two chevrons pointing the direction (left or right; other directions show none) over a light
// rounded background while hovered and down. Drawn at the context's origin: the face gives only
// the size.
void RenderEmberonCollapseButton(const SDGraphicsContextPtr& context, const RectF* clip, const RectF* face,
                                 DirectionType direction, unsigned long state);
// The gradient and frame of a floating panel of the styles 18 to 23 over the rectangle, square on
// its docked side and rounded on the other; other styles paint nothing.
void RenderEmberonFTPanel(const SDGraphicsContextPtr& context, const RectF* rect, WidgetStyleEnum style);
