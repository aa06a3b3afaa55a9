#pragma once
// The kinds of tool a tool XML describes.

enum DRAWING_TOOL_TYPE {
    DTT_NONE = 1,
    DTT_PEN = 2,
    DTT_HIGHLIGHTER = 3,
    DTT_FANCY_PEN = 4,
    DTT_SHAPE = 7,
    DTT_ERASER = 8,
    DTT_SHAPE_RECOGNITION_PEN = 9,
    DTT_GLINT_PEN = 10,
};
