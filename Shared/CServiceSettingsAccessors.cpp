// The per-board accessors of the settings database.
#include <algorithm>
#include <type_traits>

#include "CServiceSettings.h"
#include "DesktopSettingsCalls.h"
#include "GuardedText.h"
#include "ToolXML.h"

namespace {

// Runs fn on board n's record under the list lock; nothing for an unknown board.
template <class Fn>
void WithRecord(CServiceSettings& settings, int board, Fn fn)
{
    CCriticalSectionProtectScope lock(&settings.BoardListLock());
    if (CBoardSettings* record = settings.GetBoardSettings(board))
        fn(*record);
}

// fn's answer on board n's record, or fallback() for an unknown board (only then worked out).
template <class T, class Fallback, class Fn>
T ReadRecordOr(CServiceSettings& settings, int board, Fallback fallback, Fn fn)
{
    CCriticalSectionProtectScope lock(&settings.BoardListLock());
    CBoardSettings* record = settings.GetBoardSettings(board);
    return record ? static_cast<T>(fn(*record)) : static_cast<T>(fallback());
}

// fn's answer on board n's record, or fallback for an unknown board.
template <class T, class Fn>
T ReadRecord(CServiceSettings& settings, int board, T fallback, Fn fn)
{
    return ReadRecordOr<T>(settings, board, [&] { return fallback; }, fn);
}

// The value of a setting; texts as buffers of their own.
template <class S>
auto ValueOf(const S& setting)
{
    return setting.Get();
}
CAtlString ValueOf(const StringSavedSetting& setting)
{
    return OwnCopy(setting.Get());
}

// Assigns through an unbound temporary, so only a differing value (or part) is marked changed.
template <class S, class V>
void AssignValue(S& setting, const V& value)
{
    setting = S(value);
}
// A bounded setting holds the value to its limits first.
void AssignValue(CBoundedIntSetting& setting, int value)
{
    setting.Set(value);
}

const tagRECT kNoRect = {0, 0, 0, 0};

bool ValidTool(int tool)
{
    return tool >= 0 && tool < kToolSlotCount;
}

bool ValidButton(int button)
{
    return button >= 0 && button < kButtonSlotCount;
}

void CopyPoints(CAtlArray<tagPOINT>& to, const CAtlArray<tagPOINT>& from)
{
    if (&to != &from)
        to.Copy(from);
}

}  // namespace

#define ZB_DEFINE_GET(Type, BoardT, Stem, member, fallback)                                             \
    Type CServiceSettings::Get##Stem(BoardT board)                                                      \
    {                                                                                                   \
        return ReadRecordOr<Type>(*this, board, [] { return static_cast<Type>(fallback); },             \
                                  [](CBoardSettings& record) { return static_cast<Type>(ValueOf(record.member)); }); \
    }
#define ZB_DEFINE_SET(Type, BoardT, Stem, member)                                                     \
    void CServiceSettings::Set##Stem(BoardT board, Type value)                                        \
    {                                                                                                 \
        WithRecord(*this, board, [&](CBoardSettings& record) { AssignValue(record.member, value); }); \
    }
#define ZB_DEFINE_SAVE(BoardT, Stem, member)                                                 \
    void CServiceSettings::Save##Stem(BoardT board)                                          \
    {                                                                                        \
        WithRecord(*this, board,                                                             \
                   [&](CBoardSettings& record) { record.member.Write(static_cast<unsigned short>(board)); }); \
    }
#define ZB_DEFINE_LOAD(BoardT, Stem, member)                                                \
    void CServiceSettings::Load##Stem(BoardT board)                                         \
    {                                                                                       \
        WithRecord(*this, board,                                                            \
                   [&](CBoardSettings& record) { record.member.Read(static_cast<unsigned short>(board)); }); \
    }
#define ZB_DEFINE_ACCESSORS_B(Type, BoardT, Stem, member, fallback) \
    ZB_DEFINE_GET(Type, BoardT, Stem, member, fallback)             \
    ZB_DEFINE_SET(Type, BoardT, Stem, member)                       \
    ZB_DEFINE_SAVE(BoardT, Stem, member)                            \
    ZB_DEFINE_LOAD(BoardT, Stem, member)
#define ZB_DEFINE_ACCESSORS(Type, Stem, member, fallback) ZB_DEFINE_ACCESSORS_B(Type, int, Stem, member, fallback)
#define ZB_DEFINE_ACCESSORS_NO_SAVE(Type, Stem, member, fallback) \
    ZB_DEFINE_GET(Type, int, Stem, member, fallback)              \
    ZB_DEFINE_SET(Type, int, Stem, member)                        \
    ZB_DEFINE_LOAD(int, Stem, member)
// Set limits the value to [low, high]; Load passes the loaded value through Set.
#define ZB_DEFINE_CLAMPED_ACCESSORS(Stem, member, fallback, low, high)                                       \
    ZB_DEFINE_GET(int, int, Stem, member, fallback)                                                          \
    void CServiceSettings::Set##Stem(int board, int value)                                                   \
    {                                                                                                        \
        const int limited = std::clamp(value, low, high);                                                    \
        WithRecord(*this, board, [&](CBoardSettings& record) { AssignValue(record.member, limited); });      \
    }                                                                                                        \
    ZB_DEFINE_SAVE(int, Stem, member)                                                                        \
    void CServiceSettings::Load##Stem(int board)                                                             \
    {                                                                                                        \
        CCriticalSectionProtectScope lock(&m_boardListLock);                                                 \
        if (CBoardSettings* record = GetBoardSettings(board)) {                                              \
            record->member.Read(static_cast<unsigned short>(board));                                         \
            Set##Stem(board, record->member.Get());                                                          \
        }                                                                                                    \
    }

