#pragma once
// Static painters and layout constants of the owner-drawn sample items: check marks, dash-style
// and line-cap samples, eraser and text items. Routines ending in _Helper draw into a given
// context; the forms that take a rectangle first render into a new bitmap of the item's size;
// those with a leading bool choose between the two.

#include "CAtlString.h"
#include "CRect.h"
#include "CSize.h"
#include "SDHandles.h"
#include "SDTypes.h"

// The check state of an item: the mark is drawn for checked only.
enum tag_DMICHECK { DMICHECK_NONE = 0, DMICHECK_CHECKED = 1, DMICHECK_UNCHECKED = 2 };
// The selection state of an item: 0 is the highlighted item.
enum tag_DMISEL { DMISEL_SELECTED = 0, DMISEL_NORMAL = 1 };

class CMenuPaintingHelper {
public:
    static const int m_BORDER_WIDTH = 5;
    static const int m_CHECKMARK_WIDTH = 17;
    static const int m_THICKNESS_WIDTH = 28;
    static const int m_PEN_ICON_WIDTH = 24;
    static constexpr float m_PEN_SCALE = 0.25f;
    static const int m_SAMPLE_LINE_THICKNESS = 3;
    static const int m_DEFAULT_TEXT_POINT = 9;
    static const int m_TEXT_ITEM_XPADDING = 18;

    // Three strokes of a tick about the rectangle's centre, mirrored for right-to-left languages.
    static void DrawCheckmarkWithColor(const SDGraphicsContextPtr& context, const CRect& rect, tag_DMICHECK check,
                                       const Color& color);
    // In the menu-text system colour.
    static void DrawCheckmark(const SDGraphicsContextPtr& context, const CRect& rect, tag_DMICHECK check);
    static void BoilerPlateMenuDraw(const SDGraphicsContextPtr& context, const CRect& rect, tag_DMICHECK check,
                                    tag_DMISEL selection, bool flag);
    // Draw nothing; the line background answers the line colour, 0 (black).
    static void DrawBackground(const SDGraphicsContextPtr& context, const CRect& rect, tag_DMISEL selection,
                               bool flag);
    static DWORD DrawLineBackground(const SDGraphicsContextPtr& context, const CRect& rect, bool first,
                                    bool second, bool third, bool fourth);
    static CSize GetCustomizeTextMenuItemSize(const CAtlString& text, const CAtlString& face, int pointSize);

    // Of the four flags only the second counts: it draws the check mark.
    static void DrawDashStyleItem_Helper(const SDGraphicsContextPtr& context, const CRect& rect, eSDDashStyle style,
                                         bool first, bool checked, bool third, bool fourth);
    static void DrawDashStyleItem(const SDGraphicsContextPtr& context, const CRect& rect, eSDDashStyle style);
    static SDBitmapPtr DrawDashStyleItem(const CRect& rect, eSDDashStyle style, bool first, bool checked,
                                         bool third, bool fourth);
    static void DrawDashStyleItem(bool offScreen, const SDGraphicsContextPtr& context, const CRect& rect,
                                  eSDDashStyle style, bool first, bool checked, bool third, bool fourth);

    static void DrawLineCap_Helper(const SDGraphicsContextPtr& context, const CRect& rect, eSDLineCap start,
                                   eSDLineCap end, bool first, bool checked, bool third, bool fourth);
    static SDBitmapPtr DrawLineCap(const CRect& rect, eSDLineCap start, eSDLineCap end, bool first, bool checked,
                                   bool third, bool fourth);
    static void DrawLineCap(bool offScreen, const SDGraphicsContextPtr& context, const CRect& rect,
                            eSDLineCap start, eSDLineCap end, bool first, bool checked, bool third, bool fourth);

    // The image at the item's left edge, centred on half the bottom.
    static void DrawEraserMenuItem(const SDGraphicsContextPtr& context, const SDImagePtr& image, const CRect& rect,
                                   tag_DMICHECK check, tag_DMISEL selection);
    static SDBitmapPtr DrawEraserMenuItem(const SDImagePtr& image, const CRect& rect, tag_DMICHECK check,
                                          tag_DMISEL selection);
    // The text 22 pixels in from the leading edge, in the face at the point size.
    static SDBitmapPtr DrawCustomizeText(const CRect& rect, tag_DMISEL selection, const CAtlString& text,
                                         const CAtlString& face, int pointSize);
};
