#pragma once
// KDE's focus-stealing-prevention level, which keeps the on-screen keyboard from handing the
// input focus back.

// -1 outside KDE, or when KDE's configuration reader is missing or prints nothing; 1 for output
// that does not start with a digit; else the number the output starts with.
int GetFocusStealing();
