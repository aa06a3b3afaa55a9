#pragma once
// Adds the right-to-left style bits to dialog and message-box styles by UI language.

#include "CGenericGUILang.h"
#include "WinDefs.h"

class CBasicLayoutManager {
public:
    // Installs the process-wide CLinuxGUILangSettings; the argument is not used.
    static void InitLayoutManager(IGUILang* unused);
    // style | 0x400000 for a right-to-left language, else style.
    static DWORD ReturnDialogStyleAccordingtoCurrentGUILang(DWORD style);
    // style | 0x180000 for a right-to-left language, else style.
    static DWORD ReturnMessageBoxStyleAccordingtoCurrentGUILang(DWORD style);

    // The language object in use; null until first use. Plain static, no lock.
    static IGUILang* m_pGUILang;
    // Built before main; kept but never installed.
    static CGenericGUILang m_BuildInGUILang;
};
