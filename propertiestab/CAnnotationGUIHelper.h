#pragma once
// Menu and picker items that show what a tool's annotation looks like: pens and highlighters as a
// wavy stroke with a dot of their thickness, shapes scaled into the item, straight lines, texts,
// transparencies and line widths. The samples are drawn by the annotation objects; a sample passed
// in is changed by the painting (its points, its position), so callers pass a sample object.
//
// Each item comes in three forms: the bitmap form renders a new bitmap of the item's size, the
// form with a leading context draws that bitmap at the item's top-left corner, and the _Helper
// form paints into the context's rectangle.

#include "AnnotationTypes.h"
#include "CAtlString.h"
#include "CMenuPaintingHelper.h"
#include "CRect.h"
#include "CSize.h"
#include "SDHandles.h"
#include "SDTypes.h"

class CFontInfo;
class IAnnotation4Base;

// The properties of an annotation's line colour and width.
constexpr tag_PROPERTYID kLineColour = 0;
constexpr tag_PROPERTYID kLineWidth = 2;

class CAnnotationGUIHelper {
public:
    static float GetAdditionMenuPadding();
    static CSize MeasureTransparencyMenuItem();
    static CSize MeasureLineWidthMenuItem(int width);

    // A cosine stroke of 1.125 periods across the rectangle, a point every 4 pixels, fed through
    // the annotation's creation calls; it starts on the bottom edge.
    static void MakeWavySampleAnnotation(CRect rect, IAnnotation4Base* annotation);
    // A dot of the annotation's line width in its colour, centred in the box.
    static void DrawThicknessInfo(const SDGraphicsContextPtr& context, RectF box, IAnnotation4Base* annotation);
    static void DrawLineWidthMenuItem(const SDGraphicsContextPtr& context, CRect rect, int width, bool checked,
                                      bool second, bool third, bool fourth);

    static SDBitmapPtr DrawPenMenuItem(IAnnotation4Base* annotation, const SDImagePtr& icon, CRect rect,
                                       tag_DMICHECK check, tag_DMISEL selection);
    static SDBitmapPtr DrawShapeMenuItem(IAnnotation4Base* annotation, CRect rect, tag_DMICHECK check,
                                         tag_DMISEL selection);
    static SDBitmapPtr DrawStraightLineMenuItem(IAnnotation4Base* annotation, CRect rect, tag_DMICHECK check,
                                                tag_DMISEL selection);
    static SDBitmapPtr DrawTextMenuItem(const CFontInfo* font, CRect rect, tag_DMICHECK check, tag_DMISEL selection,
                                        const CAtlString& text, int transparency);
    static SDBitmapPtr DrawTransparencyMenuItem(CRect rect, int transparency, bool checked, bool selected,
                                                const SDBitmapPtr& picture);

    static void DrawPenMenuItem(const SDGraphicsContextPtr& context, IAnnotation4Base* annotation,
                                const SDImagePtr& icon, CRect rect, tag_DMICHECK check, tag_DMISEL selection);
    static void DrawShapeMenuItem(const SDGraphicsContextPtr& context, IAnnotation4Base* annotation, CRect rect,
                                  tag_DMICHECK check, tag_DMISEL selection);
    static void DrawStraightLineMenuItem(const SDGraphicsContextPtr& context, IAnnotation4Base* annotation,
                                         CRect rect, tag_DMICHECK check, tag_DMISEL selection);
    static void DrawTextMenuItem(const SDGraphicsContextPtr& context, const CFontInfo* font, CRect rect,
                                 tag_DMICHECK check, tag_DMISEL selection, const CAtlString& text, int transparency);
    static void DrawTransparencyMenuItem(const SDGraphicsContextPtr& context, CRect rect, int transparency,
                                         bool checked, bool selected, const SDBitmapPtr& picture);

    // Nothing without an annotation or for an item too narrow for the sample.
    static void DrawPenMenuItem_Helper(const SDGraphicsContextPtr& context, IAnnotation4Base* annotation,
                                       const SDImagePtr& icon, CRect rect, tag_DMICHECK check, tag_DMISEL selection);
    static void DrawShapeMenuItem_Helper(const SDGraphicsContextPtr& context, IAnnotation4Base* annotation,
                                         CRect rect, tag_DMICHECK check, tag_DMISEL selection);
    static void DrawStraightLineMenuItem_Helper(const SDGraphicsContextPtr& context, IAnnotation4Base* annotation,
                                                CRect rect, tag_DMICHECK check, tag_DMISEL selection);
    // The sample never scales above 1.
    static void DrawTextMenuItem_Helper(const SDGraphicsContextPtr& context, const CFontInfo* font, CRect rect,
                                        tag_DMICHECK check, tag_DMISEL selection, const CAtlString& text,
                                        int transparency);
    static void DrawTransparencyMenuItem_Helper(const SDGraphicsContextPtr& context, CRect rect, int transparency,
                                                bool checked, bool selected, const SDBitmapPtr& picture);
};
