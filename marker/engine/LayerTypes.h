#pragma once
// Small types shared by the layered display and its page layers.

// The kind of a page layer, as its GetLayerType answers.
enum LAYERTYPE : int {
    LAYERTYPE_ANNOTATION_CREATION = 1,
    LAYERTYPE_BORDER = 2,
    LAYERTYPE_ERASER = 3,
    LAYERTYPE_FOREGROUND = 4,
};

// What the window should do with its cursor after a press; the display starts every press at 0.
enum CURSORACTION : int {
    CURSORACTION_NONE = 0,
};

// A state of the input that a press carries to the layers; 0 for a plain press.
enum SPECIAL_STATE : int {
    SPECIAL_STATE_NONE = 0,
};
