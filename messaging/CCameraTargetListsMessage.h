#pragma once
// Asynchronous message of the targets that each camera of a board sees. Content: the board
// number, the list count c, then per list (camera order) its target count t and t targets, each
// index (int), first and second position (floats) and value (int).

#include <vector>

#include "CAsyncMessageBase.h"
#include "CZBSDKCameraTargetList.h"

class CCameraTargetListsMessage : public CAsyncMessageBase {
public:
    // Holds a copy of the lists.
    explicit CCameraTargetListsMessage(int id, int board = 0,
                                       const std::vector<CZBSDKCameraTargetList>& lists = {});
    static void Create(CSmartPointer<MessageIntf>* out, int id, int board,
                       const std::vector<CZBSDKCameraTargetList>& lists);

    int GetBoardNumber();
    // Assigns a copy of the lists to the given vector.
    void GetCameraTargetLists(std::vector<CZBSDKCameraTargetList>& lists);
    // Bytes of one target.
    static unsigned long GetTouchSize();

    // 8 + per list 4 + 16 per target.
    unsigned long GetContentSize() override;
    void SerializeContent(char** cursor) override;
    // Replaces the held lists. Refuses counts whose lists or targets do not fit in what is left.
    bool DeserializeContent(char** cursor) override;

private:
    int m_boardNumber;
    std::vector<CZBSDKCameraTargetList> m_lists;
};
