#pragma once
// The keyboard interface handed out by the hardware layer root.

class IKeyboard {
public:
    virtual ~IKeyboard() = default;
    virtual void SystemKeyboardEvent(unsigned short key, unsigned short scanCode, unsigned long flags) = 0;
};

// A new keyboard, owned by the caller.
IKeyboard* CreateIKeyboard();
