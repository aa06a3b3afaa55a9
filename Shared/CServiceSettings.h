#pragma once
// The board service's settings database: the ordered list of board records (board n is the n-th
// record, counted from 1; the store sections "Board%d" stay contiguous from "Board1") and the
// service-wide values. Every store access of the service's settings goes through it, under the
// service key "Software\ZENTA Technologies\ZENTA Board Drivers", in the machine scope.
//
// Per-board accessors: Get returns the member, or a fixed fallback for an unknown board number;
// Set changes memory only (clamped members are limited first) and marks the member changed when
// the value differs; Save writes a changed member (every member while forced writing is on); Load
// reads the stored value or the default. Set, Save and Load do nothing for an unknown board.
//
// Threads: the main thread, the board data threads and the SDK server's handlers all call the
// database. The board list and every record are guarded by one recursive lock, taken by every
// operation; a record pointer from GetBoardSettings stays valid only while the caller holds that
// lock (BoardListLock). Strings handed in or out are copied into buffers of their own.

#include <atomic>
#include <list>

#include "BoardTypes.h"
#include "CAtlArray.h"
#include "CAtlString.h"
#include "CBoardSettings.h"
#include "CSCriticalSection.h"
#include "ISaveBoardSetting.h"
#include "IZBConnection.h"
#include "RegistryRoots.h"
#include "ServiceSettingsExtras.h"
#include "WinDefs.h"
#include "WinGeometry.h"

// The domain passed with every store call of the database.
extern const wchar_t kServiceSettingsDomain[];

// Get, Set, Save and Load of one board member (see the class comment).
#define ZB_BOARD_ACCESSORS(Type, Stem)          \
    Type Get##Stem(int board);                  \
    void Set##Stem(int board, Type value);      \
    void Save##Stem(int board);                 \
    void Load##Stem(int board)
// The same without Save.
#define ZB_BOARD_ACCESSORS_NO_SAVE(Type, Stem)  \
    Type Get##Stem(int board);                  \
    void Set##Stem(int board, Type value);      \
    void Load##Stem(int board)
// The same with a 16-bit board number.
#define ZB_BOARD_ACCESSORS_U16(Type, Stem)              \
    Type Get##Stem(unsigned short board);               \
    void Set##Stem(unsigned short board, Type value);   \
    void Save##Stem(unsigned short board);              \
    void Load##Stem(unsigned short board)

class CServiceSettings : public ISaveBoardSetting {
public:
    // An empty list; reads nothing from the store.
    CServiceSettings();
    // Empties the list, deleting every connection object and record.
    ~CServiceSettings() override;
    CServiceSettings(const CServiceSettings&) = delete;
    CServiceSettings& operator=(const CServiceSettings&) = delete;

    // The lock of the board list and of every record (recursive).
    CSCriticalSection& BoardListLock() const { return m_boardListLock; }

    // --- store wrappers --------------------------------------------------------------------------
    // Key paths as given (no service key added). Scope from the root, 1 with the cable-edition flag
    // (WriteRegistryInt: from the root alone).
    CAtlString GetRegistryString(HKEY root, CAtlString key, CAtlString valueName, CAtlString defaultValue,
                                 unsigned long* status);
    unsigned long WriteRegistryString(HKEY root, CAtlString key, CAtlString valueName, CAtlString value);
    int GetRegistryInt(HKEY root, CAtlString key, CAtlString valueName, int defaultValue, unsigned long* status);
    unsigned long WriteRegistryInt(HKEY root, CAtlString key, CAtlString valueName, int value);
    unsigned long DeleteRegistryInt(HKEY root, CAtlString key, CAtlString valueName);
    // Removes a key with all its values and sub-keys.
    unsigned long DeleteRegistryKey(HKEY root, const wchar_t* key);

    // Below the service key ("<service key>/<subkey>"); failures are logged (write: message 2 at
    // level 1; read and delete: message 3, level 16 when absent, else level 1).
    unsigned long SaveInt(HKEY root, CAtlString subkey, CAtlString valueName, int value);
    unsigned long SaveString(HKEY root, CAtlString subkey, CAtlString valueName, CAtlString value);
    int LoadInt(HKEY root, CAtlString subkey, CAtlString valueName, int defaultValue);
    CAtlString LoadString(HKEY root, CAtlString subkey, CAtlString valueName, CAtlString defaultValue);
    void DeleteInt(HKEY root, CAtlString subkey, CAtlString valueName);

    // In board n's section "Board%d" (and its subsection when one is given).
    int SaveBoardInt(int board, CAtlString key, int value, CAtlString subsection) override;
    int SaveBoardString(int board, CAtlString key, CAtlString value, CAtlString subsection) override;
    int LoadBoardInt(int board, CAtlString key, int defaultValue, CAtlString subsection) override;
    CAtlString LoadBoardString(int board, CAtlString key, CAtlString defaultValue, CAtlString subsection) override;
    void DeleteBoardInt(int board, CAtlString key, CAtlString subsection);

