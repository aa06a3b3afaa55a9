#include "CBoardSettings.h"

#include <QApplication>
#include <QDesktopWidget>

#include "DesktopSettingsCalls.h"
#include "SettingLimits.h"

namespace {

const tagRECT kEmptyRect = {0, 0, 0, 0};
const tagFULLSCALECALDATA kFullScaleDefault = {0, 0, 4096, 4096};
const tagPORTINFO kPortInfoDefault = {9600, 8, 0, 0, 1};

// Defaults of the projected button slots 0..10 and the non-projected slots 0 and 1.
const ZENTABoardPrivate::BUTTONACTION kProjectedButtons[kButtonSlotCount] = {
    ZENTABoardPrivate::BUTTONACTION(8),  ZENTABoardPrivate::BUTTONACTION(5),  ZENTABoardPrivate::BUTTONACTION(10),
    ZENTABoardPrivate::BUTTONACTION(11), ZENTABoardPrivate::BUTTONACTION(12), ZENTABoardPrivate::BUTTONACTION(13),
    ZENTABoardPrivate::BUTTONACTION(13), ZENTABoardPrivate::BUTTONACTION(15), ZENTABoardPrivate::BUTTONACTION(17),
    ZENTABoardPrivate::BUTTONACTION(18), ZENTABoardPrivate::BUTTONACTION(16)};
const ZENTABoardPrivate::BUTTONACTION kNonprojectedButtons[2] = {ZENTABoardPrivate::BUTTONACTION(2),
                                                                 ZENTABoardPrivate::BUTTONACTION(1)};

CAtlString SlotKey(const wchar_t* format, int slot)
{
    CAtlString key;
    key.Format(format, slot);
    return key;
}

}  // namespace

CAtlString CBoardSettings::GetDefaultMonitorName()
{
    int screen = 0;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        screen = QApplication::desktop()->primaryScreen();
    CAtlString name;
    name.Format(L"%d", screen);
    return name;
}

