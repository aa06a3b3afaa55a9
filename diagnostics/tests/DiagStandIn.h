#pragma once
// The diagnostics dialogs against a stand-in service (RecordingSdkServer), for the models and
// answers the simulator cannot give, and to read back the requests in the order they came: one
// board (number 1) of a chosen model whose int settings, USB product id, 80-point permission,
// precision and mouse assist the stand-in answers; the requests read back decoded or by id;
// hardware-parameter answers sent as the service sends them; the launcher's stub programs; a
// workbench on a main window under the suite's X server. Suites run each case in a network of
// its own (RUN_CASES_INSIDE_NET_NAMESPACE).

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QMainWindow>
#include <QPushButton>
#include <QPointer>
#include <QTabWidget>
#include <QTest>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "C2IBufMessage.h"
#include "CAdvancedBoardSettingsDlg.h"
#include "CBoardSettingsMessage.h"
#include "CStringResponseMessage.h"
#include "CVariableData.h"
#include "CVariableDataAsyncMessage.h"
#include "CVariableIntResponseMessage.h"
#include "CZBDiagWorkbench.h"
#include "CZBSDK2BoardSettings.h"
#include "DiagClicks.h"
#include "DiagWidgetTest.h"
#include "LauncherTestSupport.h"
#include "MessageBytes.h"
#include "QtEventually.h"
#include "QtTestApplication.h"
#include "RecordingSdkServer.h"
#include "TestOutput.h"
#include "XvfbFixture.h"
#include "ZBSDKMessageIds.h"

namespace diag_stand_in {

constexpr int kWaitMs = 20000;

// What the stand-in's one board (number 1) is and holds.
struct StandInBoard {
    int model = 143;
    std::map<int, int> ints;  // int settings; absent ones read the fixture's m_intSetting
    bool allow80 = false;
    int precision = 2;
    bool mouseAssist = false;
};

// A board of the model with nothing else stored.
inline StandInBoard OfModel(int model)
{
    StandInBoard board;
    board.model = model;
    return board;
}

class DiagStandInTest : public zbtest::OnXvfb<launchertest::LauncherTest> {
protected:
    using Base = zbtest::OnXvfb<launchertest::LauncherTest>;

    void SetUp() override
    {
        Base::SetUp();
        m_application = DiagApplication();
    }
    void TearDown() override
    {
        delete m_dialog.data();
        m_workbench.reset();
        m_window.reset();
        m_server.reset();
        m_application.reset();
        Base::TearDown();
    }

    // The stand-in serving the board, and a workbench connected to it with board 1 active.
    void Start(const StandInBoard& board)
    {
        m_board = board;
        m_server = std::make_unique<RecordingSdkServer>();
        tagZBSDK_BOARD_SETTINGS record;
        record.boardNumber = 1;
        record.modelNumber = static_cast<uint8_t>(board.model);
        record.status = ZB_BOARD_OPEN;
        record.orientPrecision = board.precision;
        record.isMouseAssistOn = board.mouseAssist;
        m_server->SetBoardList({record});
        m_server->SetReply(ZBSDKMsg::GET_BOARD_INT_SETTING, [this](CSmartPointer<MessageIntf>* out, unsigned long id) {
            const std::vector<std::string> raw = m_server->RawRequests();
            const int setting = raw.empty() ? -1 : ArgumentFromEnd(raw.back(), 2);
            const auto found = m_board.ints.find(setting);
            CVariableIntResponseMessage::Create(out, ZBSDKMsg::GET_BOARD_INT_SETTING + 1, id, 1,
                                                found == m_board.ints.end() ? m_intSetting.load() : found->second);
        });
        m_server->SetReply(ZBSDKMsg::GET_BOARD_USB_PRODUCT_ID, [this](CSmartPointer<MessageIntf>* out, unsigned long id) {
            CVariableIntResponseMessage::Create(out, ZBSDKMsg::GET_BOARD_USB_PRODUCT_ID + 1, id, 1, m_productId.load());
        });
        m_server->SetReply(ZBSDKMsg::GET_BOARD_ORIENT_ALLOW_80, [this](CSmartPointer<MessageIntf>* out, unsigned long id) {
            CVariableIntResponseMessage::Create(out, ZBSDKMsg::GET_BOARD_ORIENT_ALLOW_80 + 1, id, 1,
                                                m_board.allow80 ? 1 : 0);
        });
        m_server->SetReply(ZBSDKMsg::GET_TRACE_FLAGS, IntAnswer(ZBSDKMsg::GET_TRACE_FLAGS, 0));
        m_server->SetReply(ZBSDKMsg::GET_BOARD_IS_USB, IntAnswer(ZBSDKMsg::GET_BOARD_IS_USB, 0));
        m_server->SetReply(ZBSDKMsg::GET_PEN_TRAY_TOOL_TYPE, IntAnswer(ZBSDKMsg::GET_PEN_TRAY_TOOL_TYPE, 0));
        m_server->SetReply(ZBSDKMsg::GET_BOARD_FRIENDLY_PORT_NAME,
                           [](CSmartPointer<MessageIntf>* out, unsigned long id) {
                               CStringResponseMessage::CreateW(out, ZBSDKMsg::GET_BOARD_FRIENDLY_PORT_NAME + 1, id,
                                                               L"ttyS1");
                           });
        AddReplies();
        m_server->Start();
        m_window = std::make_unique<QMainWindow>();
        m_window->resize(800, 600);
        m_workbench = std::make_unique<CZBDiagWorkbench>(m_window.get());
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents(
            [&] { return m_workbench->isServiceConnected() && m_workbench->boardCount() == 1; }, kWaitMs));
        m_workbench->setActiveBoardNumber(1);
    }