    CAtlString GetServiceKey() const;
    bool GetCableEdition() const { return m_bCableEdition; }
    // The trace flags that filter the service log ("TraceFlags"; 1 until loaded).
    unsigned long GetTraceFlags() const { return m_ulTraceFlags.load(); }

    // --- board list ------------------------------------------------------------------------------
    // The record of board n, or null. Valid only while the caller holds BoardListLock().
    CBoardSettings* GetBoardSettings(int board);
    int GetBoardCount();

    // Matches a device that came on line to a record (by serial number and product id, by device
    // path and product id, or by device path alone) and updates it, or appends a new record with the
    // product defaults; saves the record; returns its board number.
    int FoundZENTABoard(CAtlString devicePath, bool autoDetected, bool hid, bool usb, CAtlString friendlyName,
                        BOARD_STATUS status, unsigned short usbVersion, unsigned short productId,
                        CAtlString serialNumber, ZB_PRODUCT_FAMILY family);
    // Appends a record for board n when its "DevicePath" is stored; returns that read's status.
    unsigned long LoadNewBoard(int board);
    void LoadBoardSettings(int board);
    void LoadBoardMouseAssistSettings(int board);
    void SaveBoard(int board);

    int FindBoardNumberFromValidSerialNumberAndPID(CAtlString serialNumber, unsigned short productId);
    int FindBoardNumberFromDevicePathAndPID(CAtlString devicePath, unsigned short productId);
    int FindBoardNumberFromDevicePathAndPresent(CAtlString devicePath);
    int FindActiveBoardNumberFromPoint(const tagPOINT* point);
    int FindBoardFromAssociatedDevicePath(CAtlString devicePath);
    void FindAllSkyquillsAndMute(bool mute, int exceptBoard);
    bool CleanRemoteBoardsFromBoardList();
    bool CleanRemoteBoardsFromBoardListAndRegistry();
    // Deletes board n's section when it holds "BoardStatus"; the status (2: no such section).
    unsigned long CleanBoardFromRegisry(int board);

    int GetHIDBoardCount();
    int FindBoardNumberFromDevicePath(CAtlString devicePath);
    int FindBoardNumberFromUSBSerialNumber(CAtlString serialNumber);
    int FindBoardNumberFromEdgeOrientUSBSerialNumber(CAtlString serialNumber);
    // status -1 matches any status.
    int FindBoardNumberFromPidAndStatus(unsigned short productId, int status);
    int FindBoardNumberFromHandle(void* handle);
    bool IsThereAnySkyquillsMuted();
    void FindAllSkyquillsAndAutoToggleMute(int exceptBoard);
    void LoadBoardList();
    void SaveBoardList();
    void EmptyBoardList();
    void CleanBoardListFromRegistry();
    // Takes closed records (status 1 or 4) off the end of the list, never the first one; with all,
    // goes past records of other statuses. Removed records are destroyed with their connections.
    void RemoveClosedBoards(bool all);
    void LoadHardwareSettings();
    void SaveHardwareSettings();
    void LoadUserSettings();
    void SaveUserSettings();
    void LoadPentraySettings(int board);
    void SavePentraySettings(int board);

    // The board object's handle test; the service installs it (none: no handle matches).
    typedef bool (*HandleMatcher)(CZENTABoard* board, void* handle);
    static void SetHandleMatcher(HandleMatcher matcher);

