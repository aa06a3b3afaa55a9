#pragma once
// A grid of 40 fixed colours, 8 to a row.
#include <QColor>

#include "ZMCellPicker.h"

class ZMColorPicker : public ZMCellPicker {
    Q_OBJECT

public:
    static constexpr int kColours = 40;

    explicit ZMColorPicker(QWidget* parent = nullptr, bool followsMouse = false);

    // The selected table colour; opaque white when the selection is not a table cell.
    QColor currentColor() const;
    int currentColorIndex() const { return selectedIndex(); }
    // Selects the first table colour with the same RGB, or clears the selection.
    void setSelectedColor(unsigned int rgba);

    // The table colour of an index; opaque white outside the table.
    static QColor tableColor(int index);

public Q_SLOTS:
    void setCurrentColor(int index);

Q_SIGNALS:
    void colorChanged(QColor color);

protected:
    bool paintsIndex(int) const override { return true; }
    void paintCell(QPainter& painter, const QRect& rect, int index) override;
    void announcePick() override { Q_EMIT colorChanged(currentColor()); }
};
