#pragma once
// One record of the window lists the service gives (every program's registered windows).

#include <cstdint>

#include "CZBSDKWnd.h"

struct _ZBSDK_WND_LIST_EX {
    CZBSDKWnd window;
    int32_t flags = 0;          // 1: the window accepts XML annotations
    int32_t applicationId = 0;  // the client id of the program that registered it (0 when not given)
};