    // --- per-board accessors ---------------------------------------------------------------------
    ZB_BOARD_ACCESSORS_U16(bool, MultiPointerModeSetting);
    ZB_BOARD_ACCESSORS_U16(bool, OverlappedBoardMode);
    ZB_BOARD_ACCESSORS_U16(CAtlString, VideoSwitchSetting);
    ZB_BOARD_ACCESSORS_U16(CAtlString, LaptopSwitchSetting);
    ZB_BOARD_ACCESSORS(CAtlString, BoardPath);
    ZB_BOARD_ACCESSORS(CAtlString, BoardFriendlyPortName);
    ZB_BOARD_ACCESSORS(int, BoardQC7NoiseThreshold);
    ZB_BOARD_ACCESSORS(int, BoardNoiseThreshold);
    ZB_BOARD_ACCESSORS(int, BoardQC7PointsPerSecond);
    ZB_BOARD_ACCESSORS(int, BoardPointsPerSecond);
    ZB_BOARD_ACCESSORS(int, BoardContactDelay);
    ZB_BOARD_ACCESSORS(int, BoardStepSize);
    ZB_BOARD_ACCESSORS(int, BoardQC7SampleDelay);
    ZB_BOARD_ACCESSORS(int, BoardSampleDelay);
    ZB_BOARD_ACCESSORS(int, BoardStabDelay);
    ZB_BOARD_ACCESSORS(CAtlString, BoardDisplayController);
    ZB_BOARD_ACCESSORS(tagRECT, BoardDisplayRectangleIgnoreTiledMode);
    ZB_BOARD_ACCESSORS(bool, BoardIsProjected);
    ZB_BOARD_ACCESSORS(bool, BoardIsEnabled);
    ZB_BOARD_ACCESSORS(bool, BoardIsHID);
    ZB_BOARD_ACCESSORS(bool, BoardIsUSB);
    ZB_BOARD_ACCESSORS(bool, BoardIsDraviumRK640);
    ZB_BOARD_ACCESSORS(bool, BoardIsSerialProtocol2);
    ZB_BOARD_ACCESSORS(bool, BoardIsWirelessSlate);
    ZB_BOARD_ACCESSORS(bool, BoardIsAuto);
    ZB_BOARD_ACCESSORS(bool, BoardIsSwapHorizontal);
    ZB_BOARD_ACCESSORS(bool, BoardIsSwapVertical);
    ZB_BOARD_ACCESSORS(bool, BoardIsSwapAxis);
    ZB_BOARD_ACCESSORS(bool, BoardIsSwapAuto);
    ZB_BOARD_ACCESSORS(BOARD_STATUS, BoardStatus);
    ZB_BOARD_ACCESSORS(bool, BoardIsDoPNPEnumerate);
    ZB_BOARD_ACCESSORS(bool, BoardIsAutoPointsPerSecond);
    ZB_BOARD_ACCESSORS(bool, BoardIsAutoDetectCommState);
    ZB_BOARD_ACCESSORS(bool, BoardIsDoAutoDetectCommStateNextOpen);
    ZB_BOARD_ACCESSORS(bool, BoardIsSwitchTo8N1);
    ZB_BOARD_ACCESSORS(tagRECT, BoardPenTrayStripRectangle);
    ZB_BOARD_ACCESSORS(tagRECT, BoardDisplayStripRectangle);
    ZB_BOARD_ACCESSORS(tagRECT, BoardCustomStripRectangle);
    ZB_BOARD_ACCESSORS(int, BoardPenTrayStripButtonCount);
    ZB_BOARD_ACCESSORS(int, BoardDisplayStripButtonCount);
    ZB_BOARD_ACCESSORS(int, BoardCustomStripButtonCount);
    ZB_BOARD_ACCESSORS(bool, BoardIsShowStripIndicator);
    ZB_BOARD_ACCESSORS(bool, BoardIsPlayStripClick);
    ZB_BOARD_ACCESSORS(bool, BoardIsPlasma);
    ZB_BOARD_ACCESSORS(bool, BoardIsDoChecksum);
    ZB_BOARD_ACCESSORS(bool, BoardIsDoRTSReset);
    ZB_BOARD_ACCESSORS(int, BoardIsDoHover);
    ZB_BOARD_ACCESSORS(bool, BoardIsArbalor);
    ZB_BOARD_ACCESSORS(bool, BoardIsDravium);
    ZB_BOARD_ACCESSORS(unsigned short, LumetaVersion);
    ZB_BOARD_ACCESSORS(int, BoardOrientPrecision);
    ZB_BOARD_ACCESSORS(int, BoardAspectRatio);
    ZB_BOARD_ACCESSORS(bool, BoardOrientPointCorrectionEnabled);
    ZB_BOARD_ACCESSORS(int, BoardTipPressure);
    ZB_BOARD_ACCESSORS(int, BoardPenFingerMode);
    ZB_BOARD_ACCESSORS(int, BoardIsVerifyBluetoothConnection);
    ZB_BOARD_ACCESSORS(int, BoardDoubleClickZoneSize);
    ZB_BOARD_ACCESSORS(int, BoardDeadZone);
    ZB_BOARD_ACCESSORS(int, BoardColinearThreshold);
    ZB_BOARD_ACCESSORS(int, BoardPoint1Timeout);
    ZB_BOARD_ACCESSORS(int, BoardPoint2Timeout);
    ZB_BOARD_ACCESSORS(int, BoardHeadRejection);
    ZB_BOARD_ACCESSORS(bool, DragAssistEnable);
    ZB_BOARD_ACCESSORS(int, DragAssistDelayTime);
    ZB_BOARD_ACCESSORS(int, DragAssistMaxGap);
    ZB_BOARD_ACCESSORS(int, DragAssistMinGap);
    ZB_BOARD_ACCESSORS(tagFULLSCALECALDATA, BoardFullScaleCalData);
    ZB_BOARD_ACCESSORS(unsigned short, BoardUSBDongleVer);
    ZB_BOARD_ACCESSORS(unsigned short, BoardUSBProductID);
    ZB_BOARD_ACCESSORS(CAtlString, BoardUSBSerialNumber);
    ZB_BOARD_ACCESSORS(CAtlString, BoardEdgeOrientUSBSerialNumber);
    // Load and Save also load and save "DragAssistEnable", even for an unknown board.
    ZB_BOARD_ACCESSORS(bool, BoardIsMouseAssistOn);
    ZB_BOARD_ACCESSORS(bool, BoardIsDoubleClickAssistOn);
    ZB_BOARD_ACCESSORS_NO_SAVE(bool, BoardMouseAssistDebugTimeElapsed);
    ZB_BOARD_ACCESSORS_NO_SAVE(bool, BoardMouseAssistDebugDZTargetFudge);
    ZB_BOARD_ACCESSORS_NO_SAVE(bool, BoardMouseAssistDebugOutline);
    ZB_BOARD_ACCESSORS_NO_SAVE(bool, BoardMouseAssistDebugCaptionButtons);
    ZB_BOARD_ACCESSORS_NO_SAVE(bool, BoardMouseAssistDebugActualBorderCalc);
    ZB_BOARD_ACCESSORS_NO_SAVE(bool, BoardMouseAssistDebugHorzScrollStyle);
    ZB_BOARD_ACCESSORS_NO_SAVE(bool, BoardMouseAssistDebugVertScrollStyle);
    ZB_BOARD_ACCESSORS_NO_SAVE(bool, BoardMouseAssistDebugPointsTested);
    ZB_BOARD_ACCESSORS_NO_SAVE(bool, BoardMouseAssistDebugBeepIfAssist);
    ZB_BOARD_ACCESSORS_NO_SAVE(bool, BoardMouseAssistDebugIgnoreOriginalHit);
    ZB_BOARD_ACCESSORS_NO_SAVE(bool, BoardMouseAssistDebugResizeBorders);
    ZB_BOARD_ACCESSORS_NO_SAVE(bool, BoardMouseAssistDebugDoubleClick);
    ZB_BOARD_ACCESSORS_NO_SAVE(bool, BoardMouseAssistDebugTestingProgramEnabled);
    ZB_BOARD_ACCESSORS_NO_SAVE(int, BoardMouseAssistSensitivity);
    ZB_BOARD_ACCESSORS_NO_SAVE(int, BoardMouseAssistMaxReach);
    ZB_BOARD_ACCESSORS_NO_SAVE(int, BoardMouseAssistBottomRightResizeHelp);
    ZB_BOARD_ACCESSORS_NO_SAVE(int, BoardMouseAssistDZTargetFudge);
    ZB_BOARD_ACCESSORS(int, BoardMouseAssistDoubleClickEdge);
    ZB_BOARD_ACCESSORS_NO_SAVE(int, BoardMouseAssistInnerResizeHelp);
    ZB_BOARD_ACCESSORS_NO_SAVE(int, BoardMouseAssistForceTargetPtInside);
    ZB_BOARD_ACCESSORS(int, BoardDisplayDelayTime);
    ZB_BOARD_ACCESSORS(bool, BoardDisplayForceOff);
    ZB_BOARD_ACCESSORS(bool, BoardGestureRecognition);
    ZB_BOARD_ACCESSORS(tagPORTINFO, BoardPortInfo);
    ZB_BOARD_ACCESSORS(int, HalcyraPenAction);
    ZB_BOARD_ACCESSORS(CAtlString, HalcyraRoomControlBtnApp);
    ZB_BOARD_ACCESSORS(bool, BoardIsTiledModeOn);
    ZB_BOARD_ACCESSORS(bool, BoardOrientAllow80Pt);
    ZB_BOARD_ACCESSORS(bool, KillProjectedEvents);
    ZB_BOARD_ACCESSORS(bool, BoardEdgeOrientEnable);
    ZB_BOARD_ACCESSORS(int, BoardSkyquillTemplate);
    ZB_BOARD_ACCESSORS(unsigned long, BoardSkyquillCenterColor);
    ZB_BOARD_ACCESSORS(unsigned long, BoardSkyquillBorderColor);
    ZB_BOARD_ACCESSORS(unsigned long, BoardSkyquillBackgroundColor);
    ZB_BOARD_ACCESSORS(bool, BoardMute);
    ZB_BOARD_ACCESSORS(int, BoardStableCalibratePoints);
    ZB_BOARD_ACCESSORS(int, BoardNumberOfBezelPoints);
    ZB_BOARD_ACCESSORS(int, BoardChangeForCalibratePoints);
    ZB_BOARD_ACCESSORS(bool, BoardToolOperatingModeEnable);
    ZB_BOARD_ACCESSORS(int, BoardNumberOfCustomPoints);
    ZB_BOARD_ACCESSORS(bool, BoardHardwareFilter);
    ZB_BOARD_ACCESSORS(bool, BoardEnableSpikeFilter);
    ZB_BOARD_ACCESSORS(int, BoardDunlowID);
    ZB_BOARD_ACCESSORS(int, BoardPanelIndex);
    ZB_BOARD_ACCESSORS(int, BoardTriangulationResidualX);
    ZB_BOARD_ACCESSORS(int, BoardTriangulationResidualY);
    ZB_BOARD_ACCESSORS(tagRECT, BoardCalibrationRectangle);
    ZB_BOARD_ACCESSORS(bool, BoardResizableOrient);
    ZB_BOARD_ACCESSORS(bool, CorvexCropping);
    ZB_BOARD_ACCESSORS(float, BoardBellagonAspectRatio);
    ZB_BOARD_ACCESSORS(bool, BoardMultiTouchSpikeFilter);
    ZB_BOARD_ACCESSORS(bool, BoardAllowMidStreamToolChanges);
    ZB_BOARD_ACCESSORS(bool, BoardReportMultipleTouches);
    ZB_BOARD_ACCESSORS(int, BoardMultiTouchDeadZone);
    ZB_BOARD_ACCESSORS(int, BoardMultiTouchDeadZoneTimeout);
    ZB_BOARD_ACCESSORS(float, BoardMultiTouchSmoothingFilterVelWeight);
    ZB_BOARD_ACCESSORS(int, BoardMultiTouchSmoothingFilterFullFilter);
    ZB_BOARD_ACCESSORS(int, BoardMultiTouchSmoothingFilterVelScale);
    ZB_BOARD_ACCESSORS(int, BoardCorvexCalibrationType);
    ZB_BOARD_ACCESSORS(int, BoardCorvexUmbrelThreshold);
    ZB_BOARD_ACCESSORS(bool, BoardToolOperatingModeRequirePenLift);
    ZB_BOARD_ACCESSORS(int, BoardLockedInkModeEnterTimeSec);
    ZB_BOARD_ACCESSORS(int, BoardCalvenneOutputReportMode);
    ZB_BOARD_ACCESSORS(bool, BoardEnable4TouchMode);