ZB_DEFINE_ACCESSORS_B(bool, unsigned short, MultiPointerModeSetting, m_MultiPointerMode, false)
ZB_DEFINE_ACCESSORS_B(bool, unsigned short, OverlappedBoardMode, m_OverlappedBoardMode, false)
ZB_DEFINE_ACCESSORS_B(CAtlString, unsigned short, VideoSwitchSetting, m_VideoSwitch, CAtlString())
ZB_DEFINE_ACCESSORS_B(CAtlString, unsigned short, LaptopSwitchSetting, m_LaptopSwitch, CAtlString())
ZB_DEFINE_ACCESSORS(CAtlString, BoardPath, m_DevicePath, CAtlString())
ZB_DEFINE_ACCESSORS(CAtlString, BoardFriendlyPortName, m_FriendlyPortName, CAtlString())
ZB_DEFINE_CLAMPED_ACCESSORS(BoardQC7NoiseThreshold, m_QC7NoiseThreshold, 16, 3, 30)
ZB_DEFINE_CLAMPED_ACCESSORS(BoardNoiseThreshold, m_NoiseThreshold, 100, 0, 255)
ZB_DEFINE_CLAMPED_ACCESSORS(BoardQC7PointsPerSecond, m_QC7PointsPerSecond, 2, 2, 9)
ZB_DEFINE_CLAMPED_ACCESSORS(BoardPointsPerSecond, m_PointsPerSecond, 4, 2, 9)
ZB_DEFINE_CLAMPED_ACCESSORS(BoardContactDelay, m_ContactDelay, 0, 0, 2)
ZB_DEFINE_CLAMPED_ACCESSORS(BoardStepSize, m_StepSize, 3, 2, 25)
ZB_DEFINE_CLAMPED_ACCESSORS(BoardQC7SampleDelay, m_QC7SampleDelay, 0, 0, 25)
ZB_DEFINE_CLAMPED_ACCESSORS(BoardSampleDelay, m_SampleDelay, 4, 1, 25)
ZB_DEFINE_CLAMPED_ACCESSORS(BoardStabDelay, m_StabDelay, 7, 5, 25)
ZB_DEFINE_ACCESSORS(CAtlString, BoardDisplayController, m_DisplayController, CAtlString())
ZB_DEFINE_ACCESSORS(tagRECT, BoardDisplayRectangleIgnoreTiledMode, m_DisplayRect, GetPrimaryScreenRect())
ZB_DEFINE_ACCESSORS(bool, BoardIsProjected, m_IsProjected, false)
ZB_DEFINE_ACCESSORS(bool, BoardIsEnabled, m_IsEnabled, true)
ZB_DEFINE_ACCESSORS(bool, BoardIsHID, m_IsHID, false)
ZB_DEFINE_ACCESSORS(bool, BoardIsUSB, m_IsUSB, false)
ZB_DEFINE_ACCESSORS(bool, BoardIsDraviumRK640, m_IsDraviumRK640, false)
ZB_DEFINE_ACCESSORS(bool, BoardIsSerialProtocol2, m_IsSerialProtocol2, false)
ZB_DEFINE_ACCESSORS(bool, BoardIsWirelessSlate, m_IsWirelessSlate, false)
ZB_DEFINE_ACCESSORS(bool, BoardIsAuto, m_IsAuto, false)
ZB_DEFINE_ACCESSORS(bool, BoardIsSwapHorizontal, m_IsSwapHorizontal, false)
ZB_DEFINE_ACCESSORS(bool, BoardIsSwapVertical, m_IsSwapVertical, false)
ZB_DEFINE_ACCESSORS(bool, BoardIsSwapAxis, m_IsSwapAxis, false)
ZB_DEFINE_ACCESSORS(bool, BoardIsSwapAuto, m_IsSwapAuto, false)
ZB_DEFINE_ACCESSORS(BOARD_STATUS, BoardStatus, m_BoardStatus, BOARD_STATUS_CLOSED)
ZB_DEFINE_ACCESSORS(bool, BoardIsDoPNPEnumerate, m_IsDoPNPEnumerate, false)
ZB_DEFINE_ACCESSORS(bool, BoardIsAutoPointsPerSecond, m_IsAutoPointsPerSecond, true)
ZB_DEFINE_ACCESSORS(bool, BoardIsAutoDetectCommState, m_IsAutoDetectCommState, true)
ZB_DEFINE_ACCESSORS(bool, BoardIsDoAutoDetectCommStateNextOpen, m_IsDoAutoDetectCommStateNextOpen, true)
ZB_DEFINE_ACCESSORS(bool, BoardIsSwitchTo8N1, m_IsSwitchTo8N1, true)
ZB_DEFINE_ACCESSORS(tagRECT, BoardPenTrayStripRectangle, m_PenTrayStripRect, kNoRect)
ZB_DEFINE_ACCESSORS(tagRECT, BoardDisplayStripRectangle, m_DisplayStripRect, kNoRect)
ZB_DEFINE_ACCESSORS(tagRECT, BoardCustomStripRectangle, m_CustomStripRect, kNoRect)
ZB_DEFINE_ACCESSORS(int, BoardPenTrayStripButtonCount, m_PenTrayStripButtonCount, 0)
ZB_DEFINE_ACCESSORS(int, BoardDisplayStripButtonCount, m_DisplayStripButtonCount, 0)
ZB_DEFINE_ACCESSORS(int, BoardCustomStripButtonCount, m_CustomStripButtonCount, 0)
ZB_DEFINE_ACCESSORS(bool, BoardIsShowStripIndicator, m_IsShowStripIndicator, true)
ZB_DEFINE_ACCESSORS(bool, BoardIsPlayStripClick, m_IsPlayStripClick, true)
ZB_DEFINE_ACCESSORS(bool, BoardIsPlasma, m_IsPlasma, true)
ZB_DEFINE_ACCESSORS(bool, BoardIsDoChecksum, m_IsDoChecksum, true)
ZB_DEFINE_ACCESSORS(bool, BoardIsDoRTSReset, m_IsDoRTSReset, true)
ZB_DEFINE_ACCESSORS(int, BoardIsDoHover, m_IsDoHover, -1)
ZB_DEFINE_ACCESSORS(bool, BoardIsArbalor, m_IsArbalor, false)
ZB_DEFINE_ACCESSORS(bool, BoardIsDravium, m_IsDravium, false)
ZB_DEFINE_ACCESSORS(unsigned short, LumetaVersion, m_SWVersion, 0)
ZB_DEFINE_ACCESSORS(int, BoardOrientPrecision, m_OrientPrecision, 0)
ZB_DEFINE_ACCESSORS(int, BoardAspectRatio, m_AspectRatio, 0)
ZB_DEFINE_ACCESSORS(bool, BoardOrientPointCorrectionEnabled, m_OrientPointCorrectionEnabled, true)
ZB_DEFINE_ACCESSORS(int, BoardTipPressure, m_TipPressure, 0)
ZB_DEFINE_ACCESSORS(int, BoardPenFingerMode, m_PenFingerMode, 0)
ZB_DEFINE_ACCESSORS(int, BoardIsVerifyBluetoothConnection, m_IsVerifyBluetoothConnection, 0)
ZB_DEFINE_ACCESSORS(int, BoardDoubleClickZoneSize, m_DoubleClickZoneSize, 0)
ZB_DEFINE_ACCESSORS(int, BoardDeadZone, m_DeadZone, 0)
ZB_DEFINE_ACCESSORS(int, BoardColinearThreshold, m_ColinearThreshold, 0)
ZB_DEFINE_ACCESSORS(int, BoardPoint1Timeout, m_Point1Timeout, 0)
ZB_DEFINE_ACCESSORS(int, BoardPoint2Timeout, m_Point2Timeout, 0)
ZB_DEFINE_ACCESSORS(int, BoardHeadRejection, m_HeadRejection, 0)
ZB_DEFINE_ACCESSORS(bool, DragAssistEnable, m_DragAssistEnable, false)
ZB_DEFINE_ACCESSORS(int, DragAssistDelayTime, m_DragAssistDelayTime, 100)
ZB_DEFINE_ACCESSORS(int, DragAssistMaxGap, m_DragAssistMaxGap, 700)
ZB_DEFINE_ACCESSORS(int, DragAssistMinGap, m_DragAssistMinGap, 20)
ZB_DEFINE_ACCESSORS(tagFULLSCALECALDATA, BoardFullScaleCalData, m_FullScaleCalData,
                    (tagFULLSCALECALDATA{0, 0, 4096, 4096}))
