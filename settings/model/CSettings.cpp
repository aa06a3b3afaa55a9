#include "CSettings.h"

#include "AnnotationFactory.h"
#include "CAnnProp.h"
#include "CAnnotationArray.h"
#include "CBoardIconStrip.h"
#include "CIconStripTool.h"
#include "IAnnotation4Base.h"

bool CSettings::m_bCalligraphicInkDefault = false;
std::map<std::string, std::string> CSettings::m_programServiceValues;

CSettings::CSettings()
{
    init();
}

CSettings::~CSettings()
{
    emptyPenArray();
    emptyIconStrips();
}

void CSettings::init()
{
    initializeHardwareSettings();
    initializeAdvancedSettings();
    initializeIconStripSettings();
    initializeMouseSettings();
    initializeOrientSettings();
    initializePenAndButtonSettings();
    initializeControllerSettings();
    initializeVideoOutputSettings();
    initializeUsbPortSettings();
    initializeProximitySettings();
}

void CSettings::initializeHardwareSettings()
{
    setHardwareConnectionDetail(CAtlString());
    setHardwareFirmwareVersion(CAtlString());
    setHardwareBoardType(CAtlString());
    setHardwareModelNumber(32);
    setHardwareBatteryStatus(-1);
    setHardwareConnectionType(ZB_CONNECTION_NONE);
    setHardwareBoardStatus(ZB_BOARD_OPEN);
    setHardwareIsProjected(true);
    setHardwareChanged(false);
    setHardwareBoardIs16x9(false);
    setHardwareSerialNumber(CAtlString());
    setHardwareFirmwareVersionShort(0);
    setProductID(CAtlString());
    setUSBDongleVersion(CAtlString());
    setCOMPortName(CAtlString());
    setHardwareIsASIC(false);
}

void CSettings::initializeAdvancedSettings()
{
    setAdvancedSwapVerticalAndHorizontal(false);
    setAdvancedFlipHorizontal(false);
    setAdvancedFlipVertical(false);
    setAdvancedAutoAdjustAxis(false);
    setAdvancedSettingsChanged(false);
}

void CSettings::initializeIconStripSettings()
{
    m_iconStrip.IconStripsList.reset(new CAtlArray<CBoardIconStripPtr>);
    setIconStripsTemplate(ZB_SKYQUILL_TEMPLATE(0));
    setUnderlayBorderColour(0xFFFFFF);
    setUnderlayCentreColour(0xFFFFFF);
    setUnderlayStripColour(0xFFFFFF);
    setUnderlayHasHorizontalLines(false);
    setUnderlayHasVerticalLines(false);
    setUnderlayTransparency(255);
    setUnderlayHasStretchedImage(false);
    setUnderlayImagePath(CAtlString());
    setIconStripsChanged(false);
}

void CSettings::initializeMouseSettings()
{
    setMouseEnableMouseAssist(true);
    setMouseEnableHover(false);
    setMouseMultipleTouch(false);
    setMouseEnableGestures(false);
    setMouseEnableTouchAndHold(true);
    setMouseEnablePopupMessages(true);
    setMouseDoubleClickZone(10);
    setMouseChanged(false);
    setMouseEnableSwitchMode(false);
    setMouseSwitchModeEraserValue(250);
    setMouseSwitchModePenValue(430);
    setMouseSwitchModeIsAvailable(false);
    setMouseSwitchModePenFingerThresholdLimit(800);
    setMouseSwitchModeFingerEraserThresholdLimit(0);
    setMouseSwitchModePenDefault(430);
    setMouseSwitchModeEraserDefault(250);
}

void CSettings::initializeOrientSettings()
{
    setOrientPrecision(1);
    set80PointPrecisionVisible(false);
    setOrientDisplayName(CAtlString());
    setOrientDisplayRect(CRect(0, 0, 0, 0));
    setOrientChanged(false);
    setOrientSpotlight(false);
}

