#pragma once
// A stand-in for the service's SDK server that serves a chosen board list (with the USB flag and
// the friendly port name every board is asked for), for the reads and routes of boards of any
// model and status; and the widgets' application on Qt's offscreen platform. Run the cases inside
// a network namespace of their own (RUN_INSIDE_NET_NAMESPACE), where the stand-in is the only
// server discovery finds.

#include <list>
#include <memory>
#include <string>

#include "CBoardHelper.h"
#include "CStringResponseMessage.h"
#include "CVariableIntResponseMessage.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
#include "LinkmedicTestSupport.h"
#include "QtTestApplication.h"
#include "RecordingSdkServer.h"
#include "ZBSDKMessageIds.h"

namespace boardhelperstandin {

inline tagZBSDK_BOARD_SETTINGS Board(int number, int status, uint8_t model, bool projected = false)
{
    tagZBSDK_BOARD_SETTINGS record;
    record.boardNumber = number;
    record.status = ZB_BOARD_STATUS(status);
    record.modelNumber = model;
    record.isProjected = projected;
    return record;
}

class StandInServer {
public:
    StandInServer() { m_server.Start(); }

    // The board list from now on; every board is on USB and named `port`.
    void Serve(const std::list<tagZBSDK_BOARD_SETTINGS>& boards, const std::wstring& port)
    {
        m_server.SetBoardList(boards);
        m_server.SetReply(ZBSDKMsg::GET_BOARD_IS_USB, [](CSmartPointer<MessageIntf>* out, unsigned long id) {
            CVariableIntResponseMessage::Create(out, ZBSDKMsg::GET_BOARD_IS_USB + 1, id, 1, 1);
        });
        m_server.SetReply(ZBSDKMsg::GET_BOARD_FRIENDLY_PORT_NAME,
                          [port](CSmartPointer<MessageIntf>* out, unsigned long id) {
                              CStringResponseMessage::CreateW(out, ZBSDKMsg::GET_BOARD_FRIENDLY_PORT_NAME + 1, id,
                                                              port.c_str());
                          });
    }

private:
    RecordingSdkServer m_server;
};

// Whether the helper's client reached the stand-in and holds its `count` boards.
inline bool HoldsBoards(CBoardHelper& helper, int count)
{
    return linkmedictest::Within([&] {
        return helper.m_pSDKAdvanced->ZBSDKIsConnected() && helper.m_pSDK->ZBSDKGetBoardCount() == count;
    });
}

inline std::unique_ptr<QtTestApplication> OffscreenApplication()
{
    return std::make_unique<QtTestApplication>("offscreen", "zbwizard_tests");
}

}  // namespace boardhelperstandin
