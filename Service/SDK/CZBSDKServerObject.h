#pragma once
// The SDK server's stub for one connected client: receives the client's requests, dispatches
// them by id through its table to the readers below, which call the server's hooks and answer
// blocking requests on this connection. Ids outside the table, empty entries and payloads that
// do not decode are dropped without an answer.

#include <array>
#include <memory>

#include "CConnectedObjectBase.h"
#include "CMessageConstants.h"
#include "CZBSDKServer.h"

class CZBSDKServerObject : public CConnectedObjectBase {
public:
    // Ids this stub serves and the replies it writes: the SDK base plus the message's offset.
    static constexpr int GET_VERSION_REQUEST_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 1;
    static constexpr int GET_VERSION_RESPONSE_ID = GET_VERSION_REQUEST_ID + 1;
    static constexpr int FLUSH_REQUEST_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 3;
    static constexpr int FLUSH_RESPONSE_ID = FLUSH_REQUEST_ID + 1;
    static constexpr int BOARD_SETTINGS_CHANGE_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 10;
    static constexpr int BOARD_SETTINGS_REQUEST_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 11;
    static constexpr int BOARD_SETTINGS_RESPONSE_ID = BOARD_SETTINGS_REQUEST_ID + 1;
    static constexpr int PREPARE_REPORT_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 182;
    static constexpr int GET_MY_APP_ID_REQUEST_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 254;
    static constexpr int GET_MY_APP_ID_RESPONSE_ID = GET_MY_APP_ID_REQUEST_ID + 1;
    // Entries of the dispatch table: every SDK id.
    static constexpr int TABLE_SIZE = CMessageConstants::USER_MESSAGE_BASE_ID + 333;

    // A new stub for client `clientId` of SDK version `clientVersion`, reaching `server` through
    // its link.
    static void Create(CSmartPointer<CZBSDKServerObject>* out, int clientId, int clientVersion, CZBSDKServer* server);

    int GetClientId() const { return m_clientId; }
    int GetClientVersion() const { return m_clientVersion; }

    // Dispatch by the table (delivery thread).
    void OnMessageReceived(MessageBufferIntf* buffer) override;
    // Tells the server of the new client (listening thread).
    void OnConnected() override;
    // Leaves the server's list, then tells the server the client is gone.
    void OnDisconnected() override;

private:
    using Reader = void (CZBSDKServerObject::*)(int id, MessageBufferIntf* buffer);

    CZBSDKServerObject(int clientId, int clientVersion, std::shared_ptr<CZBSDKServerLink> link);
    void CreateJumpTable();

    // Readers: each checks its id, decodes, calls the hook and answers a blocking request.
    void ProcessGetVersionRequest(int id, MessageBufferIntf* buffer);
    void ProcessFlushRequest(int id, MessageBufferIntf* buffer);
    void ProcessGetMyAppId(int id, MessageBufferIntf* buffer);
    void ProcessBoardSettingsUpdateRequest(int id, MessageBufferIntf* buffer);
    void ProcessPrepareReport(int id, MessageBufferIntf* buffer);

    const int m_clientId;
    const int m_clientVersion;
    const std::shared_ptr<CZBSDKServerLink> m_link;
    std::array<Reader, TABLE_SIZE> m_table{};  // empty entries are null
};
