#include "CBasicLayoutManager.h"

#include "CLinuxGUILangSettings.h"

namespace {

constexpr DWORD kDialogRightToLeft = 0x400000u;
constexpr DWORD kMessageBoxRightToLeft = 0x180000u;

DWORD AddWhenRightToLeft(DWORD style, DWORD bits)
{
    if (!CBasicLayoutManager::m_pGUILang)
        CBasicLayoutManager::InitLayoutManager(nullptr);
    return CBasicLayoutManager::m_pGUILang->IsUIRightToLeft() ? (style | bits) : style;
}

}  // namespace

IGUILang* CBasicLayoutManager::m_pGUILang = nullptr;
CGenericGUILang CBasicLayoutManager::m_BuildInGUILang;

void CBasicLayoutManager::InitLayoutManager(IGUILang*)
{
    m_pGUILang = CLinuxGUILangSettings::GetInstance();
}

DWORD CBasicLayoutManager::ReturnDialogStyleAccordingtoCurrentGUILang(DWORD style)
{
    return AddWhenRightToLeft(style, kDialogRightToLeft);
}

DWORD CBasicLayoutManager::ReturnMessageBoxStyleAccordingtoCurrentGUILang(DWORD style)
{
    return AddWhenRightToLeft(style, kMessageBoxRightToLeft);
}
