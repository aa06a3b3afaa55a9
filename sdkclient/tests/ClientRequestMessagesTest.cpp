// The client's requests for contacts, raw data, mouse state, proximity, double settings,
// orientation data, registration by title and the window lists, as the bytes that reach the
// stand-in server, and how their replies come back; the narrow-string forms.

#include <gtest/gtest.h>

#include <functional>

#include "CIntArrayResponseMessage.h"
#include "CStringResponseMessage.h"
#include "CVariableData.h"
#include "CVariableDataResponseMessage.h"
#include "CVariableIntResponseMessage.h"
#include "ClientTestSupport.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "RecordingSdkServer.h"
#include "WireFrame.h"
#include "ZBSDKMessageIds.h"

using namespace sdkclienttest;

namespace {

constexpr int kMessageWaitMs = 20000;

class ClientRequestMessages : public ::testing::Test {
protected:
    void Prepare() { StartStandInAndConnect(server, core); }
    // The bytes of the first message with this id that reached the server.
    std::string Sent(int id)
    {
        std::string found;
        zbtest::Eventually(
            [&] {
                for (const std::string& bytes : server->RawRequests())
                    if (RequestIdOf(bytes) == id)
                        return found = bytes, true;
                return false;
            },
            kMessageWaitMs);
        return found;
    }
    // Replies to request `id` with what `make` builds for the reply id and the blocking id.
    void Answer(int id, std::function<void(CSmartPointer<MessageIntf>*, int, unsigned long)> make)
    {
        server->SetReply(id, [id, make](CSmartPointer<MessageIntf>* out, unsigned long blockingId) {
            make(out, id + 1, blockingId);
        });
    }
    void AnswerList(int id, const CVariableData& data)
    {
        Answer(id, [data](CSmartPointer<MessageIntf>* out, int replyId, unsigned long blockingId) {
            CVariableDataResponseMessage::Create(out, replyId, blockingId, &data);
        });
    }
    void AnswerInts(int id, std::vector<int> values)
    {
        Answer(id, [values](CSmartPointer<MessageIntf>* out, int replyId, unsigned long blockingId) {
            CIntArrayResponseMessage::Create(out, replyId, static_cast<int>(blockingId), values.data(),
                                             static_cast<int>(values.size()));
        });
    }

    std::unique_ptr<RecordingSdkServer> server;
    std::unique_ptr<CZBSDKInternal> core;
};

// An asynchronous request: how it is made, and the bytes it must send.
struct Message {
    const char* name;
    std::function<int(CZBSDKInternal&)> send;
    Frame expected;
};

std::vector<Message> Messages()
{
    using namespace ZBSDKMsg;
    static unsigned char raw[] = {0x00, 0x7F, 0xFF};
    return {
        {"capture", [](CZBSDKInternal& c) { return c.CaptureContacts(2, ZBSDK_CAPTURE_FLAG(3), 0x80000001u); },
         Frame(CAPTURE_CONTACTS).I32(2).I32(3).U32(0x80000001u)},
        {"allow focus",
         [](CZBSDKInternal& c) {
             CZBSDKWnd wnd(0x1234);
             return c.AllowFocusForSDKContacts(wnd, true);
         },
         Frame(ALLOW_FOCUS_FOR_SDK_CONTACTS).I32(0x1234).I32(1)},
        {"raw data wanted", [](CZBSDKInternal& c) { return c.RequestRawData(1, 0x40, false); },
         Frame(REQUEST_RAW_DATA).I32(1).I32(0x40).I32(0)},
        {"raw data to the controller", [](CZBSDKInternal& c) { return c.SendRawDataToController(3, 0, raw, 3); },
         Frame(RAW_DATA).I32(3).I32(0).Bytes(std::string("\x00\x7f\xff", 3))},
        {"mouse state", [](CZBSDKInternal& c) { return c.SetMouseState(ZBSDK_MOUSE_STATE(9)); },
         Frame(SET_MOUSE_STATE).I32(9)},
        {"proximity on", [](CZBSDKInternal& c) { return c.BoardStartProximityData(4); },
         Frame(START_PROXIMITY_DATA).I32(4)},
        {"proximity off", [](CZBSDKInternal& c) { return c.BoardStopProximityData(5); },
         Frame(STOP_PROXIMITY_DATA).I32(5)},
        {"double setting",
         [](CZBSDKInternal& c) { return c.SetBoardDoubleSetting(_ZBSDK_SET_BOARD_DOUBLE_SETTING(7), 2, -1.5); },
         Frame(SET_BOARD_DOUBLE_SETTING).List({U32Item(7), U32Item(2), F64Item(-1.5)})},
    };
}

}  // namespace

