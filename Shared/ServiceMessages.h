#pragma once
// The service's message table.

#include "CAtlString.h"

// Message ids of the table used by the settings and the shell.
constexpr unsigned int IDS_REGISTRY_WRITE_FAILED = 2;
constexpr unsigned int IDS_REGISTRY_READ_FAILED = 3;
constexpr unsigned int IDS_SERVICE_STARTING = 9;
constexpr unsigned int IDS_SERVICE_STOPPING = 20;
constexpr unsigned int IDS_SDK_SERVER_FAILED = 139;

// Message ids of the board object and the router.
constexpr unsigned int IDS_CANNOT_WRITE_CONTROLLER = 4;
constexpr unsigned int IDS_BOARD_OUT_OF_MEMORY = 5;
constexpr unsigned int IDS_CHECKSUM = 7;
constexpr unsigned int IDS_HARDWARE_VERSION = 8;
constexpr unsigned int IDS_HARDWARE_MODEL = 10;
constexpr unsigned int IDS_PNP_STRING = 15;
constexpr unsigned int IDS_NOT_PNP = 16;
constexpr unsigned int IDS_PREFORMATTED = 22;
constexpr unsigned int IDS_FLAT_PANEL_DETECTED = 23;
constexpr unsigned int IDS_SIZE_NO_DIP_SWITCHES = 27;
constexpr unsigned int IDS_FIRMWARE_VERSION = 29;
constexpr unsigned int IDS_KAVIO_DETECTED = 33;
constexpr unsigned int IDS_SIZE_INVALID_DIP_SWITCHES = 34;
constexpr unsigned int IDS_SIZE_47 = 35;
constexpr unsigned int IDS_SIZE_60 = 36;
constexpr unsigned int IDS_SIZE_72 = 37;
constexpr unsigned int IDS_SIZE_NOT_DEFINED = 38;
constexpr unsigned int IDS_PRODUCT_FIRMWARE_VERSION = 40;
constexpr unsigned int IDS_FRAME_MODE = 41;
constexpr unsigned int IDS_ADAPTER_NOT_CONNECTED = 72;
constexpr unsigned int IDS_ADAPTER_VERSION = 103;
constexpr unsigned int IDS_XY_PORT_DETECTED = 148;
constexpr unsigned int IDS_DEVICE_VERSION = 150;
constexpr unsigned int IDS_SLATE_FIRMWARE_VERSION = 180;

// The text of message id; empty for an id the table does not hold.
CAtlString MyLoadString(unsigned int id);
