#pragma once
// What a property-change notification reports as changed.

enum ZmlWidgetProperty : int {
    PROP_ID = 0,
    PROP_LABEL = 1,
    PROP_X = 2,
    PROP_Y = 3,
    PROP_ZORDER = 4,
    PROP_TRANSPARENCY = 5,
    PROP_VISIBLE = 6,
    PROP_ENABLED = 7,
    PROP_WIDTH = 8,
    PROP_HEIGHT = 9,
    PROP_STYLE = 10,
    PROP_DIRECTION = 11,
    PROP_STRETCH_HORIZONTAL = 12,
    PROP_STRETCH_VERTICAL = 13,
    PROP_MARGIN = 14,
    PROP_SPACING = 15,
    PROP_ALIGN = 16,
    PROP_ANNOTATION = 17,
    PROP_BUTTON_STATE = 18,
    PROP_DOWN = 19,
    PROP_VIEW_TYPE = 20,
    PROP_CHECKED = 21,
};