    // Accessors that break the pattern.
    int GetBoardTiledModeDisplaysCount(int board);
    void SaveBoardTiledModeDisplaysCount(int board);
    // Reads the count, then rebuilds the display array for it.
    void LoadBoardTiledModeDisplaysCount(int board);
    void NewTiledModeRecord(int board, int count);
    // Width and height are left unchanged for an unknown board.
    void GetBoardPhysicalSize(int board, float& width, float& height);
    void SetBoardPhysicalSize(int board, float width, float height);
    void SaveBoardPhysicalSize(int board);
    void LoadBoardPhysicalSize(int board);
    void GetUsageCount(int board, unsigned int& count);
    void SetUsageCount(int board, unsigned int count);
    void SaveUsageCount(int board);
    void LoadUsageCount(int board);
    CZENTABoard* GetBoardCZENTABoardPtr(int board);
    void SetBoardCZENTABoardPtr(int board, CZENTABoard* boardObject);
    IZBConnection* GetBoardIZBConnectionPtr(int board);
    // The record owns the connection from now on.
    void SetBoardIZBConnectionPtr(int board, IZBConnection* connection);
    HWND GetBoardMouseAssistTestProgHWND(int board);
    void SetBoardMouseAssistTestProgHWND(int board, HWND window);
    // The string "Test Prog. HWND" of the board's section read as hexadecimal (0 when it is not).
    void LoadBoardMouseAssistTestProgHWND(int board);
    void LoadBoardBellagonCalibrationPoints(int board);
    void SaveBoardBellagonCalibrationPoints(int board);
    void LoadBoardBellagonCameraRegistrationVector(int board);
    void SaveBoardBellagonCameraRegistrationVector(int board);

