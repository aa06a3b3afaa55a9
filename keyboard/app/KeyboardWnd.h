#pragma once
// The on-screen keyboard's window: a tool window that keeps out of the window manager's way,
// hands the X input focus back to the application the user types into and names the keyboard
// layout in its caption. It reads, top to bottom: the caption (title, minimise and close), the
// settings row, the panels of keys. GUI thread only; X calls go through the toolkit's own
// connection.

#include "XkbLayoutData.h"
#include "ZENTAToolWindow.h"

class CFakeWnd;
class CKeyboardController;
class CLayoutModel;
class CSettingsPanel;
class CToolCaption;
class QCloseEvent;
class QTimer;
struct _XDisplay;

class CKeyboardWnd : public CZENTAToolWindow {
    Q_OBJECT
public:
    explicit CKeyboardWnd(CKeyboardController* controller);
    // Deletes the settings row, stops and deletes the focus timer, deletes the fake window.
    ~CKeyboardWnd() override;

    // Caption, settings row, panels; nothing without a model.
    void CreateToolWindow(CLayoutModel* model) override;
    // Hides, rebuilds the panels from the model, fits and shows again; nothing for null.
    void ChangeKeyboardLayout(CLayoutModel* model);
    // "Keyboard -- language (country)" on the caption, plain "Keyboard" for the C locale or no
    // country; the window's own title stays "Keyboard".
    void UpdateWindowTitle(CKeyboardLayoutName name);
    // Fixes the window's size to its layout's minimum size.
    void ResizeLayout();
    // Closes in configuration mode, else fits; then a minimised keyboard comes back.
    void ShowWindow();
    bool IsMinimized() const;
    void StartConfigMode();
    void LaunchSettingDialog();
    // Samples the input focus every 500 ms.
    void StartFindingFocus();
    // Gives the X input focus back to the last other window that held it.
    void GiveupFocus();
    // Moves the X input focus to none so that an open drop-down closes; only with the
    // "DisableDropdownFix" setting 0.
    void DismissDropdowns();

    bool IsConfigMode() const { return m_configMode; }
    unsigned long LastFocusWindow() const { return m_lastFocusWindow; }
    CSettingsPanel* SettingsPanel() const { return m_settingsPanel; }
    CToolCaption* Caption() const { return m_caption; }
    CFakeWnd* FakeWindow() const { return m_fakeWnd; }

public Q_SLOTS:
    void OnMinimizedClicked();
    void updateWindowFocus();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The tool window's controller, which is the keyboard's.
    CKeyboardController* KeyboardController() const;

    unsigned long m_lastFocusWindow = 0;  // X window; 0 when none
    QTimer* m_focusTimer = nullptr;
    _XDisplay* m_xDisplay = nullptr;  // the toolkit's connection
    bool m_configMode = false;
    CSettingsPanel* m_settingsPanel = nullptr;
    CFakeWnd* m_fakeWnd = nullptr;
    CToolCaption* m_caption = nullptr;
    bool m_dropdownFixDisabled = true;
};
