#pragma once
// A separator between groups of tools: a plain widget. A panel never removes another child as
// a duplicate of a separator.

#include "ZmlWidgetModel.h"

class ZmlSeparatorModel : public ZmlWidgetModel {
public:
    static constexpr const char* ELEMENT_NAME = "Separator";

    ZmlSeparatorModel();
    ~ZmlSeparatorModel() override;

    CAtlStringA GetXmlElementName() override;
};
