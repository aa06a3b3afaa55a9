#pragma once
// The marker program's central object, a dialog that is never shown. It is the program's client
// of the board service (basic and board-settings events), its inter-program message server under
// the window class "MarkerUniqueClass", the marker interface of its ink layers and the callback of
// its bubbles.
//
// Threads: built, used and destroyed on the GUI thread. Only OnMessageReceived and the two
// OnIPCMessageReceived overrides run on the messaging framework's thread: they store the arrival
// time or copy the integers and emit a signal whose queued connection brings the work to the GUI
// thread, one message per signal, in the order of arrival.

#include <QDialog>

#include <atomic>
#include <cstdint>

#include "CAtlArray.h"
#include "CAtlStringA.h"
#include "CRect.h"
#include "CMarkerInterface.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
#include "IBubbleCallback.h"
#include "IIPCServerInterface.h"
#include "ZBSDKEventHandlers.h"

class CCalloutBubble;
class CCaptureController;
class CInkLayerOptionsDlg;
class CInkLayerOptionsMdl;
class QDesktopWidget;
class QTimer;
class QWidget;

class CMarkerDlg : public QDialog,
                   public CZBSDK2EventHandler,
                   public CZBSDK2BoardSettingsEventHandler,
                   public CMarkerInterface,
                   public IIPCServerInterface,
                   public IBubbleCallback {
    Q_OBJECT

public:
    // The window class under which other programs reach this one.
    static const wchar_t kWindowClass[];
    // The emulated close message: the process ends at once with 0.
    static constexpr unsigned int kCloseMessage = 16;
    // The integers of an inter-program message that are kept.
    static constexpr int kKeptIntegers = 2;

    CMarkerDlg();
    ~CMarkerDlg() override;
    CMarkerDlg(const CMarkerDlg&) = delete;
    CMarkerDlg& operator=(const CMarkerDlg&) = delete;

    // Service events (GUI thread, from ZBSDKProcessDataSlot).
    void OnXYDown(int x, int y, int z, int pointerId) override;
    void OnXYMove(int x, int y, int z, int pointerId) override;
    void OnXYUp(int x, int y, int z, int pointerId) override;
    void OnRightClickBubble(int board, int type) override;
    void OnUpdateFulcraStatus(int board, int state) override;
    void OnUpdateBatteryStatus(int board, int state) override;
    void OnBringUpAcetateOnBoardOrTile(bool bringUp, int pointerId, int tile) override;
    void OnZBSDKBoardStatusChange() override;
    void OnClear(int pointerId) override;
    // No effect.
    void OnPrint(int pointerId) override;
    void OnRestore(int unused) override;
    void OnXMLAnnotW(wchar_t* xml) override;
    void OnXMLToolChangeW(int board, wchar_t* xml) override;

    // The marker interface.
    void OnEscKeyPressed(bool sendNoTool) override;
    void RedrawDisplayViews() override;
    void OnDetachAnnWnd(int board) override;
    void OnSetUseHoverdeck(bool on) override;
    void GetUseHoverdeck(bool* out) override;
    void OnSetUseRestore(bool on) override;
    void GetTouchAndHold(bool* out) override;
    // Asks the service (a blocking request of up to 10 s): off without an answer.
    void GetHardwarePopups(bool* out) override;
    void GetShowBorder(bool* out) override;
    void OnSetShowBorder(bool on) override;
    void ToggleFocus(CDisplayView* layer) override;
    void GetForceTopmost(bool* out) override;
    void GetWaitingForToolChange(bool* out) override;
    void OnBubbleClicked() override;
    void CaptureMarkerFromPoint(CPoint point) override;
    void AddSetupDeadDisplay(CDisplayView* layer, int reason) override;
    void RestoreDeadLayerAnnotations(CDisplayView* layer, CDeadDisplayView* dead) override;

    // Messaging thread: a service message was queued. Stores the time, hands the message to the
    // GUI thread and answers true (the program decodes it there).
    bool OnMessageReceived() override;

    // When the last service message arrived (GetTickCount), read on any thread.
    uint32_t LastMessageTime() const { return m_lastMessageTime.load(); }
    // The integers of the last inter-program message handled (0 when it had fewer).
    int MessageParameter(int index) const { return m_messageParameters[index]; }

Q_SIGNALS:
    void ZBSDKProcessDataSignal();
    void SignalIPCMsg(uint iMsg);
    // The kept integers travel by value; iSize is how many of the two are set (0 to 2).
    void SignalIPCMsg(uint iMsg, int iFirst, int iSecond, int iSize);

public Q_SLOTS:
    // Messaging thread: hand the message to the GUI thread.
    void OnIPCMessageReceived(UINT iSig) override;
    void OnIPCMessageReceived(UINT iSig, int* pInts, int iSize) override;

    // GUI thread.
    void ZBSDKProcessDataSlot();
    void OnTimer();
    void HideCallout();
    void HideStatusBubble();
    void HideFulcraBubble();
    void HideBatteryBubble();
    void ResetToolChangeFlag();
    void OnProcessIPCMessage(uint iMsg);
    void OnProcessIPCMessage(uint iMsg, int iFirst, int iSecond, int iSize);

private:
    // The message with its kept integers, as the message table says.
    void HandleIPCMessage(unsigned int message, const int* integers, int count);
    void ShowOptionsDialog();

    // --- the bubbles (CMarkerDlgBubbles.cpp) ---------------------------------------------------
public:
    using CMarkerInterface::OnShowCallout;
    // Shows the restore callout near the bottom-right corner of the board's display (of screen 0
    // for a board the service does not know), as a window over `parent`, for 4 s; the picture
    // is not used. Nothing while the service's pop-ups are off or unanswered. Qt 5 gives a window
    // over a desktop screen widget (a layer's parent) no parent, only that screen.
    void OnShowCallout(int board, QIcon* picture, QWidget* parent);

private:
    struct BubbleLook;
    // The steps every kind shares, from the making of its description on: `bubble` and `timer`
    // are the kind's, `hide` its hide slot.
    void ShowBubble(const BubbleLook& look, int board, QWidget* parent, bool fallBackToScreen0,
                    CCalloutBubble*& bubble, QTimer*& timer, void (CMarkerDlg::*hide)());
    // Whether the service's hardware pop-ups are on for the board (off without an answer).
    bool PopupsOn(int board);
    // Hides and deletes the bubble when there is one.
    static void DropBubble(CCalloutBubble*& bubble);
    // Stops and deletes the timer when there is one.
    static void DropTimer(QTimer*& timer);
    // The restore callout for a board whose retired layer held ink, next to that layer's screen
    // widget: OnShowCallout without a picture.
    void ShowRestoreCallout(int board, QWidget* parent);
    // --- end of the bubbles ---------------------------------------------------------------------

    // The capture (CMarkerDlgCapture.cpp).
    CCaptureController* CreateCaptureController();
    void CaptureScreen(CPoint point);
    void DeleteCaptureController();

    // --- ink layers (CMarkerDlgLayers.cpp) ---------------------------------------------------
public:
    // The live layers and the dead layers kept for a restore, in list order.
    const CAtlArray<CDisplayView*>& InkLayers() const { return m_inkLayers; }
    const CAtlArray<CDeadDisplayView*>& DeadLayers() const { return m_deadLayers; }

    // Creates the current board's layer when asked (bring-up flag set and no close pending, or
    // force) and the board has none.
    void BeginAnnotating(bool force);
    // Retires the board's layer (detached, hidden, kept as a dead layer, deleted), or every layer
    // for a negative board.
    void EndAnnotating(int board);
    // Retires every layer whose end-requested flag is set.
    void CheckEndAnnotating();
    // The layer serving a board; a board without one is adopted by a layer whose display overlaps
    // its own. Board 0's (no board named) is a layer without board numbers. Null when none.
    CDisplayView* FindLayerFromBrdNb(int board);
    CDisplayView* FindLayerBasedOnRectangle(int board);
    // The current board's display rectangle, or the whole of screen 0 when it is empty. The first
    // argument is not used.
    void CalculateRectangleForDisplayView(int unused, CRect* out);
    // Takes the layer or dead layer of a board out of its list (not deleted); null when none.
    CDisplayView* RemoveLayerFromBrdNb(int board);
    CDeadDisplayView* FindAndRemoveDeadLayerFromBrdNb(int board);
    void RemoveAllRealLayers();
    void RemoveAllDeadLayers();
    // A new layer of the dead layer's first board, over that board's display and a new photograph
    // of the desktop, with the dead layer's ink; the dead layer stays the caller's.
    void RestoreDeadLayer(CDeadDisplayView* dead);
    // Restores the current board's dead layer when there is one: into the board's layer while that
    // is empty, as a new layer when the board has none.
    void RestoreDeadLayer();
    // Clears the ink of the current board's layer, or brings it back when there is none; a layer
    // closed since the last tick is retired first.
    void OnMarkerClearRestore();
    void SetToolXML(int board, CAtlStringA xml, int pointerId);
    void SetToolXMLAllBoards(int board, CAtlStringA xml, int pointerId);

private:
    // The service events and marker interface operations on layers.
    void RouteContact(int kind, int x, int y, int z, int pointerId, uint32_t sinceLastMessage);
    void ApplyToolChange(int board, wchar_t* xml);
    void InsertAnnotation(wchar_t* xml);
    void ClearBoardInk(int pointerId);
    void RetireMovedLayers();
    void BringUpOrEndLayer(bool bringUp, int pointerId, int tile);
    void SetLayersInConfigure(bool configuring);
    void DetachLayerWindow(int board);
    void RepaintLayers();
    void KeepDeadLayer(CDisplayView* layer, int reason);
    void RestoreIntoLayer(CDisplayView* layer, CDeadDisplayView* dead);
    // EndAnnotating of every layer with its first board number, as the dialog is destroyed.
    void RetireLayers();
    void EnableBorders(bool on);
    void DeleteLayers();
    // A new layer of a board over a rectangle on a screen widget, created (shown over a new
    // photograph of the desktop).
    CDisplayView* MakeLayer(const CRect& rect, QWidget* parent, int board);
    // Appends it to the ink layers and registers it with the service as a projected window.
    void AttachLayer(CDisplayView* layer);
    // Hides the layer (taken out of the list and detached), keeps its dead layer, shows the
    // restore callout when it held ink, and deletes it (after the nested loop it may be inside).
    void RetireLayer(CDisplayView* layer, int calloutBoard);
    bool IsLive(const CDisplayView* layer) const;
    // The rectangle a new layer of the board gets: its display, or screen 0 when that is empty.
    CRect ScreenRectFor(int board);
    // The desktop's screen widget named by the leading number of a board's display name (-1 when
    // it has none).
    int ScreenOfBoard(int board);
    CRect BoardDisplayRect(int board);
    // Retires every closed layer, as each tick does: a closed layer left hidden in the list would
    // still serve its board, and a clear reaching it would lose its ink to its empty dead layer.
    void RetirePendingCloses();
    // Clears the layer's ink (kept as a dead layer) and repaints it.
    void ClearLayer(CDisplayView* layer);
    // Re-renders the whole layer and repaints it.
    static void Refresh(CDisplayView* layer);
    // Set once the dialog retires its layers on destruction.
    bool m_tearingDown = false;
    // --- end of ink layers -------------------------------------------------------------------

    CAtlArray<CDisplayView*> m_inkLayers;
    CAtlArray<CDeadDisplayView*> m_deadLayers;
    bool m_useHoverdeck = false;
    bool m_touchAndHold = false;
    bool m_inTimer = false;
    bool m_forceTopmost = false;
    std::atomic<uint32_t> m_lastMessageTime{0};
    bool m_closeRequested = false;
    bool m_bringUp = false;
    CCalloutBubble* m_pRestoreCallout = nullptr;
    CCalloutBubble* m_pStatusBubble = nullptr;
    CCalloutBubble* m_pPenTrayStatusBubble = nullptr;
    CCalloutBubble* m_pBatteryBubble = nullptr;
    bool m_showBorder = false;
    CZBSDK2 m_sdk;
    CZBSDK2BoardSettings m_boardSettings;
    CZBSDK2Advanced m_advanced;
    QTimer* m_pEndTimer = nullptr;
    QTimer* m_pCalloutTimer = nullptr;
    QTimer* m_pStatusTimer = nullptr;
    QTimer* m_pPenTrayStatusTimer = nullptr;
    QTimer* m_pBatteryTimer = nullptr;
    QTimer* m_pToolChangeTimer = nullptr;
    QDesktopWidget* m_pDesktop = nullptr;
    int m_currentBoard = 0;
    bool m_waitingForToolChange = false;
    CCaptureController* m_pCaptureController = nullptr;
    int m_messageParameters[kKeptIntegers] = {0, 0};
    CInkLayerOptionsDlg* m_pOptionsDlg = nullptr;
    CInkLayerOptionsMdl* m_pOptionsMdl = nullptr;
};