    static bool Within(const std::function<bool()>& condition)
    {
        return zbtest::EventuallyHandlingEvents(condition, kWaitMs);
    }

    // A suite's further answers, set before the stand-in starts and the workbench asks.
    virtual void AddReplies() {}

    static RecordingSdkServer::Reply IntAnswer(int request, int value)
    {
        return [request, value](CSmartPointer<MessageIntf>* out, unsigned long id) {
            CVariableIntResponseMessage::Create(out, request + 1, id, 1, value);
        };
    }

    // Whether the dialog has gone (closed and deleted) within the time.
    static bool Gone(const QPointer<CAdvancedBoardSettingsDlg>& dialog)
    {
        return zbtest::EventuallyHandlingEvents(
            [&] {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return dialog.isNull();
            },
            5000);
    }

    // A dialog of the workbench (or of none), shown and drawn; the dialog's own, deleted on close.
    CAdvancedBoardSettingsDlg* Open(bool withWorkbench = true)
    {
        m_dialog = new CAdvancedBoardSettingsDlg(withWorkbench ? m_workbench.get() : nullptr, m_window.get());
        m_dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_dialog.data()));
        return m_dialog.data();
    }

    // Returns once the stand-in has read every request the workbench's core sent before: a
    // blocking request (the product id) behind them on the same connection.
    void AwaitRequests() { m_workbench->ZBSDK2BoardSettings()->ZBSDKGetBoardUSBProductID(1); }

    // What the clients sent since the last call, changes only, decoded: "int 49=1", "allow80 0",
    // "hw 0=1", "precision=1", "mouse=1", "thresholds 351 100". Forgets every request read.
    std::vector<std::string> Sent()
    {
        // A question behind the writes on the same connection: once it is answered they have
        // all arrived.
        m_workbench->ZBSDK2BoardSettings()->ZBSDKGetBoardIntSetting(ZBSDK_BIS_USAGE_COUNT, 1);
        std::vector<std::string> writes;
        for (const std::string& bytes : m_server->RawRequests())
            Decode(bytes, writes);
        m_server->ClearRequests();
        return writes;
    }

    // The requests of `id` so far (none forgotten since the last Sent()), each as its last `fields`
    // int32 arguments.
    std::vector<std::vector<int>> Sent(int id, size_t fields)
    {
        std::vector<std::vector<int>> found;
        for (const std::string& bytes : m_server->RawRequests()) {
            if (RequestIdOf(bytes) != id || bytes.size() < 4 + 4 * fields)
                continue;
            std::vector<int> values;
            for (size_t place = fields; place > 0; --place)
                values.push_back(ArgumentFromEnd(bytes, place));
            found.push_back(values);
        }
        return found;
    }

    // The protocol-2 packets sent so far: board, kind and bytes.
    struct Packet {
        int board = 0;
        int kind = 0;
        std::vector<unsigned char> bytes;
    };
    std::vector<Packet> Packets()
    {
        std::vector<Packet> packets;
        for (const std::string& bytes : m_server->RawRequests()) {
            if (RequestIdOf(bytes) != ZBSDKMsg::RAW_DATA)
                continue;
            CSmartPointer<C2IBufMessage> message(new C2IBufMessage(ZBSDKMsg::RAW_DATA));
            if (!message->Deserialize(zbtest::BufferOfBytes(bytes)))
                continue;
            Packet packet;
            int length = 0;
            message->Get2IBufData(&packet.board, &packet.kind, nullptr, &length);
            packet.bytes.resize(static_cast<size_t>(length));
            message->Get2IBufData(&packet.board, &packet.kind, packet.bytes.data(), &length);
            packets.push_back(packet);
        }
        return packets;
    }

    static void Decode(const std::string& bytes, std::vector<std::string>& writes)
    {
        const int id = RequestIdOf(bytes);
        if (id == ZBSDKMsg::SET_BOARD_INT_SETTING) {
            writes.push_back("int " + std::to_string(ArgumentFromEnd(bytes, 3)) + "=" +
                             std::to_string(ArgumentFromEnd(bytes, 1)));
        } else if (id == ZBSDKMsg::SET_BOARD_ORIENT_ALLOW_80) {
            writes.push_back("allow80 " + std::to_string(ArgumentFromEnd(bytes, 1)));
        } else if (id == ZBSDKMsg::TOOL_MODE_SWITCH_THRESHOLD) {
            writes.push_back("thresholds " + std::to_string(ArgumentFromEnd(bytes, 2)) + " " +
                             std::to_string(ArgumentFromEnd(bytes, 1)));
        } else if (id == ZBSDKMsg::SET_HARDWARE_PARAMETER) {
            CSmartPointer<CVariableDataAsyncMessage> message(new CVariableDataAsyncMessage(id));
            uint32_t board = 0, parameter = 0;
            double value = -1;
            if (message->Deserialize(zbtest::BufferOfBytes(bytes)) &&
                message->GetVariableData()->GetData(3, CVariableData::DATA_TYPE_INT32, &board,
                                                    CVariableData::DATA_TYPE_INT32, &parameter,
                                                    CVariableData::DATA_TYPE_DOUBLE, &value))
                writes.push_back("hw " + std::to_string(parameter) + "=" + QString::number(value).toStdString());
            else
                writes.push_back("hw undecodable");
        } else if (id == ZBSDKMsg::BOARD_SETTINGS_CHANGE) {
            CSmartPointer<CBoardSettingsMessage> message(new CBoardSettingsMessage(id));
            if (!message->Deserialize(zbtest::BufferOfBytes(bytes)))
                return;
            for (const tagZBSDK_BOARD_SETTINGS& record : message->GetData()) {
                if (record.changeMask & 0x200)
                    writes.push_back("precision=" + std::to_string(record.orientPrecision));
                if (record.changeMask & 0x400)
                    writes.push_back("mouse=" + std::to_string(record.isMouseAssistOn ? 1 : 0));
            }
        }
    }

    // The stand-in tells its clients a hardware parameter's value.
    void SendHardwareParameter(int board, int parameter, double value)
    {
        const CVariableData list(3, CVariableData::DATA_TYPE_INT32, static_cast<unsigned int>(board),
                                 CVariableData::DATA_TYPE_INT32, static_cast<unsigned int>(parameter),
                                 CVariableData::DATA_TYPE_DOUBLE, value);
        CSmartPointer<MessageIntf> message(new CVariableDataAsyncMessage(ZBSDKMsg::HARDWARE_PARAMETER, &list));
        m_server->SendToClients(message);
    }

    // Settles what the events just sent set going.
    static void Settle(int ms = 300)
    {
        zbtest::EventuallyHandlingEvents([] { return false; }, ms);
    }

    static void Click(QAbstractButton* button) { diag_clicks::Click(button); }
    static void ClickGroup(QGroupBox* group) { diag_clicks::ClickGroup(group); }
    static void ClickTab(CAdvancedBoardSettingsDlg* dialog, int index) { diag_clicks::ClickTab(dialog->tabWidget(), index); }

    static QAbstractButton* DialogButton(CAdvancedBoardSettingsDlg* dialog, QDialogButtonBox::StandardButton which)
    {
        return dialog->buttonBox()->button(which);
    }

    static void SaveScreenshot(QWidget& widget, const std::string& name) { SaveWidgetScreenshot(widget, name); }

    std::unique_ptr<QtTestApplication> m_application;
    std::unique_ptr<RecordingSdkServer> m_server;
    std::unique_ptr<QMainWindow> m_window;
    std::unique_ptr<CZBDiagWorkbench> m_workbench;
    QPointer<CAdvancedBoardSettingsDlg> m_dialog;
    StandInBoard m_board;  // read by the stand-in's thread, set before it starts
    // Read by the stand-in's thread at each question: what every int setting the board does not
    // list reads, and the board's USB product id.
    std::atomic<int> m_intSetting{0};
    std::atomic<int> m_productId{0};
};

}  // namespace diag_stand_in
