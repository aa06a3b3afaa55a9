#pragma once
// The value tables and item counts of the properties tab's pickers.
#include <QSize>

namespace GuiSizes {

extern const int iLineThickness[8];
extern const int iTransparency[6];

constexpr int numberOfLineWidthItems() { return 8; }
constexpr int numberOfTransparencyItems() { return 6; }
constexpr int numberOfLineCaps() { return 5; }
constexpr int numberOfLineStyles() { return 5; }

extern const QSize LineWidthItemSize;
extern const QSize TransparencyItemSize;

}  // namespace GuiSizes