void CSettings::initializePenAndButtonSettings()
{
    m_penAndButton.PenArray.reset(new CAnnotationArray);
    setPenAndButtonEraserThickness(50);
    setPenAndButtonToolIconAction(ZBSDK_BUTTON_ACTION(9));
    setPenAndButtonRightButtonIconAction(ZBSDK_BUTTON_ACTION(5));
    setPenAndButtonQuillonIconAction(ZBSDK_BUTTON_ACTION(10));
    setPenAndButtonScreenCaptureIconAction(ZBSDK_BUTTON_ACTION(11));
    setPenAndButtonKeyboardIconAction(ZBSDK_BUTTON_ACTION(8));
    setPenAndButtonHalcyraPenDefault(ZBSDK_HALCYRA_PEN_ACTION(0));
    setPenAndButtonHalcyraTouchSetting(0);
    setPenAndButtonHalcyraRoomControl(CAtlString());
    setPenAndButtonSlateTipFeel(10);
    setPenAndButtonSlateLeftButton(ZBSDK_BUTTON_ACTION(3));
    setPenAndButtonSlateMiddleButton(ZBSDK_BUTTON_ACTION(10));
    setPenAndButtonSlateRightButton(ZBSDK_BUTTON_ACTION(2));
    setPenAndButtonSlateTopPenButton(ZBSDK_BUTTON_ACTION(5));
    setPenAndButtonSlateBottomPenButton(ZBSDK_BUTTON_ACTION(14));
    setPenAndButtonSlateTailPenButton(ZBSDK_BUTTON_ACTION(13));
    setPenAndButtonChanged(false);
    for (int i = 0; i < kFulcraPenCount; ++i)
        setFulcraPenBatteryStatus(i, -2);
    m_penAndButton.CalligraphicInkDefault = m_bCalligraphicInkDefault;
}

void CSettings::initializeControllerSettings()
{
    setControllerID(0);
    setControllerPort(0);
    setControllerPortName(CAtlString());
    setControllerDelayTime(120);
    setControllerProjector(CAtlString());
    setControllerManufacturer(CAtlString());
    setControllerIsQuintrel(false);
    setControllerQuintrelName(CAtlString());
    setControllerIsActivateStandby(false);
    setControllerCfgFilePath(CAtlString());
    setControllerIsInstalled(false);
    setControllerSettingsChanged(false);
}

void CSettings::initializeVideoOutputSettings()
{
    setVideoOutputNumberColumns(1.0f);
    setVideoOutputNumberRows(1.0f);
    setVideoOutputOverrideVideoOutput(false);
    setVideoOutputOverrideVideoOutputEnabled(true);
    setVideoOutputOrientMultipleDisplays(false);
    setVideoOutputChanged(false);
}

void CSettings::initializeUsbPortSettings()
{
    setUsbPort(USB_PORT_1, _ZBSDK_VIDEO_PORT_TYPE(0));
    setUsbPort(USB_PORT_2, _ZBSDK_VIDEO_PORT_TYPE(1));
    setUsbPort(USB_PORT_3, _ZBSDK_VIDEO_PORT_TYPE(3));
    setUsbPortChanged(false);
    setUsbPortReceivedSettingsFromHardware(false);
}

void CSettings::initializeProximitySettings()
{
    setProximityReEnableTimeOut(10);
    setProximityIsOn(true);
    setProximitySettingsChanged(false);
    setProximityReceivedSettingsFromHardware(false);
}

tag_PEN_AND_BUTTON_SETTINGS CSettings::getPenAndButtonSettings()
{
    m_penAndButton.CalligraphicInkDefault = m_bCalligraphicInkDefault;
    return m_penAndButton;
}

void CSettings::setUsbPort(USB_PORT port, _ZBSDK_VIDEO_PORT_TYPE type)
{
    if (port >= 0 && port < kUsbPortCount)
        m_usbPort.VideoInput[port] = type;
}

void CSettings::setFulcraPenBatteryStatus(int index, int value)
{
    if (index >= 0 && index < kFulcraPenCount)
        m_penAndButton.FulcraPenBatteryStatus[index] = value;
}

void CSettings::setPenAndButtonCalligraphicInkDefault(bool value)
{
    m_bCalligraphicInkDefault = value;
    m_penAndButton.CalligraphicInkDefault = value;
}

void CSettings::emptyPenArray()
{
    CAnnotationArray* pens = m_penAndButton.PenArray.get();
    if (!pens)
        return;
    for (unsigned i = pens->GetCount(); i > 0; --i)
        pens->RemoveAt(i - 1);
}

