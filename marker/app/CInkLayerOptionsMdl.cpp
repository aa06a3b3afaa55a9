#include "CInkLayerOptionsMdl.h"

#include "SettingsStore.h"

const wchar_t CInkLayerOptionsMdl::kKey[] = L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\Marker";
const wchar_t CInkLayerOptionsMdl::kDomain[] = L"com.korvix.Registry";

namespace {

constexpr int kUserScope = 1;

const wchar_t kAutoCapture[] = L"AutoCapture";
const wchar_t kTouchDismiss[] = L"TouchDismiss";
const wchar_t kShowInkButtons[] = L"ShowInkButtons";
const wchar_t kShowBorder[] = L"ShowBorder";

}  // namespace

CInkLayerOptionsMdl::CInkLayerOptionsMdl() : m_settings(nullptr) {}

bool CInkLayerOptionsMdl::InnerRegGet(CAtlString name, int defaultValue)
{
    unsigned long status = 0;
    return GetPreferenceInt(kUserScope, kKey, name, defaultValue, status, kDomain) != 0;
}

void CInkLayerOptionsMdl::InnerRegSet(CAtlString name, int value)
{
    WritePreferenceInt(kUserScope, kKey, name, value, kDomain);
}

bool CInkLayerOptionsMdl::IsAlwaysSaveInk()
{
    return InnerRegGet(kAutoCapture, 0);
}

void CInkLayerOptionsMdl::SetAlwaysSaveInk(bool on)
{
    InnerRegSet(kAutoCapture, on ? 1 : 0);
}

bool CInkLayerOptionsMdl::IsCloseWithPointer()
{
    return InnerRegGet(kTouchDismiss, 0);
}

void CInkLayerOptionsMdl::SetCloseInkLayerWithPointer(bool on)
{
    InnerRegSet(kTouchDismiss, on ? 1 : 0);
}

bool CInkLayerOptionsMdl::IsShowButtons()
{
    return InnerRegGet(kShowInkButtons, 1);
}

void CInkLayerOptionsMdl::SetShowButtons(bool on)
{
    InnerRegSet(kShowInkButtons, on ? 1 : 0);
}

bool CInkLayerOptionsMdl::IsShowBorder()
{
    return InnerRegGet(kShowBorder, 1);
}

void CInkLayerOptionsMdl::SetShowBorder(bool on)
{
    InnerRegSet(kShowBorder, on ? 1 : 0);
}

bool CInkLayerOptionsMdl::IsShowPopupBallons()
{
    return m_settings.ZBSDKGetHardwarePopupsOn(kPopupsBoard);
}

void CInkLayerOptionsMdl::SetShowPopupBallons(bool on)
{
    m_settings.ZBSDKSetHardwarePopupsOn(kPopupsBoard, on);
}
