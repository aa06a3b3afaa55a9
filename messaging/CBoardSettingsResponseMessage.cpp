#include "CBoardSettingsResponseMessage.h"

CBoardSettingsResponseMessage::CBoardSettingsResponseMessage(int id, unsigned long blockingID,
                                                             const std::list<tagZBSDK_BOARD_SETTINGS>* records)
    : CFieldsMessage(id, blockingID)
{
    if (records)
        Field<0>().m_records = *records;
}

void CBoardSettingsResponseMessage::Create(CSmartPointer<MessageIntf>* out, int id, unsigned long blockingID,
                                           const std::list<tagZBSDK_BOARD_SETTINGS>* records)
{
    *out = new CBoardSettingsResponseMessage(id, blockingID, records);
}

std::list<tagZBSDK_BOARD_SETTINGS> CBoardSettingsResponseMessage::GetData()
{
    return Field<0>().m_records;
}
