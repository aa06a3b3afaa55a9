#pragma once
// A group of buttons shown together: a flow panel with nothing of its own. GUI thread only.

#include "ZmlFlowPanelModel.h"

class ZmlButtonGroupModel : public ZmlFlowPanelModel {
public:
    static constexpr const char* ELEMENT_NAME = "ButtonGroup";

    ZmlButtonGroupModel();
    ~ZmlButtonGroupModel() override;

    // The flow panel's.
    void SaveAttributesToXmlElement(const boost::shared_ptr<TiXmlElement>& element) override;
    void LoadAttributesFromXmlElement(const TiXmlElement* element, bool& ok) override;
    CAtlStringA GetXmlElementName() override;
};
