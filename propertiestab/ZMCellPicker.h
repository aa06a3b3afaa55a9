#pragma once
// The design the colour and pattern grids share: square cells in rows, a hovered and a selected
// cell, and a pick reported when the left button is released.
#include <QWidget>

class ZMCellPicker : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool followsMouse READ selectionFollowsMouse WRITE setSelectionFollowsMouse)

public:
    bool selectionFollowsMouse() const { return hasMouseTracking(); }
    void setSelectionFollowsMouse(bool follows) { setMouseTracking(follows); }

    int columnX(int column) const { return column * m_cellSize; }
    int rowY(int row) const { return row * m_cellSize; }
    int columnAt(int x) const { return x / m_cellSize; }
    int rowAt(int y) const { return y / m_cellSize; }

    QSize sizeHint() const override;

protected:
    // `tallest`: the largest height kept as rows x cell size; taller grids are 480 high.
    ZMCellPicker(QWidget* parent, bool followsMouse, int cellSize, int columns, int rows, int tallest);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    // row x columns + column of the selected cell; -1 when the row or the column is negative.
    int selectedIndex() const;
    // row x columns + column of the selected cell as it is, negative coordinates included.
    int rawSelectedIndex() const { return m_selectedRow * m_columns + m_selectedColumn; }
    // Selects the cell of `index` and clears the hover when `valid`, else clears both.
    void selectIndex(int index, bool valid);

    virtual bool paintsIndex(int index) const = 0;
    virtual void paintCell(QPainter& painter, const QRect& rect, int index) = 0;
    virtual void announcePick() = 0;

private:
    void updateSelection(const QPoint& position, bool clear);
    void updateCell(int row, int column);
    void paintCellFrame(QPainter& painter, const QRect& rect, int frameWidth);

    const int m_cellSize;
    const int m_columns;
    const int m_tallest;
    int m_rows;
    int m_margin;
    int m_hoverRow = 0, m_hoverColumn = 0;
    int m_selectedRow = 0, m_selectedColumn = 0;
    bool m_pressed = false;
};
