#include "ZmlSeparatorModel.h"

ZmlSeparatorModel::ZmlSeparatorModel() = default;

ZmlSeparatorModel::~ZmlSeparatorModel() = default;

CAtlStringA ZmlSeparatorModel::GetXmlElementName()
{
    return ELEMENT_NAME;
}
