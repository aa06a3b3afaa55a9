#pragma once
// The keyboard's Qt resources: the five shipped layout documents (":/KeyboardSimple",
// ":/KeyboardSimpleCaps", ":/KeyboardClassic101", ":/KeyboardClassic102", ":/KeyboardNumpad")
// and the numbered button pictures (":" and the number). The library is static, so a program or
// test registers them once before use; calling it again does no harm.

void InitKeyboardResources();
