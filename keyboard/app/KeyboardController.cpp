#include "KeyboardController.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QIcon>
#include <QMouseEvent>
#include <QSound>
#include <QSoundEffect>
#include <QTimerEvent>
#include <QUrl>

#include <cstdio>

#include "CZBSDK2.h"
#include "KeyButton.h"
#include "KeyboardSettings.h"
#include "KeyboardWnd.h"
#include "LayoutModel.h"
#include "ToolView.h"
#include "WindowMessages.h"

// Last: X11's macros (None, Bool, Status) would break the Qt headers above.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

const char kClickFileName[] = "clickfast.wav";
const char kKeyButtonName[] = "OnScreenKeyButton";

// Where the sound server listens: an address named by PULSE_SERVER, else the socket of the
// user's runtime folder or of a system-wide server.
QStringList SoundServerSockets()
{
    QStringList sockets;
    const QString runtime = QString::fromLocal8Bit(qgetenv("PULSE_RUNTIME_PATH"));
    if (!runtime.isEmpty())
        sockets << runtime + QStringLiteral("/native");
    const QString userRuntime = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
    if (!userRuntime.isEmpty())
        sockets << userRuntime + QStringLiteral("/pulse/native");
    sockets << QStringLiteral("/run/pulse/native");
    return sockets;
}

// Whether a sound server may answer; without one Qt's multimedia only warns at every sound.
bool SoundServerMayAnswer()
{
    if (!qgetenv("PULSE_SERVER").isEmpty())
        return true;
    for (const QString& socket : SoundServerSockets()) {
        if (QFileInfo::exists(socket))
            return true;
    }
    std::fprintf(stderr, "Keyglass: no click sound: no sound server (PULSE_SERVER unset, no socket at %s)\n",
                 SoundServerSockets().join(QStringLiteral(", ")).toLocal8Bit().constData());
    return false;
}
constexpr int kShiftFaceFlag = 0x1;
constexpr int kLockFaceFlag = 0x2;
constexpr int kAltGrFaceFlag = 0x80;

// The documents of the layout kinds: the user copy's name in the configuration folder and the
// built-in copy.
struct LayoutDocument {
    const char* userCopy;
    const char* builtIn;
};

const LayoutDocument* DocumentOfKind(int kind, int classicKeyCount)
{
    static const LayoutDocument kClassic101{"/KeyboardClassic101.zml", ":/KeyboardClassic101"};
    static const LayoutDocument kClassic102{"/KeyboardClassic102.zml", ":/KeyboardClassic102"};
    static const LayoutDocument kSimpleDoc{"/KeyboardSimple.zml", ":/KeyboardSimple"};
    static const LayoutDocument kSimpleCapsDoc{"/KeyboardSimpleCaps.zml", ":/KeyboardSimpleCaps"};
    static const LayoutDocument kNumpadDoc{"/KeyboardNumpad.zml", ":/KeyboardNumpad"};
    switch (kind) {
    case CKeyboardController::kClassic:
        if (classicKeyCount == 101)
            return &kClassic101;
        if (classicKeyCount == 102)
            return &kClassic102;
        return nullptr;
    case CKeyboardController::kSimple:
        return &kSimpleDoc;
    case CKeyboardController::kSimpleCaps:
        return &kSimpleCapsDoc;
    case CKeyboardController::kNumberPad:
        return &kNumpadDoc;
    default:
        return nullptr;
    }
}

// The key of the XKB symbols name: between the first "+" and the next one.
QString LayoutKeyOfSymbols(const QString& symbols)
{
    const int start = symbols.indexOf(QLatin1Char('+')) + 1;
    const int end = symbols.indexOf(QLatin1Char('+'), start);
    return end < 0 ? symbols.mid(start) : symbols.mid(start, end - start);
}

}  // namespace

const wchar_t CKeyboardController::kWindowClass[] = L"ZENTAScreenKeyboard";

