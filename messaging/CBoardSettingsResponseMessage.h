#pragma once
// Blocking response of a list of board settings records, one per board (layout in
// BoardSettingsContent.h).

#include <list>

#include "BoardSettingsContent.h"
#include "CBlockingResponseMessageBase.h"
#include "CFieldsMessage.h"

class CBoardSettingsResponseMessage : public CFieldsMessage<CBlockingResponseMessageBase, BoardSettingsContent> {
public:
    // Copies the list (an empty one for null).
    explicit CBoardSettingsResponseMessage(int id, unsigned long blockingID = 0,
                                           const std::list<tagZBSDK_BOARD_SETTINGS>* records = nullptr);
    static void Create(CSmartPointer<MessageIntf>* out, int id, unsigned long blockingID,
                       const std::list<tagZBSDK_BOARD_SETTINGS>* records);
    // A copy of the list.
    std::list<tagZBSDK_BOARD_SETTINGS> GetData();
};
