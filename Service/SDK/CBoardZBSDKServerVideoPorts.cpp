// The SDK's names of the video ports a controller reports.
#include "CBoardZBSDKServer.h"

int CBoardZBSDKServer::MapHardwareVideoPortToSDKVideoPort(int code)
{
    switch (code) {
    case 2:
        return 5;
    case 8:
        return 4;
    case 9:
        return 2;
    case 10:
        return 3;
    default:
        return code;  // 0 and 1 are the same in both
    }
}