CKeyboardController::CKeyboardController()
    : QObject(nullptr), CBaseController(), IIPCServerInterface(FindWindowClassID(kWindowClass))
{
    InitKeyboardLayoutHashTable();
    m_configMode = false;
    m_assumeBoardConnected = false;
    m_layoutKind = kClassic;
    m_classicKeyCount = 101;
    LoadSettings();

    m_display = XOpenDisplay(nullptr);
    if (!m_display)
        std::fprintf(stderr, "Keyglass: no X display connection of its own (DISPLAY \"%s\"); keys are not sent\n",
                     qgetenv("DISPLAY").constData());

    m_layoutModel = GetKeyboardLayout();
    SetActiveLayoutModel(m_layoutModel);

    m_keyboardWnd = new CKeyboardWnd(this);
    m_keyboardWnd->CreateToolWindow(m_layoutModel);
    m_keyboardWnd->StartFindingFocus();
    m_keyboardWnd->setWindowIcon(QIcon(QStringLiteral(":200")));

    m_heldModifierCount = 0;
    m_latchedAltKeycode = 0;
    m_altLatched = false;
    m_fnActive = false;
    m_trackedButton = nullptr;

    m_keyboardWnd->move(m_keyboardWnd->LoadWindowPosition(64, 64));

    // The sound itself is made at the first click: making one asks for the sound server, which a
    // keyboard without clicks should not need.
    m_clickSoundFound = QFile::exists(ClickSoundPath());

    m_assumeBoardConnected = true;
    m_shiftHeld = false;
    m_altGrHeld = false;
    m_capsLockOn = IsCapsLockOn();

    m_currentSymbols = GetCurrentKeyboardSymbols();
    m_keyboardWnd->UpdateWindowTitle(LayoutNameOf(m_currentSymbols));

    UpdateKeyPanel();
    m_timerId = startTimer(kTrackingIntervalMs);
    connect(this, &CKeyboardController::SignalIPCMsg, this, &CKeyboardController::OnProcessIPCMessage);
}

CKeyboardController::~CKeyboardController()
{
    // No message may arrive while the rest is taken apart.
    StopServer();
    if (m_display)
        XCloseDisplay(m_display);
    m_display = nullptr;
    delete m_keyboardWnd;
    m_keyboardWnd = nullptr;
    delete m_clickSound;
    m_clickSound = nullptr;
    if (m_timerId)
        killTimer(m_timerId);
    // The window's views pointed into these; they went with it.
    m_shownLayoutModel.reset();
    SetActiveLayoutModel(nullptr);
    delete m_layoutModel;
    m_layoutModel = nullptr;
}

QString CKeyboardController::ClickSoundPath()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(kClickFileName);
}

bool CKeyboardController::ShowWindow()
{
    if (!m_keyboardWnd)
        return true;
    m_keyboardWnd->ResizeLayout();
    m_keyboardWnd->show();
    return true;
}

void CKeyboardController::StartConfigMode()
{
    m_configMode = true;
    if (m_keyboardWnd)
        m_keyboardWnd->StartConfigMode();
}

bool CKeyboardController::IsBoardConnected()
{
    if (m_assumeBoardConnected)
        return true;
    return m_sdk && m_sdk->ZBSDKIsABoardConnected();
}

// --- X key events -------------------------------------------------------------------------

void CKeyboardController::FakeKey(int keycode, bool press)
{
    if (m_display)
        XTestFakeKeyEvent(m_display, static_cast<unsigned>(keycode), press ? True : False, 0);
}

void CKeyboardController::SyncKeys()
{
    if (m_display)
        XSync(m_display, True);
}

bool CKeyboardController::IsCapsLockOn()
{
    if (!m_display)
        return false;
    XKeyboardState state{};
    XGetKeyboardControl(m_display, &state);
    return (state.led_mask & 1) != 0;
}

void CKeyboardController::TurnOffCapsLock()
{
    if (!IsCapsLockOn())
        return;
    FakeKey(kCapsLock, true);
    FakeKey(kCapsLock, false);
    SyncKeys();
}

int CKeyboardController::GetMappedFNKeycode(int keycode)
{
    return keycode >= 10 && keycode <= 19 ? keycode + 57 : keycode;
}

// --- Layout documents ---------------------------------------------------------------------

