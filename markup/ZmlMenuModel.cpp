#include "ZmlMenuModel.h"

#include <boost/make_shared.hpp>

#include "ZmlFlowPanelModel.h"

ZmlMenuModel::ZmlMenuModel() : m_content(boost::make_shared<ZmlFlowPanelModel>())
{
    m_content->SetDirection(DIR_DOWN);
}

ZmlMenuModel::~ZmlMenuModel() = default;

void ZmlMenuModel::LoadAttributesFromXmlElement(const TiXmlElement* element, bool& ok)
{
    ZmlWidgetModel::LoadAttributesFromXmlElement(element, ok);
    m_content->LoadAttributesFromXmlElement(element, ok);
    m_content->SetPosition(0.0f, 0.0f);
}

void ZmlMenuModel::SaveChildrenToXmlElement(const boost::shared_ptr<TiXmlElement>& element)
{
    m_content->SaveChildrenToXmlElement(element);
}

void ZmlMenuModel::LoadChildrenFromXmlElement(const TiXmlElement* element, bool& ok)
{
    m_content->LoadChildrenFromXmlElement(element, ok);
}

CAtlStringA ZmlMenuModel::GetXmlElementName()
{
    return ELEMENT_NAME;
}

boost::shared_ptr<ZmlFlowPanelModel> ZmlMenuModel::ContentPanelModel() const
{
    return m_content;
}
