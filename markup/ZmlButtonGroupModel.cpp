#include "ZmlButtonGroupModel.h"

ZmlButtonGroupModel::ZmlButtonGroupModel() = default;

ZmlButtonGroupModel::~ZmlButtonGroupModel() = default;

void ZmlButtonGroupModel::SaveAttributesToXmlElement(const boost::shared_ptr<TiXmlElement>& element)
{
    ZmlFlowPanelModel::SaveAttributesToXmlElement(element);
}

void ZmlButtonGroupModel::LoadAttributesFromXmlElement(const TiXmlElement* element, bool& ok)
{
    ZmlFlowPanelModel::LoadAttributesFromXmlElement(element, ok);
}

CAtlStringA ZmlButtonGroupModel::GetXmlElementName()
{
    return ELEMENT_NAME;
}
