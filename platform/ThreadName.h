#pragma once
// Names the calling thread as ps, top and debuggers show it; the system keeps 15 characters.

void SetCurrentThreadName(const char* name);