CLayoutModel* CKeyboardController::GetKeyboardLayout()
{
    const QString folder = QDir::homePath() + QStringLiteral("/.config/") + QCoreApplication::organizationName();
    const LayoutDocument* document = DocumentOfKind(m_layoutKind, m_classicKeyCount);
    if (!document)
        return nullptr;
    m_layoutFilePath = CZentaFilePath(CAtlString(folder + QLatin1String(document->userCopy)));
    LoadDefaultZMLFile(CAtlString(QString::fromLatin1(document->builtIn)));
    CLayoutModel* model = CLayoutModel::BuildModelFromFile(m_layoutFilePath, false);
    if (m_layoutKind == kSimpleCaps)
        TurnOffCapsLock();
    return model;
}

void CKeyboardController::BuildKeyboardFromLayout()
{
    if (m_keyboardWnd) {
        CLayoutModel* model = GetKeyboardLayout();
        if (model) {
            // The latched keys go with their panels: release them on X, or they stay down there.
            ReleaseAllModifierKeys(nullptr);
            m_fnActive = false;
            m_altLatched = false;
        }
        m_keyboardWnd->ChangeKeyboardLayout(model);
        if (model) {
            // The panels shown before are gone; so may their document be.
            m_trackedButton = nullptr;
            m_shownLayoutModel.reset(model);
        }
    }
    m_shiftHeld = false;
    m_altGrHeld = false;
    m_capsLockOn = IsCapsLockOn();
    UpdateKeyPanel();
}

void CKeyboardController::OnLayoutChange(int value)
{
    if (value == m_layoutKind)
        return;
    if (value == 101 || value == 102 || value == 106) {
        m_layoutKind = kClassic;
        m_classicKeyCount = value;
    } else {
        m_layoutKind = value;
    }
    SaveSettings();
    BuildKeyboardFromLayout();
}

void CKeyboardController::LoadSettings()
{
    m_classicKeyCount = ReadKeyboardSetting(L"ClassicNumber", 101);
    m_soundSetting = ReadKeyboardSetting(L"IfHasSound", kSoundOff);
    m_layoutKind = ReadKeyboardSetting(L"KeyboardLayout", kClassic);
}

void CKeyboardController::SaveSettings()
{
    WriteKeyboardSetting(L"KeyboardLayout", m_layoutKind);
}

// --- XKB layout names ---------------------------------------------------------------------

void CKeyboardController::InitKeyboardLayoutHashTable()
{
    for (const XkbLayoutRow& row : xkbLayoutData) {
        const QString layout = QString::fromLatin1(row.layout);
        const QString variant = QString::fromLatin1(row.variant);
        const QString key = variant.isEmpty() ? QStringLiteral("%1").arg(layout)
                                              : QStringLiteral("%1(%2)").arg(layout, variant);
        m_layoutNames.insert(key, CKeyboardLayoutName{row.language, row.country});
    }
}

CKeyboardLayoutName CKeyboardController::LayoutNameOf(const QString& symbols) const
{
    return m_layoutNames.value(symbols, CKeyboardLayoutName{});
}

QString CKeyboardController::LayoutKeyFromSymbolsName(const QString& symbolsName)
{
    return LayoutKeyOfSymbols(symbolsName);
}

QString CKeyboardController::GetCurrentKeyboardSymbols()
{
    if (!m_display)
        return QString();
    int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!XkbQueryExtension(m_display, &opcode, &event, &error, &major, &minor))
        return QString();
    XkbDescPtr keyboard = XkbAllocKeyboard();
    if (!keyboard)
        return QString();
    QString symbols;
    if (XkbGetNames(m_display, XkbSymbolsNameMask, keyboard) == Success && keyboard->names) {
        char* text = keyboard->names->symbols ? XGetAtomName(m_display, keyboard->names->symbols) : nullptr;
        if (text) {
            symbols = LayoutKeyOfSymbols(QString::fromLatin1(text));
            XFree(text);
        }
    }
    XkbFreeKeyboard(keyboard, 0, True);
    return symbols;
}

