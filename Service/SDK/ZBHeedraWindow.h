#pragma once
// One window an application registered with the service, and the list of an application's
// windows. The application kinds derive from ZBHeedraWindow; the base delivers nothing.
// Guarded by the registry lock (ZBrdSDKLockAppData), like everything the registry holds.

#include "CZBSDKWnd.h"
#include "LinkedList.h"
#include "WinGeometry.h"
#include "ZBSDKTypes.h"

class CZENTABoard;
class ZBHeedraApp;

class ZBHeedraWindow : public LinkedListItem {
public:
    ZBHeedraWindow(ZBHeedraApp* app, CZBSDKWnd window, bool acceptXmlAnnotations);
    ~ZBHeedraWindow() override = default;

    // A contact on the window; nothing here.
    virtual void SendProjXY(unsigned short pointer, ZBSDK_CONTACT_STATE state, int contact, tagPOINT point, long value);
    // A remote contact: SendProjXY with the board's number as pointer and 0; nothing without a board.
    virtual void SendRemoteXY(CZENTABoard* board, int contact, tagPOINT point, ZBSDK_CONTACT_STATE state);
    // Whether the annotation was delivered; false here.
    virtual bool SendXMLAnnot(const wchar_t* xml, int board);
    // Whether a contact at the point is to drive the mouse instead; false here.
    virtual bool WantsMouseEvents(tagPOINT point, unsigned int tool, int pointer);
    virtual ZBHeedraApp* GetZBHeedraApp() const { return m_pApp; }

    CZBSDKWnd GetRegWindow() const { return m_RegWnd; }
    void SetRegistWnd(CZBSDKWnd window) { m_RegWnd = window; }
    bool GetAcceptXMLAnnots() const { return m_bAcceptXMLAnnots; }
    int GetWindowLevel() const { return m_iWindowLevel; }
    void SetWindowLevel(int level) { m_iWindowLevel = level; }
    bool GetAllowSettingFocusWithSDKContacts() const { return m_bAllowSettingFocusWithSDKContacts; }
    void SetAllowSettingFocusWithSDKContacts(bool allow) { m_bAllowSettingFocusWithSDKContacts = allow; }

    ZBHeedraWindow* Next() const { return static_cast<ZBHeedraWindow*>(GetNext()); }

private:
    CZBSDKWnd m_RegWnd;
    ZBHeedraApp* m_pApp;
    bool m_bAcceptXMLAnnots;
    int m_iWindowLevel = 0;
    bool m_bAllowSettingFocusWithSDKContacts = true;
};

// An application's windows, the last registered first; owns them.
class RegWindowList : public LinkedList {
public:
    ZBHeedraWindow* First() const { return static_cast<ZBHeedraWindow*>(GetHead()); }
    // The first window registered with `window`, or null.
    ZBHeedraWindow* HeedraWindowFromHWND(CZBSDKWnd window) const;
};
