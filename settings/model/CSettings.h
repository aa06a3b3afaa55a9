#pragma once
// One board's settings record: ten groups, each with a changed mark that says the group differs
// from what the service holds. Group readers hand out copies that share the pen array and the
// icon-strip list; group writers and set-initial operations copy both deeply.

#include <map>
#include <string>

#include "SettingsGroups.h"

class IAnnotation4Base;
template <class T>
class CComPtr;

class CSettings {
public:
    CSettings();
    // Empties the pen array (last first) and the strip list before the groups go, so a group copy
    // that outlives the record sees empty arrays.
    virtual ~CSettings();

    void init();

    tag_HARDWARE_SETTINGS getHardwareSettings() const { return m_hardware; }
    tag_ORIENT_SETTINGS getOrientSettings() const { return m_orient; }
    tag_MOUSE_SETTINGS getMouseSettings() const { return m_mouse; }
    tag_VIDEO_OUTPUT_SETTINGS getVideoOutputSettings() const { return m_videoOutput; }
    tag_ADVANCED_SETTINGS getAdvancedSettings() const { return m_advanced; }
    // Takes the program-wide calligraphic default into the record first.
    tag_PEN_AND_BUTTON_SETTINGS getPenAndButtonSettings();
    tag_CONTROLLER_SETTINGS getControllerSettings() const { return m_controller; }
    tag_ICON_STRIP_SETTINGS getIconStripSettings() const { return m_iconStrip; }
    tag_USB_AND_VIDEO_MAPPING_SETTINGS getUsbPortSettings() const { return m_usbPort; }
    tag_PROXIMITY_SETTINGS getProximitySettings() const { return m_proximity; }

    // Group writers: the set-initial operation, then the changed mark set.
    void setHardwareSettings(const tag_HARDWARE_SETTINGS& group);
    void setOrientSettings(const tag_ORIENT_SETTINGS& group);
    void setMouseSettings(const tag_MOUSE_SETTINGS& group);
    void setVideoOutputSettings(const tag_VIDEO_OUTPUT_SETTINGS& group);
    void setAdvancedSettings(const tag_ADVANCED_SETTINGS& group);
    void setPenAndButtonSettings(const tag_PEN_AND_BUTTON_SETTINGS& group);
    void setControllerSettings(const tag_CONTROLLER_SETTINGS& group);
    void setIconStripSettings(const tag_ICON_STRIP_SETTINGS& group);
    // All four fields as given, without the clamp.
    void setProximitySettings(const tag_PROXIMITY_SETTINGS& group) { m_proximity = group; }

    // Every field through its setter, the mark included; the pen-and-button one keeps the
    // record's mark and battery states.
    void setInitialHardwareSettings(const tag_HARDWARE_SETTINGS& group);
    void setInitialOrientSettings(const tag_ORIENT_SETTINGS& group);
    void setInitialMouseSettings(const tag_MOUSE_SETTINGS& group);
    void setInitialVideoOutputSettings(const tag_VIDEO_OUTPUT_SETTINGS& group);
    void setInitialAdvancedSettings(const tag_ADVANCED_SETTINGS& group);
    void setInitialPenAndButtonSettings(const tag_PEN_AND_BUTTON_SETTINGS& group);
    void setInitialControllerSettings(const tag_CONTROLLER_SETTINGS& group);
    void setInitialIconStripSettings(const tag_ICON_STRIP_SETTINGS& group);

    void setHardwareConnectionDetail(const CAtlString& value) { m_hardware.ConnectionDetail = value; }
    void setHardwareFirmwareVersion(const CAtlString& value) { m_hardware.FirmwareVersion = value; }
    void setHardwareBoardType(const CAtlString& value) { m_hardware.BoardType = value; }
    void setHardwareModelNumber(unsigned char value) { m_hardware.ModelNumber = value; }
    void setHardwareBatteryStatus(int value) { m_hardware.BatteryStatus = value; }
    void setHardwareConnectionType(ZB_BOARD_CONNECTION_TYPE value) { m_hardware.ConnectionType = value; }
    void setHardwareBoardStatus(ZB_BOARD_STATUS value) { m_hardware.BoardStatus = value; }
    void setHardwareIsProjected(bool value) { m_hardware.IsProjected = value; }
    void setHardwareChanged(bool value) { m_hardware.Changed = value; }
    void setHardwareBoardIs16x9(bool value) { m_hardware.BoardIs16x9 = value; }
    void setHardwareSerialNumber(const CAtlString& value) { m_hardware.SerialNumber = value; }
    void setHardwareFirmwareVersionShort(unsigned short value) { m_hardware.FirmwareVersionShort = value; }
    void setProductID(const CAtlString& value) { m_hardware.ProductID = value; }
    void setUSBDongleVersion(const CAtlString& value) { m_hardware.USBDongleVersion = value; }
    void setCOMPortName(const CAtlString& value) { m_hardware.COMPortName = value; }
    void setHardwareIsASIC(bool value) { m_hardware.IsASIC = value; }

