#include "ConvertUtils.h"

#include <QComboBox>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "CTextProperties.h"
#include "GuiSizes.h"

namespace {

template <std::size_t N>
int EntryAt(const int (&table)[N], int index)
{
    return index >= 0 && index < int(N) ? table[index] : 0;
}

template <std::size_t N>
int IndexOf(const int (&table)[N], int value)
{
    const int* found = std::find(std::begin(table), std::end(table), value);
    return found == std::end(table) ? -1 : int(found - std::begin(table));
}

// Appends the values missing from the list; sorts it when any was appended.
template <class List, class Value>
void EnsureListed(List& list, std::initializer_list<Value> values)
{
    bool appended = false;
    for (const Value& value : values) {
        if (!list.contains(value)) {
            list.append(value);
            appended = true;
        }
    }
    if (appended)
        std::sort(list.begin(), list.end());
}

}  // namespace

namespace ConvertUtils {

eSDLineCap indexToLineCap(int index) { return eSDLineCap(index + kFirstListedLineCap); }

int indexFromLineCap(eSDLineCap cap) { return cap == kCustomLineCap ? -1 : cap - kFirstListedLineCap; }

int widthFromIndex(int index) { return EntryAt(GuiSizes::iLineThickness, index); }

int getIndexFromWidth(int width) { return IndexOf(GuiSizes::iLineThickness, width); }

int transparencyFromIndex(int index) { return EntryAt(GuiSizes::iTransparency, index); }

int getIndexFromTransparency(int alpha) { return IndexOf(GuiSizes::iTransparency, alpha); }

unsigned long convertQColorToRGB(const QColor& colour)
{
    if (colour == QColor(0, 0, 0, 0))
        return 0xFFFFFFFFul;
    return static_cast<unsigned long>(colour.red()) | static_cast<unsigned long>(colour.green()) << 8 |
           static_cast<unsigned long>(colour.blue()) << 16;
}

QColor convertRGBToQColor(const unsigned long& rgb)
{
    if (rgb == 0xFFFFFFFFul)
        return QColor(0, 0, 0, 0);
    return QColor(int(rgb & 0xFF), int(rgb >> 8 & 0xFF), int(rgb >> 16 & 0xFF));
}

void addFontAndSizeToCombos(QComboBox* faces, QComboBox* sizes)
{
    QFontDatabase database;
    QStringList families = database.families();
    EnsureListed(families, {QStringLiteral("Arial"), QStringLiteral("Times New Roman")});
    faces->addItems(families);

    QList<int> points = QFontDatabase::standardSizes();
    points.removeOne(6);
    points.removeOne(7);
    EnsureListed(points, {16, 24, 36});
    for (int point : points)
        sizes->addItem(QString::number(point), point);
}

void selectFontAndSize(const CFontInfo& font, QComboBox* faces, QComboBox* sizes)
{
    // Sizes past the integers are in no size list.
    const bool whole = std::fabs(font.size) < 1e9f;
    const int size = whole ? int(font.size) : 0;
    const QString name = ConvertCAtlStringToQString(font.faceName);
    const QFontInfo resolved(QFont(name, size));

    int faceIndex = -1;
    if ((font.mask & CFontInfo::MASK_FACE) && !name.isEmpty()) {
        faceIndex = faces->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (faceIndex < 0)
            faceIndex = faces->findText(resolved.family(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    }
    faces->setCurrentIndex(faceIndex);

    int sizeIndex = -1;
    if ((font.mask & CFontInfo::MASK_SIZE) && whole && font.size > 0) {
        sizeIndex = sizes->findText(QString::number(size), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (sizeIndex < 0)
            sizeIndex =
                sizes->findText(QString::number(resolved.pointSize()), Qt::MatchExactly | Qt::MatchCaseSensitive);
    }
    sizes->setCurrentIndex(sizeIndex);
}

}  // namespace ConvertUtils

float GetMinValueF(float a, float b)
{
    if (std::isnan(a) || std::isnan(b))
        return 1.0f;
    return b < a ? b : a;
}
