#pragma once
// Painters of button and checkbox faces for the general styles: flat ("flat", "round" and unknown
// styles), 3D ("old"), fancy ("test"), the lesson program's context button
// ("quillon.button.context"), the pill ("nebulo") and the check box ("checkbox").
//
// `face` is the rectangle to paint (the button view passes (0, 0, its width, its height)); `clip`
// is only checked for presence where noted. Each draws into the context and nothing else, and
// paints nothing without a context or a face. GUI thread.

#include "SDHandles.h"
#include "SDTypes.h"

class ZmlWidgetView;

// Pressed only: a face of the system's dark colour framed in its shadow colour; hot and enabled
// change nothing.
void RenderFlatButton(const SDGraphicsContextPtr& context, const RectF* clip, const RectF* face, bool pressed,
                      bool hot, bool enabled);
// The flat button.
void RenderDefaultButton(const SDGraphicsContextPtr& context, const RectF* clip, const RectF* face, bool pressed,
                         bool hot, bool enabled);
// Raised (sunken when pressed) gradients in the palette's active colours when enabled and hot,
// inactive ones when enabled only, disabled ones otherwise.
void Render3DButton(const SDGraphicsContextPtr& context, const RectF* clip, const RectF* face, bool pressed,
                    bool hot, bool enabled);
// The same picture as Render3DButton.
void RenderFancyButton(const SDGraphicsContextPtr& context, const RectF* clip, const RectF* face, bool pressed,
                       bool hot, bool enabled);
// A 1-pixel rounded outline over the view's size, filled with a grey gradient when pressed.
// Nothing without a view, a context or a clip.
void RenderQuillonButtonContext(ZmlWidgetView* view, const SDGraphicsContextPtr& context, const RectF* clip,
                                bool pressed);
// A horizontal capsule over the view's size with two vertical gradient halves, darker when
// pressed. Nothing without a view, a context or a clip.
void RenderNebuloButton(ZmlWidgetView* view, const SDGraphicsContextPtr& context, const RectF* clip, bool pressed);
// A framed box, dark when down, white otherwise, with a check mark in the text colour when
// checked; hot and enabled change nothing.
void RenderDefaultCheckbox(const SDGraphicsContextPtr& context, const RectF* clip, const RectF* face, bool down,
                           bool checked, bool hot, bool enabled);

// The colour of a palette role in a group (0 active, 1 disabled, 2 inactive) as ARGB.
Color GetPaletteColor(int group, int role);
// The system colour of the index as ARGB, fully opaque.
Color GetSysColorARGB(int index);