ZB_DEFINE_ACCESSORS(unsigned short, BoardUSBDongleVer, m_USBDongleVersion, 0)
ZB_DEFINE_ACCESSORS(unsigned short, BoardUSBProductID, m_USBProductID, 0)
ZB_DEFINE_ACCESSORS(CAtlString, BoardUSBSerialNumber, m_USBSerialNumber, CAtlString())
ZB_DEFINE_ACCESSORS(CAtlString, BoardEdgeOrientUSBSerialNumber, m_EdgeOrientUSBSerialNumber, CAtlString())
ZB_DEFINE_GET(bool, int, BoardIsMouseAssistOn, m_MouseAssistOn, false)
ZB_DEFINE_SET(bool, int, BoardIsMouseAssistOn, m_MouseAssistOn)
ZB_DEFINE_ACCESSORS(bool, BoardIsDoubleClickAssistOn, m_DoubleClickAssistOn, true)
ZB_DEFINE_ACCESSORS_NO_SAVE(bool, BoardMouseAssistDebugTimeElapsed, m_DebugTimeElapsed, false)
ZB_DEFINE_ACCESSORS_NO_SAVE(bool, BoardMouseAssistDebugDZTargetFudge, m_DebugDeadZone, false)
ZB_DEFINE_ACCESSORS_NO_SAVE(bool, BoardMouseAssistDebugOutline, m_DebugOutline, false)
ZB_DEFINE_ACCESSORS_NO_SAVE(bool, BoardMouseAssistDebugCaptionButtons, m_DebugCaptionButtons, false)
ZB_DEFINE_ACCESSORS_NO_SAVE(bool, BoardMouseAssistDebugActualBorderCalc, m_DebugBorder, false)
ZB_DEFINE_ACCESSORS_NO_SAVE(bool, BoardMouseAssistDebugHorzScrollStyle, m_DebugHorzScroll, false)
ZB_DEFINE_ACCESSORS_NO_SAVE(bool, BoardMouseAssistDebugVertScrollStyle, m_DebugVertScroll, false)
ZB_DEFINE_ACCESSORS_NO_SAVE(bool, BoardMouseAssistDebugPointsTested, m_DebugPointsTested, false)
ZB_DEFINE_ACCESSORS_NO_SAVE(bool, BoardMouseAssistDebugBeepIfAssist, m_DebugBeep, false)
ZB_DEFINE_ACCESSORS_NO_SAVE(bool, BoardMouseAssistDebugIgnoreOriginalHit, m_DebugNoOriginalHit, false)
ZB_DEFINE_ACCESSORS_NO_SAVE(bool, BoardMouseAssistDebugResizeBorders, m_DebugResize, false)
ZB_DEFINE_ACCESSORS_NO_SAVE(bool, BoardMouseAssistDebugDoubleClick, m_DebugDoubleClick, false)
ZB_DEFINE_ACCESSORS_NO_SAVE(bool, BoardMouseAssistDebugTestingProgramEnabled, m_DebugTestingProgramEnabled, false)
ZB_DEFINE_ACCESSORS_NO_SAVE(int, BoardMouseAssistSensitivity, m_MouseAssistSensitivity, 0)
ZB_DEFINE_ACCESSORS_NO_SAVE(int, BoardMouseAssistMaxReach, m_MouseAssistMaxReach, 0)
ZB_DEFINE_ACCESSORS_NO_SAVE(int, BoardMouseAssistBottomRightResizeHelp, m_MouseAssistBottomRightResizeHelp, 0)
ZB_DEFINE_ACCESSORS_NO_SAVE(int, BoardMouseAssistDZTargetFudge, m_MouseAssistDeadZoneFudge, 0)
ZB_DEFINE_ACCESSORS(int, BoardMouseAssistDoubleClickEdge, m_MouseAssistDoubleClickEdge, 0)
ZB_DEFINE_ACCESSORS_NO_SAVE(int, BoardMouseAssistInnerResizeHelp, m_MouseAssistInnerResizeHelp, 0)
ZB_DEFINE_ACCESSORS_NO_SAVE(int, BoardMouseAssistForceTargetPtInside, m_MouseAssistForceTargetPtInside, 0)
ZB_DEFINE_ACCESSORS(int, BoardDisplayDelayTime, m_DisplayDelayTime, 600000)
ZB_DEFINE_ACCESSORS(bool, BoardDisplayForceOff, m_DisplayForceOff, false)
ZB_DEFINE_ACCESSORS(bool, BoardGestureRecognition, m_IsDoGesture, false)
ZB_DEFINE_ACCESSORS(tagPORTINFO, BoardPortInfo, m_PortInfo, (tagPORTINFO{9600, 8, 0, 0, 1}))
ZB_DEFINE_ACCESSORS(int, HalcyraPenAction, m_HalcyraPenAction, 0)
ZB_DEFINE_ACCESSORS(CAtlString, HalcyraRoomControlBtnApp, m_HalcyraRoomControlBtnApp, CAtlString())
ZB_DEFINE_ACCESSORS(bool, BoardIsTiledModeOn, m_IsTiledModeOn, false)
ZB_DEFINE_ACCESSORS(bool, BoardOrientAllow80Pt, m_Allow80PtOrient, false)
ZB_DEFINE_ACCESSORS(bool, KillProjectedEvents, m_KillProjectedEvents, false)
ZB_DEFINE_ACCESSORS(bool, BoardEdgeOrientEnable, m_EdgeOrientEnable, true)
ZB_DEFINE_ACCESSORS(int, BoardSkyquillTemplate, m_SkyquillTemplate, 0)
ZB_DEFINE_ACCESSORS(unsigned long, BoardSkyquillCenterColor, m_SkyquillCenterColor, 0)
ZB_DEFINE_ACCESSORS(unsigned long, BoardSkyquillBorderColor, m_SkyquillBorderColor, 0)
ZB_DEFINE_ACCESSORS(unsigned long, BoardSkyquillBackgroundColor, m_SkyquillBackgroundColor, 0)
ZB_DEFINE_ACCESSORS(bool, BoardMute, m_BoardMute, false)
ZB_DEFINE_ACCESSORS(int, BoardStableCalibratePoints, m_StableCalibratePoints, 5)
ZB_DEFINE_ACCESSORS(int, BoardNumberOfBezelPoints, m_NumberOfBezelPoints, 3)
ZB_DEFINE_ACCESSORS(int, BoardChangeForCalibratePoints, m_ChangeForCalibratePoints, 20)
ZB_DEFINE_ACCESSORS(bool, BoardToolOperatingModeEnable, m_ToolOperatingModeEnable, true)
ZB_DEFINE_ACCESSORS(int, BoardNumberOfCustomPoints, m_OrientCustomPoints, 6)
ZB_DEFINE_ACCESSORS(bool, BoardHardwareFilter, m_HardwareFilter, false)
ZB_DEFINE_ACCESSORS(bool, BoardEnableSpikeFilter, m_SpikeFilterEnable, false)
ZB_DEFINE_ACCESSORS(int, BoardDunlowID, m_DunlowID, -1)
ZB_DEFINE_ACCESSORS(int, BoardPanelIndex, m_PanelIndex, -1)
ZB_DEFINE_ACCESSORS(int, BoardTriangulationResidualX, m_TriangulationResidualX, -1)
ZB_DEFINE_ACCESSORS(int, BoardTriangulationResidualY, m_TriangulationResidualY, -1)
ZB_DEFINE_ACCESSORS(tagRECT, BoardCalibrationRectangle, m_CalibrationRect, GetPrimaryScreenRect())
ZB_DEFINE_ACCESSORS(bool, BoardResizableOrient, m_ResizableOrient, false)
ZB_DEFINE_ACCESSORS(bool, CorvexCropping, m_CorvexCropping, false)
ZB_DEFINE_ACCESSORS(float, BoardBellagonAspectRatio, m_BellagonAspectRatio, 0.0f)
ZB_DEFINE_ACCESSORS(bool, BoardMultiTouchSpikeFilter, m_MultiTouchSpikeFilter, false)
ZB_DEFINE_ACCESSORS(bool, BoardAllowMidStreamToolChanges, m_AllowMidStreamToolChanges, false)
ZB_DEFINE_ACCESSORS(bool, BoardReportMultipleTouches, m_ReportMultipleTouches, true)
ZB_DEFINE_ACCESSORS(int, BoardMultiTouchDeadZone, m_MultiTouchDeadZone, 0)
ZB_DEFINE_ACCESSORS(int, BoardMultiTouchDeadZoneTimeout, m_MultiTouchDeadZoneTimeout, 0)
ZB_DEFINE_ACCESSORS(float, BoardMultiTouchSmoothingFilterVelWeight, m_MultiTouchSmoothingFilterVelWeight, 0.0f)
ZB_DEFINE_ACCESSORS(int, BoardMultiTouchSmoothingFilterFullFilter, m_MultiTouchSmoothingFilterFullFilter, 0)
ZB_DEFINE_ACCESSORS(int, BoardMultiTouchSmoothingFilterVelScale, m_MultiTouchSmoothingFilterVelScale, 0)
ZB_DEFINE_ACCESSORS(int, BoardCorvexCalibrationType, m_CorvexCalibrationType, 0)
ZB_DEFINE_ACCESSORS(int, BoardCorvexUmbrelThreshold, m_CorvexUmbrelThreshold, 0)
ZB_DEFINE_ACCESSORS(bool, BoardToolOperatingModeRequirePenLift, m_ToolOperatingModeRequirePenLift, true)
ZB_DEFINE_ACCESSORS(int, BoardLockedInkModeEnterTimeSec, m_LockedInkModeEnterTimeSec, 0)
ZB_DEFINE_ACCESSORS(int, BoardCalvenneOutputReportMode, m_CalvenneOutputReportMode, 0)
ZB_DEFINE_ACCESSORS(bool, BoardEnable4TouchMode, m_Enable4TouchMode, true)

