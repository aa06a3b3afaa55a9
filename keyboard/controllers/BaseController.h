#pragma once
// The base of the program controllers: the command table, the click handlers of the tool
// buttons, the string table, the layout writing and the custom-dialog bookkeeping. Everything
// runs on the GUI thread.

#include "XBaseController.h"

class CButtonBase;
class CCommandButton;
class CKeyButton;
class CStringManager;
class QAction;
class QMouseEvent;
class QWidget;

// The colour of a pointer number, 0x00BBGGRR; 0xF0F0F0 for -1 and any number outside 0 to 8.
unsigned long PointerColourOfNumber(long long number);

class CBaseController : public CXBaseController {
public:
    CBaseController();
    ~CBaseController() override;

    int OutputToFile(CLayoutModel* model) override;
    void DoClearRestore() override;
    void OnNoTool(int board) override;
    virtual void OnMouseStateChange(ZBSDK_MOUSE_STATE state);
    virtual void OnButtonClick(CButtonBase* button);
    virtual void OnCommandButton(CCommandButton* button);
    virtual void OnAnnotToolClick(CToolView* view);
    virtual void OnAnnotToolDblClick(CToolView* view);
    virtual void OnPointerToolClick(CToolView* view);
    virtual void OnCollapseView();
    virtual void OnLockSkyquillButtonClick();
    virtual void KeyButtonUp(CKeyButton* button);
    virtual void OnKeyButtonFocusIn();
    virtual void SetIsKeyboardModifierUsed(bool used);
    virtual void OnHoldKeyButtonChange(QMouseEvent* event, CKeyButton* button);
    virtual void OnStateToolClick(CToolView* view);
    virtual void CloseWindow();
    virtual void UpdateMenuItems(CAtlArray<QAction*, CElementTraits<QAction*>>* items);
    virtual void OnBoardStatusChange();
    virtual void OnRightClickBubble(int x, int y);
    virtual void OnSkyquillMute(int board, bool mute);
    virtual void OnBoardMute(int board, bool mute);
    virtual void OnBubbleNotification(int board, _ZBSDK_BUBBLE_NOTIFICATION_TYPE type, int a, int b);
    virtual void OnCustomDlgOpen(QWidget* dialog);
    virtual void OnCustomDlgClose(QWidget* dialog);
    virtual void OnRotateOrientation();
    // Copies the default layout document over the user's copy; false only when the copy cannot
    // be opened for writing.
    virtual bool LoadDefaultZMLFile(CAtlString defaultPath);

    // The command table; unknown ids do nothing. The virtual form of the base stays empty.
    using CXBaseController::StartApplication;
    void StartApplication(int commandId);
    // A command button's command: id 199 starts the command line, others go to the table.
    void OnCommand(int commandId, const CAtlString& commandLine);
    // Starts a command line detached, without a shell: a text naming an existing file is that
    // program, other texts are split into words. False when nothing started.
    static bool StartCommandLine(const CAtlString& commandLine);
    void CustomizeCurrentTool();
    void AddString(int id, CAtlString text);
    // "" for an id not in the table.
    CAtlString LoadStringFromID(int id);
    bool IsForgenBoardConnected();
    QWidget* GetCustomDlg() const { return m_customDlg; }

    int m_openCustomDlgCount = 0;
    bool m_customDlgNotify = false;
    QWidget* m_customDlg = nullptr;
    CStringManager* m_stringManager = nullptr;
    int m_applicationId = -1;

private:
    void PopulateSharedString();
    // Releases the view and calls its toggle slot with the state.
    static void ToggleStateView(CToolView* view, bool on);
};
