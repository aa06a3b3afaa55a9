#include "ZMColorPicker.h"

#include <QPainter>

namespace {

const QRgb kTable[ZMColorPicker::kColours] = {
    0x000000, 0xa52a00, 0x004040, 0x005500, 0x00005e, 0x00008b, 0x4b0082, 0x282828,
    0x8b0000, 0xff6820, 0x8b8b00, 0x009300, 0x388e8e, 0x0000ff, 0x7b7bc0, 0x666666,
    0xff0000, 0xffad5b, 0x32cd32, 0x3cb371, 0x7fffd4, 0x7d9ec0, 0x800080, 0x808080,
    0xffc0cb, 0xffd700, 0xffff00, 0x00ff00, 0x40e0d0, 0xc0ffff, 0x480048, 0xc0c0c0,
    0xffe4e1, 0xd2b48c, 0xffffe0, 0x98fb98, 0xafeeee, 0x68838b, 0xe6e6fa, 0xffffff,
};

constexpr int kColourCellSize = 22;

}  // namespace

ZMColorPicker::ZMColorPicker(QWidget* parent, bool followsMouse)
    : ZMCellPicker(parent, followsMouse, kColourCellSize, 8, 5, 479)
{
}

QColor ZMColorPicker::tableColor(int index)
{
    return index >= 0 && index < kColours ? QColor(kTable[index]) : QColor(Qt::white);
}

QColor ZMColorPicker::currentColor() const { return tableColor(rawSelectedIndex()); }

void ZMColorPicker::setCurrentColor(int index) { selectIndex(index, index >= 0 && index < kColours); }

void ZMColorPicker::setSelectedColor(unsigned int rgba)
{
    const QRgb opaque = qRgb(qRed(rgba), qGreen(rgba), qBlue(rgba));
    for (int index = 0; index < kColours; ++index) {
        if (QColor(kTable[index]).rgb() == opaque) {
            setCurrentColor(index);
            return;
        }
    }
    setCurrentColor(-1);
}

void ZMColorPicker::paintCell(QPainter& painter, const QRect& rect, int index)
{
    painter.fillRect(rect, tableColor(index));
}