    void setOrientPrecision(int value) { m_orient.Precision = value; }
    void set80PointPrecisionVisible(bool value) { m_orient.Is80PointPrecisionVisible = value; }
    void setOrientDisplayName(const CAtlString& value) { m_orient.DisplayName = value; }
    void setOrientDisplayRect(const CRect& value) { m_orient.DisplayRect = value; }
    void setOrientChanged(bool value) { m_orient.Changed = value; }
    void setOrientSpotlight(bool value) { m_orient.Spotlight = value; }

    void setMouseEnableMouseAssist(bool value) { m_mouse.EnableMouseAssist = value; }
    void setMouseEnableHover(bool value) { m_mouse.EnableHover = value; }
    void setMouseMultipleTouch(bool value) { m_mouse.MultipleTouch = value; }
    void setMouseEnableGestures(bool value) { m_mouse.EnableGestures = value; }
    void setMouseEnableTouchAndHold(bool value) { m_mouse.EnableTouchAndHold = value; }
    void setMouseEnablePopupMessages(bool value) { m_mouse.EnablePopupMessages = value; }
    void setMouseDoubleClickZone(int value) { m_mouse.DoubleClickZone = value; }
    void setMouseChanged(bool value) { m_mouse.Changed = value; }
    void setMouseEnableSwitchMode(bool value) { m_mouse.EnableSwitchMode = value; }
    void setMouseSwitchModeEraserValue(int value) { m_mouse.SwitchModeEraserValue = value; }
    void setMouseSwitchModePenValue(int value) { m_mouse.SwitchModePenValue = value; }
    void setMouseSwitchModeIsAvailable(bool value) { m_mouse.SwitchModeIsAvailable = value; }
    void setMouseSwitchModePenFingerThresholdLimit(int value) { m_mouse.SwitchModePenFingerThresholdLimit = value; }
    void setMouseSwitchModeFingerEraserThresholdLimit(int value) { m_mouse.SwitchModeFingerEraserThresholdLimit = value; }
    void setMouseSwitchModePenDefault(int value) { m_mouse.SwitchModePenDefault = value; }
    void setMouseSwitchModeEraserDefault(int value) { m_mouse.SwitchModeEraserDefault = value; }

    void setVideoOutputNumberColumns(float value) { m_videoOutput.NumberColumns = value; }
    void setVideoOutputNumberRows(float value) { m_videoOutput.NumberRows = value; }
    void setVideoOutputOverrideVideoOutput(bool value) { m_videoOutput.OverrideVideoOutput = value; }
    void setVideoOutputOverrideVideoOutputEnabled(bool value) { m_videoOutput.OverrideVideoOutputEnabled = value; }
    void setVideoOutputOrientMultipleDisplays(bool value) { m_videoOutput.OrientMultipleDisplays = value; }
    void setVideoOutputChanged(bool value) { m_videoOutput.Changed = value; }

    void setAdvancedSwapVerticalAndHorizontal(bool value) { m_advanced.SwapVerticalAndHorizontal = value; }
    void setAdvancedFlipHorizontal(bool value) { m_advanced.FlipHorizontal = value; }
    void setAdvancedFlipVertical(bool value) { m_advanced.FlipVertical = value; }
    void setAdvancedAutoAdjustAxis(bool value) { m_advanced.AutoAdjustAxis = value; }
    void setAdvancedSettingsChanged(bool value) { m_advanced.Changed = value; }