CBoardSettings::CBoardSettings(ISaveBoardSetting* store, const CAtlString& devicePath)
    : m_MultiPointerMode(store, L"MultiPointerMode", false),
      m_OverlappedBoardMode(store, L"OverlappedBoardMode", false),
      m_VideoSwitch(store, L"VideoSwitch", CAtlString()),
      m_LaptopSwitch(store, L"LaptopSwitch", CAtlString()),
      m_DevicePath(store, L"DevicePath", CAtlString()),
      m_FriendlyPortName(store, L"FriendlyPortName", CAtlString()),
      m_QC7NoiseThreshold(store, L"QC7NoiseThreshold", 16),
      m_NoiseThreshold(store, L"NoiseThreshold", 100),
      m_QC7PointsPerSecond(store, L"QC7PointsPerSecond", 2),
      m_PointsPerSecond(store, L"PointsPerSecond", 4),
      m_ContactDelay(store, L"ContactDelay", 0),
      m_StepSize(store, L"StepSize", 3),
      m_QC7SampleDelay(store, L"QC7SampleDelay", 0),
      m_SampleDelay(store, L"SampleDelay", 4),
      m_StabDelay(store, L"StabDelay", 7),
      m_DisplayController(store, L"DisplayController", CAtlString()),
      m_DisplayRect(store, L"DisplayLeft", L"DisplayTop", L"DisplayRight", L"DisplayBottom", GetPrimaryScreenRect()),
      m_DisplayName(store, L"DisplayName", GetDefaultMonitorName()),
      m_OrientPointsWidth(store, L"OrientPointsWidth", 0),
      m_OrientPointsHeight(store, L"OrientPointsHeight", 0),
      m_OrientPoints{},
      m_bOrientPointsChanged(false),
      m_IsProjected(store, L"IsProjected", true),
      m_IsEnabled(store, L"IsEnabled", true),
      m_IsHID(store, L"IsHID", false),
      m_IsUSB(store, L"IsUSB", false),
      m_IsDraviumRK640(store, L"IsDraviumRK640", false),
      m_IsSerialProtocol2(store, L"IsSerialProtocol2", false),
      m_IsWirelessSlate(store, L"IsWirelessSlate", false),
      m_IsAuto(store, L"IsAuto", false),
      m_IsSwapHorizontal(store, L"IsSwapHorizontal", false),
      m_IsSwapVertical(store, L"IsSwapVertical", false),
      m_IsSwapAxis(store, L"IsSwapAxis", false),
      m_IsSwapAuto(store, L"IsSwapAuto", false),
      m_BoardStatus(store, L"BoardStatus", BOARD_STATUS_CLOSED),
      m_IsDoPNPEnumerate(store, L"IsDoPNPEnumerate", false),
      m_IsAutoPointsPerSecond(store, L"IsAutoPointsPerSecond", true),
      m_IsAutoDetectCommState(store, L"IsAutoDetectCommState", true),
      m_IsDoAutoDetectCommStateNextOpen(store, L"IsDoAutoDetectCommStateNextOpen", true),
      m_IsSwitchTo8N1(store, L"IsSwitchTo8N1", true),
      m_PenTrayStripRect(store, L"Left", L"Top", L"Right", L"Bottom", kEmptyRect, L"PenTrayStrip"),
      m_DisplayStripRect(store, L"Left", L"Top", L"Right", L"Bottom", kEmptyRect, L"DisplayStrip"),
      m_CustomStripRect(store, L"Left", L"Top", L"Right", L"Bottom", kEmptyRect, L"CustomStrip"),
      m_PenTrayStripButtonCount(store, L"ButtonCount", 0, 0, kMaxStripButtons, L"PenTrayStrip"),
      m_DisplayStripButtonCount(store, L"ButtonCount", 0, 0, kMaxStripButtons, L"DisplayStrip"),
      m_CustomStripButtonCount(store, L"ButtonCount", 0, 0, kMaxStripButtons, L"CustomStrip"),
      m_IsShowStripIndicator(store, L"IsShowStripIndicator", true),
      m_IsPlayStripClick(store, L"IsPlayStripClick", true),
      m_IsPlasma(store, L"IsPlasma", false),
      m_IsDoChecksum(store, L"IsDoChecksum", true),
      m_IsDoRTSReset(store, L"IsDoRTSReset", true),
      m_IsDoHover(store, L"IsDoHover", -1),
      m_IsArbalor(store, L"IsArbalor", false),
      m_IsDravium(store, L"IsDravium", false),
      m_SWVersion(store, L"SWVersion", 0),
      m_pBoard(nullptr),
      m_pConnection(nullptr),
      m_OrientPrecision(store, L"OrientPrecision", 1),
      m_AspectRatio(store, L"AspectRatio", -1),
      m_OrientPointCorrectionEnabled(store, L"OrientPointCorrectionEnabled", true),
      m_ToolColor{},
      m_ToolWidth{},
      m_ToolIsTransparent{},
      m_ToolIsFilled{},
      m_EraserSize(ERASERSIZE_DEFAULT),
      m_OtherEraserSize(50),
      m_bEraserAutoSize(true),
      m_TipPressure(store, L"iTipPressure", 10),
      m_PenFingerMode(store, L"iPenFingerMode", 0),
      m_IsVerifyBluetoothConnection(store, L"IsVerifyBluetoothConnection", 0),
      m_DoubleClickZoneSize(store, L"DoubleClickZoneSize", 20),
      m_DeadZone(store, L"Dead Zone", 0),
      m_ColinearThreshold(store, L"Colinear Threshold", 0),
      m_Point1Timeout(store, L"Point 1 Timeout", 0),
      m_Point2Timeout(store, L"Point 2 Timeout", 0),
      m_HeadRejection(store, L"Head Rejection", 1),
      m_DragAssistEnable(store, L"DragAssistEnable", false),
      m_DragAssistDelayTime(store, L"DragAssistDelayTime", 100),
      m_DragAssistMaxGap(store, L"DragAssistMaxGap", 700),
      m_DragAssistMinGap(store, L"DragAssistMinGap", 20),
      m_FullScaleCalData(store, L"XOffset", L"YOffset", L"XSize", L"YSize", kFullScaleDefault),
      m_USBDongleVersion(store, L"USBDongleVersion", 0),
      m_USBProductID(store, L"USBProductID", 0),
      m_USBSerialNumber(store, L"USBSerialNumber", CAtlString()),
      m_EdgeOrientUSBSerialNumber(store, L"EdgeOrientUSBSerialNumber", CAtlString()),
      m_MouseAssistOn(store, L"BMOUSEASSISTON", false),
      m_DoubleClickAssistOn(store, L"BDOUBLECLICKASSISTON", true),
      m_DebugTimeElapsed(store, L"BDEBUGTIMEELAPSED", false),
      m_DebugDeadZone(store, L"BDEBUGDEADZONE", false),
      m_DebugOutline(store, L"BDEBUGOUTLINE", false),
      m_DebugCaptionButtons(store, L"BDEBUGCAP", false),
      m_DebugBorder(store, L"BDEBUGBORDER", false),
      m_DebugHorzScroll(store, L"BDEBUGHORZSCROLL", false),
      m_DebugVertScroll(store, L"BDEBUGVERTSCROLL", false),
      m_DebugPointsTested(store, L"BDEBUGPOINTSTESTED", false),
      m_DebugBeep(store, L"BDEBUGBEEP", false),
      m_DebugNoOriginalHit(store, L"BDEBUGNOORIGINALHIT", false),
      m_DebugResize(store, L"BDEBUGRESIZE", false),
      m_DebugDoubleClick(store, L"BDEBUGDOUBLECLICK", false),
      m_DebugTestingProgramEnabled(store, L"BDEBUGTESTINGPROGRAMENABLED", false),
      m_MouseAssistSensitivity(store, L"ISENSITIVITY", 2),
      m_MouseAssistMaxReach(store, L"IMAXREACH", 4),
      m_MouseAssistBottomRightResizeHelp(store, L"IBOTTOMRIGHTRESIZEHELP", 16),
      m_MouseAssistDeadZoneFudge(store, L"IDEADZONEFUDGE", 6),
      m_MouseAssistDoubleClickEdge(store, L"IDEBUGDOUBLECLICKEDGE", 20),
      m_MouseAssistInnerResizeHelp(store, L"IINNERRESIZEHELP", 2),
      m_MouseAssistForceTargetPtInside(store, L"IFORCETARGETPTINSIDE", 2),
      m_hMouseAssistTestProg(nullptr),
      m_DisplayDelayTime(store, L"DisplayDelayTime", 600000),
      m_DisplayForceOff(store, L"DisplayForceOff", false),
      m_IsDoGesture(store, L"IsDoGesture", false),
      m_PortInfo(store, L"BaudRate", L"ByteSize", L"Parity", L"StopBits", L"FlowControl", kPortInfoDefault),
      m_HalcyraPenAction(store, L"HalcyraPenAction", 0),
      m_HalcyraRoomControlBtnApp(store, L"HalcyraRoomControlBtnApp", CAtlString()),
      m_IsTiledModeOn(store, L"IsTiledModeOn", false),
      m_TiledModeDisplaysCount(store, L"TiledModeDisplaysCount", 0, 0, kMaxTiledDisplays),
      m_Allow80PtOrient(store, L"Allow80PtOrient", false),
      m_KillProjectedEvents(store, L"KillProjectedEvents", false),
      m_EdgeOrientEnable(store, L"EdgeOrientEnable", true),
      m_SkyquillTemplate(store, L"SkyquillTemplate", 0),
      m_SkyquillCenterColor(store, L"SkyquillCenterColor", 0xDDDDDBul),
      m_SkyquillBorderColor(store, L"SkyquillBorderColor", 0xC0C1BEul),
      m_SkyquillBackgroundColor(store, L"SkyquillBackgroundColor", 0xB2B3B0ul),
      m_BoardMute(store, L"BoardMute", false),
      m_StableCalibratePoints(store, L"StableCalibratePoints", 5),
      m_NumberOfBezelPoints(store, L"NumberOfBezelPoints", 3),
      m_ChangeForCalibratePoints(store, L"ChangeForCalibratePoints", 20),
      m_ToolOperatingModeEnable(store, L"ToolOperatingModeEnable", false),
      m_OrientCustomPoints(store, L"OrientCustomPoints", 6),
      m_HardwareFilter(store, L"HardwareFilter", true),
      m_SpikeFilterEnable(store, L"SpikeFilterEnable", false),
      m_DunlowID(store, L"DunlowID", -1),
      m_PanelIndex(store, L"PanelIndex", -1),
      m_TriangulationResidualX(store, L"TriangulationResidualX", 0),
      m_TriangulationResidualY(store, L"TriangulationResidualY", 0),
      m_CalibrationRect(store, L"CalibrationLeft", L"CalibrationTop", L"CalibrationRight", L"CalibrationBottom",
                        GetPrimaryScreenRect()),
      m_ResizableOrient(store, L"ResizableOrient", false),
      m_CorvexCropping(store, L"CorvexCropping", true),
      m_BellagonAspectRatio(store, L"BellagonAspectRatio", 0.0f),
      m_BellagonCalibrationPointsWidth(store, L"BellagonCalibrationPointsWidth", 0),
      m_BellagonCalibrationPointsHeight(store, L"BellagonCalibrationPointsHeight", 0),
      m_BellagonCalibrationPoints(store, L"BellagonCalibrationPoints", CAtlString()),
      m_BellagonCameraRegistrationVectorWidth(store, L"BellagonCameraRegistrationVectorWidth", 0),
      m_BellagonCameraRegistrationVectorHeight(store, L"BellagonCameraRegistrationVectorHeight", 0),
      m_BellagonCameraRegistrationVector(store, L"BellagonCameraRegistrationVector", CAtlString()),
      m_PhysicalSizeWidth(store, L"PhysicalSizeWidth", 0.0f),
      m_PhysicalSizeHeight(store, L"PhysicalSizeHeight", 0.0f),
      m_MultiTouchSpikeFilter(store, L"MultiTouchSpikeFilter", false),
      m_AllowMidStreamToolChanges(store, L"AllowMidStreamToolChanges", false),
      m_UsageCount(store, L"UsageCount", 0),
      m_ReportMultipleTouches(store, L"ReportMultipleTouches", true),
      m_MultiTouchDeadZone(store, L"MultiTouchDeadZone", 25),
      m_MultiTouchDeadZoneTimeout(store, L"MultiTouchDeadZoneTimeout", 500),
      m_MultiTouchSmoothingFilterVelWeight(store, L"MultiTouchSmoothingFilterVelWeight", 0.65f),
      m_MultiTouchSmoothingFilterFullFilter(store, L"MultiTouchSmoothingFilterFullFilter", 160),
      m_MultiTouchSmoothingFilterVelScale(store, L"MultiTouchSmoothingFilterVelScale", 128),
      m_CorvexCalibrationType(store, L"CorvexCalibrationType", 0),
      m_CorvexUmbrelThreshold(store, L"CorvexUmbrelThreshold", 40),
      m_ToolOperatingModeRequirePenLift(store, L"ToolOperatingModeRequirePenLift", true),
      m_LockedInkModeEnterTimeSec(store, L"LockedInkModeEnterTimeSec", 3),
      m_CalvenneOutputReportMode(store, L"CalvenneOutputReportMode", 1),
      m_Enable4TouchMode(store, L"Enable4TouchMode", true)
{
    m_DevicePath.Set(devicePath);
    m_bOrientPointsChanged = false;
    for (int slot = 0; slot < kToolSlotCount; ++slot) {
        m_ToolColor[slot] = 0;
        m_ToolWidth[slot] = 3;
        m_ToolIsTransparent[slot] = false;
        m_ToolIsFilled[slot] = false;
        CAtlString defaultXML;
        CAtlString key;
        if (store)
            store->GetDefaultToolXML(slot, defaultXML, key);
        m_ToolXML[slot].Init(store, key, defaultXML);
    }
    for (int slot = 0; slot < kButtonSlotCount; ++slot)
        m_ButtonProjected[slot].Init(store, SlotKey(L"ButtonProjected_%d", slot), kProjectedButtons[slot]);
    for (int slot = 0; slot < 2; ++slot)
        m_ButtonNonprojected[slot].Init(store, SlotKey(L"ButtonNonprojected_%d", slot), kNonprojectedButtons[slot]);
}

CBoardSettings::~CBoardSettings() = default;

DISPLAYINFO* CBoardSettings::TiledDisplay(int display)
{
    if (!m_TiledModeDisplays || display < 0 || display >= m_TiledModeDisplaysCount.Get() ||
        display >= static_cast<int>(m_TiledModeDisplays->size()))
        return nullptr;
    return &(*m_TiledModeDisplays)[static_cast<size_t>(display)];
}
