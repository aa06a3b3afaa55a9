#include "ZMPatternPicker.h"

#include <QPainter>

#include "SDHatchBrush.h"

namespace {

// The Qt look of each pattern index, as the hatch brush draws it.
const Qt::BrushStyle kStyles[] = {
    Qt::HorPattern,     Qt::VerPattern,     Qt::FDiagPattern,   Qt::BDiagPattern,   Qt::CrossPattern,
    Qt::Dense7Pattern,  Qt::Dense6Pattern,  Qt::Dense5Pattern,  Qt::Dense4Pattern,  Qt::Dense3Pattern,
    Qt::Dense2Pattern,  Qt::Dense1Pattern,  Qt::DiagCrossPattern, Qt::SolidPattern,
};

constexpr int kPatternCellSize = 48;

int Patterns() { return std::min(SDHatchBrush::GetSupportPatterns(), int(sizeof kStyles / sizeof kStyles[0])); }

}  // namespace

ZMPatternPicker::ZMPatternPicker(QWidget* parent, bool followsMouse)
    : ZMCellPicker(parent, followsMouse, kPatternCellSize, 4, SDHatchBrush::GetSupportPatterns() / 4 + 1, 465)
{
}

void ZMPatternPicker::setSelectedPattern(int index) { selectIndex(index, index >= 0 && index < Patterns()); }

void ZMPatternPicker::setColor(const QColor& colour)
{
    m_colour = colour;
    update();
}

bool ZMPatternPicker::paintsIndex(int index) const { return index >= 0 && index < Patterns(); }

void ZMPatternPicker::paintCell(QPainter& painter, const QRect& rect, int index)
{
    painter.fillRect(rect, QBrush(m_colour, kStyles[index]));
}
