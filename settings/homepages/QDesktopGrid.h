#pragma once
// A picture of a grid of displays; the top-left cell is the primary display.

#include <QLabel>

class QDesktopGrid : public QLabel {
    Q_OBJECT
public:
    explicit QDesktopGrid(QWidget* parent = nullptr);

public Q_SLOTS:
    void setColumns(int iColumns);
    void setRows(int iRows);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_columns = 1;
    int m_rows = 1;
};
