#pragma once
// Value tables the window's controls and the tab model's pushes share.

// Transparency slider: the alpha of a position 0 (opaque) to 5 (clear).
inline int AlphaOfSliderPosition(int position) { return int((5 - position) / 5.0 * 255); }

// The animation repeats list: each item's text and the count it stands for.
struct AnimationRepeatsItem {
    const char* text;
    int value;
};
constexpr AnimationRepeatsItem kAnimationRepeats[] = {
    {"None", 0},  {"Until the object is clicked", -2}, {"Forever", -1},   {"Once", 2},
    {"Twice", 3}, {"Five Times", 5},                   {"Ten Times", 10}};
constexpr int kAnimationRepeatsCount = int(sizeof(kAnimationRepeats) / sizeof(kAnimationRepeats[0]));
