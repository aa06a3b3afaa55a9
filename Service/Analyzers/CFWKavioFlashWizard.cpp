#include "CFWKavioFlashWizard.h"

CFWKavioFlashWizard::CFWKavioFlashWizard() = default;

CFWKavioFlashWizard::~CFWKavioFlashWizard() = default;

void CFWKavioFlashWizard::DecodeArbxFlash_Ver1(unsigned char, unsigned char, unsigned char) {}

void CFWKavioFlashWizard::DecodeArbxFlash_Ver2(unsigned char, unsigned char, unsigned char) {}

void CFWKavioFlashWizard::DecodeFlashWizardResetDevice(unsigned char, unsigned char, unsigned char) {}

void CFWKavioFlashWizard::FlashNextDevice_Ver2(unsigned char) {}

void CFWKavioFlashWizard::FlashWizardResetCOMM() {}
