#include "ZmlToolbarModel.h"

ZmlToolbarModel::ZmlToolbarModel() = default;

ZmlToolbarModel::~ZmlToolbarModel() = default;

CAtlStringA ZmlToolbarModel::GetXmlElementName()
{
    return ELEMENT_NAME;
}
