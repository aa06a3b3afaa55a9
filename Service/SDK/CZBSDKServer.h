#pragma once
// The service's end of the board SDK: a messaging server (handshake ZBSDKGUID) that keeps one
// stub per connected client and sends events to one client, to all, or to the clients of one
// SDK version. Requests reach the virtual hooks below; their bodies here do nothing, and the
// service's subclass overrides them.
//
// Threads: stubs are created and OnClientConnected runs on the messaging layer's listening
// thread; requests, OnClientDisconnected and stub removal on its delivery thread; the sends on
// any thread.
// Locks: the stub lock guards the stub list and is held while a message is handed to each
// stub's outgoing queue (never while waiting for the network). A hook runs while its stub holds
// the server link (CZBSDKServerLink), which StopServer waits for.

#include <functional>
#include <list>
#include <memory>
#include <shared_mutex>
#include <vector>

#include "CSCriticalSection.h"
#include "CServerBase.h"
#include "CSmartPointer.h"
#include "MessageIntf.h"
#include "ZBSDKTypes.h"

// Their values travel as int32 with the events that carry them.
enum ZBSDK_BOARD_CAPABILITIES : int32_t;
enum ZBSDK_HARDWARE_PARAMETER : int32_t;
enum ZBSDK_INT_HARDWARE_PARAMETER : int32_t;
enum ZBSDK_VOLUME_DEVICE : int32_t;
enum ZBSDK_MUTE_DEVICE : int32_t;
enum ZBSDK_BUBBLE_NOTIFICATION_TYPE : int32_t;

class CConnectionManager;
class CZBSDKServer;
class CZBSDKServerObject;

// What a stub knows of its server: the server until it stops. Stubs may outlive the server
// (a message being handled holds its stub), so they reach it only through the link.
class CZBSDKServerLink {
public:
    explicit CZBSDKServerLink(CZBSDKServer* server) : m_server(server) {}

    // Calls `call(server)` with the server held, so the server cannot stop meanwhile; nothing
    // once detached. Not to be nested on one thread.
    template <class Call>
    void With(Call&& call)
    {
        std::shared_lock<std::shared_mutex> hold(m_lock);
        if (m_server)
            call(*m_server);
    }
    // Waits for every call in progress, then cuts the link for good.
    void Detach()
    {
        std::unique_lock<std::shared_mutex> hold(m_lock);
        m_server = nullptr;
    }

private:
    std::shared_mutex m_lock;  // shared while a call runs, exclusive to detach
    CZBSDKServer* m_server;    // guarded by m_lock
};

class CZBSDKServer : public CServerBase {
public:
    // An empty stub list, next client id 1; not listening until StartServer.
    CZBSDKServer();
    // StopServer (when the derived class has not already stopped it).
    ~CZBSDKServer() override;

    // Joins the process's shared connection manager and registers with it: published for
    // discovery, a port the system chooses, on 127.0.0.1. Throws the CExceptionBase of a failed
    // registration (the manager is joined all the same; the destructor leaves it).
    void StartServer();
    // The port listened on for ZBSDKGUID; 0 when none.
    unsigned short GetServerPort();

    // Called on the listening thread once a client's registration message is in: makes its stub
    // with the next client id and `registrationId` as its client version, and lists it.
    void OnCreateClientStub(int registrationId, CSmartPointer<ConnectedObjectIntf>* stub) override;

    // Sends the message to the client with this id (nothing when none has it).
    void SendToID(MessageIntf* message, int clientId);
    // Sends the message to every client, in order of connection.
    void BroadCast(MessageIntf* message);
    // Sends the message to every client of this SDK version.
    void BroadCast(MessageIntf* message, int clientVersion);
    // The board settings list as message 15, to one client or to all.
    void SendBoardSettingsChange(int clientId, std::list<tagZBSDK_BOARD_SETTINGS>& list);
    void SendBoardSettingsChange(std::list<tagZBSDK_BOARD_SETTINGS>& list);

    // Event writers: each builds its message and sends it to one client (those taking a client
    // id) or to every client; any thread, never waiting for a client.
    void SendErrorLogChange(int clientId);
    void SendErrorLogChange();
    void SendBoardTestMsg(int code, int value);
    void SendOnBoardCapabilities(int clientId, int board, ZBSDK_BOARD_CAPABILITIES capability, int value);
    void SendHardwareParameter(int board, ZBSDK_HARDWARE_PARAMETER parameter, double value);
    void SendIntHardwareParameter(int board, ZBSDK_INT_HARDWARE_PARAMETER parameter, unsigned int value);
    void SendVolume(int clientId, int board, ZBSDK_VOLUME_DEVICE device, float volume);
    void SendMute(int clientId, int board, ZBSDK_MUTE_DEVICE device, bool mute);
    void SendBoardMute(int board, bool muted);
    void SendBatteryStateUpdate(int board, int state);
    void SendStylusTipStateUpdate(int board, int state);
    void SendFulcraStateUpdate(int board, int state);
    void SendRightClickBubble(int board, int kind);
    void SendBubbleNotification(int board, ZBSDK_BUBBLE_NOTIFICATION_TYPE type, int x, int y);
    // One calibration point of a touch frame (numbers from 1).
    void SendFPCalibrationPoint(int board, int count, int number, float x, float y);

    // Takes the stub out of the list (its first entry) and drops the list's reference.
    void RemoveStub(CZBSDKServerObject* stub);

    // The link the stubs reach this server through.
    const std::shared_ptr<CZBSDKServerLink>& GetLink() const { return m_link; }

    // Hooks, called with the requesting client's id where they take one.
    // A client's stub is attached (listening thread).
    virtual void OnClientConnected(int clientId, int clientVersion);
    // A client's stub has left the list.
    virtual void OnClientDisconnected(int clientId);
    // The service's version in four parts; outputs untouched here.
    virtual void OnGetVersion(int* major, int* minor, int* build, int* revision);
    // The board settings list, one record per board record in board-number order.
    virtual void OnGetUpdatedBoardSettingsList(std::list<tagZBSDK_BOARD_SETTINGS>& list) = 0;
    // Write the diagnostic report into the file at `path` (the wide form comes first).
    virtual void OnPrepareReportW(const wchar_t* path);
    virtual void OnPrepareReportA(const char* path);

protected:
    // Stops serving: waits for the hooks in progress and cuts the stubs' link, unregisters from
    // the connection manager (no client is accepted after it), detaches and drops every stub
    // (no OnClientDisconnected for them) and leaves the manager. Does nothing a second time.
    // A derived class calls it first in its destructor, so that no hook runs into a half
    // destroyed object.
    void StopServer();

private:
    // Serialises the message once and, under the stub lock, hands its bytes to every stub
    // `chosen` picks, in list order. Never waits for a client: a client that does not take its
    // output is cut off by its socket at the output cap.
    void SendWhere(MessageIntf* message, const std::function<bool(const CZBSDKServerObject&)>& chosen);

    std::shared_ptr<CZBSDKServerLink> m_link;
    CConnectionManager* m_manager = nullptr;  // the shared manager while joined
    bool m_registered = false;

    CSCriticalSection m_stubLock;                             // guards the two below
    std::vector<CSmartPointer<CZBSDKServerObject>> m_stubs;  // in order of connection
    int m_nextClientId = 1;
};
