#pragma once
// Fixtures of the tests of the board's device reports: the service's own SDK server with one
// client registered on loopback, the events that client receives compared with the bytes the
// service's message classes write, and a board object on a fake connection.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "CBoardRouter.h"
#include "C2IntMessage.h"
#include "C2i1bStringMessage.h"
#include "C3IntMessage.h"
#include "C5DMessage.h"
#include "CBoardZBSDKServer.h"
#include "CBooleanMessage.h"
#include "CIntMessage.h"
#include "CStringMessage.h"
#include "CVariableDataAsyncMessage.h"
#include "CVariableIntMessage.h"
#include "CZENTABoard.h"
#include "Eventually.h"
#include "MessageBytes.h"
#include "NewTCPHeedraApp.h"
#include "SdkTestSupport.h"
#include "ZBSDKCatalogue.h"
#include "ZBrdSDK.h"

namespace boardreports {

using ZBSDKCatalogue::Id;

// The connection path of the board record of a device-report test.
constexpr char kReportsPort[] = "/dev/ttyZB-reports";

// The bytes of a message of class M made with the arguments.
template <class M, class... Args>
std::string BytesOf(Args... args)
{
    CSmartPointer<M> message(new M(args...));
    return zbtest::MessageBytes(*message);
}

// The bytes of an event of the int message classes the service writes.
inline std::string Int1(int id, int value)
{
    return BytesOf<CIntMessage>(id, value);
}
inline std::string Int2(int id, int a, int b)
{
    return BytesOf<C2IntMessage>(id, a, b);
}
inline std::string Int3(int id, int a, int b, int c)
{
    return BytesOf<C3IntMessage>(id, a, b, c);
}
inline std::string Int4List(int id, int a, int b, int c, int d)
{
    return BytesOf<CVariableIntMessage>(id, 4, a, b, c, d);
}
inline std::string Int5List(int id, int a, int b, int c, int d, int e)
{
    return BytesOf<CVariableIntMessage>(id, 5, a, b, c, d, e);
}
inline std::string Bool(int id, bool value)
{
    return BytesOf<CBooleanMessage>(id, value);
}

inline std::string Doubles5(int id, double a, double b, double c, double d, double e)
{
    return BytesOf<C5DMessage>(id, a, b, c, d, e);
}
inline std::string TextW(int id, const wchar_t* text)
{
    CSmartPointer<MessageIntf> message;
    CStringMessage::CreateW(&message, id, text);
    return zbtest::MessageBytes(*message);
}
// A device's text event: device, board, 0, false and the text.
inline std::string DeviceTextW(int id, int device, int board, const wchar_t* text)
{
    CSmartPointer<MessageIntf> message;
    C2i1bStringMessage::CreateW(&message, id, device, board, 0, false, text);
    return zbtest::MessageBytes(*message);
}
inline std::string DeviceTextA(int id, int device, int board, const char* text)
{
    CSmartPointer<MessageIntf> message;
    C2i1bStringMessage::CreateA(&message, id, device, board, 0, false, text);
    return zbtest::MessageBytes(*message);
}
// The typed list of a firmware checksum text: board, device, code type, text.
inline std::string ChecksumText(int id, int board, int device, int code, const char* text)
{
    using VD = CVariableData;
    const VD list(4, VD::DATA_TYPE_INT32, static_cast<unsigned int>(board), VD::DATA_TYPE_INT32,
                  static_cast<unsigned int>(device), VD::DATA_TYPE_INT32, static_cast<unsigned int>(code),
                  VD::DATA_TYPE_STRING_A, text);
    return BytesOf<CVariableDataAsyncMessage>(id, &list);
}

// The event ids the board's reports use.
constexpr int kKavioTrackingData = Id(52);
constexpr int kKavioRawWidthHeight = Id(53);
constexpr int kKavioAspectDelta = Id(54);
constexpr int kFlashCompleted = Id(56);
constexpr int kFlashTotal = Id(57);
constexpr int kFlashDeviceInProgress = Id(61);
constexpr int kFlashWizardResult = Id(62);
constexpr int kArbxRowDelay = Id(67);
constexpr int kArbxFrameDelay = Id(68);
constexpr int kStartColumn = Id(69);
constexpr int kStartRow = Id(70);
constexpr int kArbxAtoDGain = Id(71);
constexpr int kArbxIntegration = Id(72);
constexpr int kSerialNumber = Id(76);
constexpr int kKavioFwVersions = Id(78);
constexpr int kKavioFwChecksums = Id(80);
constexpr int kQBarFwVersions = Id(84);
constexpr int kQBarFwChecksums = Id(86);
constexpr int k3CameraSupportMode = Id(107);
constexpr int kFlashWizardFileName = Id(108);
constexpr int kAllCamsAlive = Id(118);
constexpr int kQBarPresent = Id(126);
constexpr int kHardwareVersion = Id(142);
constexpr int kQBarQueryResult = Id(267);
constexpr int kFirmwareChecksums = Id(298);

// The service's SDK server for the object's lifetime, with one client of SDK version 2 on loopback
// that registers as application 1.
class SdkEventClient {
public:
    SdkEventClient() : m_client(std::make_unique<SdkWireClient>(m_server.GetServerPort())) {}
    ~SdkEventClient()
    {
        m_client.reset();
        EXPECT_TRUE(zbtest::Eventually([] { return App() == nullptr; }, 10000));
    }
    SdkEventClient(const SdkEventClient&) = delete;
    SdkEventClient& operator=(const SdkEventClient&) = delete;

