// What the calibration window asks of the service as it is shown and hidden, in order, seen by a
// stand-in for the service's SDK server serving a dual-pointer board and another board.

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CMainWindow.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "QtEventually.h"
#include "QtTestApplication.h"
#include "RecordingSdkServer.h"
#include "ZBSDKMessageIds.h"

namespace windowrequeststests {

constexpr int kWaitMs = 20000;

// A request as the test compares it: its id, then its last int32 arguments or, for raw data,
// the raw mode it switches to.
using Request = std::pair<int, std::vector<int>>;

// 1 for the raw-mode-on command's bytes in the request, 0 for the off command, -1 for neither.
int RawMode(const std::string& bytes)
{
    if (bytes.find(std::string("\x02\x08\x08", 3)) != std::string::npos)
        return 1;
    if (bytes.find(std::string("\x02\x08\x00", 3)) != std::string::npos)
        return 0;
    return -1;
}

class WindowRequests : public ::testing::Test {
protected:
    // The stand-in with board 1 (model 154) and board 2 (model 143), both open.
    void Serve()
    {
        std::list<tagZBSDK_BOARD_SETTINGS> boards;
        for (const auto& board : {std::make_pair(1, 154), std::make_pair(2, 143)}) {
            tagZBSDK_BOARD_SETTINGS record;
            record.boardNumber = board.first;
            record.modelNumber = static_cast<uint8_t>(board.second);
            boards.push_back(record);
        }
        m_server.SetBoardList(boards);
        m_server.Start();
    }
    // The requests of the window's show and hide, in arrival order.
    std::vector<Request> Requests()
    {
        std::vector<Request> requests;
        for (const std::string& bytes : m_server.RawRequests()) {
            const int id = RequestIdOf(bytes);
            switch (id) {
            case ZBSDKMsg::RAW_DATA:
                requests.push_back({id, {RawMode(bytes)}});
                break;
            case ZBSDKMsg::CAPTURE_CONTACTS:
                requests.push_back({id, {ArgumentFromEnd(bytes, 3), ArgumentFromEnd(bytes, 2), ArgumentFromEnd(bytes, 1)}});
                break;
            case ZBSDKMsg::SET_MULTI_POINTER_MODE:
                requests.push_back({id, {ArgumentFromEnd(bytes, 2), ArgumentFromEnd(bytes, 1)}});
                break;
            case ZBSDKMsg::REGISTER_ORIENT:
            case ZBSDKMsg::DEREGISTER_ORIENT: requests.push_back({id, {}}); break;
            default: break;
            }
        }
        return requests;
    }

    RecordingSdkServer m_server;
};

TEST_F(WindowRequests, ShowingSwitchesRawDualModeAndCaptureOnHidingSwitchesThemOffInReverse)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(60000);
    Serve();
    QtTestApplication application("offscreen", "zbd350calibration_tests");
    CMainWindow window{QStringList{}};
    ASSERT_EQ(window.Board(), 1) << "the one open board of model 154";
    window.show();
    const std::vector<Request> shown = {
        {ZBSDKMsg::RAW_DATA, {1}},
        {ZBSDKMsg::REGISTER_ORIENT, {}},
        {ZBSDKMsg::CAPTURE_CONTACTS, {1, 3, -1}},
        {ZBSDKMsg::CAPTURE_CONTACTS, {2, 3, -1}},
        {ZBSDKMsg::SET_MULTI_POINTER_MODE, {1, 1}},
    };
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return Requests().size() >= shown.size(); }, kWaitMs));
    EXPECT_EQ(Requests(), shown);

    window.hide();
    std::vector<Request> all = shown;
    all.insert(all.end(), {
                              {ZBSDKMsg::SET_MULTI_POINTER_MODE, {1, 0}},
                              {ZBSDKMsg::DEREGISTER_ORIENT, {}},
                              {ZBSDKMsg::CAPTURE_CONTACTS, {1, 0, -1}},
                              {ZBSDKMsg::CAPTURE_CONTACTS, {2, 0, -1}},
                              {ZBSDKMsg::RAW_DATA, {0}},
                          });
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return Requests().size() >= all.size(); }, kWaitMs));
    EXPECT_EQ(Requests(), all);
}

TEST_F(WindowRequests, AWindowDestroyedWhileShownSwitchesTheModesOffFirst)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(60000);
    Serve();
    QtTestApplication application("offscreen", "zbd350calibration_tests");
    auto window = std::make_unique<CMainWindow>(QStringList{});
    window->show();
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return Requests().size() >= 5; }, kWaitMs));
    window.reset();
    const std::vector<Request> last = {
        {ZBSDKMsg::SET_MULTI_POINTER_MODE, {1, 0}}, {ZBSDKMsg::DEREGISTER_ORIENT, {}},
        {ZBSDKMsg::CAPTURE_CONTACTS, {1, 0, -1}},   {ZBSDKMsg::CAPTURE_CONTACTS, {2, 0, -1}},
        {ZBSDKMsg::RAW_DATA, {0}},
    };
    std::vector<Request> requests;
    EXPECT_TRUE(zbtest::Eventually([&] { return (requests = Requests()).size() >= 10; }, kWaitMs)) << requests.size();
    ASSERT_GE(requests.size(), 10u);
    EXPECT_EQ(std::vector<Request>(requests.end() - 5, requests.end()), last);
}

TEST_F(WindowRequests, TwoBoardsOfTheModelWithoutAnArgumentChooseNoneAndSwitchNoDualMode)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(60000);
    std::list<tagZBSDK_BOARD_SETTINGS> boards;
    for (int number : {1, 2}) {
        tagZBSDK_BOARD_SETTINGS record;
        record.boardNumber = number;
        record.modelNumber = 154;
        boards.push_back(record);
    }
    m_server.SetBoardList(boards);
    m_server.Start();
    QtTestApplication application("offscreen", "zbd350calibration_tests");
    CMainWindow window{QStringList{}};
    EXPECT_EQ(window.Board(), 0);
    CMainWindow second{QStringList{"2"}};
    EXPECT_EQ(second.Board(), 2) << "a board named on the command line";
    window.show();
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] {
        for (const std::string& bytes : m_server.RawRequests())
            if (RequestIdOf(bytes) == ZBSDKMsg::RAW_DATA)
                return true;
        return false;
    }, kWaitMs));
    for (const std::string& bytes : m_server.RawRequests()) {
        if (RequestIdOf(bytes) == ZBSDKMsg::SET_MULTI_POINTER_MODE)
            ADD_FAILURE() << "no dual mode without a board";
    }
}

}  // namespace windowrequeststests