TEST_F(ClientRequestMessages, EachRequestSendsItsFieldsInOrder)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    for (const Message& m : Messages()) {
        SCOPED_TRACE(m.name);
        EXPECT_EQ(m.send(*core), 0);
        EXPECT_EQ(Sent(RequestIdOf(m.expected.Bytes())), m.expected.Bytes());
    }
    // The orientation data starts with the board, the rectangle and the display number.
    ZBSDK_DISPLAY_INFO_W info(2, 10, 20, 30, 40, 1, L"Beamer", 0, 0, nullptr);
    EXPECT_EQ(core->SetBoardDisplayOrientDataW(info), 0);
    const std::string head = Frame(ZBSDKMsg::SET_BOARD_DISPLAY_ORIENT_DATA).I32(2).I32(10).I32(20).I32(30).I32(40).Bytes();
    EXPECT_EQ(Sent(ZBSDKMsg::SET_BOARD_DISPLAY_ORIENT_DATA).substr(0, head.size()), head);
}

TEST_F(ClientRequestMessages, NothingIsSentWhileNotConnected)
{
    RUN_INSIDE_NET_NAMESPACE();
    core = UnconnectedCore();
    for (const Message& m : Messages())
        EXPECT_EQ(m.send(*core), -3) << m.name;
    ZBSDK_MOUSE_STATE state = ZBSDK_MOUSE_STATE(4);
    EXPECT_EQ(core->GetMouseState(state), -3);
    EXPECT_EQ(state, ZBSDK_MOUSE_STATE(4));
    double value = 1;
    EXPECT_EQ(core->GetBoardDoubleSetting(_ZBSDK_GET_BOARD_DOUBLE_SETTING(1), 1, value), -3);
    CZBSDKWnd* list = nullptr;
    int count = 7;
    EXPECT_EQ(core->GetAttachedWndList(&list, count), -3);
    EXPECT_EQ(core->SendRegisterProjectedWindowByNameW(L"Board", true), -3);
    EXPECT_EQ(count, 7);
}

TEST_F(ClientRequestMessages, BlockingQuestionsTakeTheirRepliesAndRefuseOnesThatDoNotDecode)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    Answer(ZBSDKMsg::GET_MOUSE_STATE, [](CSmartPointer<MessageIntf>* out, int replyId, unsigned long blockingId) {
        CVariableIntResponseMessage::Create(out, replyId, blockingId, 1, 7);
    });
    ZBSDK_MOUSE_STATE state = ZBSDK_MOUSE_STATE(0);
    EXPECT_EQ(core->GetMouseState(state), 0);
    EXPECT_EQ(state, ZBSDK_MOUSE_STATE(7));

    AnswerList(ZBSDKMsg::GET_BOARD_DOUBLE_SETTING, CVariableData(1, CVariableData::DATA_TYPE_DOUBLE, 2.75));
    double value = 0;
    EXPECT_EQ(core->GetBoardDoubleSetting(_ZBSDK_GET_BOARD_DOUBLE_SETTING(3), 2, value), 0);
    EXPECT_EQ(value, 2.75);
    EXPECT_EQ(Sent(ZBSDKMsg::GET_BOARD_DOUBLE_SETTING).substr(9), Frame(0).List({U32Item(3), U32Item(2)}).Content());
    AnswerList(ZBSDKMsg::GET_BOARD_DOUBLE_SETTING, CVariableData(1, CVariableData::DATA_TYPE_INT32, 5));
    EXPECT_EQ(core->GetBoardDoubleSetting(_ZBSDK_GET_BOARD_DOUBLE_SETTING(3), 2, value), -1);
    EXPECT_EQ(value, 2.75);

    // By title: the answer's boolean is not passed on.
    AnswerList(ZBSDKMsg::REGISTER_WINDOW_BY_TITLE, CVariableData(1, CVariableData::DATA_TYPE_BOOLEAN, 0));
    EXPECT_EQ(core->SendRegisterProjectedWindowByNameW(L"Tafel", true), 0);
    EXPECT_EQ(Sent(ZBSDKMsg::REGISTER_WINDOW_BY_TITLE).substr(9),
              Frame(0).List({TextItem("Tafel", kWide), BoolItem(true)}).Content());
    server->ClearRequests();
    EXPECT_EQ(core->SendRegisterProjectedWindowByNameA("Board", false), 0);
    EXPECT_EQ(Sent(ZBSDKMsg::REGISTER_WINDOW_BY_TITLE).substr(9),
              Frame(0).List({TextItem("Board", kNarrow), BoolItem(false)}).Content());
    AnswerList(ZBSDKMsg::REGISTER_WINDOW_BY_TITLE, CVariableData(1, CVariableData::DATA_TYPE_INT32, 1));
    EXPECT_EQ(core->SendRegisterProjectedWindowByNameA("Board", false), -1);
}

