#include "CEmptyRequestMessage.h"

CEmptyRequestMessage::CEmptyRequestMessage(int id, int responseID) : CFieldsMessage(id, responseID) {}

void CEmptyRequestMessage::Create(CSmartPointer<MessageIntf>* out, int id, int responseID)
{
    *out = new CEmptyRequestMessage(id, responseID);
}