    // Indexed members: tools 0..16, buttons 0..10; outside those ranges Get gives 0 / false and
    // Set does nothing.
    unsigned long GetBoardToolColor(int board, int tool);
    unsigned short GetBoardToolWidth(int board, int tool);
    bool GetBoardToolIsTransparent(int board, int tool);
    bool GetBoardToolIsFilled(int board, int tool);
    void SetBoardToolColor(int board, int tool, unsigned long color);
    void SetBoardToolWidth(int board, int tool, unsigned short width);
    void SetBoardToolIsTransparent(int board, int tool, bool transparent);
    void SetBoardToolIsFilled(int board, int tool, bool filled);
    void LoadBoardToolIsFilled(int board, int tool);
    ZENTABoardPrivate::BUTTONACTION GetBoardButtonAction(int board, int button, bool projected);
    void SetBoardButtonAction(int board, int button, ZENTABoardPrivate::BUTTONACTION action, bool projected);
    void SaveBoardButtonAction(int board, int button, bool projected);
    // "<no_tool />" for an unknown board or slot; the pens 2..5 carry the calligraphic-ink class
    // while that default is on.
    CAtlString GetToolXML(int board, int tool);
    // Tools 1..5 only.
    void LoadToolXML(int board, int tool);
    void SaveToolXML(int board, int tool);

    ERASERSIZE GetBoardEraserSize(int board);
    void SetBoardEraserSize(int board, ERASERSIZE size);
    void LoadBoardEraserSize(int board);
    int GetBoardOtherEraserSize(int board);
    void SetBoardOtherEraserSize(int board, int size);
    void LoadBoardOtherEraserSize(int board);
    bool GetBoardEraserAutoSize(int board);
    void SetBoardEraserAutoSize(int board, bool autoSize);
    void LoadBoardEraserAutoSize(int board);

