#pragma once
// The on-screen keyboard's heart: its tool controller, its inter-program message server (class
// "ZENTAScreenKeyboard") and the owner of the keyboard window. It loads the settings and the
// layout document of the chosen kind, turns releases of key buttons into X key events through
// XTest on an X connection of its own, keeps the latched modifiers, the FN key and the Caps Lock
// state, follows the XKB layout for the window's caption and plays the key click.
//
// Threads: built, used and destroyed on the GUI thread. Only OnIPCMessageReceived runs on the
// message server's thread; it only emits SignalIPCMsg, whose queued delivery does the work.

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

#include "BaseController.h"
#include "IIPCServerInterface.h"
#include "XkbLayoutData.h"

class CKeyButton;
class CKeyboardWnd;
class CLayoutModel;
class QMouseEvent;
class QSound;
class QTimerEvent;
struct _XDisplay;

class CKeyboardController : public QObject, public CBaseController, public IIPCServerInterface {
    Q_OBJECT

public:
    // The message server's window class.
    static const wchar_t kWindowClass[];
    // Keycodes with a role here.
    static constexpr int kShiftLeft = 50;
    static constexpr int kShiftRight = 62;
    static constexpr int kAltLeft = 64;
    static constexpr int kAltGr = 108;
    static constexpr int kCapsLock = 66;
    static constexpr int kFnKey = 254;
    // Layout kinds (setting "KeyboardLayout").
    enum LayoutKind { kClassic = 0, kSimple = 1, kSimpleCaps = 2, kNumberPad = 3 };
    // Setting "IfHasSound".
    static constexpr int kSoundClick = 5;
    static constexpr int kSoundOff = 4;
    // The keyboard's layout-tracking period.
    static constexpr int kTrackingIntervalMs = 500;

    CKeyboardController();
    ~CKeyboardController() override;
    CKeyboardController(const CKeyboardController&) = delete;
    CKeyboardController& operator=(const CKeyboardController&) = delete;

    // Fits and shows the window; true also without a window. main runs the event loop on true.
    bool ShowWindow();
    void StartConfigMode();
    bool IsConfigMode() const { return m_configMode; }
    // True once construction ended; no board is ever required.
    bool IsBoardConnected();

    // Bit 0 of the keyboard LEDs on the controller's connection; false without one.
    bool IsCapsLockOn();
    // Presses and releases Caps Lock when it is on.
    void TurnOffCapsLock();
    // The digit row 10..19 becomes F1..F10 (67..76); other keycodes stay.
    static int GetMappedFNKeycode(int keycode);
    // Rewrites the user copy of the chosen kind from the built-in document and loads it; null
    // for an unknown kind or an unreadable document. Turns Caps Lock off for Simple Caps.
    CLayoutModel* GetKeyboardLayout();
    // Reloads the document into the window and redraws the faces.
    void BuildKeyboardFromLayout();
    // Redraws every key face for Shift, Caps Lock and AltGr.
    void UpdateKeyPanel();
    // Releases every latched hold key of the window on X; `leaveUp`, when given, is shown up.
    void ReleaseAllModifierKeys(CKeyButton* leaveUp);
    // Sends the key of a released button (hold keys latch or unlatch).
    void HandleOnKeyButtonUp(CKeyButton* button);
    // The XKB layout key ("us", "de(nodeadkeys)"); "" without XKB or names.
    QString GetCurrentKeyboardSymbols();
    void InitKeyboardLayoutHashTable();
    // "KeyboardLayout" only.
    void SaveSettings();
    void LoadSettings();
    // The language and country of a layout key; 0 and 0 when not in the table.
    CKeyboardLayoutName LayoutNameOf(const QString& symbols) const;
    // The layout key of an XKB symbols name: from after its first "+" up to the next one
    // ("pc+de(nodeadkeys)+inet(evdev)" gives "de(nodeadkeys)"); a name without "+" whole.
    static QString LayoutKeyFromSymbolsName(const QString& symbolsName);
    // The click sound's file, beside the program.
    static QString ClickSoundPath();

    CKeyboardWnd* GetKeyboardWnd() const { return m_keyboardWnd; }

    // --- Virtual operations in slot order ---
    void timerEvent(QTimerEvent* event) override;
    virtual void HandleKeyButtonDown(CKeyButton* button);
    void KeyButtonUp(CKeyButton* button) override;
    void SetIsKeyboardModifierUsed(bool used) override;
    void OnHoldKeyButtonChange(QMouseEvent* event, CKeyButton* button) override;
    using IIPCServerInterface::OnIPCMessageReceived;
    void OnKeyButtonFocusIn() override;

Q_SIGNALS:
    void SignalIPCMsg(uint message);

public Q_SLOTS:
    // Message server thread: emits SignalIPCMsg only.
    void OnIPCMessageReceived(UINT message) override;
    // The settings panel's layout choice (0..3) or a Classic key count (101, 102, 106).
    void OnLayoutChange(int value);
    // GUI thread: "LAUNCH_OPTIONS_DIALOG", "restore" and the close message 16.
    void OnProcessIPCMessage(uint message);

public:
    QString m_currentSymbols;
    CKeyboardWnd* m_keyboardWnd = nullptr;
    CLayoutModel* m_layoutModel = nullptr;
    _XDisplay* m_display = nullptr;
    CKeyButton* m_trackedButton = nullptr;
    bool m_assumeBoardConnected = false;
    int m_heldModifierCount = 0;
    int m_latchedAltKeycode = 0;
    int m_layoutKind = 0;
    int m_classicKeyCount = 101;
    int m_soundSetting = kSoundOff;
    int m_timerId = 0;
    bool m_fnActive = false;
    bool m_altLatched = false;
    bool m_shiftHeld = false;
    bool m_altGrHeld = false;
    bool m_capsLockOn = false;
    QSound* m_clickSound = nullptr;  // made at the first click with sound on
    QHash<QString, CKeyboardLayoutName> m_layoutNames;
    bool m_configMode = false;

private:
    // XTest press or release on the controller's connection; nothing without one.
    void FakeKey(int keycode, bool press);
    // XSync with discard; nothing without a connection.
    void SyncKeys();
    void PlayClick();
    // A second click sound of its own, gone when it has played. The controller owns it, not the
    // application (as with QSound::play): a sound still loading when the application is taken
    // apart waits in its destructor for a load that no event can finish any more.
    void PlayOneShotClick();
    // After a Caps Lock event: reads its state again and redraws the faces.
    void FollowCapsLock(int keycode);
    // The key buttons among the window's tool views; other tools are skipped.
    QList<CKeyButton*> KeyButtonsOfToolList() const;

    // "clickfast.wav" was beside the program at start; without it, or without a sound server at
    // the first click, no click for the whole run.
    bool m_clickSoundFound = false;
    // The document shown since the last layout change (the start's is m_layoutModel); owned.
    std::unique_ptr<CLayoutModel> m_shownLayoutModel;
};