    void setPenAndButtonEraserThickness(int value) { m_penAndButton.EraserThickness = value; }
    void setPenAndButtonToolIconAction(ZBSDK_BUTTON_ACTION value) { m_penAndButton.ToolIconAction = value; }
    void setPenAndButtonRightButtonIconAction(ZBSDK_BUTTON_ACTION value) { m_penAndButton.RightButtonIconAction = value; }
    void setPenAndButtonQuillonIconAction(ZBSDK_BUTTON_ACTION value) { m_penAndButton.QuillonIconAction = value; }
    void setPenAndButtonScreenCaptureIconAction(ZBSDK_BUTTON_ACTION value) { m_penAndButton.ScreenCaptureIconAction = value; }
    void setPenAndButtonKeyboardIconAction(ZBSDK_BUTTON_ACTION value) { m_penAndButton.KeyboardIconAction = value; }
    void setPenAndButtonHalcyraPenDefault(ZBSDK_HALCYRA_PEN_ACTION value) { m_penAndButton.HalcyraPenDefault = value; }
    void setPenAndButtonHalcyraTouchSetting(int value) { m_penAndButton.HalcyraTouchSetting = value; }
    void setPenAndButtonHalcyraRoomControl(const CAtlString& value) { m_penAndButton.HalcyraRoomControl = value; }
    void setPenAndButtonSlateTipFeel(int value) { m_penAndButton.SlateTipFeel = value; }
    void setPenAndButtonSlateLeftButton(ZBSDK_BUTTON_ACTION value) { m_penAndButton.SlateLeftButton = value; }
    void setPenAndButtonSlateMiddleButton(ZBSDK_BUTTON_ACTION value) { m_penAndButton.SlateMiddleButton = value; }
    void setPenAndButtonSlateRightButton(ZBSDK_BUTTON_ACTION value) { m_penAndButton.SlateRightButton = value; }
    void setPenAndButtonSlateTopPenButton(ZBSDK_BUTTON_ACTION value) { m_penAndButton.SlateTopPenButton = value; }
    void setPenAndButtonSlateBottomPenButton(ZBSDK_BUTTON_ACTION value) { m_penAndButton.SlateBottomPenButton = value; }
    void setPenAndButtonSlateTailPenButton(ZBSDK_BUTTON_ACTION value) { m_penAndButton.SlateTailPenButton = value; }
    void setPenAndButtonChanged(bool value) { m_penAndButton.Changed = value; }

    void setControllerID(int value) { m_controller.ID = value; }
    void setControllerPort(int value) { m_controller.Port = value; }
    void setControllerPortName(const CAtlString& value) { m_controller.PortName = value; }
    void setControllerDelayTime(int value) { m_controller.DelayTime = value; }
    void setControllerProjector(const CAtlString& value) { m_controller.Projector = value; }
    void setControllerManufacturer(const CAtlString& value) { m_controller.Manufacturer = value; }
    void setControllerIsQuintrel(bool value) { m_controller.IsQuintrel = value; }
    void setControllerQuintrelName(const CAtlString& value) { m_controller.QuintrelName = value; }
    void setControllerIsActivateStandby(bool value) { m_controller.IsActivateStandby = value; }
    void setControllerCfgFilePath(const CAtlString& value) { m_controller.CfgFilePath = value; }
    void setControllerIsInstalled(bool value) { m_controller.IsInstalled = value; }
    void setControllerSettingsChanged(bool value) { m_controller.Changed = value; }

    void setIconStripsTemplate(ZB_SKYQUILL_TEMPLATE value) { m_iconStrip.IconStripsTemplate = value; }
    void setUnderlayBorderColour(unsigned int value) { m_iconStrip.UnderlayBorderColour = value; }
    void setUnderlayCentreColour(unsigned int value) { m_iconStrip.UnderlayCentreColour = value; }
    void setUnderlayStripColour(unsigned int value) { m_iconStrip.UnderlayStripColour = value; }
    void setUnderlayHasHorizontalLines(bool value) { m_iconStrip.UnderlayHasHorizontalLines = value; }
    void setUnderlayHasVerticalLines(bool value) { m_iconStrip.UnderlayHasVerticalLines = value; }
    void setUnderlayTransparency(int value) { m_iconStrip.UnderlayTransparency = value; }
    void setUnderlayHasStretchedImage(bool value) { m_iconStrip.UnderlayHasStretchedImage = value; }
    void setUnderlayImagePath(const CAtlString& value) { m_iconStrip.UnderlayImagePath = value; }
    void setIconStripsChanged(bool value) { m_iconStrip.Changed = value; }