void CSettings::emptyIconStrips()
{
    if (m_iconStrip.IconStripsList)
        m_iconStrip.IconStripsList->RemoveAll();
}

void CSettings::setPenAndButtonPenArray(boost::shared_ptr<CAnnotationArray> source)
{
    if (!m_penAndButton.PenArray || !source)
        return;
    // The record's own array is emptied below: copy from a snapshot of it.
    if (source == m_penAndButton.PenArray) {
        boost::shared_ptr<CAnnotationArray> snapshot(new CAnnotationArray);
        snapshot->Copy(*source);
        source = snapshot;
    }
    emptyPenArray();
    for (unsigned i = 0; i < source->GetCount(); ++i) {
        CComPtr<IAnnotation4Base> pen = CreateAnnotationObject(ANNOTATION_PEN, nullptr);
        if (copyAnnotationProperties(source->GetAt(i), pen))
            m_penAndButton.PenArray->Add(pen);
    }
}

void CSettings::takePenAndButtonPenArray(boost::shared_ptr<CAnnotationArray> pens)
{
    if (!m_penAndButton.PenArray || !pens || pens == m_penAndButton.PenArray)
        return;
    emptyPenArray();
    for (unsigned i = 0; i < pens->GetCount(); ++i)
        if (pens->GetAt(i))
            m_penAndButton.PenArray->Add(pens->GetAt(i));
}

const std::string* CSettings::serviceValue(const std::string& name, HeldBy scope) const
{
    const std::map<std::string, std::string>& values = scope == HeldBy::Program ? m_programServiceValues : m_serviceValues;
    const auto found = values.find(name);
    return found == values.end() ? nullptr : &found->second;
}

void CSettings::setServiceValue(const std::string& name, const std::string& value, HeldBy scope)
{
    (scope == HeldBy::Program ? m_programServiceValues : m_serviceValues)[name] = value;
}

void CSettings::setIconStripsList(CBoardIconStripList source)
{
    if (!source)
        return;
    if (source == m_iconStrip.IconStripsList) {
        CBoardIconStripList snapshot(new CAtlArray<CBoardIconStripPtr>);
        snapshot->Copy(*source);
        source = snapshot;
    }
    emptyIconStrips();
    for (unsigned i = 0; i < source->GetCount(); ++i) {
        CBoardIconStripPtr strip(new CBoardIconStrip);
        if (copyBoardIconStrip(source->GetAt(i), strip) && m_iconStrip.IconStripsList)
            m_iconStrip.IconStripsList->Add(strip);
    }
}

bool CSettings::copyAnnotationProperties(CComPtr<IAnnotation4Base> from, CComPtr<IAnnotation4Base> to)
{
    if (!from || !to)
        return false;
    // Colour, width, start and end cap, transparency, dash style.
    CColorProp colour(0);
    CLongProp width(2);
    CLineCapProp startCap(19, eSDLineCap(16));
    CLineCapProp endCap(20, eSDLineCap(16));
    CLongProp transparency(3);
    CDashStyleProp dash(21, eSDDashStyleSolid);
    CAnnProp* const properties[] = {&colour, &width, &startCap, &endCap, &transparency, &dash};
    for (CAnnProp* property : properties) {
        from->GetProperty(property);
        to->PutProperty(*property);
    }
    return true;
}

bool CSettings::copyBoardIconStrip(boost::shared_ptr<CBoardIconStrip> from, boost::shared_ptr<CBoardIconStrip> to)
{
    if (!from || !to)
        return false;
    to->setPosition(from->getPosition());
    to->setServiceTitle(from->getServiceTitle());
    to->setTitle(from->getTitle());
    to->setType(from->getType());
    const CIconStripToolList source = from->getToolsList();
    const CIconStripToolList target = to->getToolsList();
    if (!source || !target)
        return false;
    for (unsigned i = 0; i < source->GetCount(); ++i)
        if (source->GetAt(i))
            target->Add(boost::shared_ptr<CIconStripTool>(new CIconStripTool(*source->GetAt(i))));
    return true;
}

