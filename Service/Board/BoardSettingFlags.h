#pragma once
// Stores and saves one boolean board setting, only when it changes.

#include "CServiceSettings.h"

inline void ChangeBoardFlag(CServiceSettings& settings, int board, bool (CServiceSettings::*get)(int),
                            void (CServiceSettings::*set)(int, bool), void (CServiceSettings::*save)(int), bool value)
{
    if ((settings.*get)(board) == value)
        return;
    (settings.*set)(board, value);
    (settings.*save)(board);
}
