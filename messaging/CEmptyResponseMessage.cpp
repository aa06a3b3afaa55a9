#include "CEmptyResponseMessage.h"

CEmptyResponseMessage::CEmptyResponseMessage(int id, unsigned long blockingID) : CFieldsMessage(id, blockingID) {}

void CEmptyResponseMessage::Create(CSmartPointer<MessageIntf>* out, int id, unsigned long blockingID)
{
    *out = new CEmptyResponseMessage(id, blockingID);
}
