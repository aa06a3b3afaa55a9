// The version-3 facades over their private core: what they answer themselves, the handler lists,
// the window list, and what their requests carry to a stand-in for the service.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CMessageUtils.h"
#include "CVariableData.h"
#include "CVariableDataResponseMessage.h"
#include "CVariableIntMessage.h"
#include "CZBSDK3.h"
#include "CZBSDK3Advanced.h"
#include "CZBSDK3BoardSettings.h"
#include "CZBSDK3Diag.h"
#include "CZBSDK3Test.h"
#include "CZBSDKWndList.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "RecordingSdkServer.h"
#include "ZBSDKMessageIds.h"

namespace facadetests {

constexpr int kStandInWaitMs = 20000;

// The facades as a program makes them: the main one first, the companions from it.
struct Facades {
    CZBSDK3 main;
    CZBSDK3Advanced advanced{main};
    CZBSDK3BoardSettings settings{main};
    CZBSDK3Diag diag{main};
    CZBSDK3Test test{main};
};

// One facade call and the request it must send: its id and its last int32 arguments.
struct Forwarded {
    const char* call;
    std::function<int(Facades&)> run;
    int id;
    std::vector<int> lastArguments;
};

std::vector<Forwarded> ForwardedCalls()
{
    static unsigned char raw[] = {0x02, 0x08, 0x08};
    static CZBSDKWnd wnd(0x700);
    return {
        {"CZBSDK3::ZBSDKSendToolChanges", [](Facades& f) { return f.main.ZBSDKSendToolChanges(ZBSDK_TOOL_CHANGE_TYPE(1)); },
         ZBSDKMsg::TOOL_CHANGES, {1}},
        {"CZBSDK3Advanced::ZBSDKCaptureContacts",
         [](Facades& f) { return f.advanced.ZBSDKCaptureContacts(2, ZB_CF_CAPTURE_ALL); }, ZBSDKMsg::CAPTURE_CONTACTS,
         {2, 3, 0x7FFFFFFF}},
        {"CZBSDK3Advanced::ZBSDKGetBoardCapabilities",
         [](Facades& f) { return f.advanced.ZBSDKGetBoardCapabilities(2, ZBSDK_BOARD_CAPABILITIES(1)); },
         ZBSDKMsg::GET_BOARD_CAPABILITIES, {2, 1}},
        {"CZBSDK3Advanced::ZBSDKStartProximityData", [](Facades& f) { return f.advanced.ZBSDKStartProximityData(2); },
         ZBSDKMsg::START_PROXIMITY_DATA, {2}},
        {"CZBSDK3Test::ZBSDKBoardTestCommand", [](Facades& f) { return f.test.ZBSDKBoardTestCommand(1, 5, 6); },
         ZBSDKMsg::BOARD_TEST, {1, 5, 6}},
        {"CZBSDK3Test::ZBSDKSendRawDataToController",
         [](Facades& f) { return f.test.ZBSDKSendRawDataToController(1, 0, raw, 3); }, ZBSDKMsg::RAW_DATA, {}},
        {"CZBSDK3Diag::ZBSDKRequestRawData", [](Facades& f) { return f.diag.ZBSDKRequestRawData(2, 0xAC, true); },
         ZBSDKMsg::REQUEST_RAW_DATA, {2, 0xAC, 1}},
        {"CZBSDK3Diag::ZBSDKKavioGetCalibrationData", [](Facades& f) { return f.diag.ZBSDKKavioGetCalibrationData(3); },
         ZBSDKMsg::KAVIO_GET_CALIBRATION_DATA, {}},
        {"CZBSDK3BoardSettings::ZBSDKSetMultiPointerMode",
         [](Facades& f) { return f.settings.ZBSDKSetMultiPointerMode(2, true); }, ZBSDKMsg::SET_MULTI_POINTER_MODE,
         {2, 1}},
        {"CZBSDK3BoardSettings::ZBSDKCaptureContacts",
         [](Facades& f) { return f.settings.ZBSDKCaptureContacts(2, ZB_CF_CAPTURE_ALL, 0xFFFFFFFF); },
         ZBSDKMsg::CAPTURE_CONTACTS, {2, 3, -1}},
        {"CZBSDK3BoardSettings::ZBSDKAttachOrient", [](Facades& f) { return f.settings.ZBSDKAttachOrient(wnd); },
         ZBSDKMsg::REGISTER_ORIENT, {}},
    };
}

// The calls this platform does not support: -4 with or without a service.
std::vector<std::pair<const char*, std::function<int(Facades&)>>> UnsupportedCalls()
{
    static CZBSDKWnd wnd(0x700);
    return {
        {"ZBSDKWindowLevel", [](Facades& f) { return f.main.ZBSDKWindowLevel(wnd, 1); }},
        {"ZBSDKWindowHasFocus", [](Facades& f) { return f.main.ZBSDKWindowHasFocus(wnd, true); }},
        {"ZBSDKWindowMoved", [](Facades& f) { return f.main.ZBSDKWindowMoved(wnd); }},
        {"ZBSDKGetWindowWithFocusEx", [](Facades& f) { return f.advanced.ZBSDKGetWindowWithFocusEx(wnd); }},
    };
}

TEST(Version3Facades, TheBoardOfAPointerIdIsItsLowByte)
{
    const struct {
        int pointer;
        int board;
    } cases[] = {{0x0102, 2}, {0x0201, 1}, {0x01FF, 255}, {0x0100, 0}, {7, 7}};
    RUN_INSIDE_NET_NAMESPACE();
    CZBSDK3 sdk;
    for (const auto& c : cases)
        EXPECT_EQ(sdk.ZBSDKGetBoardNumberFromPointerID(c.pointer), c.board) << std::hex << c.pointer;
}

TEST(Version3Facades, WithoutAServiceRequestsAnswerMinus3AndTheCachedAnswersAreEmpty)
{
    RUN_INSIDE_NET_NAMESPACE();
    Facades f;
    ASSERT_FALSE(f.advanced.ZBSDKIsConnected());
    for (const Forwarded& call : ForwardedCalls())
        EXPECT_EQ(call.run(f), CZBSDKInternal::RESULT_NOT_CONNECTED) << call.call;
    for (const auto& call : UnsupportedCalls())
        EXPECT_EQ(call.second(f), CZBSDKInternal::RESULT_NOT_SUPPORTED) << call.first;

    bool connected = true;
    EXPECT_EQ(f.main.ZBSDKIsABoardConnected(connected), 0);
    EXPECT_FALSE(connected);
    int count = -1;
    EXPECT_EQ(f.main.ZBSDKGetBoardCount(count), 0);
    EXPECT_EQ(count, 0);
    count = -1;
    EXPECT_EQ(f.main.ZBSDKGetConnectedBoardCount(count), 0);
    EXPECT_EQ(count, 0);
    int version[4] = {};
    EXPECT_EQ(f.main.ZBSDKGetSoftwareVersion(version[0], version[1], version[2], version[3]),
              CZBSDKInternal::RESULT_NOT_CONNECTED);
    // The string takes a copy of the core's text in place of what it held.
    CZBSDKStringT<wchar_t> xml(new wchar_t[2]{L'x', 0});
    EXPECT_EQ(f.main.ZBSDKGetXMLToolW(0x0101, xml), 0);
    const wchar_t* core = f.main.GetZBSDKInternal()->GetXMLToolW(0x0101);
    if (core) {
        ASSERT_NE(static_cast<const wchar_t*>(xml), nullptr);
        EXPECT_NE(static_cast<const wchar_t*>(xml), core);
        EXPECT_EQ(std::wstring(xml), std::wstring(core));
    } else {
        EXPECT_EQ(static_cast<const wchar_t*>(xml), nullptr);
    }
}

TEST(Version3Facades, RequestsReachTheServiceWithTheirArguments)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(60000);
    RecordingSdkServer server;
    server.SetBoardList({});
    server.Start();
    Facades f;
    ASSERT_TRUE(zbtest::Eventually([&] { return f.advanced.ZBSDKIsConnected() == 1; }, kStandInWaitMs));
    const std::vector<Forwarded> calls = ForwardedCalls();
    for (const Forwarded& call : calls)
        EXPECT_EQ(call.run(f), 0) << call.call;
    for (const auto& call : UnsupportedCalls())
        EXPECT_EQ(call.second(f), CZBSDKInternal::RESULT_NOT_SUPPORTED) << call.first;

