#include "CBoardSettingsMessage.h"

CBoardSettingsMessage::CBoardSettingsMessage(int id, const std::list<tagZBSDK_BOARD_SETTINGS>* records)
    : CFieldsMessage(id)
{
    if (records)
        Field<0>().m_records = *records;
}

void CBoardSettingsMessage::Create(CSmartPointer<MessageIntf>* out, int id,
                                   const std::list<tagZBSDK_BOARD_SETTINGS>* records)
{
    *out = new CBoardSettingsMessage(id, records);
}

std::list<tagZBSDK_BOARD_SETTINGS> CBoardSettingsMessage::GetData()
{
    return Field<0>().m_records;
}
