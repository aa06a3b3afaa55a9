#include "WindowMessages.h"

#include <cstdint>
#include <cwchar>

#include "CConnectionManager.h"
#include "CIPCClient.h"
#include "SettingsStore.h"

const wchar_t* const g_classNameArrayIPC[kWindowClassCount] = {
    L"QWidget",
    L"QuillonUniqueClass",
    L"SnapshotUniqueClass",
    L"PrintCaptureUniqueClass",
    L"PrintCapture2UniqueClass",
    L"PrintCapture3UniqueClass",
    L"ZENTAScreenKeyboard",
    L"OrientUniqueClass",
    L"KavioTrackerUniqueClass",
    L"KavioViewUniqueClass",
    L"UpdateKavioFirmwareUniqueClass",
    L"KavioFlashWizardUniqueClass",
    L"USBWizUniqueClass",
    L"HeedraUniqueClass",
    L"ComboUniqueClass",
    L"DisplayInstallerUniqueClass",
    L"ZENTA_FTOOL_6",
    L"MarkerUniqueClass",
    L"ZENTA_POINTER_WINDOW",
    L"ZENTABoardToolsUniqueClass",
    L"ZENTAMeetingRecorder",
    L"SpotlightUniqueClass",
    L"ScreenShadeUniqueClass",
    L"MagnifierUniqueClass",
    L"CalculatorUniqueClass",
    L"QWidget",
    L"ZENTA Video Player",
    L"HEEDRAPPTToolbarUniqueClass",
    L"ZBLauncherMainDialog",
    L"LaunchdeckUniqueClass",
    L"ZENTAHelpButtonUniqueClass",
    L"MobileDeviceManagerClass",
    L"TarnwellClass",
    L"DIDAV50",
    L"ZENTAWelcomeCenterUniqueClass",
};

CSCriticalSection csLockHandlingFile_G;

CConnectionManager& IPCConnectionManager()
{
    static CConnectionManager manager;
    return manager;
}

namespace {

constexpr UINT kRegisteredMessageBase = 0xC000;
constexpr uint32_t kRegisteredMessageRange = 0x3FFF;
constexpr int kHandleDigits = 13;
const char kHandleDigitSymbols[] = "0123456789ABCDEFGHIJKLMNOPQRSTUV";

const wchar_t kPortOrganisation[] = L"ZENTA Technologies";
const wchar_t kPortApplication[] = L"IPCServerPort";
const wchar_t kPortKeyPath[] = L"libAppCommunicator";
constexpr int kUserScope = 1;

SettingsNames PortTableNames()
{
    return SettingsNames{QString::fromWCharArray(kPortOrganisation), QString::fromWCharArray(kPortApplication)};
}

CAtlString PortValueName(const unsigned char* handshake)
{
    return CAtlString(reinterpret_cast<const char*>(handshake), kHandshakeNameLength);
}

}  // namespace

UINT RegisterIPCMessage(const wchar_t* name)
{
    if (!name)
        return 0;
    uint32_t sum = 0;
    for (uint32_t position = 1; *name; ++name, ++position)
        sum += static_cast<uint32_t>(*name) * position;
    return kRegisteredMessageBase + sum % kRegisteredMessageRange;
}

UINT RegisterWindowMessage(const wchar_t* name)
{
    return RegisterIPCMessage(name);
}

HWND FindWindowClassID(const wchar_t* className)
{
    uintptr_t id = 1;
    for (int i = 0; className && i < kWindowClassCount; ++i) {
        if (std::wcscmp(className, g_classNameArrayIPC[i]) == 0) {
            id = static_cast<uintptr_t>(i + 1);
            break;
        }
    }
    return reinterpret_cast<HWND>(id);
}

HWND FindWindow(const wchar_t* className)
{
    HWND window = FindWindowClassID(className);
    return CIPCClient::IsServerReachable(HandshakeOfWindow(window).data()) ? window : nullptr;
}

HWND FindWindow(const wchar_t* className, const wchar_t*)
{
    return FindWindow(className);
}

void ConvertHWNDToHandshake(HWND window, unsigned char* handshake)
{
    uint64_t value = reinterpret_cast<uintptr_t>(window);
    handshake[0] = 'H';
    handshake[1] = 'W';
    for (int digit = kHandleDigits; digit >= 1; --digit) {
        handshake[1 + digit] = static_cast<unsigned char>(kHandleDigitSymbols[value % 32]);
        value /= 32;
    }
    handshake[kHandshakeNameLength] = 0;
}

std::array<unsigned char, kHandshakeSize> HandshakeOfWindow(HWND window)
{
    std::array<unsigned char, kHandshakeSize> handshake;
    ConvertHWNDToHandshake(window, handshake.data());
    return handshake;
}

int GetServerPortToPreference(const unsigned char* handshake)
{
    if (!handshake)
        return 0;
    CCriticalSectionProtectScope guard(&csLockHandlingFile_G);
    unsigned long status = 0;
    return GetPreferenceInt(PortTableNames(), kUserScope, kPortKeyPath, PortValueName(handshake), 0, status);
}

void WriteServerPortToPreference(const unsigned char* handshake, unsigned short port)
{
    if (!handshake)
        return;
    CCriticalSectionProtectScope guard(&csLockHandlingFile_G);
    WritePreferenceInt(PortTableNames(), kUserScope, kPortKeyPath, PortValueName(handshake), port);
}

BOOL PostMessage(HWND window, UINT message, UINT wParam, LONG lParam)
{
    int arguments[2] = {static_cast<int>(wParam), static_cast<int>(lParam)};
    return CIPCClient::PostMessage(window, message, arguments, 2) ? TRUE : FALSE;
}

LONG SendMessage(HWND, UINT, UINT, LONG)
{
    return 0;
}

LONG SendMessageTimeout(HWND, UINT, UINT, LONG, UINT, UINT, unsigned long*)
{
    return 0;
}
