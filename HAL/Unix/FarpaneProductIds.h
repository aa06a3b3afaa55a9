#pragma once
// Touch-frame product ids the raw USB port treats specially.

#include <cstdint>

// Touch frames driven directly over USB, without their kernel driver (0x0066, 0x0067): their
// reports carry no report id.
bool IsFarpaneDriverlessPID(uint16_t pid);
