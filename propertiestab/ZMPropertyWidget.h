#pragma once
// A one-row strip of sample cells picking a line width or a transparency level.
#include <QList>
#include <QSize>
#include <QWidget>

class QGridLayout;
class ZMPropertyItem;

class ZMPropertyWidget : public QWidget {
    Q_OBJECT
    Q_PROPERTY(PropertyType propertyType READ propertyType WRITE setPropertyType)

public:
    enum PropertyType { LineWidth = 0, Transparency = 1 };
    Q_ENUM(PropertyType)

    // A negative cell width or height takes the type's default (28 x 50, 42 x 42).
    ZMPropertyWidget(QWidget* parent, PropertyType type, QSize cellSize = QSize(-1, -1));
    ~ZMPropertyWidget() override;

    void initWidget(PropertyType type);
    void initCellSize();
    PropertyType propertyType() const { return m_type; }
    void setPropertyType(PropertyType type);
    // The value of the selected item; 0 when none is selected.
    int currentPropertyValue() const;
    // Selects the first item of that value unless it is selected already; nothing when none has it.
    void setCurrentPropertyValue(int value);

public Q_SLOTS:
    void setCurrentSelection(int newSelection);

Q_SIGNALS:
    void propertyValueChanged(int value);

private:
    ZMPropertyItem* itemAt(int index) const;

    int m_currentSelection = 0;
    PropertyType m_type;
    QGridLayout* m_layout = nullptr;
    QList<ZMPropertyItem*> m_items;
    int m_cellWidth;
    int m_cellHeight;
};
