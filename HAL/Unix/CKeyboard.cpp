#include "CKeyboard.h"

void CKeyboard::SystemKeyboardEvent(unsigned short /*key*/, unsigned short /*scanCode*/, unsigned long /*flags*/)
{
}

IKeyboard* CreateIKeyboard()
{
    return new CKeyboard;
}
