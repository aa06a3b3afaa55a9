#pragma once
// Asynchronous message of a list of board settings records, one per board (layout in
// BoardSettingsContent.h).

#include <list>

#include "BoardSettingsContent.h"
#include "CAsyncMessageBase.h"
#include "CFieldsMessage.h"

class CBoardSettingsMessage : public CFieldsMessage<CAsyncMessageBase, BoardSettingsContent> {
public:
    // Copies the list (an empty one for null).
    explicit CBoardSettingsMessage(int id, const std::list<tagZBSDK_BOARD_SETTINGS>* records = nullptr);
    static void Create(CSmartPointer<MessageIntf>* out, int id, const std::list<tagZBSDK_BOARD_SETTINGS>* records);
    // A copy of the list.
    std::list<tagZBSDK_BOARD_SETTINGS> GetData();
};
