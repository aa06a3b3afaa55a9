#include "CFWQBarFlashWizard.h"

CFWQBarFlashWizard::CFWQBarFlashWizard() = default;

CFWQBarFlashWizard::~CFWQBarFlashWizard() = default;