ZB_DEFINE_GET(int, int, BoardTiledModeDisplaysCount, m_TiledModeDisplaysCount, 0)
ZB_DEFINE_SAVE(int, BoardTiledModeDisplaysCount, m_TiledModeDisplaysCount)

void CServiceSettings::LoadBoardTiledModeDisplaysCount(int board)
{
    CCriticalSectionProtectScope lock(&m_boardListLock);
    if (CBoardSettings* record = GetBoardSettings(board)) {
        record->m_TiledModeDisplaysCount.Read(static_cast<unsigned short>(board));
        SetBoardTiledModeDisplaysCount(board, record->m_TiledModeDisplaysCount.Get());
    }
}

void CServiceSettings::NewTiledModeRecord(int board, int count)
{
    CCriticalSectionProtectScope lock(&m_boardListLock);
    SetBoardTiledModeDisplaysCount(board, count);
    SaveBoardTiledModeDisplaysCount(board);
}

// "BMOUSEASSISTON" carries "DragAssistEnable" with it, also for an unknown board.
void CServiceSettings::SaveBoardIsMouseAssistOn(int board)
{
    CCriticalSectionProtectScope lock(&m_boardListLock);
    WithRecord(*this, board, [&](CBoardSettings& record) { record.m_MouseAssistOn.Write(static_cast<unsigned short>(board)); });
    SaveDragAssistEnable(board);
}

