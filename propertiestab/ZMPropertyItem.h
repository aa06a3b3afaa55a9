#pragma once
// One cell of a property strip: paints the sample of its value, reports a click by its index.
#include <QSize>
#include <QWidget>

#include "ZMPropertyWidget.h"

class ZMPropertyItem : public QWidget {
    Q_OBJECT

public:
    ZMPropertyItem(QWidget* parent, ZMPropertyWidget::PropertyType type, int index, bool selected, QSize size);

    QSize sizeHint() const override { return m_size; }
    void setSize(const QSize& size) { m_size = size; }
    int getCurrentItemValue() const;
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    void setPropertyType(ZMPropertyWidget::PropertyType type);

Q_SIGNALS:
    void selected(int index);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ZMPropertyWidget::PropertyType m_type;
    int m_index;
    QSize m_size;
    bool m_selected;
};
