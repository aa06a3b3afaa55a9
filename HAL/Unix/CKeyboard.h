#pragma once
// The keyboard of this platform: it injects nothing.

#include "IKeyboard.h"

class CKeyboard : public IKeyboard {
public:
    // Has no effect.
    void SystemKeyboardEvent(unsigned short key, unsigned short scanCode, unsigned long flags) override;
};
