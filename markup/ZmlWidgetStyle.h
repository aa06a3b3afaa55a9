#pragma once
// The style names that choose how a widget is painted. A model keeps the text; the number is
// derived where it is used.

#include "CAtlString.h"

enum WidgetStyleEnum : int {
    STYLE_UNKNOWN = 0,
    STYLE_FLAT = 1,
    STYLE_EMPTY = 2,
    STYLE_ROUND = 3,
    STYLE_TEST = 4,
    STYLE_OLD = 5,
    STYLE_PLAIN_PANEL = 6,
    STYLE_LINEAR_GRADIENT = 7,
    STYLE_FLAT_PANEL_GRAD_UP = 8,
    STYLE_QUILLON_PANEL_ROUND = 9,
    STYLE_QUILLON_BUTTON_CONTEXT = 10,
    STYLE_TOOLBAR_OVERFLOW = 11,
    STYLE_TOOLBAR_OVERFLOW_LEFT = 12,
    STYLE_EMBERON_SCRATCHPAD = 13,
    STYLE_EMBERON_SCRATCHPAD_TOOLBAR = 14,
    STYLE_EMBERON_BTN_GRIP = 15,
    STYLE_EMBERON_BTN_COLLAPSE = 16,
    STYLE_EMBERON_BTN_EXPAND = 17,
    STYLE_EMBERON_FLOATING_TOOLBAR = 18,
    STYLE_EMBERON_FLOATING_TOOLBAR_RIGHT = 19,
    STYLE_EMBERON_FLOATING_TAB = 20,
    STYLE_EMBERON_FLOATING_TAB_RIGHT = 21,
    STYLE_EMBERON_FLOATING_RIBBON = 22,
    STYLE_EMBERON_FLOATING_RIBBON_RIGHT = 23,
    STYLE_NEBULO = 24,
    STYLE_CHECKBOX = 25,
};

class ZmlWidgetStyle {
public:
    static constexpr const wchar_t* FLAT = L"flat";
    static constexpr const wchar_t* EMPTY = L"empty";
    static constexpr const wchar_t* ROUND = L"round";
    static constexpr const wchar_t* TEST = L"test";
    static constexpr const wchar_t* OLD = L"old";
    static constexpr const wchar_t* PLAIN_PANEL = L"plain";
    static constexpr const wchar_t* LINEAR_GRADIENT = L"linear.gradient";
    static constexpr const wchar_t* FLAT_PANEL_GRAD_UP = L"flat.panel.grad.up";
    static constexpr const wchar_t* QUILLON_PANEL_ROUND = L"quillon.panel.round";
    static constexpr const wchar_t* QUILLON_BUTTON_CONTEXT = L"quillon.button.context";
    static constexpr const wchar_t* TOOLBAR_OVERFLOW = L"toolbar.overflow";
    static constexpr const wchar_t* TOOLBAR_OVERFLOW_LEFT = L"toolbar.overflow.left";
    static constexpr const wchar_t* EMBERONSCRATCHPAD = L"emberon.scratchpad";
    static constexpr const wchar_t* EMBERON_SCRATCHPAD_TOOLBAR = L"emberon.scratchpad.toolbar";
    static constexpr const wchar_t* EMBERON_BTN_GRIP = L"emberon.btn.grip";
    static constexpr const wchar_t* EMBERON_BTN_COLLAPSE = L"emberon.btn.collapse";
    static constexpr const wchar_t* EMBERON_BTN_EXPAND = L"emberon.btn.expand";
    static constexpr const wchar_t* EMBERON_FLOATING_TOOLBAR = L"emberon.floating.toolbar";
    static constexpr const wchar_t* EMBERON_FLOATING_TOOLBAR_RIGHT =
        L"emberon.floating.toolbar.right";
    static constexpr const wchar_t* EMBERON_FLOATING_TAB = L"emberon.floating.tab";
    static constexpr const wchar_t* EMBERON_FLOATING_TAB_RIGHT = L"emberon.floating.tab.right";
    static constexpr const wchar_t* EMBERON_FLOATING_RIBBON = L"emberon.floating.ribbon";
    static constexpr const wchar_t* EMBERON_FLOATING_RIBBON_RIGHT =
        L"emberon.floating.ribbon.right";
    static constexpr const wchar_t* NEBULO = L"nebulo";
    static constexpr const wchar_t* CHECKBOX = L"checkbox";

    // The style text of the number; empty for STYLE_UNKNOWN and any number outside the list.
    static CAtlString GetStyle(WidgetStyleEnum style);
    // The number whose text equals the text exactly (case included); STYLE_UNKNOWN for none.
    static WidgetStyleEnum GetStyle(const CAtlString& style);
};
