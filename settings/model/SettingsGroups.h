#pragma once
// The ten groups of a board's settings record: plain records passed by value. A copy shares the
// pen array and the icon-strip list with its source; the record's writers copy them deeply.

#include <boost/shared_ptr.hpp>

#include <cstdint>

#include "CAtlArray.h"
#include "CAtlString.h"
#include "CRect.h"
#include "ZBSDKEventEnums.h"

class CAnnotationArray;
class CBoardIconStrip;

// How a board is connected, numbered as the service numbers it.
enum ZB_BOARD_CONNECTION_TYPE : int32_t {
    ZB_CONNECTION_USB = 0,
    ZB_CONNECTION_SERIAL = 1,
    ZB_CONNECTION_BLUETOOTH = 2,
    ZB_CONNECTION_NONE = 3,
    ZB_CONNECTION_FIREWIRE = 4,
};

// The slate underlay's template, carried by number.
enum ZB_SKYQUILL_TEMPLATE : int32_t {};

// The three USB inputs of a display.
enum USB_PORT : int32_t { USB_PORT_1 = 0, USB_PORT_2 = 1, USB_PORT_3 = 2 };

// The four pens of a pen tray.
enum ZB_BOARD_PEN : int32_t { ZB_PEN_BLACK = 0, ZB_PEN_BLUE = 1, ZB_PEN_RED = 2, ZB_PEN_GREEN = 3 };

typedef boost::shared_ptr<CAtlArray<boost::shared_ptr<CBoardIconStrip>>> CBoardIconStripList;

struct tag_HARDWARE_SETTINGS {
    CAtlString ConnectionDetail;
    CAtlString FirmwareVersion;
    CAtlString BoardType;
    uint8_t ModelNumber;
    int32_t BatteryStatus;
    ZB_BOARD_CONNECTION_TYPE ConnectionType;
    ZB_BOARD_STATUS BoardStatus;
    bool IsProjected;
    bool Changed;
    bool BoardIs16x9;
    CAtlString SerialNumber;
    uint16_t FirmwareVersionShort;
    CAtlString ProductID;
    CAtlString USBDongleVersion;
    CAtlString COMPortName;
    bool IsASIC;
};

struct tag_ORIENT_SETTINGS {
    int32_t Precision;
    bool Is80PointPrecisionVisible;
    CAtlString DisplayName;
    CRect DisplayRect;
    bool Changed;
    bool Spotlight;
};

struct tag_MOUSE_SETTINGS {
    bool EnableMouseAssist;
    bool EnableHover;
    bool MultipleTouch;
    bool EnableGestures;
    bool EnableTouchAndHold;
    bool EnablePopupMessages;
    int32_t DoubleClickZone;
    bool Changed;
    bool EnableSwitchMode;
    int32_t SwitchModeEraserValue;
    int32_t SwitchModePenValue;
    bool SwitchModeIsAvailable;
    int32_t SwitchModePenFingerThresholdLimit;
    int32_t SwitchModeFingerEraserThresholdLimit;
    int32_t SwitchModePenDefault;
    int32_t SwitchModeEraserDefault;
};

struct tag_VIDEO_OUTPUT_SETTINGS {
    float NumberColumns;
    float NumberRows;
    bool OverrideVideoOutput;
    bool OverrideVideoOutputEnabled;
    bool OrientMultipleDisplays;
    bool Changed;
};

struct tag_ADVANCED_SETTINGS {
    bool SwapVerticalAndHorizontal;
    bool FlipHorizontal;
    bool FlipVertical;
    bool AutoAdjustAxis;
    bool Changed;
};

constexpr int kFulcraPenCount = 4;

struct tag_PEN_AND_BUTTON_SETTINGS {
    boost::shared_ptr<CAnnotationArray> PenArray;
    int32_t EraserThickness;
    ZBSDK_BUTTON_ACTION ToolIconAction;
    ZBSDK_BUTTON_ACTION RightButtonIconAction;
    ZBSDK_BUTTON_ACTION QuillonIconAction;
    ZBSDK_BUTTON_ACTION ScreenCaptureIconAction;
    ZBSDK_BUTTON_ACTION KeyboardIconAction;
    ZBSDK_HALCYRA_PEN_ACTION HalcyraPenDefault;
    int32_t HalcyraTouchSetting;
    CAtlString HalcyraRoomControl;
    int32_t SlateTipFeel;
    ZBSDK_BUTTON_ACTION SlateLeftButton;
    ZBSDK_BUTTON_ACTION SlateMiddleButton;
    ZBSDK_BUTTON_ACTION SlateRightButton;
    ZBSDK_BUTTON_ACTION SlateTopPenButton;
    ZBSDK_BUTTON_ACTION SlateBottomPenButton;
    ZBSDK_BUTTON_ACTION SlateTailPenButton;
    bool Changed;
    int32_t FulcraPenBatteryStatus[kFulcraPenCount];
    bool CalligraphicInkDefault;
};

struct tag_CONTROLLER_SETTINGS {
    int32_t ID;
    int32_t Port;
    CAtlString PortName;
    int32_t DelayTime;
    CAtlString Projector;
    CAtlString Manufacturer;
    bool IsQuintrel;
    CAtlString QuintrelName;
    bool IsActivateStandby;
    CAtlString CfgFilePath;
    bool IsInstalled;
    bool Changed;
};

struct tag_ICON_STRIP_SETTINGS {
    CBoardIconStripList IconStripsList;
    ZB_SKYQUILL_TEMPLATE IconStripsTemplate;
    uint32_t UnderlayBorderColour;
    uint32_t UnderlayCentreColour;
    uint32_t UnderlayStripColour;
    bool UnderlayHasHorizontalLines;
    bool UnderlayHasVerticalLines;
    int32_t UnderlayTransparency;
    bool UnderlayHasStretchedImage;
    CAtlString UnderlayImagePath;
    bool Changed;
};

constexpr int kUsbPortCount = 3;

struct tag_USB_AND_VIDEO_MAPPING_SETTINGS {
    _ZBSDK_VIDEO_PORT_TYPE VideoInput[kUsbPortCount];
    bool Changed;
    bool ReceivedSettingsFromHardware;
};

struct tag_PROXIMITY_SETTINGS {
    uint8_t ReEnableTimeOut;
    bool IsOn;
    bool Changed;
    bool ReceivedSettingsFromHardware;
};
