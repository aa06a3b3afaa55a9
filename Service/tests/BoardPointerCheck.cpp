// After every case of the service's test program: the router's current board, its tool board and
// the camera group's members are boards the list holds, and the SDK server and the mouse handler a
// case put in are gone again. The next case that shares the process would otherwise use them
// after they are gone.
#include <gtest/gtest.h>

#include <set>

#include "CDunlowBoard.h"
#include "CGlobals.h"
#include "CZENTABoard.h"

namespace {

// The board objects the list holds, as boards and as camera-group members.
struct ListedBoards {
    std::set<const CZENTABoard*> boards;
    std::set<const CSerialProtocol2StreamAnalyzer*> members;
};

ListedBoards Listed()
{
    ListedBoards listed;
    CServiceSettings& settings = ServiceSettings();
    CCriticalSectionProtectScope lock(&BoardRouter().GetBoardObjectCS());
    for (int board = 1; board <= settings.GetBoardCount(); ++board) {
        if (CZENTABoard* object = settings.GetBoardCZENTABoardPtr(board)) {
            listed.boards.insert(object);
            listed.members.insert(object);
        }
    }
    return listed;
}

template <typename Object>
void ExpectListedOrNone(const Object* object, const std::set<const Object*>& listed, const char* what)
{
    EXPECT_TRUE(!object || listed.count(object)) << "the router's " << what << " outlives its board object";
}

class BoardPointerCheck : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override
    {
        CBoardRouter& router = BoardRouter();
        const ListedBoards listed = Listed();
        // With no board on line the search for a current board finds none and changes nothing.
        if (listed.boards.empty())
            ExpectListedOrNone<CZENTABoard>(router.FindCurrentBoard(), listed.boards, "current board");
        ExpectListedOrNone<CZENTABoard>(router.GetToolBoard(), listed.boards, "tool board");
        if (std::shared_ptr<CDunlowBoard> group = router.GetDunlowBoard())
            for (int slot = 0; slot < CDunlowBoard::kSlots; ++slot)
                ExpectListedOrNone<CSerialProtocol2StreamAnalyzer>(group->GetBoard(slot), listed.members,
                                                                   "camera group's member");
        EXPECT_EQ(theApp_G.m_pZBSDKServer, nullptr) << "the SDK server outlives its case";
        EXPECT_FALSE(theApp_G.m_mouseHandler) << "the mouse handler outlives its case";
    }
};

// Listeners hear of a case's end in the reverse order of their adding: this one before the result
// printer, so that a failure here is printed with its case.
const bool g_installed = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new BoardPointerCheck);
    return true;
}();

}  // namespace
