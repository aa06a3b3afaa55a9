#include "PropertiesTabGroupMetadata.h"

const PropertiesTabGroupElementMetadataPtr NULL_PropertiesTabGroupElementMetadataPtr;
const PropertiesTabGroupMetadataPtr NULL_PropertiesTabGroupMetadataPtr;

void PropertiesTabGroupMetadata::addGroupElement(QWidget* view, QWidget* labelView, bool inContainer)
{
    auto element = boost::shared_ptr<PropertiesTabGroupElementMetadata>(new PropertiesTabGroupElementMetadata);
    element->setView(view);
    element->setLabelView(labelView);
    element->setInContainer(inContainer);
    m_elements.push_back(element);
}

PropertiesTabGroupElementMetadataPtr PropertiesTabGroupMetadata::getGroupElementData(unsigned int index) const
{
    return index < m_elements.size() ? m_elements[index] : NULL_PropertiesTabGroupElementMetadataPtr;
}