    // Tiled mode: the display's rectangle for a valid display; otherwise the board's own rectangle.
    tagRECT GetBoardDisplayRectangle(int board, int display);
    void SetBoardDisplayRectangle(int board, tagRECT rect, int display);
    bool GetBoardDisplayIsOriented(int board, int display);
    void SetBoardDisplayIsOriented(int board, int display, bool oriented);

    void GetBoardEdgeOrientPoints(int board, CAtlArray<tagPOINT>& left, CAtlArray<tagPOINT>& bottom,
                                  CAtlArray<tagPOINT>& right, CAtlArray<tagPOINT>& top);
    void SetBoardEdgeOrientPoints(int board, const CAtlArray<tagPOINT>& left, const CAtlArray<tagPOINT>& bottom,
                                  const CAtlArray<tagPOINT>& right, const CAtlArray<tagPOINT>& top);

    // The floating toolbar's tool.
    CAtlString GetFTToolXML();
    void SetFTToolXML(const wchar_t* xml);
    unsigned long GetFTToolColor();
    unsigned long GetFTToolWidth();
    bool GetFTToolTransparent();
    bool GetFTToolFilled();

    // One write of the settings file for a whole save (SettingsBatch). A failed write is logged as
    // a failed value is, and leaves every setting to be written again at the next save.
    class CSaveBatch;

private:
    // Board n's section below the service key, with "/" and the subsection when one is given.
    CAtlString BoardSubkey(int board, const CAtlString& subsection) const;
    HKEY BoardRoot() const;
    int EffectiveScope(HKEY root) const;
    // The root of the service-key wrappers (the user root with the cable-edition flag) and the key
    // path of a subkey below the service key.
    HKEY ServiceRoot(HKEY root) const;
    CAtlString ServicePath(const CAtlString& subkey) const;
    void LogReadFailure(const CAtlString& valueName, unsigned long status);
    static void LogWriteFailure(const CAtlString& valueName, unsigned long status);

    // Takes the record at a 1-based position off the list, deletes its connection and the record.
    void DestroyRecordAt(int board);
    // Table A: the flags of an existing record by product id.
    void ClassifyExistingRecord(CBoardSettings& record, unsigned short productId);
    // Tables B and C: the settings of a new record by product id.
    void ClassifyNewRecord(CBoardSettings& record, unsigned short productId);
    void ApplyProductDefaults(CBoardSettings& record, unsigned short productId);
    void CopyModelBoard(int model, int board);
    void CopyEdgeOrientation(const CAtlString& serialNumber, int board);
    void SaveDisplayInformation(int board);
    void LoadDisplayInformation(int board);

    mutable CSCriticalSection m_boardListLock;
    // The records in board-number order; owned. Guarded by m_boardListLock.
    std::list<CBoardSettings*> m_boardList;
    CAtlString m_strServiceKey;  // set once by the constructor
    bool m_bCableEdition;        // set once by the constructor
    std::atomic<unsigned long> m_ulTraceFlags{1};

    // The floating toolbar's tool; guarded by m_boardListLock.
    CAtlString m_strFTToolXML;
    unsigned int m_uFTCurrentTool = 0;
    unsigned long m_ulFTToolColor = 0;
    unsigned long m_ulFTToolWidth = 3;
    bool m_bFTToolTransparent = false;
    bool m_bFTToolFilled = false;

    static std::atomic<HandleMatcher> m_pfnHandleMatcher;

public:
    // --- service-wide values, display, tools and buttons (separate sources) ---
    // Service-wide values under "Machine": Get and Set work in memory only, Save writes the value
    // held now, Load reads it (the default when absent) and sets it.
    void InitializeServiceKey();
    void LoadMachineSettings();
    void SaveMachineSettings();
    ZB_MACHINE_ACCESSORS(int, DisplayRows);
    ZB_MACHINE_ACCESSORS(int, DisplayColumns);
    ZB_MACHINE_ACCESSORS(bool, IsHeedraEnabled);
    ZB_MACHINE_ACCESSORS(bool, IsHeedraShown);
    void SetTraceFlags(unsigned long flags);
    void SaveTraceFlags();
    void LoadTraceFlags();
    ZB_MACHINE_ACCESSORS(bool, IsDragEnabled);
    // Kept only as a flag: any non-zero delay is held (and stored) as 1.
    bool GetMouseMoveDelay();
    void SetMouseMoveDelay(unsigned long delay);
    void SaveMouseMoveDelay();
    void LoadMouseMoveDelay();
    ZB_MACHINE_ACCESSORS(bool, IsDoPeekHook);
    ZB_MACHINE_ACCESSORS(bool, IsNetmeetingSleepEnabled);
    bool GetBoardToolsLinked();
    void SetBoardToolsLinked(bool linked);
    void LoadBoardToolsLinked();
    ZB_MACHINE_ACCESSORS(bool, CalligraphicInkDefault);
    void SetBoardMouseActive(int active);
    void LoadBoardMouseSettings();
    ZB_MACHINE_ACCESSORS(int, TouchHold);
    ZB_MACHINE_ACCESSORS(int, HardwarePopup);
    ZB_MACHINE_ACCESSORS(int, EnableVTPCDriver);
    int GetPowerButtonAction();
    void LoadPowerButtonAction();
    CAtlString GetVersionNumber();
    void SetVersionNumber(const wchar_t* version);
    void SaveVersionNumber();
    void LoadVersionNumber();
    // When the stored version differs from the program's (also when none is stored): deletes every
    // board section and "LogFile", empties the list and stores the program's version.
    void VersionCheckAndCleanSettings();

