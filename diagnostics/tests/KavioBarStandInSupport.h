#pragma once
// The camera-board tool bar and its dialogs against the stand-in service: a board of a chosen
// model and camera system type, the bar shown in the workbench's central area, the camera
// events sent as the service sends them, and the requests of a kind read back as their ints.

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <atomic>
#include <string>
#include <vector>

#include "C2IntMessage.h"
#include "C2i1bStringMessage.h"
#include "C3IntMessage.h"
#include "CVariableData.h"
#include "CVariableDataAsyncMessage.h"
#include "CVariableDataResponseMessage.h"
#include "CVariableIntMessage.h"
#include "CZBDiagActions.h"
#include "CZBKaviobarWidget.h"
#include "DiagStandIn.h"
#include "PanelDialogSupport.h"

namespace kavio_bar_stand_in {

using diag_stand_in::DiagStandInTest;
using diag_stand_in::kWaitMs;
using Ints = std::vector<std::vector<int>>;

class KavioBarStandInTest : public DiagStandInTest {
protected:
    // A board of the model whose service reports `systemType` cameras; the workbench remembers
    // that type and shows the bar.
    CZBKaviobarWidget* StartBar(int model, int systemType)
    {
        m_systemType = systemType;
        Start(diag_stand_in::OfModel(model));
        if (!m_workbench)
            return nullptr;
        m_workbench->setCameraSysType(systemType);
        m_window->setCentralWidget(m_workbench->centralWidget());
        m_window->resize(1100, 700);
        m_window->show();
        CZBKaviobarWidget* bar = m_workbench->kaviobarWidget();
        bar->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        return bar;
    }

    static void Press(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // The camera system type, which the workbench and the system-type dialog ask for; with
    // m_supportModeFirst the three-camera support mode (on) is told just before it.
    void AddReplies() override
    {
        m_server->SetReply(ZBSDKMsg::GET_KAVIO_SYSTEM_TYPE, [this](CSmartPointer<MessageIntf>* out, unsigned long id) {
            if (m_supportModeFirst)
                SendSupportMode(true);
            const CVariableData answer(1, CVariableData::DATA_TYPE_INT32, m_systemType.load());
            CVariableDataResponseMessage::Create(out, ZBSDKMsg::GET_KAVIO_SYSTEM_TYPE + 1, id, &answer);
        });
    }

    // The requests of `id` that arrived, each as its last `fields` ints; forgets every request.
    Ints Take(int id, size_t fields)
    {
        AwaitRequests();
        const Ints found = Sent(id, fields);
        m_server->ClearRequests();
        return found;
    }

    void Send(MessageIntf* message) { m_server->SendToClients(message); }
    void SendSupportMode(bool on) { Send(CSmartPointer<MessageIntf>(new C2IntMessage(ZBSDKMsg::KAVIO_3_CAMERA_SUPPORT_MODE, 1, on ? 1 : 0))); }
    void SendRegister(int id, int board, int camera, int value)
    {
        Send(CSmartPointer<MessageIntf>(new C3IntMessage(id, board, camera, value)));
    }
    void SendAtodGain(int board, int camera, int atod, int gain)
    {
        CSmartPointer<MessageIntf> event;
        CVariableIntMessage::Create(&event, ZBSDKMsg::ATOD_GAIN, 4, board, camera, atod, gain);
        Send(event);
    }
    void SendVersions(int target, int kind, int first, int second)
    {
        CSmartPointer<MessageIntf> event;
        CVariableIntMessage::Create(&event, ZBSDKMsg::KAVIO_FW_VERSIONS, 5, 1, target, kind, first, second);
        Send(event);
    }
    void SendChecksum(int target, int kind, int checksum)
    {
        CSmartPointer<MessageIntf> event;
        CVariableIntMessage::Create(&event, ZBSDKMsg::KAVIO_FW_CHECKSUMS, 4, 1, target, kind, checksum);
        Send(event);
    }
    void SendSerial(int target, const char* text)
    {
        CSmartPointer<MessageIntf> event;
        C2i1bStringMessage::CreateA(&event, ZBSDKMsg::KAVIO_SERIAL_NUMBERS, target, 1, 0, false, text);
        Send(event);
    }

    void SendQBarVersions(int kind, int first, int second)
    {
        CSmartPointer<MessageIntf> event;
        CVariableIntMessage::Create(&event, ZBSDKMsg::QBAR_FW_VERSIONS, 4, 1, kind, first, second);
        Send(event);
    }
    void SendQBarChecksum(int kind, int checksum)
    {
        CSmartPointer<MessageIntf> event;
        CVariableIntMessage::Create(&event, ZBSDKMsg::QBAR_FW_CHECKSUMS, 3, 1, kind, checksum);
        Send(event);
    }
    // A checksum told as text.
    void SendChecksumText(int target, int kind, const char* text)
    {
        const CVariableData list(4, CVariableData::DATA_TYPE_INT32, 1u, CVariableData::DATA_TYPE_INT32,
                                 static_cast<unsigned int>(target), CVariableData::DATA_TYPE_INT32,
                                 static_cast<unsigned int>(kind), CVariableData::DATA_TYPE_STRING_A, text);
        Send(CSmartPointer<MessageIntf>(new CVariableDataAsyncMessage(ZBSDKMsg::FIRMWARE_CHECKSUMS, &list)));
    }

    // Waits until the field shows the text.
    static bool Shows(QLineEdit* field, const QString& text)
    {
        return zbtest::EventuallyHandlingEvents([&] { return field->text() == text; }, kWaitMs);
    }

    std::atomic<int> m_systemType{0};  // read by the stand-in's thread at each question
    std::atomic<bool> m_supportModeFirst{false};
};

}  // namespace kavio_bar_stand_in