void CServiceSettings::LoadBoardIsMouseAssistOn(int board)
{
    CCriticalSectionProtectScope lock(&m_boardListLock);
    WithRecord(*this, board, [&](CBoardSettings& record) { record.m_MouseAssistOn.Read(static_cast<unsigned short>(board)); });
    LoadDragAssistEnable(board);
}

void CServiceSettings::GetBoardPhysicalSize(int board, float& width, float& height)
{
    WithRecord(*this, board, [&](CBoardSettings& record) {
        width = record.m_PhysicalSizeWidth.Get();
        height = record.m_PhysicalSizeHeight.Get();
    });
}

void CServiceSettings::SetBoardPhysicalSize(int board, float width, float height)
{
    WithRecord(*this, board, [&](CBoardSettings& record) {
        AssignValue(record.m_PhysicalSizeWidth, width);
        AssignValue(record.m_PhysicalSizeHeight, height);
    });
}

void CServiceSettings::SaveBoardPhysicalSize(int board)
{
    WithRecord(*this, board, [&](CBoardSettings& record) {
        WriteParts(board, record.m_PhysicalSizeWidth, record.m_PhysicalSizeHeight);
    });
}

void CServiceSettings::LoadBoardPhysicalSize(int board)
{
    WithRecord(*this, board, [&](CBoardSettings& record) {
        ReadParts(board, record.m_PhysicalSizeWidth, record.m_PhysicalSizeHeight);
    });
}

