#pragma once
// A dialog window: the window model under its own element name. GUI thread only.

#include "ZmlWindowModel.h"

class ZmlDialogModel : public ZmlWindowModel {
public:
    static constexpr const char* ELEMENT_NAME = "Dialog";

    ZmlDialogModel();
    ~ZmlDialogModel() override;

    CAtlStringA GetXmlElementName() override;
};