    std::vector<std::string> received;
    auto arrived = [&] {
        received.clear();
        for (const std::string& bytes : server.RawRequests()) {
            const int id = RequestIdOf(bytes);
            for (const Forwarded& call : calls)
                if (id == call.id) {
                    received.push_back(bytes);
                    break;
                }
        }
        return received.size() >= calls.size();
    };
    ASSERT_TRUE(zbtest::Eventually(arrived, kStandInWaitMs)) << received.size();
    // The requests arrive in the order sent; none of the unsupported calls sent anything between.
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(calls[i].call);
        ASSERT_EQ(RequestIdOf(received[i]), calls[i].id);
        const std::vector<int>& expected = calls[i].lastArguments;
        for (size_t place = 0; place < expected.size(); ++place)
            EXPECT_EQ(ArgumentFromEnd(received[i], expected.size() - place), expected[place]) << place;
    }
    const std::string& raw = received[5];
    EXPECT_NE(raw.find(std::string("\x02\x08\x08", 3)), std::string::npos) << "the raw bytes travel as given";
}

TEST(Version3Facades, TheAttachedWindowListReplacesTheListsHandlesInOrder)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(60000);
    RecordingSdkServer server;
    server.SetBoardList({});
    const uint32_t ids[] = {0x100, 0x2000002};
    const CVariableData windows(1, CVariableData::DATA_TYPE_MEMORYBUFFER, reinterpret_cast<const char*>(ids), 8L);
    server.SetReply(ZBSDKMsg::GET_ATTACHED_WINDOWS, [&windows](CSmartPointer<MessageIntf>* out, unsigned long blocking) {
        CVariableDataResponseMessage::Create(out, ZBSDKMsg::GET_ATTACHED_WINDOWS + 1, blocking, &windows);
    });
    server.Start();
    Facades f;
    CZBSDKWndList list;
    CZBSDKWnd stale(0x55);
    list.Add(stale);
    ASSERT_TRUE(zbtest::Eventually([&] { return f.advanced.ZBSDKIsConnected() == 1; }, kStandInWaitMs));
    ASSERT_EQ(f.advanced.ZBSDKGetAttachedWndList(list), 0);
    ASSERT_EQ(list.GetCount(), 2) << "the handle it held is gone";
    CZBSDKWnd out;
    EXPECT_TRUE(list.GetAt(0, out));
    EXPECT_EQ(out.GetWindow(), 0x100u);
    EXPECT_TRUE(list.GetAt(1, out));
    EXPECT_EQ(out.GetWindow(), 0x2000002u);
}