TEST_F(ClientRequestMessages, WindowListsBecomeArraysTheCoreKeepsUntilTheNextCall)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    const uint32_t ids[] = {0x100, 0x2000002};
    AnswerList(ZBSDKMsg::GET_ATTACHED_WINDOWS,
               CVariableData(1, CVariableData::DATA_TYPE_MEMORYBUFFER, reinterpret_cast<const char*>(ids), 8L));
    CZBSDKWnd* windows = nullptr;
    int count = 0;
    ASSERT_EQ(core->GetAttachedWndList(&windows, count), 0);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(windows[0].GetWindow(), 0x100u);
    EXPECT_EQ(windows[1].GetWindow(), 0x2000002u);
    AnswerList(ZBSDKMsg::GET_ATTACHED_WINDOWS,
               CVariableData(1, CVariableData::DATA_TYPE_MEMORYBUFFER, reinterpret_cast<const char*>(ids), 3L));
    CZBSDKWnd* untouched = windows;
    EXPECT_EQ(core->GetAttachedWndList(&untouched, count), 0);
    EXPECT_EQ(untouched, windows) << "fewer than 4 bytes leave the outputs";
    EXPECT_EQ(count, 2);

    struct Case {
        const char* name;
        int id;
        std::vector<int> reply;
        std::vector<std::vector<int>> records;  // window, flags, application
    };
    const Case cases[] = {
        {"ex", ZBSDKMsg::GET_ATTACHED_WINDOWS_EX, {0x100, 1, 0x200, 0}, {{0x100, 1, 0}, {0x200, 0, 0}}},
        {"ex2", ZBSDKMsg::GET_ATTACHED_WINDOWS_EX2, {0x100, 1, 7, 0x300, 0, 9}, {{0x100, 1, 7}, {0x300, 0, 9}}},
        {"ex empty", ZBSDKMsg::GET_ATTACHED_WINDOWS_EX, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnswerInts(c.id, c.reply);
        _ZBSDK_WND_LIST_EX* records = reinterpret_cast<_ZBSDK_WND_LIST_EX*>(1);
        count = -1;
        const int result = c.id == ZBSDKMsg::GET_ATTACHED_WINDOWS_EX ? core->GetAttachedWndListEx(&records, count)
                                                                     : core->GetAttachedWndListEx2(&records, count);
        ASSERT_EQ(result, 0);
        ASSERT_EQ(count, static_cast<int>(c.records.size()));
        if (c.records.empty())
            EXPECT_EQ(records, nullptr);
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(std::vector<int>({static_cast<int>(records[i].window.GetWindow()), records[i].flags,
                                        records[i].applicationId}),
                      c.records[i]);
    }
}

TEST_F(ClientRequestMessages, NarrowFormsGoThroughTheWideOnesInUtf8)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    Answer(ZBSDKMsg::GET_BOARD_SERIAL_NUMBER, [](CSmartPointer<MessageIntf>* out, int replyId, unsigned long blockingId) {
        CStringResponseMessage::CreateW(out, replyId, blockingId, L"SN-\u00e9");
    });
    CZBSDKStringT<char> serial;
    EXPECT_EQ(core->GetBoardSerialNumberA(1, serial), 0);
    EXPECT_STREQ(serial.m_pszString, "SN-\xc3\xa9");

    Answer(ZBSDKMsg::GET_BOARD_DEVICE_PATH, [](CSmartPointer<MessageIntf>* out, int replyId, unsigned long blockingId) {
        CStringResponseMessage::CreateW(out, replyId, blockingId, nullptr);
    });
    CZBSDKStringT<char> path;
    path.Reset(new char[4]{'o', 'l', 'd', 0});
    EXPECT_EQ(core->GetBoardDevicePathA(1, path), 0);
    EXPECT_STREQ(path.m_pszString, "old") << "a reply without text leaves the narrow string";

    int board = 5;
    EXPECT_EQ(core->AddBoardOnComPortA("/dev/\xff\xfe", board), -1);
    EXPECT_EQ(core->SetBoardDisplayNameA(1, "\xc3"), -1);
    EXPECT_EQ(board, 5);
    core->SendFlushMessage();  // everything sent before it has arrived once it is answered
    for (const std::string& bytes : server->RawRequests()) {
        EXPECT_NE(RequestIdOf(bytes), ZBSDKMsg::ADD_BOARD_ON_COM_PORT);
        EXPECT_NE(RequestIdOf(bytes), ZBSDKMsg::BOARD_SETTINGS_CHANGE);
    }
}