    // Registers the client; true once its application is in the registry.
    bool Register()
    {
        return m_client->Register(2) && zbtest::Eventually([] { return App() != nullptr; }, 10000);
    }
    // The client's application (the registry lock is held only for the look-up).
    static NewTCPHeedraApp* App()
    {
        ZBrdSDKLockAppData lock;
        return dynamic_cast<NewTCPHeedraApp*>(theApp_G.m_oldWndSDK.HeedraAppList().HeedraAppFromID(1));
    }
    static void SetTrackerModeData(bool on)
    {
        ZBrdSDKLockAppData lock;
        App()->SetTrackerModeData(on);
    }
    // Every event the client received since the last call: a marker broadcast now ends the wait,
    // one connection keeping the order of its messages.
    std::vector<std::string> Events()
    {
        CSmartPointer<CIntMessage> marker(new CIntMessage(Id(74), -12345));
        const std::string markerBytes = zbtest::MessageBytes(*marker);
        m_server.BroadCast(marker);
        std::vector<std::string> events;
        for (;;) {
            std::optional<std::string> event = m_client->Receive();
            if (!event || *event == markerBytes)
                break;
            events.push_back(*event);
        }
        return events;
    }

private:
    CBoardZBSDKServer m_server;
    ServiceServerScope m_service{m_server};
    std::unique_ptr<SdkWireClient> m_client;
};

// A board record on a fake connection (kReportsPort, opened), legacy unless the test
// says otherwise; its object is made by Make.
template <class Board = CZENTABoard>
class BoardOnConnection {
public:
    explicit BoardOnConnection(const wchar_t* path = L"/dev/ttyZB-reports", unsigned short productId = 0x0001)
    {
        connection = new boardtest::FakeConnection(boardtest::ConnectionInfo(path, ZB_PORT_SERIAL, productId));
        number = boardtest::AddBoard(connection);
        boardtest::Settings().SetBoardIsSerialProtocol2(number, false);
    }
    // A new object for the record (the previous one goes), opened on its connection.
    Board& Make()
    {
        board.reset();
        board = std::make_unique<Board>(number);
        EXPECT_TRUE(board->Open());
        return *board;
    }

    // A log line of the board: its friendly port name (the path and the board number), then `text`.
    std::string Line(const std::string& text) const
    {
        return CAtlStringToAscii(boardtest::Settings().GetBoardFriendlyPortName(number)) + text;
    }

    boardtest::FakeConnection* connection = nullptr;  // owned by the record
    int number = 0;
    std::unique_ptr<Board> board;
};

// A registered application (id 4712, in the service's registry while the object lives) that
// records the display-tool-bar buttons and orientation steps it is sent; it can be the
// registry's orientation program. Used on the test's thread.
class RecordingToolBarApp : public ZBHeedraApp {
public:
    static constexpr int kId = 4712;
    class Registration {
    public:
        explicit Registration(bool orientation)
        {
            ZBrdSDKLockAppData lock;
            theApp_G.m_oldWndSDK.HeedraAppList().AddHeedraApp(app);
            if (orientation)
                theApp_G.m_oldWndSDK.SetOrientApp(app);
        }
        ~Registration() { theApp_G.m_oldWndSDK.UnregisterHeedraApp(kId); }
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;

        RecordingToolBarApp* const app = new RecordingToolBarApp();  // owned by the registry
    };

    RecordingToolBarApp() : ZBHeedraApp(CZBSDKWnd()) { SetID(kId); }
    void SendQBarButtonEvent(int button) override { calls.push_back("button " + std::to_string(button)); }
    void SendKAVIOCalibGotoNextPt(int board) override { calls.push_back("next point " + std::to_string(board)); }
    void SendKAVIOCalibError(int board, _ZBSDK_CALIBRATION_ERROR error) override
    {
        calls.push_back("error " + std::to_string(board) + " " + std::to_string(static_cast<int>(error)));
    }
    void SendCalibrateTargetColorChange(int board, int colour) override
    {
        calls.push_back("colour " + std::to_string(board) + " " + std::to_string(colour));
    }
    void SendKAVIOCameraEnumerationState(int state) override { calls.push_back("enumeration " + std::to_string(state)); }

    std::vector<std::string> calls;
};

// What a device-report test holds: the service log with every level, the SDK client, and a board
// record on its connection. The board object goes before the records, and the router forgets it.
template <class Board = CZENTABoard>
struct DeviceReports {
    ~DeviceReports()
    {
        record.board.reset();
        boardtest::ResetBoards();
        boardtest::ForgetToolBoard();
    }

    // A new board object on the record; the client's events of its coming (status, settings) are
    // passed over.
    Board& Make()
    {
        Board& board = record.Make();
        sdk.Events();
        return board;
    }
    std::string Line(const std::string& text) const { return record.Line(text); }

    boardtest::LogCapture log{0x1F};
    SdkEventClient sdk;
    BoardOnConnection<Board> record;
};

}  // namespace boardreports
