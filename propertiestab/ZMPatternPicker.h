#pragma once
// A grid of the drawing library's 14 hatch patterns, 4 to a row, painted in one colour.
#include <QColor>

#include "ZMCellPicker.h"

class ZMPatternPicker : public ZMCellPicker {
    Q_OBJECT

public:
    explicit ZMPatternPicker(QWidget* parent = nullptr, bool followsMouse = false);

    int currentPatternIndex() const { return selectedIndex(); }
    // Selects a pattern index 0..13, or clears the selection for any other value.
    void setSelectedPattern(int index);
    void setColor(const QColor& colour);
    QColor currentColor() const { return m_colour; }

public Q_SLOTS:
    void setCurrentPattern(int index) { setSelectedPattern(index); }

Q_SIGNALS:
    void patternChanged(int index);

protected:
    bool paintsIndex(int index) const override;
    void paintCell(QPainter& painter, const QRect& rect, int index) override;
    void announcePick() override { Q_EMIT patternChanged(selectedIndex()); }

private:
    QColor m_colour;
};
