#pragma once
// Fixture of the tests of the board's device reports: the service's SDK server with one wire
// client registered on loopback, an application in the registry that records what reaches it,
// board records, and the service log in a file of the sandbox.

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "C2IBufMessage.h"
#include "C2IntMessage.h"
#include "CBoardZBSDKServer.h"
#include "CIntMessage.h"
#include "CVariableDataAsyncMessage.h"
#include "CVariableIntMessage.h"
#include "CZBSDKServerObject.h"
#include "CZENTABoard.h"
#include "Eventually.h"
#include "FamilyProcedures.h"
#include "IZBEnumerator.h"
#include "MessageBytes.h"
#include "PathHelpers.h"
#include "SdkRegistryTestSupport.h"
#include "SdkTestSupport.h"
#include "ZBSDKCatalogue.h"

namespace boardevents {

// Bytes written to or read from a board's connection.
using ConnectionBytes = std::vector<unsigned char>;

// An enumerator whose only use is its device table.
class TableEnumerator : public IZBEnumerator {
public:
    bool EnumerateZBConnections(ConnectionCallback) override { return true; }
    void FindZBConnection(ConnectionCallback, CAtlString) override {}
    void FindAllSerialPorts(ConnectionCallback) override {}
    bool DoZBConnectionHaveParentsWithThisVIDPID(CAtlString, unsigned int, unsigned int) override { return false; }
    void FindZBConnection(ConnectionCallback, unsigned int) override {}
    void RegisterDeviceNotification(ConnectionCallback, ConnectionCallback) override {}
    void UnRegisterDeviceNotification() override {}
    void GetDeviceList(CDeviceList& table) override { table = list; }
    void SetDeviceList(const CDeviceList& table) override { list = table; }
    bool GetTranslateDevicePath(const wchar_t*, CAtlString&) override { return false; }
    // One row: the model's device type.
    void Map(unsigned char model, unsigned char deviceType)
    {
        list.Clear();
        list.Add(CDevice(kMakerVendorId, 0x90, ZB_FAMILY_PROTOCOL2, L"Board %d", L"Board", model, deviceType, false));
    }
    CDeviceList list;
};


// An application of the registry that records, as text, the calls the board's reports make.
class RecordingEventsApp : public ZBHeedraApp {
public:
    static constexpr int kId = 7321;
    RecordingEventsApp() : ZBHeedraApp(CZBSDKWnd())
    {
        SetID(kId);
        sdktest::HearEveryBoard(*this);
    }
    void SendButton(unsigned short board, bool projected, unsigned short button, unsigned short action) override
    {
        Add("button " + std::to_string(board) + " " + std::to_string(projected) + " " + std::to_string(button) + " " +
            std::to_string(action));
    }
    void SendDeviceCapability(int board, ZBSDK_BOARD_CAPABILITIES capability, int value) override
    {
        Add("capability " + std::to_string(board) + " " + std::to_string(static_cast<int>(capability)) + " " +
            std::to_string(value));
    }
    void SendRequestedRawData(int board, int message, unsigned char* data, int length) override
    {
        std::string text = "raw " + std::to_string(board) + " " + std::to_string(message);
        for (int i = 0; i < length; ++i)
            text += " " + std::to_string(data[i]);
        Add(text);
    }
    std::vector<std::string> Calls()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_calls;
    }

private:
    void Add(std::string call)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_calls.push_back(std::move(call));
    }
    std::mutex m_lock;  // guards m_calls
    std::vector<std::string> m_calls;
};

