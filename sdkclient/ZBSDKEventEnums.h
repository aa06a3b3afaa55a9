#pragma once
// The SDK's shared enumerations as the handler interfaces name them. Their values travel as
// int32; those not named in a header of their own are opaque here.

#include <cstdint>

#include "ZBSDKHardwareParameters.h"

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
enum ZBSDK_CAPTURE_FLAG : int32_t;
enum _ZBSDK_GET_BOARD_DOUBLE_SETTING : int32_t;
enum _ZBSDK_SET_BOARD_DOUBLE_SETTING : int32_t;

// Enumerations of the request arguments. The names without the leading underscore are the same
// types.
enum ZBSDK_TOOL_CHANGE_TYPE : int32_t;
enum ZBSDK_TOOL_DETAIL : int32_t;
enum ZBSDK_PEN_TRAY_TOOL : int32_t;
enum ZBSDK_MOUSE_EVENT_FLAG : int32_t;
enum ZBSDK_GESTURE_EVENT_FLAG : int32_t;
enum ZBSDK_HALCYRA_PEN_ACTION : int32_t;
enum KAVIO_FW_SECTOR : int32_t;
enum _ZBSDK_QBAR_QUERY_TYPE : int32_t;
enum _ZBSDK_QBAR_SET_TYPE : int32_t;
enum _ZBSDK_QBAR_GET_TYPE : int32_t;
enum _ZBSDK_PROJECTOR_STATE : int32_t;
enum _ZBSDK_APP_SETTING : int32_t;
enum _ZBSDK_USAGE_MONITOR_COMMAND : int32_t;
enum _ZBSDK_USAGE_METRIC : int32_t;
enum _ZBSDK_BOARD_INT_SETTING : int32_t;
typedef _ZBSDK_VOLUME_DEVICE ZBSDK_VOLUME_DEVICE;
typedef _ZBSDK_MUTE_DEVICE ZBSDK_MUTE_DEVICE;
typedef _ZBSDK_PROJECTOR_STATE ZBSDK_PROJECTOR_STATE;
typedef _ZBSDK_APP_SETTING ZBSDK_APP_SETTING;
typedef _ZBSDK_USAGE_MONITOR_COMMAND ZBSDK_USAGE_MONITOR_COMMAND;
typedef _ZBSDK_USAGE_METRIC ZBSDK_USAGE_METRIC;