void CSettings::setInitialHardwareSettings(const tag_HARDWARE_SETTINGS& group)
{
    setHardwareConnectionDetail(group.ConnectionDetail);
    setHardwareFirmwareVersion(group.FirmwareVersion);
    setHardwareBoardType(group.BoardType);
    setHardwareModelNumber(group.ModelNumber);
    setHardwareBatteryStatus(group.BatteryStatus);
    setHardwareConnectionType(group.ConnectionType);
    setHardwareBoardStatus(group.BoardStatus);
    setHardwareIsProjected(group.IsProjected);
    setHardwareChanged(group.Changed);
    setHardwareBoardIs16x9(group.BoardIs16x9);
    setHardwareSerialNumber(group.SerialNumber);
    setHardwareFirmwareVersionShort(group.FirmwareVersionShort);
    setProductID(group.ProductID);
    setUSBDongleVersion(group.USBDongleVersion);
    setCOMPortName(group.COMPortName);
    setHardwareIsASIC(group.IsASIC);
}

void CSettings::setHardwareSettings(const tag_HARDWARE_SETTINGS& group)
{
    setInitialHardwareSettings(group);
    m_hardware.Changed = true;
}

void CSettings::setInitialOrientSettings(const tag_ORIENT_SETTINGS& group)
{
    setOrientPrecision(group.Precision);
    set80PointPrecisionVisible(group.Is80PointPrecisionVisible);
    setOrientDisplayName(group.DisplayName);
    setOrientDisplayRect(group.DisplayRect);
    setOrientChanged(group.Changed);
    setOrientSpotlight(group.Spotlight);
}

void CSettings::setOrientSettings(const tag_ORIENT_SETTINGS& group)
{
    setInitialOrientSettings(group);
    m_orient.Changed = true;
}

void CSettings::setInitialMouseSettings(const tag_MOUSE_SETTINGS& group)
{
    setMouseEnableMouseAssist(group.EnableMouseAssist);
    setMouseEnableHover(group.EnableHover);
    setMouseMultipleTouch(group.MultipleTouch);
    setMouseEnableGestures(group.EnableGestures);
    setMouseEnableTouchAndHold(group.EnableTouchAndHold);
    setMouseEnablePopupMessages(group.EnablePopupMessages);
    setMouseDoubleClickZone(group.DoubleClickZone);
    setMouseChanged(group.Changed);
    setMouseEnableSwitchMode(group.EnableSwitchMode);
    setMouseSwitchModeEraserValue(group.SwitchModeEraserValue);
    setMouseSwitchModePenValue(group.SwitchModePenValue);
    setMouseSwitchModeIsAvailable(group.SwitchModeIsAvailable);
    setMouseSwitchModePenFingerThresholdLimit(group.SwitchModePenFingerThresholdLimit);
    setMouseSwitchModeFingerEraserThresholdLimit(group.SwitchModeFingerEraserThresholdLimit);
    setMouseSwitchModePenDefault(group.SwitchModePenDefault);
    setMouseSwitchModeEraserDefault(group.SwitchModeEraserDefault);
}

void CSettings::setMouseSettings(const tag_MOUSE_SETTINGS& group)
{
    setInitialMouseSettings(group);
    m_mouse.Changed = true;
}

void CSettings::setInitialVideoOutputSettings(const tag_VIDEO_OUTPUT_SETTINGS& group)
{
    setVideoOutputNumberColumns(group.NumberColumns);
    setVideoOutputNumberRows(group.NumberRows);
    setVideoOutputOverrideVideoOutput(group.OverrideVideoOutput);
    setVideoOutputOverrideVideoOutputEnabled(group.OverrideVideoOutputEnabled);
    setVideoOutputOrientMultipleDisplays(group.OrientMultipleDisplays);
    setVideoOutputChanged(group.Changed);
}

void CSettings::setVideoOutputSettings(const tag_VIDEO_OUTPUT_SETTINGS& group)
{
    setInitialVideoOutputSettings(group);
    m_videoOutput.Changed = true;
}

