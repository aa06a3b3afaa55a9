#pragma once
// The record of one board: every per-board setting as a saved setting bound to the settings
// database, plus the run-time links (board object, connection) and the tables the saved settings do
// not store. Building a record reads nothing: every member starts at its default. The record has
// no behaviour of its own; the settings database reads and changes its members under its lock.

#include <optional>
#include <vector>

#include "BoardTypes.h"
#include "CAtlArray.h"
#include "CFullScaleDataSavedSetting.h"
#include "CPortInfoSavedSetting.h"
#include "CRectSavedSetting.h"
#include "CSavedSetting.h"
#include "FloatSavedSetting.h"
#include "StringSavedSetting.h"
#include "WinDefs.h"
#include "WinGeometry.h"

class IZBConnection;

// Number of orientation points a board or display keeps.
constexpr int kMaxOrientPoints = 80;
// Tool slots 0..16 and pen-tray buttons 0..10 of a record.
constexpr int kToolSlotCount = 17;
constexpr int kButtonSlotCount = 11;

// One display of a board in tiled mode.
struct DISPLAYINFO {
    bool bOriented = false;                         // the display has orientation points
    tagCORRECTINFO OrientPoints[kMaxOrientPoints] = {};
    tagRECT DisplayRect = {0, 0, 0, 0};
    CAtlString DisplayName;
};

class CBoardSettings {
public:
    // Binds every saved setting to store; the device path becomes "DevicePath", marked changed when
    // it is not empty.
    CBoardSettings(ISaveBoardSetting* store, const CAtlString& devicePath);
    // Frees the tiled-mode displays; the board object and the connection are not released here.
    ~CBoardSettings();
    CBoardSettings(const CBoardSettings&) = delete;
    CBoardSettings& operator=(const CBoardSettings&) = delete;

    // The number of the Qt desktop's primary screen (the application's X screen without a desktop),
    // as "%d".
    static CAtlString GetDefaultMonitorName();