void CServiceSettings::GetUsageCount(int board, unsigned int& count)
{
    WithRecord(*this, board, [&](CBoardSettings& record) { count = static_cast<unsigned int>(record.m_UsageCount.Get()); });
}

void CServiceSettings::SetUsageCount(int board, unsigned int count)
{
    WithRecord(*this, board,
               [&](CBoardSettings& record) { AssignValue(record.m_UsageCount, static_cast<int>(count)); });
}

ZB_DEFINE_SAVE(int, UsageCount, m_UsageCount)
ZB_DEFINE_LOAD(int, UsageCount, m_UsageCount)

CZENTABoard* CServiceSettings::GetBoardCZENTABoardPtr(int board)
{
    return ReadRecord<CZENTABoard*>(*this, board, nullptr, [](CBoardSettings& record) { return record.m_pBoard; });
}

void CServiceSettings::SetBoardCZENTABoardPtr(int board, CZENTABoard* boardObject)
{
    WithRecord(*this, board, [&](CBoardSettings& record) { record.m_pBoard = boardObject; });
}

IZBConnection* CServiceSettings::GetBoardIZBConnectionPtr(int board)
{
    return ReadRecord<IZBConnection*>(*this, board, nullptr,
                                      [](CBoardSettings& record) { return record.m_pConnection; });
}

void CServiceSettings::SetBoardIZBConnectionPtr(int board, IZBConnection* connection)
{
    WithRecord(*this, board, [&](CBoardSettings& record) { record.m_pConnection = connection; });
}

HWND CServiceSettings::GetBoardMouseAssistTestProgHWND(int board)
{
    return ReadRecord<HWND>(*this, board, nullptr,
                            [](CBoardSettings& record) { return record.m_hMouseAssistTestProg; });
}

void CServiceSettings::SetBoardMouseAssistTestProgHWND(int board, HWND window)
{
    WithRecord(*this, board, [&](CBoardSettings& record) { record.m_hMouseAssistTestProg = window; });
}

void CServiceSettings::LoadBoardBellagonCalibrationPoints(int board)
{
    WithRecord(*this, board, [&](CBoardSettings& record) {
        ReadParts(board, record.m_BellagonCalibrationPointsWidth, record.m_BellagonCalibrationPointsHeight,
                  record.m_BellagonCalibrationPoints);
    });
}

void CServiceSettings::SaveBoardBellagonCalibrationPoints(int board)
{
    WithRecord(*this, board, [&](CBoardSettings& record) {
        WriteParts(board, record.m_BellagonCalibrationPointsWidth, record.m_BellagonCalibrationPointsHeight,
                   record.m_BellagonCalibrationPoints);
    });
}

void CServiceSettings::LoadBoardBellagonCameraRegistrationVector(int board)
{
    WithRecord(*this, board, [&](CBoardSettings& record) {
        ReadParts(board, record.m_BellagonCameraRegistrationVectorWidth,
                  record.m_BellagonCameraRegistrationVectorHeight, record.m_BellagonCameraRegistrationVector);
    });
}

void CServiceSettings::SaveBoardBellagonCameraRegistrationVector(int board)
{
    WithRecord(*this, board, [&](CBoardSettings& record) {
        WriteParts(board, record.m_BellagonCameraRegistrationVectorWidth,
                   record.m_BellagonCameraRegistrationVectorHeight, record.m_BellagonCameraRegistrationVector);
    });
}

unsigned long CServiceSettings::GetBoardToolColor(int board, int tool)
{
    return ReadRecord<unsigned long>(*this, board, 0, [&](CBoardSettings& record) {
        return ValidTool(tool) ? static_cast<unsigned long>(record.m_ToolColor[tool]) : 0ul;
    });
}

unsigned short CServiceSettings::GetBoardToolWidth(int board, int tool)
{
    return ReadRecord<unsigned short>(*this, board, 0, [&](CBoardSettings& record) {
        return ValidTool(tool) ? static_cast<unsigned short>(record.m_ToolWidth[tool]) : static_cast<unsigned short>(0);
    });
}

bool CServiceSettings::GetBoardToolIsTransparent(int board, int tool)
{
    return ReadRecord<bool>(*this, board, false,
                            [&](CBoardSettings& record) { return ValidTool(tool) && record.m_ToolIsTransparent[tool]; });
}

