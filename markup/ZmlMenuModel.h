#pragma once
// A drop-down menu: a widget (not a panel) keeping its items in a content flow panel that
// flows down and is never replaced. In a document the content panel also reads the menu
// element's attributes (placed at 0, 0) and holds its children; the element keeps only the
// menu's widget set. GUI thread only.

#include "ZmlWidgetModel.h"

class ZmlFlowPanelModel;

class ZmlMenuModel : public ZmlWidgetModel {
public:
    static constexpr const char* ELEMENT_NAME = "Menu";

    ZmlMenuModel();
    ~ZmlMenuModel() override;

    // The widget set for the menu, then the content panel's attributes from the same element.
    void LoadAttributesFromXmlElement(const TiXmlElement* element, bool& ok) override;
    // The content panel's triggers and children.
    void SaveChildrenToXmlElement(const boost::shared_ptr<TiXmlElement>& element) override;
    void LoadChildrenFromXmlElement(const TiXmlElement* element, bool& ok) override;
    CAtlStringA GetXmlElementName() override;

    boost::shared_ptr<ZmlFlowPanelModel> ContentPanelModel() const;

private:
    boost::shared_ptr<ZmlFlowPanelModel> m_content;
};