class BoardEventsFixture : public boardtest::BoardRecordsTest {
protected:
    void SetUp() override
    {
        {
            ZBrdSDKLockAppData lock;
            theApp_G.m_oldWndSDK.HeedraAppList().AddHeedraApp(app);
        }
        client = std::make_unique<SdkWireClient>(server.GetServerPort());
        ASSERT_TRUE(client->Register(2));
        ASSERT_TRUE(client->Ask(CZBSDKServerObject::FLUSH_REQUEST_ID, 1));
        Events([] {});  // whatever a new client is sent first
    }
    void TearDown() override
    {
        if (client)
            EXPECT_TRUE(CloseAndWaitForApplicationGone(*client, 1));
        client.reset();
        boardtest::BoardRecordsTest::TearDown();
        theApp_G.m_oldWndSDK.UnregisterHeedraApp(RecordingEventsApp::kId);
    }

    // The messages the client receives while `action` runs, up to a marker broadcast after it
    // (one connection keeps the order of its messages).
    template <class Action>
    std::vector<std::string> Events(Action action)
    {
        action();
        CSmartPointer<CIntMessage> marker(new CIntMessage(ZBSDKCatalogue::Id(74), -1));
        server.BroadCast(marker);
        const std::string markerBytes = zbtest::MessageBytes(*marker);
        std::vector<std::string> events;
        for (;;) {
            std::optional<std::string> got = client->Receive(3000);
            if (!got || *got == markerBytes)
                break;
            events.push_back(*got);
        }
        return events;
    }

    // The events among `events` whose ids have one of the offsets.
    static std::vector<std::string> Only(const std::vector<std::string>& events, std::vector<int> offsets)
    {
        std::vector<std::string> kept;
        for (const std::string& event : events) {
            if (event.size() < 4)
                continue;
            const int id = static_cast<unsigned char>(event[0]) << 24 | static_cast<unsigned char>(event[1]) << 16 |
                           static_cast<unsigned char>(event[2]) << 8 | static_cast<unsigned char>(event[3]);
            for (int offset : offsets)
                if (id == ZBSDKCatalogue::Id(offset))
                    kept.push_back(event);
        }
        return kept;
    }

    // The port name a board's log lines begin with.
    static std::string Port(CZENTABoard& board)
    {
        return MakeUTF8StringFromUnicodeString(board.GetFriendlyPortName()).GetString();
    }

    // The bytes of the events the service writes.
    static std::string Int(int offset, int value)
    {
        CIntMessage message(ZBSDKCatalogue::Id(offset), value);
        return zbtest::MessageBytes(message);
    }
    static std::string TwoInts(int offset, int a, int b)
    {
        C2IntMessage message(ZBSDKCatalogue::Id(offset), a, b);
        return zbtest::MessageBytes(message);
    }
    static std::string HardwareParameter(int board, int parameter, double value)
    {
        const CVariableData list(3, CVariableData::DATA_TYPE_INT32, static_cast<unsigned int>(board),
                                 CVariableData::DATA_TYPE_INT32, static_cast<unsigned int>(parameter),
                                 CVariableData::DATA_TYPE_DOUBLE, value);
        CVariableDataAsyncMessage message(ZBSDKCatalogue::Id(259), &list);
        return zbtest::MessageBytes(message);
    }
    static std::string IntHardwareParameter(int board, int parameter, unsigned int value)
    {
        const CVariableData list(3, CVariableData::DATA_TYPE_INT32, static_cast<unsigned int>(board),
                                 CVariableData::DATA_TYPE_INT32, static_cast<unsigned int>(parameter),
                                 CVariableData::DATA_TYPE_INT32, value);
        CVariableDataAsyncMessage message(ZBSDKCatalogue::Id(310), &list);
        return zbtest::MessageBytes(message);
    }
    static std::string RawData(int board, int id, std::vector<unsigned char> bytes)
    {
        C2IBufMessage message(ZBSDKCatalogue::Id(157), board, id, bytes.data(), static_cast<int>(bytes.size()));
        return zbtest::MessageBytes(message);
    }

    CBoardZBSDKServer server;
    ServiceServerScope serverScope{server};
    std::unique_ptr<SdkWireClient> client;
    RecordingEventsApp* app = new RecordingEventsApp();  // owned by the registry
};

}  // namespace boardevents
