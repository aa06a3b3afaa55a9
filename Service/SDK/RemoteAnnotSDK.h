#pragma once
// The registry's remote-annotation layer: input that reaches the service without a device (remote
// contacts, tool changes and annotations) belongs to a remote board and, for a contact, to the
// registered window it started on. This holds the window of the current remote contact.

#include <mutex>
#include <set>

#include "CZBSDKWnd.h"
#include "WinGeometry.h"
#include "ZBSDKTypes.h"
#include "ZBrdSDK.h"

class CZENTABoard;

class RemoteAnnotSDK : public ZBrdSDK {
public:
    RemoteAnnotSDK() = default;
    ~RemoteAnnotSDK() override = default;

    // The registered window the current remote contact belongs to; empty when it drives the mouse.
    CZBSDKWnd GetContactWindowHandle() const;
    bool IsContactWindowLocated() const;

    // --- contacts of remote boards (RemoteAnnotSDKContacts.cpp) ---
    // Locks. At a remote contact's down: the registered window under the point becomes the
    // contact window (true). Without one the contact window is empty; then, unless the board's
    // current tool is an eraser (1 or 15, true), the router is sent the board's tool again and
    // the answer is false.
    bool FindRemoteContactWindow(CZENTABoard* board, tagPOINT point);
    // Locks. Hands the contact to the contact window while it is still registered; a window
    // gone since the down drops it. False without a contact window: the board drives the mouse.
    bool SendRemoteXY(CZENTABoard* board, int contact, tagPOINT point, ZBSDK_CONTACT_STATE state);

    // --- remote boards fed by programs (RemoteAnnotSDKBoards.cpp) ---
    // Annotations with more point pairs than this are refused.
    static constexpr size_t kMaxAnnotationPairs = 65536;
    // The smallest free remote id (0 .. 255) with its board record ("REMOTE<id>") made and its
    // board on line, in status 12 from the start; -1 when every id is taken or the board does not
    // come on line.
    // An id given back by ReleaseRemoteBoard is taken before any other.
    int OnCreateRemoteBoard();
    // Takes the remote board of the id off line (its record stays) and gives its id back.
    void ReleaseRemoteBoard(unsigned long id);
    // A contact or a tool change queued on the remote board of the id (its record and board made
    // when missing); nothing when the board cannot be had. A down forgets the contact window.
    void OnRemoteContactDown(unsigned long id, tagPOINT point);
    void OnRemoteContactMove(unsigned long id, tagPOINT point);
    void OnRemoteContactUp(unsigned long id, tagPOINT point);
    void OnRemoteToolChange(unsigned long id, unsigned short tool, unsigned long colour, unsigned short width,
                            bool filled, bool transparent);
    // Locks. 1: delivered as XML to the window under its first point or to the marker over the
    // board there; 2: injected into the remote board as a tool change and contacts; -1: failed.
    int OnRemoteXMLAnnotation(unsigned long id, const wchar_t* xml);
    // The registry lock is held. The marker brings its overlay up over the board and takes the
    // annotation; false when the overlay is not to come up or no marker is registered.
    bool TryFallbackAnnotInjectionToMarkerOnBoard(CZENTABoard* board, int number, const wchar_t* xml);

    // Nothing is done for these requests.
    void OnRemoteRequestAppUpdate() {}
    void OnRemoteRequestRegisteredWndList(CZBSDKWnd) {}

protected:
    // Guarded by the registry lock.
    CZBSDKWnd m_ContactWnd;
    // Remote ids whose boards were released, to be given out again; guarded by m_releasedLock.
    std::mutex m_releasedLock;
    std::set<unsigned long> m_releasedRemoteIds;
};
