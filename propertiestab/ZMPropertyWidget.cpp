#include "ZMPropertyWidget.h"

#include <QGridLayout>

#include "GuiSizes.h"
#include "ZMPropertyItem.h"

ZMPropertyWidget::ZMPropertyWidget(QWidget* parent, PropertyType type, QSize cellSize)
    : QWidget(parent), m_type(type), m_cellWidth(cellSize.width()), m_cellHeight(cellSize.height())
{
    initWidget(type);
}

ZMPropertyWidget::~ZMPropertyWidget() = default;

void ZMPropertyWidget::initCellSize()
{
    if (m_cellWidth >= 0 && m_cellHeight >= 0)
        return;
    if (m_type == LineWidth) {
        m_cellWidth = 28;
        m_cellHeight = 50;
    } else if (m_type == Transparency) {
        m_cellWidth = m_cellHeight = 42;
    }
}

void ZMPropertyWidget::initWidget(PropertyType type)
{
    delete m_layout;
    while (!m_items.isEmpty())
        delete m_items.takeFirst();
    m_layout = new QGridLayout(this);
    initCellSize();
    const int count =
        type == LineWidth ? GuiSizes::numberOfLineWidthItems() : GuiSizes::numberOfTransparencyItems();
    for (int index = 0; index < count; ++index) {
        auto* item = new ZMPropertyItem(this, type, index, false, QSize(m_cellWidth, m_cellHeight));
        item->setMinimumSize(item->sizeHint());
        m_layout->addWidget(item, 0, index);
        connect(item, &ZMPropertyItem::selected, this, &ZMPropertyWidget::setCurrentSelection);
        m_items.append(item);
    }
    m_currentSelection = 0;
    setCurrentSelection(0);
    adjustSize();
}

void ZMPropertyWidget::setPropertyType(PropertyType type)
{
    m_type = type;
    initWidget(type);
}

ZMPropertyItem* ZMPropertyWidget::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

void ZMPropertyWidget::setCurrentSelection(int newSelection)
{
    if (ZMPropertyItem* old = itemAt(m_currentSelection))
        old->setSelected(false);
    m_currentSelection = newSelection;
    if (ZMPropertyItem* item = itemAt(newSelection)) {
        item->setSelected(true);
        Q_EMIT propertyValueChanged(item->getCurrentItemValue());
    }
}

int ZMPropertyWidget::currentPropertyValue() const
{
    const ZMPropertyItem* item = itemAt(m_currentSelection);
    return item ? item->getCurrentItemValue() : 0;
}

void ZMPropertyWidget::setCurrentPropertyValue(int value)
{
    for (int index = 0; index < m_items.size(); ++index) {
        if (m_items.at(index)->getCurrentItemValue() == value) {
            if (index != m_currentSelection)
                setCurrentSelection(index);
            return;
        }
    }
}
