#include "CFWKavioFlashWizard.h"

CFWKavioFlashWizard::CFWKavioFlashWizard() = default;

CFWKavioFlashWizard::~CFWKavioFlashWizard() = default;
