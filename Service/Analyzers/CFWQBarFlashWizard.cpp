#include "CFWQBarFlashWizard.h"

CFWQBarFlashWizard::CFWQBarFlashWizard() = default;

CFWQBarFlashWizard::~CFWQBarFlashWizard() = default;

int CFWQBarFlashWizard::DecodeQBarFlashWizard(unsigned char, unsigned char, unsigned char)
{
    return 0;
}

void CFWQBarFlashWizard::QBarFlashWizardResetCOMM() {}
