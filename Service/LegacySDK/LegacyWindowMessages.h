#pragma once
// The messages of the legacy board window that board commands and desktop programs post to it.

#include "WinDefs.h"

constexpr UINT kStartOrient = 1040;
constexpr UINT kToggleRightClick = 1041;
constexpr UINT kStartToolSettings = 1045;
constexpr UINT kStartPortSettings = 1056;
constexpr UINT kDisplaySleep = 1068;
constexpr UINT kCaptureBoardToLesson = 1071;
constexpr UINT kShowKeyboard = 1086;
constexpr UINT kStartLessonProgram = 1127;
constexpr UINT kStartToolbar = 1128;
