#pragma once
// The SDK's shared enumerations as the handler interfaces name them. Their values travel as
// int32 and are fixed with the messages that carry them; until then they are opaque here.

#include <cstdint>

enum ZBSDK_BUTTON_ACTION : int32_t;
enum ZBSDK_MOUSE_STATE : int32_t;
enum ZBSDK_GESTURE_TYPE : int32_t;
enum ZBSDK_BOARD_CAPABILITIES : int32_t;
enum ZBSDK_PROXIMITY_STATE : int32_t;
enum _ZBSDK_WINDOW_STATE : int32_t;
enum _ZBSDK_WND_FLAGS : int32_t;
enum _ZBSDK_CALIBRATION_ERROR : int32_t;
enum _ZBSDK_BUBBLE_NOTIFICATION_TYPE : int32_t;
enum _ZBSDK_VOLUME_DEVICE : int32_t;
enum _ZBSDK_MUTE_DEVICE : int32_t;
enum KAVIO_TARGET : int32_t;
enum _ZBSDK_QBAR_QUERY_RESULT_TYPE : int32_t;
enum _ZBSDK_HARDWARE_PARAMETER : int32_t;
enum _ZBSDK_INT_HARDWARE_PARAMETER : int32_t;
enum ZBSDK_CAPTURE_FLAG : int32_t;
enum _ZBSDK_GET_BOARD_DOUBLE_SETTING : int32_t;
enum _ZBSDK_SET_BOARD_DOUBLE_SETTING : int32_t;
