#include "ZmlDialogModel.h"

ZmlDialogModel::ZmlDialogModel() = default;

ZmlDialogModel::~ZmlDialogModel() = default;

CAtlStringA ZmlDialogModel::GetXmlElementName()
{
    return ELEMENT_NAME;
}