TEST(Version3Facades, HandlersAddedAreAllCalledInOrderAndRemovingOneLeavesTheOthers)
{
    RUN_INSIDE_NET_NAMESPACE();
    std::vector<std::string> order;
    struct Named : CZBSDK3TestEventHandler {
        Named(std::vector<std::string>& order, std::string name) : order(order), name(std::move(name)) {}
        void OnBoardTestMsg(int, int) override { order.push_back(name); }
        std::vector<std::string>& order;
        std::string name;
    } first(order, "first"), second(order, "second");
    struct Told : CZBSDK3MessageReceivedEventHandler {
        void OnMessageReceived() override { ++calls; }
        int calls = 0;
    } told;
    Facades f;
    EXPECT_EQ(f.main.SetMessageReceivedEventHandler(&told), 0);
    EXPECT_EQ(f.test.AddEventHandler(&first), 0);
    EXPECT_EQ(f.test.AddEventHandler(&second), 0);
    auto deliver = [&] {
        CSmartPointer<MessageIntf> message;
        CVariableIntMessage::Create(&message, ZBSDKMsg::BOARD_TEST, 2, 1, 0);
        CSmartPointer<MessageBufferIntf> buffer;
        message->Serialize(&buffer);
        f.main.GetZBSDKInternal()->OnMessageReceived(buffer);
    };
    deliver();
    EXPECT_EQ(told.calls, 1);
    EXPECT_TRUE(order.empty()) << "nothing runs before the program drains";
    f.main.ZBSDKProcessData(-1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));

    order.clear();
    EXPECT_EQ(f.test.RemoveEventHandler(&first), 0);
    deliver();
    f.main.ZBSDKProcessData(-1);
    EXPECT_EQ(order, std::vector<std::string>{"second"});
}

TEST(Version3Facades, TheWindowListHoldsCopiesAndRefusesAnIndexAtOrBeyondItsCount)
{
    CZBSDKWndList list;
    CZBSDKWnd a(0x10), b(0x20);
    list.Add(a);
    list.Add(b);
    ASSERT_EQ(list.GetCount(), 2);
    const struct {
        int index;
        bool found;
        unsigned long window;
    } cases[] = {{0, true, 0x10}, {1, true, 0x20}, {2, false, 0x99}, {-1, false, 0x99}};
    for (const auto& c : cases) {
        CZBSDKWnd out(0x99);
        EXPECT_EQ(list.GetAt(c.index, out), c.found) << c.index;
        EXPECT_EQ(out, CZBSDKWnd(c.window)) << c.index;
    }
    CZBSDKWndList copy;
    copy = list;
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
    ASSERT_EQ(copy.GetCount(), 2);
    CZBSDKWnd out;
    EXPECT_TRUE(copy.GetAt(1, out));
    EXPECT_EQ(out, b);
}

}  // namespace facadetests
