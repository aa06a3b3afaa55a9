#include "SDHatchBrush.h"

#include "SDQtConvert.h"

#include <QBrush>

namespace {

struct Pattern {
    Qt::BrushStyle qt;
    eSDHatchStyle representative;
};

// In picker order.
const Pattern kPatterns[] = {
    {Qt::HorPattern, 0},     {Qt::VerPattern, 1},     {Qt::FDiagPattern, 2},   {Qt::BDiagPattern, 3},
    {Qt::CrossPattern, 4},   {Qt::Dense7Pattern, 6},  {Qt::Dense6Pattern, 8},  {Qt::Dense5Pattern, 10},
    {Qt::Dense4Pattern, 12}, {Qt::Dense3Pattern, 14}, {Qt::Dense2Pattern, 16}, {Qt::Dense1Pattern, 17},
    {Qt::DiagCrossPattern, 18}, {Qt::SolidPattern, 53},
};
constexpr int kPatternCount = int(sizeof kPatterns / sizeof kPatterns[0]);

// The picker place of a style; -1 for none.
int PatternIndex(eSDHatchStyle style)
{
    if (style < 0 || style > 53)
        return -1;
    if (style <= 4)
        return style;
    if (style == 5 || (style >= 18 && style <= 52))
        return 12;
    if (style <= 15)
        return 5 + (style - 6) / 2;
    if (style == 16)
        return 10;
    if (style == 17)
        return 11;
    return 13;
}

Qt::BrushStyle QtStyle(eSDHatchStyle style)
{
    const int index = PatternIndex(style);
    return index < 0 ? Qt::NoBrush : kPatterns[index].qt;
}

}  // namespace

SDHatchBrush::SDHatchBrush(eSDHatchStyle style, const Color& fore, const Color&)
    : SDBrush(QBrush(ConvertColorToQColor(fore), QtStyle(style)))
{
}

SDHatchBrush::SDHatchBrush(const QBrush& brush) : SDBrush(brush) {}

int SDHatchBrush::GetSupportPatterns()
{
    return kPatternCount;
}

eSDHatchStyle SDHatchBrush::GetCompatibleStyle(eSDHatchStyle style)
{
    const int index = PatternIndex(style);
    return index < 0 ? 53 : kPatterns[index].representative;
}

int SDHatchBrush::GetCompatibleStyleIndex(eSDHatchStyle style)
{
    return PatternIndex(style);
}

eSDHatchStyle SDHatchBrush::GetStyle(int index)
{
    return index >= 0 && index < kPatternCount ? kPatterns[index].representative : 53;
}
