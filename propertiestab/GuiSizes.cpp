#include "GuiSizes.h"

namespace GuiSizes {

const int iLineThickness[8] = {1, 2, 3, 6, 10, 15, 21, 28};
const int iTransparency[6] = {255, 214, 170, 130, 89, 51};
const QSize LineWidthItemSize(120, 35);
const QSize TransparencyItemSize(68, 58);

}  // namespace GuiSizes
