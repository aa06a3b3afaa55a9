#pragma once
// A stand-in SDK server for the lock tests: serves a board list and keeps the boards' int
// settings, answering each read with the value the earlier writes left (0 when never set).

#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "CVariableIntResponseMessage.h"
#include "RecordingSdkServer.h"
#include "ZBSDKMessageIds.h"
#include "ZBSDKTypes.h"

inline tagZBSDK_BOARD_SETTINGS LockBoard(int number, int model, int status = ZB_BOARD_OPEN)
{
    tagZBSDK_BOARD_SETTINGS record;
    record.boardNumber = number;
    record.modelNumber = static_cast<uint8_t>(model);
    record.status = ZB_BOARD_STATUS(status);
    return record;
}

using SettingKey = std::pair<int, int>;  // setting, board

class LockSettingsServer {
public:
    LockSettingsServer(const std::list<tagZBSDK_BOARD_SETTINGS>& boards, std::map<SettingKey, int> initial)
        : m_initial(std::move(initial)), m_server(std::make_unique<RecordingSdkServer>())
    {
        m_server->SetBoardList(boards);
        m_server->SetReply(ZBSDKMsg::GET_BOARD_INT_SETTING, [this](CSmartPointer<MessageIntf>* out, unsigned long blocking) {
            // The request being answered is the last one written down.
            const std::string asked = m_server->RawRequests().back();
            CVariableIntResponseMessage::Create(out, ZBSDKMsg::GET_BOARD_INT_SETTING + 1, blocking, 1,
                                                Value(ArgumentFromEnd(asked, 2), ArgumentFromEnd(asked, 1)));
        });
        m_server->Start();
    }

    // The initial settings with every write so far applied in order.
    std::map<SettingKey, int> Settings()
    {
        std::map<SettingKey, int> now = m_initial;
        for (const std::string& bytes : m_server->RawRequests())
            if (RequestIdOf(bytes) == ZBSDKMsg::SET_BOARD_INT_SETTING)
                now[{ArgumentFromEnd(bytes, 3), ArgumentFromEnd(bytes, 2)}] = ArgumentFromEnd(bytes, 1);
        return now;
    }

    int Value(int setting, int board)
    {
        const std::map<SettingKey, int> now = Settings();
        const auto found = now.find({setting, board});
        return found == now.end() ? 0 : found->second;
    }

    RecordingSdkServer& Server() { return *m_server; }

private:
    std::map<SettingKey, int> m_initial;
    std::unique_ptr<RecordingSdkServer> m_server;
};