void CKeyboardController::timerEvent(QTimerEvent* event)
{
    if (!event || event->timerId() != m_timerId)
        return;
    const QString symbols = GetCurrentKeyboardSymbols();
    if (QString::compare(symbols, m_currentSymbols) == 0)
        return;
    UpdateKeyPanel();
    m_currentSymbols = symbols;
    if (m_keyboardWnd)
        m_keyboardWnd->UpdateWindowTitle(LayoutNameOf(symbols));
}

// --- Key buttons --------------------------------------------------------------------------

void CKeyboardController::KeyButtonUp(CKeyButton* button)
{
    // The slid-on key counts only while it holds the pointer: a slide released elsewhere left it set.
    CKeyButton* target = m_trackedButton && m_trackedButton->IfContains(QCursor::pos()) ? m_trackedButton : button;
    if (!target)
        return;
    HandleOnKeyButtonUp(target);
    PlayClick();
}

void CKeyboardController::PlayClick()
{
    if (m_soundSetting != kSoundClick || !m_clickSoundFound)
        return;
    if (!m_clickSound) {
        if (!SoundServerMayAnswer()) {
            m_clickSoundFound = false;
            return;
        }
        m_clickSound = new QSound(ClickSoundPath());
    }
    m_clickSound->play();
    PlayOneShotClick();
}

void CKeyboardController::PlayOneShotClick()
{
    auto* once = new QSoundEffect(this);
    connect(once, &QSoundEffect::playingChanged, once, [once] {
        if (!once->isPlaying())
            once->deleteLater();
    });
    connect(once, &QSoundEffect::statusChanged, once, [once] {
        if (once->status() == QSoundEffect::Error)
            once->deleteLater();
    });
    once->setSource(QUrl::fromLocalFile(ClickSoundPath()));
    once->play();
}

void CKeyboardController::HandleOnKeyButtonUp(CKeyButton* button)
{
    if (!button)
        return;
    const int keycode = button->GetKeyCode();
    if (m_layoutKind == kSimpleCaps)
        TurnOffCapsLock();
    m_trackedButton = nullptr;

    if (button->IsHoldKey()) {
        if (button->IsLatched()) {
            button->ReleaseKey();
            if (keycode != kFnKey)
                FakeKey(keycode, false);
            SyncKeys();
            if (keycode == kFnKey)
                m_fnActive = false;
        } else {
            HandleKeyButtonDown(button);
            button->HoldMouseUpEvent();
            if (keycode == kFnKey)
                m_fnActive = true;
        }
        if (keycode == kShiftLeft || keycode == kShiftRight) {
            m_shiftHeld = button->IsLatched();
            UpdateKeyPanel();
        } else if (keycode == kAltGr) {
            m_altGrHeld = button->IsLatched();
            UpdateKeyPanel();
        }
        return;
    }

    if (m_heldModifierCount != 0) {
        HandleKeyButtonDown(button);
        FakeKey(m_fnActive ? GetMappedFNKeycode(keycode) : keycode, false);
        m_fnActive = false;
        SyncKeys();
        FollowCapsLock(keycode);
        ReleaseAllModifierKeys(button);
        return;
    }

    HandleKeyButtonDown(button);
    button->setDown(false);
    FakeKey(keycode, false);
    SyncKeys();
    // A locked Caps Lock comes off at its release, not at its press.
    FollowCapsLock(keycode);
}

void CKeyboardController::FollowCapsLock(int keycode)
{
    if (!m_display || keycode != kCapsLock)
        return;
    m_capsLockOn = IsCapsLockOn();
    UpdateKeyPanel();
}

