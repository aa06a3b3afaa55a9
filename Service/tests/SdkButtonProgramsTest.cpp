// Buttons whose action is a program: the service starts it (stub programs in the sandbox record
// how), then the socket clients hear of the press; the options that name programs.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <vector>

#include "NetNamespace.h"
#include "BoardTestSupport.h"
#include "C2IntMessage.h"
#include "CBoardZBSDKServer.h"
#include "CZENTABoard.h"
#include "CZBSDKServerObject.h"
#include "LauncherTestSupport.h"
#include "MessageBytes.h"
#include "NewTCPHeedraApp.h"
#include "SdkTestSupport.h"
#include "ZBSDKCatalogue.h"

namespace {

using launchertest::Call;
using launchertest::W;

class SdkButtonProgramsTest : public launchertest::LauncherTest {
protected:
    void TearDown() override
    {
        boardtest::ResetBoards();
        LauncherTest::TearDown();
    }
};

TEST_F(SdkButtonProgramsTest, ProgramActionsStartTheirProgramAndAreAnnounced)
{
    const struct {
        int action;
        const char* program;
        Call arguments;
        int sdk;
    } cases[] = {
        {8, "drivers/bin/Keyglass", {}, 8},
        {10, "editor/bin/quillon", {}, 10},
        {11, "drivers/bin/Hoverdeck", {}, 9},
        {12, "editor/bin/Screen Capture", {}, 11},
    };
    CBoardZBSDKServer server;
    ServiceServerScope service(server);
    SdkWireClient client(server.GetServerPort());
    ASSERT_TRUE(client.Register(2));
    ASSERT_TRUE(client.Ask(CZBSDKServerObject::FLUSH_REQUEST_ID, 1));
    // The registration tells the current tool first.
    for (const std::string& message : client.TakeKept())
        EXPECT_EQ(MessageIdOf(message), ZBSDKCatalogue::Id(6));
    const int number = boardtest::AddBoard(L"button-board");
    boardtest::Settings().SetBoardIsProjected(number, true);
    CZENTABoard board(number);
    for (const auto& c : cases) {
        const std::string program = Stub(c.program);
        boardtest::Settings().SetBoardButtonAction(number, 2, ZENTABoardPrivate::BUTTONACTION(c.action), true);
        theApp_G.m_oldWndSDK.HandleButtonPressed(&board, 3);
        Call expected{program};
        expected.insert(expected.end(), c.arguments.begin(), c.arguments.end());
        EXPECT_EQ(Calls(1), std::vector<Call>{expected}) << c.action;
        std::optional<std::string> event = client.Receive();
        ASSERT_TRUE(event) << c.action;
        CSmartPointer<C2IntMessage> button(new C2IntMessage(ZBSDKCatalogue::Id(7)));
        ASSERT_TRUE(button->Deserialize(zbtest::BufferOfBytes(*event)));
        int announcedBoard = 0, action = 0;
        button->Get2IntData(&announcedBoard, &action);
        EXPECT_EQ(announcedBoard, number);
        EXPECT_EQ(action, c.sdk);
    }
}

// The room-control program is stored only as an absolute path to an executable regular file of
// the user or root that no other user can change; an empty name clears it.
TEST_F(SdkButtonProgramsTest, RoomControlProgramMustBeAnExecutableFileNoOtherUserCanChange)
{
    CBoardZBSDKServer server;
    const std::string program = Stub("apps/room control");
    const std::string plain = Log() + "/plain";
    std::ofstream(plain) << "not a program";
    const std::string open = Stub("apps/open to all");
    ASSERT_EQ(0, ::chmod(open.c_str(), 0777));
    const std::string group = Stub("apps/open to the group");
    ASSERT_EQ(0, ::chmod(group.c_str(), 0775));
    const std::string link = Log() + "/link";
    ASSERT_EQ(0, ::symlink(program.c_str(), link.c_str()));
    // Another user's file, where this user may give one away.
    const std::string foreign = Stub("apps/foreign");
    const bool foreignMade = ::chown(foreign.c_str(), 65534, 65534) == 0;
    const int number = boardtest::AddBoard(L"room-board");
    struct Case {
        std::string path;
        bool kept;
    };
    std::vector<Case> cases = {
        {program, true},
        {"room control", false},
        {plain, false},
        {Log(), false},
        {program + " --flag; rm -rf /", false},
        {"", true},
        {open, false},
        {group, false},
        {link, false},
        {"/proc/self/exe", false},
    };
    if (foreignMade)
        cases.push_back({foreign, false});
    for (const auto& c : cases) {
        boardtest::Settings().SetHalcyraRoomControlBtnApp(number, W("/previous"));
        server.OnSetHalcyraRoomControlBtnAppW(number, W(c.path).GetString());
        CZBSDKStringT<wchar_t> stored;
        server.OnGetHalcyraRoomControlBtnAppW(number, stored);
        EXPECT_EQ(std::string(CAtlStringToAscii(stored.m_pszString ? stored.m_pszString : L"")),
                  c.kept ? c.path : std::string("/previous"))
            << c.path;
    }
}

}  // namespace

RUN_CASES_INSIDE_NET_NAMESPACE(SdkButtonProgramsTest);