    CSavedSettingT<bool> m_MultiPointerMode;
    CSavedSettingT<bool> m_OverlappedBoardMode;
    StringSavedSetting m_VideoSwitch;
    StringSavedSetting m_LaptopSwitch;
    StringSavedSetting m_DevicePath;
    StringSavedSetting m_FriendlyPortName;
    CSavedSettingT<int> m_QC7NoiseThreshold;
    CSavedSettingT<int> m_NoiseThreshold;
    CSavedSettingT<int> m_QC7PointsPerSecond;
    CSavedSettingT<int> m_PointsPerSecond;
    CSavedSettingT<int> m_ContactDelay;
    CSavedSettingT<int> m_StepSize;
    CSavedSettingT<int> m_QC7SampleDelay;
    CSavedSettingT<int> m_SampleDelay;
    CSavedSettingT<int> m_StabDelay;
    StringSavedSetting m_DisplayController;
    CRectSavedSetting m_DisplayRect;
    StringSavedSetting m_DisplayName;
    CSavedSettingT<int> m_OrientPointsWidth;
    CSavedSettingT<int> m_OrientPointsHeight;
    tagCORRECTINFO m_OrientPoints[kMaxOrientPoints];
    // Set when orientation points are set, cleared by a load or by the save that writes them.
    bool m_bOrientPointsChanged;
    CSavedSettingT<bool> m_IsProjected;
    CSavedSettingT<bool> m_IsEnabled;
    CSavedSettingT<bool> m_IsHID;
    CSavedSettingT<bool> m_IsUSB;
    CSavedSettingT<bool> m_IsDraviumRK640;
    CSavedSettingT<bool> m_IsSerialProtocol2;
    CSavedSettingT<bool> m_IsWirelessSlate;
    CSavedSettingT<bool> m_IsAuto;
    CSavedSettingT<bool> m_IsSwapHorizontal;
    CSavedSettingT<bool> m_IsSwapVertical;
    CSavedSettingT<bool> m_IsSwapAxis;
    CSavedSettingT<bool> m_IsSwapAuto;
    CSavedSettingT<BOARD_STATUS> m_BoardStatus;
    CSavedSettingT<bool> m_IsDoPNPEnumerate;
    CSavedSettingT<bool> m_IsAutoPointsPerSecond;
    CSavedSettingT<bool> m_IsAutoDetectCommState;
    CSavedSettingT<bool> m_IsDoAutoDetectCommStateNextOpen;
    CSavedSettingT<bool> m_IsSwitchTo8N1;
    CRectSavedSetting m_PenTrayStripRect;
    CRectSavedSetting m_DisplayStripRect;
    CRectSavedSetting m_CustomStripRect;
    CBoundedIntSetting m_PenTrayStripButtonCount;
    CBoundedIntSetting m_DisplayStripButtonCount;
    CBoundedIntSetting m_CustomStripButtonCount;
    CSavedSettingT<bool> m_IsShowStripIndicator;
    CSavedSettingT<bool> m_IsPlayStripClick;
    CSavedSettingT<bool> m_IsPlasma;
    CSavedSettingT<bool> m_IsDoChecksum;
    CSavedSettingT<bool> m_IsDoRTSReset;
    CSavedSettingT<int> m_IsDoHover;
    CSavedSettingT<bool> m_IsArbalor;
    CSavedSettingT<bool> m_IsDravium;
    CSavedSettingT<unsigned short> m_SWVersion;
    CZENTABoard* m_pBoard;           // not owned
    IZBConnection* m_pConnection;    // owned through the database's list
    CSavedSettingT<int> m_OrientPrecision;
    CSavedSettingT<int> m_AspectRatio;
    CSavedSettingT<bool> m_OrientPointCorrectionEnabled;
    uint32_t m_ToolColor[kToolSlotCount];   // 0x00BBGGRR
    uint32_t m_ToolWidth[kToolSlotCount];
    bool m_ToolIsTransparent[kToolSlotCount];
    bool m_ToolIsFilled[kToolSlotCount];
    StringSavedSetting m_ToolXML[kToolSlotCount];
    CSavedSettingT<ZENTABoardPrivate::BUTTONACTION> m_ButtonProjected[kButtonSlotCount];
    CSavedSettingT<ZENTABoardPrivate::BUTTONACTION> m_ButtonNonprojected[kButtonSlotCount];
    ERASERSIZE m_EraserSize;
    int m_OtherEraserSize;
    bool m_bEraserAutoSize;
    CSavedSettingT<int> m_TipPressure;
    CSavedSettingT<int> m_PenFingerMode;
    CSavedSettingT<int> m_IsVerifyBluetoothConnection;
    CSavedSettingT<int> m_DoubleClickZoneSize;
    CSavedSettingT<int> m_DeadZone;
    CSavedSettingT<int> m_ColinearThreshold;
    CSavedSettingT<int> m_Point1Timeout;
    CSavedSettingT<int> m_Point2Timeout;
    CSavedSettingT<int> m_HeadRejection;
    CSavedSettingT<bool> m_DragAssistEnable;
    CSavedSettingT<int> m_DragAssistDelayTime;
    CSavedSettingT<int> m_DragAssistMaxGap;
    CSavedSettingT<int> m_DragAssistMinGap;
    CFullScaleDataSavedSetting m_FullScaleCalData;
    CSavedSettingT<unsigned short> m_USBDongleVersion;
    CSavedSettingT<unsigned short> m_USBProductID;
    StringSavedSetting m_USBSerialNumber;
    StringSavedSetting m_EdgeOrientUSBSerialNumber;
    CSavedSettingT<bool> m_MouseAssistOn;
    CSavedSettingT<bool> m_DoubleClickAssistOn;
    CSavedSettingT<bool> m_DebugTimeElapsed;
    CSavedSettingT<bool> m_DebugDeadZone;
    CSavedSettingT<bool> m_DebugOutline;
    CSavedSettingT<bool> m_DebugCaptionButtons;
    CSavedSettingT<bool> m_DebugBorder;
    CSavedSettingT<bool> m_DebugHorzScroll;
    CSavedSettingT<bool> m_DebugVertScroll;
    CSavedSettingT<bool> m_DebugPointsTested;
    CSavedSettingT<bool> m_DebugBeep;
    CSavedSettingT<bool> m_DebugNoOriginalHit;
    CSavedSettingT<bool> m_DebugResize;
    CSavedSettingT<bool> m_DebugDoubleClick;
    CSavedSettingT<bool> m_DebugTestingProgramEnabled;
    CSavedSettingT<int> m_MouseAssistSensitivity;
    CSavedSettingT<int> m_MouseAssistMaxReach;
    CSavedSettingT<int> m_MouseAssistBottomRightResizeHelp;
    CSavedSettingT<int> m_MouseAssistDeadZoneFudge;
    CSavedSettingT<int> m_MouseAssistDoubleClickEdge;
    CSavedSettingT<int> m_MouseAssistInnerResizeHelp;
    CSavedSettingT<int> m_MouseAssistForceTargetPtInside;
    HWND m_hMouseAssistTestProg;
    CSavedSettingT<int> m_DisplayDelayTime;
    CSavedSettingT<bool> m_DisplayForceOff;
    CSavedSettingT<bool> m_IsDoGesture;
    CPortInfoSavedSetting m_PortInfo;
    CSavedSettingT<int> m_HalcyraPenAction;
    StringSavedSetting m_HalcyraRoomControlBtnApp;
    CSavedSettingT<bool> m_IsTiledModeOn;
    CBoundedIntSetting m_TiledModeDisplaysCount;
    // The displays of tiled mode; none until the display count is set.
    std::optional<std::vector<DISPLAYINFO>> m_TiledModeDisplays;
    // The tiled-mode display `display`, or null when the board has no such display.
    DISPLAYINFO* TiledDisplay(int display);
    CSavedSettingT<bool> m_Allow80PtOrient;
    CSavedSettingT<bool> m_KillProjectedEvents;
    CAtlArray<tagPOINT> m_EdgeOrientLeft;
    CAtlArray<tagPOINT> m_EdgeOrientBottom;
    CAtlArray<tagPOINT> m_EdgeOrientRight;
    CAtlArray<tagPOINT> m_EdgeOrientTop;
    CSavedSettingT<bool> m_EdgeOrientEnable;
    CSavedSettingT<int> m_SkyquillTemplate;
    CSavedSettingT<unsigned long> m_SkyquillCenterColor;
    CSavedSettingT<unsigned long> m_SkyquillBorderColor;
    CSavedSettingT<unsigned long> m_SkyquillBackgroundColor;
    CSavedSettingT<bool> m_BoardMute;
    CSavedSettingT<int> m_StableCalibratePoints;
    CSavedSettingT<int> m_NumberOfBezelPoints;
    CSavedSettingT<int> m_ChangeForCalibratePoints;
    CSavedSettingT<bool> m_ToolOperatingModeEnable;
    CSavedSettingT<int> m_OrientCustomPoints;
    CSavedSettingT<bool> m_HardwareFilter;
    CSavedSettingT<bool> m_SpikeFilterEnable;
    CSavedSettingT<int> m_DunlowID;
    CSavedSettingT<int> m_PanelIndex;
    CSavedSettingT<int> m_TriangulationResidualX;
    CSavedSettingT<int> m_TriangulationResidualY;
    CRectSavedSetting m_CalibrationRect;
    CSavedSettingT<bool> m_ResizableOrient;
    CSavedSettingT<bool> m_CorvexCropping;
    FloatSavedSetting m_BellagonAspectRatio;
    CSavedSettingT<int> m_BellagonCalibrationPointsWidth;
    CSavedSettingT<int> m_BellagonCalibrationPointsHeight;
    StringSavedSetting m_BellagonCalibrationPoints;
    CSavedSettingT<int> m_BellagonCameraRegistrationVectorWidth;
    CSavedSettingT<int> m_BellagonCameraRegistrationVectorHeight;
    StringSavedSetting m_BellagonCameraRegistrationVector;
    FloatSavedSetting m_PhysicalSizeWidth;
    FloatSavedSetting m_PhysicalSizeHeight;
    CSavedSettingT<bool> m_MultiTouchSpikeFilter;
    CSavedSettingT<bool> m_AllowMidStreamToolChanges;
    CSavedSettingT<int> m_UsageCount;
    CSavedSettingT<bool> m_ReportMultipleTouches;
    CSavedSettingT<int> m_MultiTouchDeadZone;
    CSavedSettingT<int> m_MultiTouchDeadZoneTimeout;
    FloatSavedSetting m_MultiTouchSmoothingFilterVelWeight;
    CSavedSettingT<int> m_MultiTouchSmoothingFilterFullFilter;
    CSavedSettingT<int> m_MultiTouchSmoothingFilterVelScale;
    CSavedSettingT<int> m_CorvexCalibrationType;
    CSavedSettingT<int> m_CorvexUmbrelThreshold;
    CSavedSettingT<bool> m_ToolOperatingModeRequirePenLift;
    CSavedSettingT<int> m_LockedInkModeEnterTimeSec;
    CSavedSettingT<int> m_CalvenneOutputReportMode;
    CSavedSettingT<bool> m_Enable4TouchMode;
};