    // The 16 custom colours; the caller's buffer holds 16 values. Stored in the user scope under
    // "CustomColors" as "color0" .. "color15".
    void GetCustomColors(unsigned long* colors);
    void SetCustomColors(const unsigned long* colors);
    void SaveCustomColors();
    void LoadCustomColors();

    // The service's log file ("LogFile", default GetDefaultLogFile()).
    CAtlString GetLogFile();
    void SetLogFile(const CAtlString& path);
    void LoadLogFile();
    void SaveLogFile();
    // Usage monitor values: written, never read back.
    CAtlString GetUsageLogFile();
    void SetUsageLogFile(const CAtlString& path);
    void SaveUsageLogFile();
    bool GetIsUsageEnabled();
    void SetIsUsageEnabled(bool enabled);
    void SaveIsUsageEnabled();
    // The mobile-device client's values, under their own key in the machine root.
    bool GetPlexaEnable();
    void SetPlexaEnable(bool enabled);
    void LoadPlexaEnable();
    void SavePlexaEnable();
    bool GetPlexaTakeOverSharing();
    void SetPlexaTakeOverSharing(bool takeOver);
    void LoadPlexaTakeOverSharing();
    void SavePlexaTakeOverSharing();
    CAtlString GetPlexaBoardName();
    void SetPlexaBoardName(const CAtlString& name);
    void LoadPlexaBoardName();
    void SavePlexaBoardName();

    // The current profile file (always empty in the service) and its "ProfilePath" under "Profile".
    CAtlString GetProfileFile();
    void SaveProfileFile();
    // <drivers folder>/<name>.ztls.
    CAtlString GetDefaultProfileFile(const wchar_t* name);
    // <drivers folder>/ZENTABoardService.log.
    CAtlString GetDefaultLogFile();
    // ZENTABoardService.log in the private temporary folder.
    CAtlString GetAlternateLogFile();
    // Whether the path names a regular file of the service's user or root that can be opened for
    // reading (as client files are: no symbolic link, no wait on a FIFO or device).
    bool ExistFile(CAtlString path);

    // Firmware records of the firmware information file <drivers folder>/Firmware/FIRMWARE.ini,
    // one section per device: "VER" (default "0.0") and "FWFILENAME".
    CAtlString GetFwKavioIniFile();
    // "VER" of the section.
    CAtlString GetUpgradingFwDeviceInfo(CAtlString section);
    // Up to four version numbers of "VER" and the firmware file's path; every output may be null.
    void GetUpgradingFwDeviceInfo(CAtlString section, int* first, int* second, int* third, int* fourth,
                                  CAtlString* path);
    void GetUpgradingFwDeviceInfo(CAtlString section, int* first, int* second, CAtlString* path);
    // The camera bar's firmware file: <drivers folder>/Firmware/Arbalor/<FWFILENAME>.
    CAtlString GetUpgradingFwFileName(CAtlString section);

    // Display rectangles, names and orientation points. Tiled mode off: the board's own values;
    // on: those of display 0 .. count - 1 (the sizes of the orientation grid are the board's, shared
    // by its displays). Grids of more than 80 points are refused.
    // Appends the board's rectangle (index 255) or every oriented display's; the array's count.
    int GetBoardDisplayRectangles(int board, CAtlArray<_BOARD_RECT>& rectangles);
    // The default monitor's name for an unknown board or display; in tiled mode also sets the
    // display's oriented flag to whether its name is not empty.
    CAtlString GetBoardDisplayName(int board, int display);
    void SetBoardDisplayName(int board, CAtlString name, int display);
    // Width and height of the grid, and width x height points into points (80 entries) when given.
    bool GetBoardOrientationPoints(int board, int* width, int* height, tagCORRECTINFO* points, int display);
    void SetBoardOrientationPoints(int board, int width, int height, const tagCORRECTINFO* points, int display);
    void SaveBoardDisplayRectangle(int board, int display);
    void SaveBoardDisplayName(int board, int display);
    // Writes the grid's sizes, and its points once after they were set.
    void SaveBoardOrientationPoints(int board, int display);
    void LoadBoardDisplayRectangle(int board, int display);
    void LoadBoardDisplayName(int board, int display);
    void LoadBoardOrientationPoints(int board, int display);
    // Clears the grid, then deletes width x height stored points and the stored sizes.
    void DeleteBoardOrientationPoints(int board, int width, int height, int display);
    // Replaces the display array by count new displays (a negative count counts as 0).
    void SetBoardTiledModeDisplaysCount(int board, int count);

