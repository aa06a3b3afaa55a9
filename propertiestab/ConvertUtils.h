#pragma once
// Conversions between the properties tab's values and what its Qt controls hold.
#include <QColor>
#include <QString>

#include "CAtlString.h"
#include "CFontInfoProp.h"
#include "SDTypes.h"

class CFontInfo;
class QComboBox;

// The no-anchor cap, first of the cap lists.
constexpr int kFirstListedLineCap = 16;
// The custom cap, which no list holds.
constexpr int kCustomLineCap = 255;

namespace ConvertUtils {

eSDLineCap indexToLineCap(int index);
int indexFromLineCap(eSDLineCap cap);
// The table entries of an index; 0 for an index outside the table.
int widthFromIndex(int index);
int transparencyFromIndex(int index);
// The first index holding the value; -1 when none does.
int getIndexFromWidth(int width);
int getIndexFromTransparency(int alpha);

// 0x00BBGGRR; 0xFFFFFFFF (no colour) for fully transparent black.
unsigned long convertQColorToRGB(const QColor& colour);
// The opaque colour of a 0x00BBGGRR value; fully transparent black for 0xFFFFFFFF.
QColor convertRGBToQColor(const unsigned long& rgb);

// The system's faces with "Arial" and "Times New Roman" always among them; the standard sizes
// without 6 and 7, with 16, 24 and 36, each item holding its size as user data.
void addFontAndSizeToCombos(QComboBox* faces, QComboBox* sizes);
// Selects a font description's face and size, each only when its mask marks it valid, else
// clears the selection of that list.
void selectFontAndSize(const CFontInfo& font, QComboBox* faces, QComboBox* sizes);

}  // namespace ConvertUtils

// The smaller of the two (a when equal); 1 when either is not a number.
float GetMinValueF(float a, float b);