bool CServiceSettings::GetBoardToolIsFilled(int board, int tool)
{
    return ReadRecord<bool>(*this, board, false,
                            [&](CBoardSettings& record) { return ValidTool(tool) && record.m_ToolIsFilled[tool]; });
}

void CServiceSettings::SetBoardToolColor(int board, int tool, unsigned long color)
{
    WithRecord(*this, board, [&](CBoardSettings& record) {
        if (ValidTool(tool))
            record.m_ToolColor[tool] = static_cast<uint32_t>(color);
    });
}

void CServiceSettings::SetBoardToolWidth(int board, int tool, unsigned short width)
{
    WithRecord(*this, board, [&](CBoardSettings& record) {
        if (ValidTool(tool))
            record.m_ToolWidth[tool] = width;
    });
}

void CServiceSettings::SetBoardToolIsTransparent(int board, int tool, bool transparent)
{
    WithRecord(*this, board, [&](CBoardSettings& record) {
        if (ValidTool(tool))
            record.m_ToolIsTransparent[tool] = transparent;
    });
}

void CServiceSettings::SetBoardToolIsFilled(int board, int tool, bool filled)
{
    WithRecord(*this, board, [&](CBoardSettings& record) {
        if (ValidTool(tool))
            record.m_ToolIsFilled[tool] = filled;
    });
}

void CServiceSettings::LoadBoardToolIsFilled(int, int)
{
}

namespace {
CSavedSettingT<ZENTABoardPrivate::BUTTONACTION>& ButtonSlot(CBoardSettings& record, int button, bool projected)
{
    return projected ? record.m_ButtonProjected[button] : record.m_ButtonNonprojected[button];
}
}  // namespace

ZENTABoardPrivate::BUTTONACTION CServiceSettings::GetBoardButtonAction(int board, int button, bool projected)
{
    return ReadRecord<ZENTABoardPrivate::BUTTONACTION>(
        *this, board, ZENTABoardPrivate::BUTTONACTION_NONE, [&](CBoardSettings& record) {
            return ValidButton(button) ? ButtonSlot(record, button, projected).Get()
                                       : ZENTABoardPrivate::BUTTONACTION_NONE;
        });
}

void CServiceSettings::SetBoardButtonAction(int board, int button, ZENTABoardPrivate::BUTTONACTION action,
                                            bool projected)
{
    WithRecord(*this, board, [&](CBoardSettings& record) {
        if (ValidButton(button))
            AssignValue(ButtonSlot(record, button, projected), action);
    });
}

void CServiceSettings::SaveBoardButtonAction(int board, int button, bool projected)
{
    WithRecord(*this, board, [&](CBoardSettings& record) {
        if (ValidButton(button))
            ButtonSlot(record, button, projected).Write(static_cast<unsigned short>(board));
    });
}

CAtlString CServiceSettings::GetToolXML(int board, int tool)
{
    CCriticalSectionProtectScope lock(&m_boardListLock);
    CBoardSettings* record = GetBoardSettings(board);
    if (!record || !ValidTool(tool))
        return CAtlString(L"<no_tool />");
    CAtlString xml = ValueOf(record->m_ToolXML[tool]);
    if (tool >= 2 && tool <= 5 && GetCalligraphicInkDefault()) {
        const int at = xml.Find(L"/>");
        xml.Insert(at < 0 ? 0 : at, L" class=\"calligraphicink\" ");
    }
    return xml;
}

void CServiceSettings::LoadToolXML(int board, int tool)
{
    if (tool < 1 || tool > 5)
        return;
    CCriticalSectionProtectScope lock(&m_boardListLock);
    CBoardSettings* record = GetBoardSettings(board);
    if (!record)
        return;
    record->m_ToolXML[tool].Read(static_cast<unsigned short>(board));
    SetToolXML(board, tool, ValueOf(record->m_ToolXML[tool]));
}

void CServiceSettings::SaveToolXML(int board, int tool)
{
    if (tool < 1 || tool > 5)
        return;
    WithRecord(*this, board,
               [&](CBoardSettings& record) { record.m_ToolXML[tool].Write(static_cast<unsigned short>(board)); });
}

ERASERSIZE CServiceSettings::GetBoardEraserSize(int board)
{
    return ReadRecord<ERASERSIZE>(*this, board, ERASERSIZE_DEFAULT,
                                  [](CBoardSettings& record) { return record.m_EraserSize; });
}

void CServiceSettings::SetBoardEraserSize(int board, ERASERSIZE size)
{
    WithRecord(*this, board, [&](CBoardSettings& record) { record.m_EraserSize = size; });
}

void CServiceSettings::LoadBoardEraserSize(int board)
{
    SetBoardEraserSize(board, ERASERSIZE_DEFAULT);
}

int CServiceSettings::GetBoardOtherEraserSize(int board)
{
    return ReadRecord<int>(*this, board, 50, [](CBoardSettings& record) { return record.m_OtherEraserSize; });
}

void CServiceSettings::SetBoardOtherEraserSize(int board, int size)
{
    WithRecord(*this, board, [&](CBoardSettings& record) { record.m_OtherEraserSize = size; });
}

