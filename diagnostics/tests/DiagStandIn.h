#pragma once
// The diagnostics dialogs against a stand-in service (RecordingSdkServer) on a private X server,
// for the models and answers the simulator cannot give: board 1 of one model, active in a
// workbench on a main window; every int setting reads as one value and the USB product id as
// given. Requests are read back by id; hardware-parameter answers are sent as the service sends
// them. Cases run in namespaces of their own (RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN).

#include <QMainWindow>
#include <QTest>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Artwork.h"
#include "C2IBufMessage.h"
#include "CBoardSettingsMessage.h"
#include "CStringResponseMessage.h"
#include "CVariableData.h"
#include "CVariableDataAsyncMessage.h"
#include "CVariableIntResponseMessage.h"
#include "CZBDiagWorkbench.h"
#include "CZBSDK2BoardSettings.h"
#include "DiagnosticsPictures.h"
#include "MessageBytes.h"
#include "NetNamespace.h"
#include "QtEventually.h"
#include "QtTestApplication.h"
#include "RecordingSdkServer.h"
#include "ServiceProcess.h"
#include "TestOutput.h"
#include "ZBSDKMessageIds.h"

class DiagStandInTest : public zbtest::ServiceProgramTest {
protected:
    static constexpr int kNamespaceMs = 90000;
    static constexpr int kWaitMs = 20000;

    static bool Within(const std::function<bool()>& condition)
    {
        return zbtest::EventuallyHandlingEvents(condition, kWaitMs);
    }

    void StartStandIn(unsigned char model, int intSetting = 0, int productId = 0)
    {
        ASSERT_NO_FATAL_FAILURE(Prepare());
        m_intSetting = intSetting;
        m_productId = productId;
        tagZBSDK_BOARD_SETTINGS board;
        board.boardNumber = 1;
        board.modelNumber = model;
        board.status = ZB_BOARD_OPEN;
        m_server = std::make_unique<RecordingSdkServer>();
        m_server->SetBoardList({board});
        m_server->SetReply(ZBSDKMsg::GET_TRACE_FLAGS, IntAnswer(ZBSDKMsg::GET_TRACE_FLAGS, [] { return 0; }));
        m_server->SetReply(ZBSDKMsg::GET_BOARD_IS_USB, IntAnswer(ZBSDKMsg::GET_BOARD_IS_USB, [] { return 1; }));
        m_server->SetReply(ZBSDKMsg::GET_BOARD_INT_SETTING,
                           IntAnswer(ZBSDKMsg::GET_BOARD_INT_SETTING, [this] { return m_intSetting.load(); }));
        m_server->SetReply(ZBSDKMsg::GET_BOARD_USB_PRODUCT_ID,
                           IntAnswer(ZBSDKMsg::GET_BOARD_USB_PRODUCT_ID, [this] { return m_productId.load(); }));
        m_server->SetReply(ZBSDKMsg::GET_BOARD_FRIENDLY_PORT_NAME,
                           [](CSmartPointer<MessageIntf>* out, unsigned long blocking) {
                               CStringResponseMessage::CreateW(out, ZBSDKMsg::GET_BOARD_FRIENDLY_PORT_NAME + 1, blocking,
                                                               L"ttyS7");
                           });
        m_server->Start();

        setenv("DISPLAY", m_x->Display().c_str(), 1);
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        m_application = std::make_unique<QtTestApplication>("xcb", "zbdiagnostics_tests");
        artwork::InitArtwork();
        InitDiagnosticsPictures();
        m_window = std::make_unique<QMainWindow>();
        m_workbench = std::make_unique<CZBDiagWorkbench>(m_window.get());
        m_window->setCentralWidget(m_workbench->centralWidget());
        m_window->resize(800, 600);
        m_window->show();
        ASSERT_TRUE(Within([&] {
            return m_workbench->isServiceConnected() && m_workbench->boardCount() == 1 &&
                   m_workbench->ZBSDK2BoardSettings()->ZBSDKGetBoardModelNumber(1) == model;
        }));
        m_workbench->setActiveBoardNumber(1);
    }

    void TearDown() override
    {
        m_workbench.reset();
        m_window.reset();
        m_server.reset();
        m_application.reset();
    }

    // The requests of `id` so far, each as its last `fields` int32 arguments.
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

    // Returns once the stand-in has read every request the workbench's core sent before: a
    // blocking request behind them on the same connection.
    void Settle() { m_workbench->ZBSDK2BoardSettings()->ZBSDKGetBoardUSBProductID(1); }

    // A hardware-parameter answer as the service broadcasts it.
    void SendHardwareParameter(int board, int parameter, double value)
    {
        const CVariableData list(3, CVariableData::DATA_TYPE_INT32, static_cast<unsigned int>(board),
                                 CVariableData::DATA_TYPE_INT32, static_cast<unsigned int>(parameter),
                                 CVariableData::DATA_TYPE_DOUBLE, value);
        CSmartPointer<MessageIntf> message;
        CVariableDataAsyncMessage::Create(&message, ZBSDKMsg::HARDWARE_PARAMETER, &list);
        m_server->SendToClients(message);
    }

    static void SaveScreenshot(QWidget& widget, const std::string& name)
    {
        widget.grab().save(QString::fromStdString(zbtest::TestOutputFolder() + "/" + name + ".png"));
    }

    std::unique_ptr<QtTestApplication> m_application;
    std::unique_ptr<RecordingSdkServer> m_server;
    std::unique_ptr<QMainWindow> m_window;
    std::unique_ptr<CZBDiagWorkbench> m_workbench;
    std::atomic<int> m_intSetting{0};
    std::atomic<int> m_productId{0};

private:
    static RecordingSdkServer::Reply IntAnswer(int request, std::function<int()> value)
    {
        return [request, value](CSmartPointer<MessageIntf>* out, unsigned long blocking) {
            CVariableIntResponseMessage::Create(out, request + 1, blocking, 1, value());
        };
    }
};
