#pragma once
// A toolbar: a flow panel of tools with nothing of its own. GUI thread only.

#include "ZmlFlowPanelModel.h"

class ZmlToolbarModel : public ZmlFlowPanelModel {
public:
    static constexpr const char* ELEMENT_NAME = "Toolbar";

    ZmlToolbarModel();
    ~ZmlToolbarModel() override;

    CAtlStringA GetXmlElementName() override;
};
