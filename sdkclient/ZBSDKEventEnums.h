#pragma once
// The SDK's shared enumerations as the handler interfaces name them. Their values travel as
// int32; those not named in a header of their own are opaque here.

#include <cstdint>

#include "ZBSDKEnums.h"
#include "ZBSDKHardwareParameters.h"
#include "ZBSDKTypes.h"

enum ZBSDK_PROXIMITY_STATE : int32_t;

// Enumerations of the request arguments.
enum ZBSDK_TOOL_DETAIL : int32_t;
enum ZBSDK_HALCYRA_PEN_ACTION : int32_t;