    // The edge-orientation points in the board's file
    // <home>/.config/ZENTA Technologies/ServiceEdgeCorrectionBoard<n>.pts.
    void SaveBoardEdgeOrientPoints(int board);
    void LoadBoardEdgeOrientPoints(int board);

    // Multi-touch calibration points and camera registration vector, as text in memory (saved by
    // the board's Save accessors). The getters append to the arrays; outputs stay untouched for an
    // unknown board.
    void GetBoardBellagonCalibrationPoints(int board, int& width, int& height, CAtlArray<_FPOINT>& points);
    void SetBoardBellagonCalibrationPoints(int board, int width, int height, const CAtlArray<_FPOINT>& points);
    void GetBoardBellagonCameraRegistrationVector(int board, int& width, int& height,
                                                  CAtlArray<CAtlArray<_SENSOR_COLUMNS>>& vector);
    void SetBoardBellagonCameraRegistrationVector(int board, int width, int height,
                                                  const CAtlArray<CAtlArray<_SENSOR_COLUMNS>>& vector);

    // Tool descriptions. Slots 1 .. 5 are stored ("EraserToolXML", "BlackPenToolXML",
    // "BluePenToolXML", "RedPenToolXML", "GreenPenToolXML"); every other slot gets an empty key and
    // "<no_tool />".
    void GetDefaultToolXML(int slot, CAtlString& defaultXML, CAtlString& key) override;
    // Keeps the description (without the calligraphic-ink class for the pens 2 .. 5) and takes the
    // tool's values from it.
    void SetToolXML(int board, int tool, CAtlString xml);
    // Builds the slot's description from its values.
    void GenerateXMLFromToolSettings(int board, int tool);
    // The floating toolbar's tool, in memory only.
    void SetFTCurrentTool(unsigned int tool);
    unsigned int GetFTCurrentTool();
    void SetFTToolColor(unsigned long color);
    void SetFTToolWidth(unsigned long width);
    void SetFTToolTransparent(bool transparent);
    void SetFTToolFilled(bool filled);
    void GenerateXMLFromFTToolSettings();

    // Gives button 0 .. 10 its store key and the default of the board's product, then reads it.
    void LoadBoardButtonActionReg(int board, int button, bool projected);
    // Readers of the profile file's section "PenTray" (tools 2 .. 5, buttons 0 .. 10).
    void LoadBoardButtonAction(int board, int button, bool projected);
    void LoadBoardToolColor(int board, int tool);
    void LoadBoardToolWidth(int board, int tool);
    void LoadBoardToolIsTransparent(int board, int tool);
    // The first toolbar of the named profile's "ToolbarList"; "Default" when it lists none.
    CAtlString GetDefaultToolbar(const wchar_t* profileName);

private:
    // Writes and reads one value under "Machine" (machine root; the user's with the cable edition).
    void SaveMachineInt(const wchar_t* name, int value);
    int LoadMachineInt(const wchar_t* name, int defaultValue);

    // Guards the service-wide strings and the colour table below (never held while calling out).
    mutable CSCriticalSection m_machineLock;
    std::atomic<int> m_iDisplayRows{1};
    std::atomic<int> m_iDisplayColumns{1};
    std::atomic<bool> m_bIsHeedraEnabled{true};
    std::atomic<bool> m_bIsHeedraShown{false};
    std::atomic<bool> m_bIsDragEnabled{true};
    std::atomic<bool> m_bMouseMoveDelay{true};
    std::atomic<bool> m_bIsDoPeekHook{true};
    std::atomic<bool> m_bIsNetmeetingSleepEnabled{false};
    std::atomic<bool> m_bBoardToolsLinked{false};
    std::atomic<bool> m_bCalligraphicInkDefault{false};
    std::atomic<int> m_iBoardMouseActive{0};
    std::atomic<int> m_iTouchHold{0};
    std::atomic<int> m_iHardwarePopup{0};
    std::atomic<int> m_iEnableVTPCDriver{1};
    std::atomic<int> m_iPowerButtonAction{0};
    std::atomic<bool> m_bUsageEnabled{false};
    std::atomic<bool> m_bPlexaEnabled{false};
    std::atomic<bool> m_bPlexaTakeOverSharing{true};
    CAtlString m_strVersionNumber;       // guarded by m_machineLock
    CAtlString m_strProfileFile;         // guarded by m_machineLock
    CAtlString m_strLogFile;             // guarded by m_machineLock
    CAtlString m_strUsageLogFile;        // guarded by m_machineLock
    CAtlString m_strPlexaBoardName;      // guarded by m_machineLock
    unsigned long m_CustomColors[16] = {};  // guarded by m_machineLock
};
