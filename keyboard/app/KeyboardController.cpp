#include "KeyboardController.h"

#include "WindowMessages.h"

const wchar_t CKeyboardController::kWindowClass[] = L"ZENTAScreenKeyboard";

CKeyboardController::CKeyboardController()
    : QObject(nullptr), CBaseController(), IIPCServerInterface(FindWindowClassID(kWindowClass))
{
}

CKeyboardController::~CKeyboardController() { StopServer(); }

bool CKeyboardController::ShowWindow() { return true; }
void CKeyboardController::StartConfigMode() { m_configMode = true; }
bool CKeyboardController::IsBoardConnected() { return m_assumeBoardConnected; }
bool CKeyboardController::IsCapsLockOn() { return false; }
void CKeyboardController::TurnOffCapsLock() {}
int CKeyboardController::GetMappedFNKeycode(int keycode)
{
    return keycode >= 10 && keycode <= 19 ? keycode + 57 : keycode;
}
CLayoutModel* CKeyboardController::GetKeyboardLayout() { return nullptr; }
void CKeyboardController::BuildKeyboardFromLayout() {}
void CKeyboardController::UpdateKeyPanel() {}
void CKeyboardController::ReleaseAllModifierKeys(CKeyButton*) {}
void CKeyboardController::HandleOnKeyButtonUp(CKeyButton*) {}
QString CKeyboardController::GetCurrentKeyboardSymbols() { return QString(); }
void CKeyboardController::InitKeyboardLayoutHashTable() {}
void CKeyboardController::SaveSettings() {}
void CKeyboardController::LoadSettings() {}
CKeyboardLayoutName CKeyboardController::LayoutNameOf(const QString& symbols) const
{
    return m_layoutNames.value(symbols);
}
void CKeyboardController::timerEvent(QTimerEvent*) {}
void CKeyboardController::HandleKeyButtonDown(CKeyButton*) {}
void CKeyboardController::KeyButtonUp(CKeyButton*) {}
void CKeyboardController::SetIsKeyboardModifierUsed(bool used)
{
    if (used)
        ++m_heldModifierCount;
    else if (m_heldModifierCount > 0)
        --m_heldModifierCount;
}
void CKeyboardController::OnHoldKeyButtonChange(QMouseEvent*, CKeyButton*) {}
void CKeyboardController::OnIPCMessageReceived(UINT message) { Q_EMIT SignalIPCMsg(message); }
void CKeyboardController::OnKeyButtonFocusIn() {}
void CKeyboardController::OnLayoutChange(int) {}
void CKeyboardController::OnProcessIPCMessage(uint) {}