void CKeyboardController::HandleKeyButtonDown(CKeyButton* button)
{
    if (!button)
        return;
    const int keycode = button->GetKeyCode();
    if (keycode == kAltLeft || keycode == kAltGr) {
        if (m_altLatched) {
            m_altLatched = false;
        } else {
            m_altLatched = true;
            m_latchedAltKeycode = keycode;
        }
    } else if (m_altLatched && !button->IsHoldKey()) {
        FakeKey(m_latchedAltKeycode, true);
        SyncKeys();
        FakeKey(keycode, true);
        SyncKeys();
        FakeKey(m_latchedAltKeycode, false);
        SyncKeys();
        m_altLatched = false;
    } else if (m_fnActive) {
        if (keycode != kFnKey)
            FakeKey(GetMappedFNKeycode(keycode), true);
    } else if (keycode != kFnKey) {
        if (button->GetModifier() == 2) {
            FakeKey(kShiftLeft, true);
            FakeKey(keycode, true);
            FakeKey(kShiftLeft, false);
        } else {
            FakeKey(keycode, true);
            if (m_keyboardWnd)
                m_keyboardWnd->DismissDropdowns();
        }
    }
    SyncKeys();
    FollowCapsLock(keycode);
}

QList<CKeyButton*> CKeyboardController::KeyButtonsOfToolList() const
{
    QList<CKeyButton*> buttons;
    auto* rows = m_keyboardWnd ? m_keyboardWnd->GetToolList() : nullptr;
    if (!rows)
        return buttons;
    for (unsigned row = 0; row < rows->GetCount(); ++row) {
        auto& views = (*rows)[row];
        for (unsigned i = 0; i < views.GetCount(); ++i) {
            // A layout may hold other tools beside the keys.
            if (auto* key = dynamic_cast<CKeyButton*>(views[i]))
                buttons.append(key);
        }
    }
    return buttons;
}

void CKeyboardController::ReleaseAllModifierKeys(CKeyButton* leaveUp)
{
    for (CKeyButton* key : KeyButtonsOfToolList()) {
        if (!key->IsHoldKey() || !key->IsLatched())
            continue;
        const int keycode = key->GetKeyCode();
        key->ReleaseKey();
        if (keycode == kShiftLeft || keycode == kShiftRight) {
            m_shiftHeld = false;
            UpdateKeyPanel();
        } else if (keycode == kAltGr) {
            m_altGrHeld = false;
            UpdateKeyPanel();
        }
        if (keycode != kFnKey)
            FakeKey(keycode, false);
        SyncKeys();
    }
    if (leaveUp)
        leaveUp->setDown(false);
}

void CKeyboardController::SetIsKeyboardModifierUsed(bool used)
{
    if (used)
        ++m_heldModifierCount;
    else if (m_heldModifierCount > 0)
        --m_heldModifierCount;
}

void CKeyboardController::OnHoldKeyButtonChange(QMouseEvent* event, CKeyButton*)
{
    if (!event)
        return;
    for (CKeyButton* key : KeyButtonsOfToolList()) {
        if (key->IfContains(event->globalPos())) {
            key->setDown(true);
            m_trackedButton = key;
        } else if (key->isDown() && !key->IsLatched()) {
            key->setDown(false);
        }
    }
}

void CKeyboardController::OnKeyButtonFocusIn()
{
    if (m_keyboardWnd)
        m_keyboardWnd->GiveupFocus();
}

void CKeyboardController::UpdateKeyPanel()
{
    if (!m_keyboardWnd)
        return;
    unsigned int flags = 0;
    if (m_shiftHeld)
        flags |= kShiftFaceFlag;
    if (m_capsLockOn)
        flags |= kLockFaceFlag;
    if (m_altGrHeld)
        flags |= kAltGrFaceFlag;
    const QList<CKeyButton*> keys = m_keyboardWnd->findChildren<CKeyButton*>(QLatin1String(kKeyButtonName));
    for (CKeyButton* key : keys)
        key->UpdateFace(flags);
}

// --- Messages -----------------------------------------------------------------------------

void CKeyboardController::OnIPCMessageReceived(UINT message)
{
    Q_EMIT SignalIPCMsg(message);
}

void CKeyboardController::OnProcessIPCMessage(uint message)
{
    if (m_keyboardWnd) {
        if (message == RegisterIPCMessage(L"LAUNCH_OPTIONS_DIALOG"))
            m_keyboardWnd->LaunchSettingDialog();
        if (message == RegisterIPCMessage(L"restore") && m_keyboardWnd->IsMinimized())
            m_keyboardWnd->ShowWindow();
    }
    if (message == WM_CLOSE && m_keyboardWnd)
        m_keyboardWnd->close();
}