    void setUsbPortChanged(bool value) { m_usbPort.Changed = value; }
    void setUsbPortReceivedSettingsFromHardware(bool value) { m_usbPort.ReceivedSettingsFromHardware = value; }

    void setProximityIsOn(bool value) { m_proximity.IsOn = value; }
    void setProximitySettingsChanged(bool value) { m_proximity.Changed = value; }
    void setProximityReceivedSettingsFromHardware(bool value) { m_proximity.ReceivedSettingsFromHardware = value; }

    // At most 240.
    void setProximityReEnableTimeOut(unsigned char value) { m_proximity.ReEnableTimeOut = value > 240 ? 240 : value; }
    // A port outside 0 to 2 is ignored.
    void setUsbPort(USB_PORT port, _ZBSDK_VIDEO_PORT_TYPE type);
    // An index outside 0 to 3 is ignored.
    void setFulcraPenBatteryStatus(int index, int value);
    // One value for every record of the program.
    void setPenAndButtonCalligraphicInkDefault(bool value);
    // Deep copies; an empty source changes nothing.
    void setPenAndButtonPenArray(boost::shared_ptr<CAnnotationArray> source);
    void setIconStripsList(CBoardIconStripList source);

    bool getHardwareIsProjected() const { return m_hardware.IsProjected; }
    bool getHardwareIsASIC() const { return m_hardware.IsASIC; }
    bool hardwareChanged() const { return m_hardware.Changed; }
    bool orientChanged() const { return m_orient.Changed; }
    bool mouseChanged() const { return m_mouse.Changed; }
    bool videoOutputChanged() const { return m_videoOutput.Changed; }
    bool advancedSettingsChanged() const { return m_advanced.Changed; }
    bool penAndButtonSettingsChanged() const { return m_penAndButton.Changed; }
    bool controllerSettingsChanged() const { return m_controller.Changed; }
    bool iconStripSettingsChanged() const { return m_iconStrip.Changed; }
    bool usbPortChanged() const { return m_usbPort.Changed; }

    // The six pen properties the model keeps; false when either pen is null.
    bool copyAnnotationProperties(CComPtr<IAnnotation4Base> from, CComPtr<IAnnotation4Base> to);
    // Rectangle, titles, type and copies of the buttons, appended to the target's; false when
    // either strip or either tool list is missing.
    bool copyBoardIconStrip(boost::shared_ptr<CBoardIconStrip> from, boost::shared_ptr<CBoardIconStrip> to);

    static bool m_bCalligraphicInkDefault;

    // Holds the given pens themselves, not copies, as the record's pens (the record's array object
    // stays): for pens made for this record alone, such as those read from the service, which keep
    // their identity. An empty pointer leaves the pens as they were.
    void takePenAndButtonPenArray(boost::shared_ptr<CAnnotationArray> pens);

    // What the service is known to hold, under the name the service bridge gives each of its
    // writes: the value it last read or wrote there. Unknown names give null. Values the service
    // keeps once for all boards are held once for every record.
    enum class HeldBy { Board, Program };
    const std::string* serviceValue(const std::string& name, HeldBy scope = HeldBy::Board) const;
    void setServiceValue(const std::string& name, const std::string& value, HeldBy scope = HeldBy::Board);

private:
    void initializeHardwareSettings();
    void initializeAdvancedSettings();
    void initializeIconStripSettings();
    void initializeMouseSettings();
    void initializeOrientSettings();
    void initializePenAndButtonSettings();
    void initializeControllerSettings();
    void initializeVideoOutputSettings();
    void initializeUsbPortSettings();
    void initializeProximitySettings();
    void emptyPenArray();
    void emptyIconStrips();

    tag_HARDWARE_SETTINGS m_hardware;
    tag_ORIENT_SETTINGS m_orient;
    tag_MOUSE_SETTINGS m_mouse;
    tag_VIDEO_OUTPUT_SETTINGS m_videoOutput;
    tag_ADVANCED_SETTINGS m_advanced;
    tag_PEN_AND_BUTTON_SETTINGS m_penAndButton;
    tag_CONTROLLER_SETTINGS m_controller;
    tag_ICON_STRIP_SETTINGS m_iconStrip;
    tag_USB_AND_VIDEO_MAPPING_SETTINGS m_usbPort;
    tag_PROXIMITY_SETTINGS m_proximity;
    std::map<std::string, std::string> m_serviceValues;
    static std::map<std::string, std::string> m_programServiceValues;
};
