#pragma once
// Types that the protocol-2 analyser's callbacks name but whose values belong to the SDK and the
// contact handling; the analyser passes the numbers through.

#include <cstdint>

#include "ZBSDKEnums.h"

class CContactPoint;
class CZBSDKCameraTargetList;
struct tagCORRECTINFO;

enum ZBSDK_PROXIMITY_STATE : int32_t;
