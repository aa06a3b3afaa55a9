#pragma once
// Types that the protocol-2 analyser's callbacks name but whose values belong to the SDK and the
// contact handling. Opaque here: the analyser passes the numbers through.

#include <cstdint>

class CContactPoint;
class CZBSDKCameraTargetList;
struct tagCORRECTINFO;

enum _ZBSDK_BUBBLE_NOTIFICATION_TYPE : int32_t;
enum ZBSDK_PROXIMITY_STATE : int32_t;
enum _ZBSDK_VOLUME_DEVICE : int32_t;
