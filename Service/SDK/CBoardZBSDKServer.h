#pragma once
// The board service's SDK server: the one CZBSDKServer of the service, created at start-up and
// deleted at shutdown. While it exists it is the messaging layer's error logger, so the
// framework's error texts become service log lines.

#include "CErrorLoggerIntf.h"
#include "CZBSDKServer.h"
#include "WinGeometry.h"

class CServiceSettings;

// The board settings list from `settings` (see OnGetUpdatedBoardSettingsList).
void BuildBoardSettingsList(CServiceSettings& settings, std::list<tagZBSDK_BOARD_SETTINGS>& list);

class CBoardZBSDKServer : public CZBSDKServer, public CErrorLoggerIntf {
public:
    // Installs itself as error logger, logs its creation and starts the server. Throws the
    // CExceptionBase of a server that cannot listen (the logger is removed again first).
    CBoardZBSDKServer();
    // Logs, stops the server (dropping every client), removes itself as error logger.
    ~CBoardZBSDKServer() override;

    // Log lines of a client coming and going (level 32). A client that comes is registered as a
    // socket application taking projected and non-projected contacts. When it goes, each of its
    // windows is announced as deregistered (window state 1, flags 0, its client id) to the
    // clients that asked for window events, then the application and its windows are
    // unregistered, all under the registry lock.
    void OnClientConnected(int clientId, int clientVersion) override;
    void OnClientDisconnected(int clientId) override;
    // The program's version halves: major, minor from the high one, build, revision from the
    // low one; nothing when any pointer is null.
    void OnGetVersion(int* major, int* minor, int* build, int* revision) override;
    // Hands the path to the report thread and starts it unless it runs.
    void OnPrepareReportW(const wchar_t* path) override;

    // One record per board record of the service settings, board-number order.
    void OnGetUpdatedBoardSettingsList(std::list<tagZBSDK_BOARD_SETTINGS>& list) override;
    // The list, built now, as message 15 to the client with this id.
    void OnUpdateBoardSettings(int clientId);
    // The list, built now, as message 15 to every client.
    void OnUpdateDisplay();

    // Between the service's rectangles (left, top, right, bottom) and the SDK order (top, left,
    // bottom, right).
    static void GetTransformedDisplayRect(const tagRECT& rect, int32_t sdk[4]);
    static void SetTransformedDisplayRect(const int32_t sdk[4], tagRECT& rect);

    // A messaging error text (UTF-8) as the debug log line "ZBSDK: <text>" at level 32.
    void LogErrorString(char* text) override;
};
