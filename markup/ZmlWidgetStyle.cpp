#include "ZmlWidgetStyle.h"

namespace {

// The style texts, indexed by number; 0 has none.
const wchar_t* const kStyleTexts[] = {
    nullptr,
    ZmlWidgetStyle::FLAT,
    ZmlWidgetStyle::EMPTY,
    ZmlWidgetStyle::ROUND,
    ZmlWidgetStyle::TEST,
    ZmlWidgetStyle::OLD,
    ZmlWidgetStyle::PLAIN_PANEL,
    ZmlWidgetStyle::LINEAR_GRADIENT,
    ZmlWidgetStyle::FLAT_PANEL_GRAD_UP,
    ZmlWidgetStyle::QUILLON_PANEL_ROUND,
    ZmlWidgetStyle::QUILLON_BUTTON_CONTEXT,
    ZmlWidgetStyle::TOOLBAR_OVERFLOW,
    ZmlWidgetStyle::TOOLBAR_OVERFLOW_LEFT,
    ZmlWidgetStyle::EMBERONSCRATCHPAD,
    ZmlWidgetStyle::EMBERON_SCRATCHPAD_TOOLBAR,
    ZmlWidgetStyle::EMBERON_BTN_GRIP,
    ZmlWidgetStyle::EMBERON_BTN_COLLAPSE,
    ZmlWidgetStyle::EMBERON_BTN_EXPAND,
    ZmlWidgetStyle::EMBERON_FLOATING_TOOLBAR,
    ZmlWidgetStyle::EMBERON_FLOATING_TOOLBAR_RIGHT,
    ZmlWidgetStyle::EMBERON_FLOATING_TAB,
    ZmlWidgetStyle::EMBERON_FLOATING_TAB_RIGHT,
    ZmlWidgetStyle::EMBERON_FLOATING_RIBBON,
    ZmlWidgetStyle::EMBERON_FLOATING_RIBBON_RIGHT,
    ZmlWidgetStyle::NEBULO,
    ZmlWidgetStyle::CHECKBOX,
};
constexpr int kStyleCount = sizeof kStyleTexts / sizeof kStyleTexts[0];

}  // namespace

CAtlString ZmlWidgetStyle::GetStyle(WidgetStyleEnum style)
{
    const int value = static_cast<int>(style);
    return value > 0 && value < kStyleCount ? CAtlString(kStyleTexts[value]) : CAtlString();
}

WidgetStyleEnum ZmlWidgetStyle::GetStyle(const CAtlString& style)
{
    for (int i = 1; i < kStyleCount; ++i) {
        if (style == kStyleTexts[i])
            return static_cast<WidgetStyleEnum>(i);
    }
    return STYLE_UNKNOWN;
}