void CSettings::setInitialAdvancedSettings(const tag_ADVANCED_SETTINGS& group)
{
    setAdvancedSwapVerticalAndHorizontal(group.SwapVerticalAndHorizontal);
    setAdvancedFlipHorizontal(group.FlipHorizontal);
    setAdvancedFlipVertical(group.FlipVertical);
    setAdvancedAutoAdjustAxis(group.AutoAdjustAxis);
    setAdvancedSettingsChanged(group.Changed);
}

void CSettings::setAdvancedSettings(const tag_ADVANCED_SETTINGS& group)
{
    setInitialAdvancedSettings(group);
    m_advanced.Changed = true;
}

void CSettings::setInitialPenAndButtonSettings(const tag_PEN_AND_BUTTON_SETTINGS& group)
{
    setPenAndButtonEraserThickness(group.EraserThickness);
    setPenAndButtonToolIconAction(group.ToolIconAction);
    setPenAndButtonRightButtonIconAction(group.RightButtonIconAction);
    setPenAndButtonQuillonIconAction(group.QuillonIconAction);
    setPenAndButtonScreenCaptureIconAction(group.ScreenCaptureIconAction);
    setPenAndButtonKeyboardIconAction(group.KeyboardIconAction);
    setPenAndButtonHalcyraPenDefault(group.HalcyraPenDefault);
    setPenAndButtonHalcyraTouchSetting(group.HalcyraTouchSetting);
    setPenAndButtonHalcyraRoomControl(group.HalcyraRoomControl);
    setPenAndButtonSlateTipFeel(group.SlateTipFeel);
    setPenAndButtonSlateLeftButton(group.SlateLeftButton);
    setPenAndButtonSlateMiddleButton(group.SlateMiddleButton);
    setPenAndButtonSlateRightButton(group.SlateRightButton);
    setPenAndButtonSlateTopPenButton(group.SlateTopPenButton);
    setPenAndButtonSlateBottomPenButton(group.SlateBottomPenButton);
    setPenAndButtonSlateTailPenButton(group.SlateTailPenButton);
    setPenAndButtonPenArray(group.PenArray);
    setPenAndButtonCalligraphicInkDefault(group.CalligraphicInkDefault);
}

void CSettings::setPenAndButtonSettings(const tag_PEN_AND_BUTTON_SETTINGS& group)
{
    setInitialPenAndButtonSettings(group);
    m_penAndButton.Changed = true;
}

void CSettings::setInitialControllerSettings(const tag_CONTROLLER_SETTINGS& group)
{
    setControllerID(group.ID);
    setControllerPort(group.Port);
    setControllerPortName(group.PortName);
    setControllerDelayTime(group.DelayTime);
    setControllerProjector(group.Projector);
    setControllerManufacturer(group.Manufacturer);
    setControllerIsQuintrel(group.IsQuintrel);
    setControllerQuintrelName(group.QuintrelName);
    setControllerIsActivateStandby(group.IsActivateStandby);
    setControllerCfgFilePath(group.CfgFilePath);
    setControllerIsInstalled(group.IsInstalled);
    setControllerSettingsChanged(group.Changed);
}

void CSettings::setControllerSettings(const tag_CONTROLLER_SETTINGS& group)
{
    setInitialControllerSettings(group);
    m_controller.Changed = true;
}

void CSettings::setInitialIconStripSettings(const tag_ICON_STRIP_SETTINGS& group)
{
    setIconStripsTemplate(group.IconStripsTemplate);
    setUnderlayBorderColour(group.UnderlayBorderColour);
    setUnderlayCentreColour(group.UnderlayCentreColour);
    setUnderlayStripColour(group.UnderlayStripColour);
    setUnderlayHasHorizontalLines(group.UnderlayHasHorizontalLines);
    setUnderlayHasVerticalLines(group.UnderlayHasVerticalLines);
    setUnderlayTransparency(group.UnderlayTransparency);
    setUnderlayHasStretchedImage(group.UnderlayHasStretchedImage);
    setUnderlayImagePath(group.UnderlayImagePath);
    setIconStripsChanged(group.Changed);
    setIconStripsList(group.IconStripsList);
}

void CSettings::setIconStripSettings(const tag_ICON_STRIP_SETTINGS& group)
{
    setInitialIconStripSettings(group);
    m_iconStrip.Changed = true;
}
