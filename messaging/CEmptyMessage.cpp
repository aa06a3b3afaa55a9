#include "CEmptyMessage.h"

CEmptyMessage::CEmptyMessage(int id) : CFieldsMessage(id) {}

void CEmptyMessage::Create(CSmartPointer<MessageIntf>* out, int id)
{
    *out = new CEmptyMessage(id);
}