void CServiceSettings::LoadBoardOtherEraserSize(int board)
{
    const CAtlString profile = GetProfileFile();
    SetBoardOtherEraserSize(board, GetPrivateProfileIntUtil(L"PenTray", L"EraserSize", 50, profile));
}

bool CServiceSettings::GetBoardEraserAutoSize(int board)
{
    return ReadRecord<bool>(*this, board, true, [](CBoardSettings& record) { return record.m_bEraserAutoSize; });
}

void CServiceSettings::SetBoardEraserAutoSize(int board, bool autoSize)
{
    WithRecord(*this, board, [&](CBoardSettings& record) { record.m_bEraserAutoSize = autoSize; });
}

void CServiceSettings::LoadBoardEraserAutoSize(int board)
{
    const CAtlString profile = GetProfileFile();
    SetBoardEraserAutoSize(board, GetPrivateProfileIntUtil(L"PenTray", L"EraserType", 1, profile) != 0);
}

tagRECT CServiceSettings::GetBoardDisplayRectangle(int board, int display)
{
    return ReadRecordOr<tagRECT>(*this, board, GetPrimaryScreenRect, [&](CBoardSettings& record) {
        if (!record.m_IsTiledModeOn.Get())
            return record.m_DisplayRect.Get();
        const DISPLAYINFO* info = record.TiledDisplay(display);
        return info ? info->DisplayRect : GetPrimaryScreenRect();
    });
}

void CServiceSettings::SetBoardDisplayRectangle(int board, tagRECT rect, int display)
{
    WithRecord(*this, board, [&](CBoardSettings& record) {
        if (!record.m_IsTiledModeOn.Get()) {
            AssignValue(record.m_DisplayRect, rect);
        } else if (DISPLAYINFO* info = record.TiledDisplay(display)) {
            info->DisplayRect = rect;
            info->bOriented = rect.right + rect.bottom != 0;
        }
    });
}

bool CServiceSettings::GetBoardDisplayIsOriented(int board, int display)
{
    return ReadRecord<bool>(*this, board, false, [&](CBoardSettings& record) {
        const DISPLAYINFO* info = record.TiledDisplay(display);
        return info && info->bOriented;
    });
}

void CServiceSettings::SetBoardDisplayIsOriented(int board, int display, bool oriented)
{
    WithRecord(*this, board, [&](CBoardSettings& record) {
        if (DISPLAYINFO* info = record.TiledDisplay(display))
            info->bOriented = oriented;
    });
}

void CServiceSettings::GetBoardEdgeOrientPoints(int board, CAtlArray<tagPOINT>& left, CAtlArray<tagPOINT>& bottom,
                                                CAtlArray<tagPOINT>& right, CAtlArray<tagPOINT>& top)
{
    WithRecord(*this, board, [&](CBoardSettings& record) {
        CopyPoints(left, record.m_EdgeOrientLeft);
        CopyPoints(bottom, record.m_EdgeOrientBottom);
        CopyPoints(right, record.m_EdgeOrientRight);
        CopyPoints(top, record.m_EdgeOrientTop);
    });
}

void CServiceSettings::SetBoardEdgeOrientPoints(int board, const CAtlArray<tagPOINT>& left,
                                                const CAtlArray<tagPOINT>& bottom, const CAtlArray<tagPOINT>& right,
                                                const CAtlArray<tagPOINT>& top)
{
    WithRecord(*this, board, [&](CBoardSettings& record) {
        CopyPoints(record.m_EdgeOrientLeft, left);
        CopyPoints(record.m_EdgeOrientBottom, bottom);
        CopyPoints(record.m_EdgeOrientRight, right);
        CopyPoints(record.m_EdgeOrientTop, top);
    });
}

CAtlString CServiceSettings::GetFTToolXML()
{
    CCriticalSectionProtectScope lock(&m_boardListLock);
    return OwnCopy(m_strFTToolXML);
}

void CServiceSettings::SetFTToolXML(const wchar_t* xml)
{
    const wchar_t* text = xml ? xml : L"";
    int type = 0;
    const bool understood = GetToolTypeFromXML(text, type);
    CCriticalSectionProtectScope lock(&m_boardListLock);
    m_strFTToolXML = understood ? CAtlString(text) : CAtlString(L"<no_tool />");
    if (type >= 0) {
        m_uFTCurrentTool = static_cast<unsigned int>(type);
        m_ulFTToolColor = GetToolColorFromXML(text);
        m_ulFTToolWidth = static_cast<unsigned long>(GetToolWidthFromXML(text));
        m_bFTToolTransparent = GetToolTransparentFromXML(text);
        m_bFTToolFilled = GetToolFilledFromXML(text);
    }
}

unsigned long CServiceSettings::GetFTToolColor()
{
    CCriticalSectionProtectScope lock(&m_boardListLock);
    return m_ulFTToolColor;
}

unsigned long CServiceSettings::GetFTToolWidth()
{
    CCriticalSectionProtectScope lock(&m_boardListLock);
    return m_ulFTToolWidth;
}

bool CServiceSettings::GetFTToolTransparent()
{
    CCriticalSectionProtectScope lock(&m_boardListLock);
    return m_bFTToolTransparent;
}

bool CServiceSettings::GetFTToolFilled()
{
    CCriticalSectionProtectScope lock(&m_boardListLock);
    return m_bFTToolFilled;
}
