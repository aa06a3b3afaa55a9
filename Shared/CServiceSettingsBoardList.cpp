// The board list of the settings database: numbering, matching found devices, searches, loading,
// saving and cleaning.
#include <algorithm>
#include <cwchar>
#include <iterator>

#include "CBoardSettingsStorage.h"
#include "CServiceSettings.h"
#include "ServiceLog.h"
#include "SettingLimits.h"
#include "SettingsSaveBatch.h"

namespace {

const wchar_t kBoardListSourceFile[] = L"Shared/ServiceSettings/CServiceSettingsBoardList";

// The list holds at most this many records before a new one is added.
constexpr int kMaxBoards = 126;

bool EqualNoCase(const CAtlString& a, const CAtlString& b)
{
    return a.CompareNoCase(b) == 0;
}

bool IsRemotePath(const CAtlString& path)
{
    return path.Find(L"REMOTE") >= 0;
}

// The USB version's four BCD digits read as two decimal bytes: 0x0123 gives 0x0117.
unsigned short SoftwareVersionFromBcd(unsigned short bcd)
{
    const int d3 = (bcd >> 12) & 0xF;
    const int d2 = (bcd >> 8) & 0xF;
    const int d1 = (bcd >> 4) & 0xF;
    const int d0 = bcd & 0xF;
    return static_cast<unsigned short>((10 * d3 + d2) * 256 + (10 * d1 + d0));
}

bool OneOf(unsigned short value, std::initializer_list<unsigned short> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

bool IsSkyquill(const CBoardSettings& record)
{
    return OneOf(record.m_USBProductID.Get(), {129, 130});
}

void DeleteConnection(CBoardSettings* record)
{
    delete record->m_pConnection;
    record->m_pConnection = nullptr;
}

}  // namespace

CBoardSettings* CServiceSettings::GetBoardSettings(int board)
{
    CCriticalSectionProtectScope lock(&m_boardListLock);
    if (board < 1 || board > static_cast<int>(m_boardList.size()))
        return nullptr;
    return *std::next(m_boardList.begin(), board - 1);
}

int CServiceSettings::GetBoardCount()
{
    CCriticalSectionProtectScope lock(&m_boardListLock);
    return static_cast<int>(m_boardList.size());
}

void CServiceSettings::DestroyRecordAt(int board)
{
    CCriticalSectionProtectScope lock(&m_boardListLock);
    if (board < 1 || board > static_cast<int>(m_boardList.size()))
        return;
    const auto at = std::next(m_boardList.begin(), board - 1);
    CBoardSettings* record = *at;
    m_boardList.erase(at);
    DeleteConnection(record);
    delete record;
}

// --- searches ------------------------------------------------------------------------------------

namespace {
// The number of the first record that matches, or 0.
template <class Pred>
int FindBoard(CServiceSettings& settings, Pred matches)
{
    CCriticalSectionProtectScope lock(&settings.BoardListLock());
    const int count = settings.GetBoardCount();
    for (int board = 1; board <= count; ++board) {
        CBoardSettings* record = settings.GetBoardSettings(board);
        if (record && matches(*record, board))
            return board;
    }
    return 0;
}
}  // namespace

int CServiceSettings::FindBoardNumberFromValidSerialNumberAndPID(CAtlString serialNumber, unsigned short productId)
{
    if (serialNumber.IsEmpty())
        return 0;
    return FindBoard(*this, [&](CBoardSettings& record, int) {
        return EqualNoCase(record.m_USBSerialNumber.Get(), serialNumber) && record.m_USBProductID.Get() == productId;
    });
}

int CServiceSettings::FindBoardNumberFromDevicePathAndPID(CAtlString devicePath, unsigned short productId)
{
    if (productId == 0)
        return 0;
    return FindBoard(*this, [&](CBoardSettings& record, int) {
        return EqualNoCase(record.m_DevicePath.Get(), devicePath) && record.m_USBProductID.Get() == productId;
    });
}

int CServiceSettings::FindBoardNumberFromDevicePathAndPresent(CAtlString devicePath)
{
    return FindBoard(*this, [&](CBoardSettings& record, int) {
        const BOARD_STATUS status = record.m_BoardStatus.Get();
        return EqualNoCase(record.m_DevicePath.Get(), devicePath) && status != BOARD_STATUS_DEVICE_NOT_FOUND &&
               status != BOARD_STATUS_DEVICE_NOT_PRESENT;
    });
}

int CServiceSettings::FindActiveBoardNumberFromPoint(const tagPOINT* point)
{
    if (!point)
        return 0;
    CCriticalSectionProtectScope lock(&m_boardListLock);
    const int count = GetBoardCount();
    for (int board = 1; board <= count; ++board) {
        CBoardSettings* record = GetBoardSettings(board);
        if (record->m_BoardStatus.Get() != BOARD_STATUS_OPEN || record->m_DevicePath.Get().Left(6) == L"REMOTE")
            continue;
        const tagRECT display = GetBoardDisplayRectangle(board, 0);
        if (PtInRect(&display, *point))
            return board;
    }
    return 0;
}

int CServiceSettings::FindBoardFromAssociatedDevicePath(CAtlString devicePath)
{
    return FindBoard(*this, [&](CBoardSettings& record, int) {
               return EqualNoCase(record.m_DevicePath.Get(), devicePath) &&
                      record.m_BoardStatus.Get() != BOARD_STATUS_DEVICE_NOT_PRESENT;
           }) != 0
               ? 1
               : 0;
}

void CServiceSettings::FindAllSkyquillsAndMute(bool mute, int exceptBoard)
{
    FindBoard(*this, [&](CBoardSettings& record, int board) {
        if (IsSkyquill(record))
            record.m_BoardMute.Set(mute && board != exceptBoard);
        return false;
    });
}

int CServiceSettings::GetHIDBoardCount()
{
    int count = 0;
    FindBoard(*this, [&](CBoardSettings& record, int) {
        if (record.m_IsHID.Get() || record.m_IsUSB.Get())
            ++count;
        return false;
    });
    return count;
}

int CServiceSettings::FindBoardNumberFromDevicePath(CAtlString devicePath)
{
    return FindBoard(*this,
                     [&](CBoardSettings& record, int) { return EqualNoCase(record.m_DevicePath.Get(), devicePath); });
}

int CServiceSettings::FindBoardNumberFromUSBSerialNumber(CAtlString serialNumber)
{
    if (serialNumber.IsEmpty())
        return 0;
    return FindBoard(*this, [&](CBoardSettings& record, int) {
        return EqualNoCase(record.m_USBSerialNumber.Get(), serialNumber);
    });
}

int CServiceSettings::FindBoardNumberFromEdgeOrientUSBSerialNumber(CAtlString serialNumber)
{
    if (serialNumber.IsEmpty())
        return 0;
    return FindBoard(*this, [&](CBoardSettings& record, int) {
        return EqualNoCase(record.m_EdgeOrientUSBSerialNumber.Get(), serialNumber);
    });
}

int CServiceSettings::FindBoardNumberFromPidAndStatus(unsigned short productId, int status)
{
    return FindBoard(*this, [&](CBoardSettings& record, int) {
        return record.m_USBProductID.Get() == productId && (status == -1 || record.m_BoardStatus.Get() == status);
    });
}

int CServiceSettings::FindBoardNumberFromHandle(void* handle)
{
    const HandleMatcher matcher = m_pfnHandleMatcher.load();
    if (!matcher)
        return 0;
    return FindBoard(*this,
                     [&](CBoardSettings& record, int) { return record.m_pBoard && matcher(record.m_pBoard, handle); });
}

bool CServiceSettings::IsThereAnySkyquillsMuted()
{
    return FindBoard(*this, [](CBoardSettings& record, int) { return IsSkyquill(record) && record.m_BoardMute.Get(); }) !=
           0;
}

void CServiceSettings::FindAllSkyquillsAndAutoToggleMute(int exceptBoard)
{
    CCriticalSectionProtectScope lock(&m_boardListLock);
    if (IsThereAnySkyquillsMuted())
        FindAllSkyquillsAndMute(false, 0);
    else
        FindAllSkyquillsAndMute(true, exceptBoard);
}

// --- registering a found device ------------------------------------------------------------------

void CServiceSettings::ClassifyExistingRecord(CBoardSettings& record, unsigned short productId)
{
    if (OneOf(productId, {56, 194, 195, 202})) {
        record.m_IsDraviumRK640.Set(true);
        record.m_OrientPointCorrectionEnabled.Set(true);
    } else if (OneOf(productId, {1,   2,   3,   4,   5,   6,   7,   8,   10,  11,   23,   66,  90,  96,  97,  98,  99, 100,
                                 104, 107, 110, 112, 114, 116, 122, 123, 125, 255, 322, 346, 352, 360, 4097, 8193, 8194})) {
        record.m_IsSerialProtocol2.Set(true);
    } else if (OneOf(productId, {129, 130})) {
        record.m_IsWirelessSlate.Set(true);
        record.m_OrientPointCorrectionEnabled.Set(false);
    } else if (productId == 45056) {
        record.m_IsSerialProtocol2.Set(true);
        record.m_OrientPointCorrectionEnabled.Set(false);
    } else {
        record.m_OrientPointCorrectionEnabled.Set(true);
    }
}

void CServiceSettings::ClassifyNewRecord(CBoardSettings& record, unsigned short productId)
{
    if (OneOf(productId, {56, 194, 195, 202})) {
        record.m_IsDraviumRK640.Set(true);
        record.m_OrientPrecision.Set(1);
    } else if (OneOf(productId, {1, 3, 4, 5, 6, 7, 8, 10, 11, 23, 97, 98, 255, 4097, 8193, 8194})) {
        record.m_IsSerialProtocol2.Set(true);
        record.m_OrientPointCorrectionEnabled.Set(false);
        record.m_OrientPrecision.Set(1);
    } else if (productId == 45056) {
        record.m_IsSerialProtocol2.Set(true);
        record.m_OrientPointCorrectionEnabled.Set(false);
        record.m_OrientPrecision.Set(9);
        record.m_DoubleClickZoneSize.Set(5);
    } else if (productId == 125) {
        record.m_IsSerialProtocol2.Set(true);
        record.m_OrientPrecision.Set(0);
        record.m_OrientPointCorrectionEnabled.Set(false);
    } else if (OneOf(productId, {2, 66, 90, 96, 99, 100, 104, 107, 110, 112, 114, 116, 322, 346, 352, 360})) {
        record.m_IsSerialProtocol2.Set(true);
        record.m_OrientPointCorrectionEnabled.Set(false);
        record.m_OrientPrecision.Set(0);
    } else if (productId == 122) {
        record.m_IsSerialProtocol2.Set(true);
        record.m_IsSwapAuto.Set(true);
    } else if (productId == 123) {
        record.m_IsSerialProtocol2.Set(true);
    } else if (productId == 129 || productId == 130) {
        record.m_IsWirelessSlate.Set(true);
        record.m_OrientPrecision.Set(0);
        record.m_OrientPointCorrectionEnabled.Set(false);
        record.m_PenTrayStripButtonCount.Set(11);
        record.m_PenTrayStripRect.Set(productId == 129 ? tagRECT{3821, 1, 4096, 4095} : tagRECT{3941, 1, 4096, 4413});
    }
}

void CServiceSettings::ApplyProductDefaults(CBoardSettings& record, unsigned short productId)
{
    auto physicalSize = [&](float width, float height) {
        record.m_PhysicalSizeWidth.Set(width);
        record.m_PhysicalSizeHeight.Set(height);
    };
    auto multiPointer = [&] {
        record.m_ToolOperatingModeEnable.Set(true);
        record.m_MultiPointerMode.Set(true);
    };
    if (OneOf(productId, {3, 98})) {
        record.m_StableCalibratePoints.Set(40);
        record.m_ChangeForCalibratePoints.Set(2);
        record.m_ToolOperatingModeEnable.Set(true);
        physicalSize(111.0f, 64.0f);
        record.m_HeadRejection.Set(2);
        record.m_ReportMultipleTouches.Set(false);
    } else if (OneOf(productId, {66, 90, 96, 322, 346, 352})) {
        multiPointer();
        physicalSize(160.0f, 120.0f);
    } else if (productId == 99) {
        multiPointer();
        physicalSize(155.0f, 88.0f);
    } else if (productId == 100) {
        multiPointer();
        physicalSize(122.0f, 69.5f);
    } else if (productId == 107) {
        multiPointer();
        physicalSize(148.7f, 85.7f);
    } else if (OneOf(productId, {104, 360})) {
        multiPointer();
        record.m_ToolOperatingModeRequirePenLift.Set(false);
        physicalSize(170.0f, 127.0f);
    } else if (productId == 110) {
        physicalSize(41.2f, 23.3f);
    } else if (OneOf(productId, {8193, 8194})) {
        record.m_StableCalibratePoints.Set(-1);
        record.m_ChangeForCalibratePoints.Set(-1);
    } else if (productId == 45056) {
        record.m_StableCalibratePoints.Set(5);
        record.m_ChangeForCalibratePoints.Set(20);
    } else if (productId == 125) {
        record.m_ToolOperatingModeEnable.Set(false);
        record.m_MultiPointerMode.Set(true);
        physicalSize(0.0f, 0.0f);
    }
}

void CServiceSettings::CopyModelBoard(int model, int board)
{
    tagCORRECTINFO points[kMaxOrientPoints] = {};
    int width = 0;
    int height = 0;
    GetBoardOrientationPoints(model, &width, &height, points, 0);
    SetBoardOrientationPoints(board, width, height, points, 0);
    SetBoardOrientPrecision(board, GetBoardOrientPrecision(model));
    SetBoardDisplayRectangle(board, GetBoardDisplayRectangle(model, 0), 0);
}

void CServiceSettings::CopyEdgeOrientation(const CAtlString& serialNumber, int board)
{
    const int source = FindBoardNumberFromEdgeOrientUSBSerialNumber(serialNumber);
    if (source <= 0)
        return;
    CAtlArray<tagPOINT> left;
    CAtlArray<tagPOINT> bottom;
    CAtlArray<tagPOINT> right;
    CAtlArray<tagPOINT> top;
    GetBoardEdgeOrientPoints(source, left, bottom, right, top);
    if (left.IsEmpty() && bottom.IsEmpty() && right.IsEmpty() && top.IsEmpty())
        return;
    SetBoardEdgeOrientPoints(board, left, bottom, right, top);
    SaveBoardEdgeOrientPoints(board);
}

int CServiceSettings::FoundZENTABoard(CAtlString devicePath, bool autoDetected, bool hid, bool usb,
                                      CAtlString friendlyName, BOARD_STATUS status, unsigned short usbVersion,
                                      unsigned short productId, CAtlString serialNumber, ZB_PRODUCT_FAMILY family)
{
    CSaveBatch batch;  // the record's settings go to the file once, after the list lock is let go
    CCriticalSectionProtectScope lock(&m_boardListLock);
    int board = 0;
    if (!serialNumber.IsEmpty() && productId != 0)
        board = FindBoardNumberFromValidSerialNumberAndPID(serialNumber, productId);
    else if (productId != 0)
        board = FindBoardNumberFromDevicePathAndPID(devicePath, productId);
    else
        board = FindBoardNumberFromDevicePath(devicePath);
    const bool forceWrite = CSavedSetting::GetForceWriteAllSettings();

    if (board != 0) {
        CBoardSettings& record = *GetBoardSettings(board);
        CAtlString friendly;
        friendly.Format(L"%s (%d)", friendlyName.GetString(), board);
        record.m_DevicePath.Set(devicePath);
        record.m_BoardStatus.Set(status);
        record.m_IsHID.Set(hid);
        record.m_IsUSB.Set(usb);
        record.m_FriendlyPortName.Set(friendly);
        record.m_IsDraviumRK640.Set(false);
        record.m_IsSerialProtocol2.Set(false);
        record.m_IsWirelessSlate.Set(false);
        if (record.m_IsAuto.Get() && !autoDetected)
            record.m_IsAuto.Set(false);
        ClassifyExistingRecord(record, productId);
        if (record.m_PhysicalSizeWidth.Get() == 0.0f && record.m_PhysicalSizeHeight.Get() == 0.0f) {
            const bool large = productId == 3 || productId == 98;
            record.m_PhysicalSizeWidth.Set(large ? 111.0f : 55.7f);
            record.m_PhysicalSizeHeight.Set(large ? 64.0f : 41.9f);
        }
        record.m_USBDongleVersion.Set(usbVersion);
        record.m_SWVersion.Set(SoftwareVersionFromBcd(usbVersion));
        record.m_USBProductID.Set(productId);
        record.m_EdgeOrientEnable.Set(record.m_EdgeOrientUSBSerialNumber.Get() == serialNumber);
        record.m_USBSerialNumber.Set(serialNumber);
    } else {
        auto* record = new CBoardSettings(this, devicePath);
        CSavedSetting::SetForceWriteAllSettings(true);
        CAtlString friendly;
        friendly.Format(L"%s (%d)", friendlyName.GetString(), GetBoardCount() + 1);
        record->m_FriendlyPortName.Set(friendly);
        record->m_IsAuto.Set(autoDetected);
        record->m_IsHID.Set(hid);
        record->m_IsUSB.Set(usb);
        record->m_AspectRatio.Set(-1);
        ClassifyNewRecord(*record, productId);
        record->m_USBDongleVersion.Set(usbVersion);
        record->m_SWVersion.Set(SoftwareVersionFromBcd(usbVersion));
        record->m_USBProductID.Set(productId);
        record->m_USBSerialNumber.Set(serialNumber);
        record->m_BoardStatus.Set(status);
        record->m_PhysicalSizeWidth.Set(55.7f);
        record->m_PhysicalSizeHeight.Set(41.9f);
        if (family == ZB_FAMILY_TABLE) {
            SetTouchHold(0);
            SaveTouchHold();
            SetEnableVTPCDriver(0);
            SaveEnableVTPCDriver();
        }
        record->m_UsageCount.Set(0);
        ApplyProductDefaults(*record, productId);
        if (GetBoardCount() > kMaxBoards) {
            DebugServiceLog(kBoardListSourceFile, __LINE__, ZBLOG_SERVICE,
                            L"Maximum board count reached while adding a board.  Cleaning board list.");
            CleanBoardListFromRegistry();
            RemoveClosedBoards(false);
            SaveHardwareSettings();
        }
        int model = 0;
        if (usb) {
            model = FindBoardNumberFromUSBSerialNumber(serialNumber);
            if (model == 0)
                model = FindBoardNumberFromPidAndStatus(productId, BOARD_STATUS_DEVICE_NOT_PRESENT);
        }
        m_boardList.push_back(record);
        board = GetBoardCount();
        LoadPentraySettings(board);
        if (model > 0)
            CopyModelBoard(model, board);
        CopyEdgeOrientation(serialNumber, board);
    }
    SaveBoard(board);
    CSavedSetting::SetForceWriteAllSettings(forceWrite);
    return board;
}

// --- loading and saving --------------------------------------------------------------------------

unsigned long CServiceSettings::LoadNewBoard(int board)
{
    CCriticalSectionProtectScope lock(&m_boardListLock);
    unsigned long status = 0;
    const CAtlString path =
        GetRegistryString(BoardRoot(), ServicePath(BoardSubkey(board, CAtlString())), L"DevicePath",
                          CAtlString(), &status);
    if (status == 0) {
        m_boardList.push_back(new CBoardSettings(this, path));
        LoadBoardSettings(board);
    }
    return status;
}

void CServiceSettings::LoadBoardMouseAssistSettings(int board)
{
    CCriticalSectionProtectScope lock(&m_boardListLock);
    LoadBoardIsMouseAssistOn(board);
    LoadBoardIsDoubleClickAssistOn(board);
    LoadBoardMouseAssistDebugTimeElapsed(board);
    LoadBoardMouseAssistDebugDZTargetFudge(board);
    LoadBoardMouseAssistDebugOutline(board);
    LoadBoardMouseAssistDebugCaptionButtons(board);
    LoadBoardMouseAssistDebugActualBorderCalc(board);
    LoadBoardMouseAssistDebugHorzScrollStyle(board);
    LoadBoardMouseAssistDebugVertScrollStyle(board);
    LoadBoardMouseAssistDebugPointsTested(board);
    LoadBoardMouseAssistDebugBeepIfAssist(board);
    LoadBoardMouseAssistDebugIgnoreOriginalHit(board);
    LoadBoardMouseAssistDebugResizeBorders(board);
    LoadBoardMouseAssistDebugDoubleClick(board);
    LoadBoardMouseAssistDebugTestingProgramEnabled(board);
    LoadBoardMouseAssistSensitivity(board);
    LoadBoardMouseAssistMaxReach(board);
    LoadBoardMouseAssistBottomRightResizeHelp(board);
    LoadBoardMouseAssistDZTargetFudge(board);
    LoadBoardMouseAssistDoubleClickEdge(board);
    LoadBoardMouseAssistInnerResizeHelp(board);
    LoadBoardMouseAssistForceTargetPtInside(board);
    LoadBoardMouseAssistTestProgHWND(board);
    LoadDragAssistEnable(board);
    LoadDragAssistDelayTime(board);
    LoadDragAssistMaxGap(board);
    LoadDragAssistMinGap(board);
}

void CServiceSettings::LoadBoardMouseAssistTestProgHWND(int board)
{
    CCriticalSectionProtectScope lock(&m_boardListLock);
    if (!GetBoardSettings(board))
        return;
    const CAtlString text = LoadBoardString(board, L"Test Prog. HWND", L"0", CAtlString());
    unsigned long handle = 0;
    if (swscanf(text.GetString(), L"%lx", &handle) != 1)
        handle = 0;
    SetBoardMouseAssistTestProgHWND(board, reinterpret_cast<HWND>(static_cast<uintptr_t>(handle)));
}

void CServiceSettings::LoadDisplayInformation(int board)
{
    if (!GetBoardIsTiledModeOn(board)) {
        LoadBoardDisplayRectangle(board, 0);
        LoadBoardDisplayName(board, 0);
        LoadBoardOrientationPoints(board, 0);
        return;
    }
    LoadBoardTiledModeDisplaysCount(board);
    const int count = GetBoardTiledModeDisplaysCount(board);
    for (int display = 0; display < count; ++display) {
        LoadBoardDisplayName(board, display);
        LoadBoardDisplayRectangle(board, display);
        LoadBoardOrientationPoints(board, display);
    }
}

void CServiceSettings::SaveDisplayInformation(int board)
{
    if (!GetBoardIsTiledModeOn(board)) {
        SaveBoardDisplayRectangle(board, 0);
        SaveBoardDisplayName(board, 0);
        SaveBoardOrientationPoints(board, 0);
        return;
    }
    SaveBoardTiledModeDisplaysCount(board);
    const int count = GetBoardTiledModeDisplaysCount(board);
    for (int display = 0; display < count; ++display) {
        SaveBoardDisplayRectangle(board, display);
        SaveBoardDisplayName(board, display);
        SaveBoardOrientationPoints(board, display);
    }
}

void CServiceSettings::LoadBoardSettings(int board)
{
    CCriticalSectionProtectScope lock(&m_boardListLock);
    if (!GetBoardSettings(board))
        return;
    LoadBoardIsTiledModeOn(board);
    LoadBoardFriendlyPortName(board);
    LoadBoardQC7NoiseThreshold(board);
    LoadBoardNoiseThreshold(board);
    LoadBoardQC7PointsPerSecond(board);
    LoadBoardPointsPerSecond(board);
    LoadBoardContactDelay(board);
    LoadBoardStepSize(board);
    LoadBoardQC7SampleDelay(board);
    LoadBoardSampleDelay(board);
    LoadBoardStabDelay(board);
    LoadBoardDisplayController(board);
    LoadBoardDisplayRectangleIgnoreTiledMode(board);
    LoadDisplayInformation(board);
    LoadBoardIsProjected(board);
    LoadBoardIsEnabled(board);
    LoadBoardIsHID(board);
    LoadBoardIsUSB(board);
    LoadBoardIsDraviumRK640(board);
    LoadBoardIsWirelessSlate(board);
    LoadBoardIsSerialProtocol2(board);
    LoadBoardIsAuto(board);
    LoadBoardIsSwapHorizontal(board);
    LoadBoardIsSwapVertical(board);
    LoadBoardIsSwapAxis(board);
    LoadBoardIsSwapAuto(board);
    LoadBoardStatus(board);
    LoadBoardIsDoPNPEnumerate(board);
    LoadBoardIsAutoPointsPerSecond(board);
    LoadBoardIsAutoDetectCommState(board);
    LoadBoardIsDoAutoDetectCommStateNextOpen(board);
    LoadBoardIsSwitchTo8N1(board);
    LoadBoardPenTrayStripRectangle(board);
    LoadBoardDisplayStripRectangle(board);
    LoadBoardCustomStripRectangle(board);
    LoadBoardPenTrayStripButtonCount(board);
    LoadBoardDisplayStripButtonCount(board);
    LoadBoardCustomStripButtonCount(board);
    LoadBoardIsShowStripIndicator(board);
    LoadBoardIsPlayStripClick(board);
    LoadBoardIsPlasma(board);
    LoadBoardIsDoChecksum(board);
    LoadBoardIsDoRTSReset(board);
    LoadBoardIsDoHover(board);
    LoadBoardOrientPrecision(board);
    LoadBoardAspectRatio(board);
    LoadBoardOrientPointCorrectionEnabled(board);
    LoadBoardDoubleClickZoneSize(board);
    LoadBoardDeadZone(board);
    LoadBoardColinearThreshold(board);
    LoadBoardPoint1Timeout(board);
    LoadBoardPoint2Timeout(board);
    LoadBoardHeadRejection(board);
    LoadBoardIsArbalor(board);
    LoadBoardIsDravium(board);
    LoadLumetaVersion(board);
    LoadBoardUSBDongleVer(board);
    LoadBoardUSBProductID(board);
    LoadBoardUSBSerialNumber(board);
    LoadBoardFullScaleCalData(board);
    LoadMultiPointerModeSetting(static_cast<unsigned short>(board));
    LoadOverlappedBoardMode(static_cast<unsigned short>(board));
    LoadVideoSwitchSetting(static_cast<unsigned short>(board));
    LoadLaptopSwitchSetting(static_cast<unsigned short>(board));
    LoadBoardMouseAssistSettings(board);
    LoadPentraySettings(board);
    LoadBoardDisplayDelayTime(board);
    LoadBoardGestureRecognition(board);
    LoadBoardPortInfo(board);
    LoadHalcyraPenAction(board);
    LoadHalcyraRoomControlBtnApp(board);
    LoadBoardPenFingerMode(board);
    LoadBoardOrientAllow80Pt(board);
    LoadBoardDisplayForceOff(board);
    LoadKillProjectedEvents(board);
    LoadBoardIsVerifyBluetoothConnection(board);
    LoadBoardEdgeOrientPoints(board);
    LoadBoardEdgeOrientEnable(board);
    LoadBoardEdgeOrientUSBSerialNumber(board);
    LoadBoardSkyquillTemplate(board);
    LoadBoardSkyquillCenterColor(board);
    LoadBoardSkyquillBorderColor(board);
    LoadBoardSkyquillBackgroundColor(board);
    LoadBoardStableCalibratePoints(board);
    LoadBoardNumberOfBezelPoints(board);
    LoadBoardChangeForCalibratePoints(board);
    LoadBoardToolOperatingModeEnable(board);
    LoadBoardNumberOfCustomPoints(board);
    LoadBoardHardwareFilter(board);
    LoadBoardEnableSpikeFilter(board);
    LoadBoardDunlowID(board);
    LoadBoardPanelIndex(board);
    LoadBoardTriangulationResidualX(board);
    LoadBoardTriangulationResidualY(board);
    LoadBoardCalibrationRectangle(board);
    LoadBoardResizableOrient(board);
    LoadCorvexCropping(board);
    LoadBoardBellagonAspectRatio(board);
    LoadBoardBellagonCalibrationPoints(board);
    LoadBoardBellagonCameraRegistrationVector(board);
    LoadBoardPhysicalSize(board);
    LoadBoardMultiTouchSpikeFilter(board);
    LoadBoardAllowMidStreamToolChanges(board);
    LoadUsageCount(board);
    LoadBoardReportMultipleTouches(board);
    LoadBoardMultiTouchDeadZone(board);
    LoadBoardMultiTouchDeadZoneTimeout(board);
    LoadBoardMultiTouchSmoothingFilterVelWeight(board);
    LoadBoardMultiTouchSmoothingFilterFullFilter(board);
    LoadBoardMultiTouchSmoothingFilterVelScale(board);
    LoadBoardCorvexCalibrationType(board);
    LoadBoardCorvexUmbrelThreshold(board);
    LoadBoardToolOperatingModeRequirePenLift(board);
    LoadBoardLockedInkModeEnterTimeSec(board);
    LoadBoardCalvenneOutputReportMode(board);
    LoadBoardEnable4TouchMode(board);
}

void CServiceSettings::SaveBoard(int board)
{
    CSaveBatch batch;  // one write of the settings file for the whole record
    CCriticalSectionProtectScope lock(&m_boardListLock);
    if (!GetBoardSettings(board))
        return;
    SaveBoardIsTiledModeOn(board);
    SaveBoardPath(board);
    SaveBoardFriendlyPortName(board);
    SaveBoardQC7NoiseThreshold(board);
    SaveBoardNoiseThreshold(board);
    SaveBoardQC7PointsPerSecond(board);
    SaveBoardPointsPerSecond(board);
    SaveBoardContactDelay(board);
    SaveBoardStepSize(board);
    SaveBoardQC7SampleDelay(board);
    SaveBoardSampleDelay(board);
    SaveBoardStabDelay(board);
    SaveBoardDisplayController(board);
    SaveBoardDisplayRectangleIgnoreTiledMode(board);
    SaveDisplayInformation(board);
    SaveBoardIsProjected(board);
    SaveBoardIsEnabled(board);
    SaveBoardIsHID(board);
    SaveBoardIsUSB(board);
    SaveBoardIsDraviumRK640(board);
    SaveBoardIsWirelessSlate(board);
    SaveBoardIsSerialProtocol2(board);
    SaveBoardIsAuto(board);
    SaveBoardIsSwapHorizontal(board);
    SaveBoardIsSwapVertical(board);
    SaveBoardIsSwapAxis(board);
    SaveBoardIsSwapAuto(board);
    SaveBoardStatus(board);
    SaveBoardIsDoPNPEnumerate(board);
    SaveBoardIsAutoPointsPerSecond(board);
    SaveBoardIsAutoDetectCommState(board);
    SaveBoardIsDoAutoDetectCommStateNextOpen(board);
    SaveBoardIsSwitchTo8N1(board);
    SaveBoardPenTrayStripRectangle(board);
    SaveBoardDisplayStripRectangle(board);
    SaveBoardCustomStripRectangle(board);
    SaveBoardPenTrayStripButtonCount(board);
    SaveBoardDisplayStripButtonCount(board);
    SaveBoardCustomStripButtonCount(board);
    SaveBoardIsShowStripIndicator(board);
    SaveBoardIsPlayStripClick(board);
    SaveBoardIsPlasma(board);
    SaveBoardIsDoChecksum(board);
    SaveBoardIsDoRTSReset(board);
    SaveBoardIsDoHover(board);
    SaveBoardOrientPrecision(board);
    SaveBoardAspectRatio(board);
    SaveBoardOrientPointCorrectionEnabled(board);
    SaveBoardDoubleClickZoneSize(board);
    SaveBoardDeadZone(board);
    SaveBoardColinearThreshold(board);
    SaveBoardPoint1Timeout(board);
    SaveBoardPoint2Timeout(board);
    SaveBoardHeadRejection(board);
    SaveBoardIsArbalor(board);
    SaveBoardIsDravium(board);
    SaveLumetaVersion(board);
    SaveBoardUSBDongleVer(board);
    SaveBoardUSBProductID(board);
    SaveBoardUSBSerialNumber(board);
    SaveBoardFullScaleCalData(board);
    SaveMultiPointerModeSetting(static_cast<unsigned short>(board));
    SaveOverlappedBoardMode(static_cast<unsigned short>(board));
    SaveVideoSwitchSetting(static_cast<unsigned short>(board));
    SaveLaptopSwitchSetting(static_cast<unsigned short>(board));
    GetBoardSettings(board)->m_MouseAssistOn.Write(static_cast<unsigned short>(board));
    SaveBoardIsDoubleClickAssistOn(board);
    SaveBoardMouseAssistDoubleClickEdge(board);
    SavePentraySettings(board);
    SaveBoardDisplayDelayTime(board);
    SaveBoardGestureRecognition(board);
    SaveBoardPortInfo(board);
    SaveHalcyraPenAction(board);
    SaveHalcyraRoomControlBtnApp(board);
    SaveBoardPenFingerMode(board);
    SaveBoardOrientAllow80Pt(board);
    SaveBoardDisplayForceOff(board);
    SaveKillProjectedEvents(board);
    SaveBoardIsVerifyBluetoothConnection(board);
    SaveBoardEdgeOrientEnable(board);
    SaveBoardEdgeOrientUSBSerialNumber(board);
    SaveBoardSkyquillTemplate(board);
    SaveBoardSkyquillCenterColor(board);
    SaveBoardSkyquillBorderColor(board);
    SaveBoardSkyquillBackgroundColor(board);
    SaveBoardMute(board);
    SaveBoardStableCalibratePoints(board);
    SaveBoardNumberOfBezelPoints(board);
    SaveBoardChangeForCalibratePoints(board);
    SaveBoardToolOperatingModeEnable(board);
    SaveBoardNumberOfCustomPoints(board);
    SaveBoardHardwareFilter(board);
    SaveBoardEnableSpikeFilter(board);
    SaveBoardDunlowID(board);
    SaveBoardPanelIndex(board);
    SaveBoardTriangulationResidualX(board);
    SaveBoardTriangulationResidualY(board);
    SaveBoardCalibrationRectangle(board);
    SaveBoardResizableOrient(board);
    SaveCorvexCropping(board);
    SaveBoardBellagonAspectRatio(board);
    SaveBoardBellagonCalibrationPoints(board);
    SaveBoardBellagonCameraRegistrationVector(board);
    SaveBoardPhysicalSize(board);
    SaveBoardMultiTouchSpikeFilter(board);
    SaveBoardAllowMidStreamToolChanges(board);
    SaveUsageCount(board);
    SaveBoardReportMultipleTouches(board);
    SaveBoardMultiTouchDeadZone(board);
    SaveBoardMultiTouchDeadZoneTimeout(board);
    SaveBoardMultiTouchSmoothingFilterVelWeight(board);
    SaveBoardMultiTouchSmoothingFilterFullFilter(board);
    SaveBoardMultiTouchSmoothingFilterVelScale(board);
    SaveBoardCorvexCalibrationType(board);
    SaveBoardCorvexUmbrelThreshold(board);
    SaveBoardToolOperatingModeRequirePenLift(board);
    SaveBoardLockedInkModeEnterTimeSec(board);
    SaveBoardCalvenneOutputReportMode(board);
    SaveBoardEnable4TouchMode(board);
}

// --- the list as a whole -------------------------------------------------------------------------

void CServiceSettings::LoadBoardList()
{
    CCriticalSectionProtectScope lock(&m_boardListLock);
    EmptyBoardList();
    int board = 1;
    while (board <= kMaxStoredBoards && LoadNewBoard(board) == 0)
        ++board;
    unsigned long status = 1;
    if (board > kMaxStoredBoards)
        GetRegistryString(BoardRoot(), ServicePath(BoardSubkey(board, CAtlString())), L"DevicePath", CAtlString(),
                          &status);
    if (status == 0) {
        DebugServiceLog(kBoardListSourceFile, __LINE__, ZBLOG_SERVICE,
                        L"More than %d boards are stored; only the first %d are read.", kMaxStoredBoards,
                        kMaxStoredBoards);
    }
}

void CServiceSettings::SaveBoardList()
{
    CSaveBatch batch;
    CCriticalSectionProtectScope lock(&m_boardListLock);
    const int count = GetBoardCount();
    for (int board = 1; board <= count; ++board)
        SaveBoard(board);
    CSavedSetting::SetForceWriteAllSettings(false);
}

void CServiceSettings::EmptyBoardList()
{
    CCriticalSectionProtectScope lock(&m_boardListLock);
    while (!m_boardList.empty())
        DestroyRecordAt(1);
}

void CServiceSettings::CleanBoardListFromRegistry()
{
    CCriticalSectionProtectScope lock(&m_boardListLock);
    for (int board = 1; CleanBoardFromRegisry(board) == 0; ++board) {
    }
    CSavedSetting::SetForceWriteAllSettings(true);
}

unsigned long CServiceSettings::CleanBoardFromRegisry(int board)
{
    const CAtlString section = ServicePath(BoardSubkey(board, CAtlString()));
    unsigned long status = 0;
    CBoardSettingsStorage::GetPreferenceInt(0, section, L"BoardStatus", 0, &status, kServiceSettingsDomain);
    if (status != 0)
        return status;
    return DeleteRegistryKey(HKEY_LOCAL_MACHINE, section);
}

// Walks from the last record towards the second, visiting each record once: a closed one is
// destroyed and the walk goes on with the new last record.
void CServiceSettings::RemoveClosedBoards(bool all)
{
    CCriticalSectionProtectScope lock(&m_boardListLock);
    for (int board = GetBoardCount(); board >= 2; --board) {
        const BOARD_STATUS status = GetBoardSettings(board)->m_BoardStatus.Get();
        if (status == BOARD_STATUS_CLOSED || status == BOARD_STATUS_DEVICE_NOT_PRESENT)
            DestroyRecordAt(board);
        else if (!all)
            break;
    }
}

bool CServiceSettings::CleanRemoteBoardsFromBoardList()
{
    CCriticalSectionProtectScope lock(&m_boardListLock);
    bool removed = false;
    for (int board = GetBoardCount(); board >= 1; --board) {
        if (IsRemotePath(GetBoardSettings(board)->m_DevicePath.Get())) {
            DestroyRecordAt(board);
            removed = true;
        }
    }
    return removed;
}

bool CServiceSettings::CleanRemoteBoardsFromBoardListAndRegistry()
{
    CCriticalSectionProtectScope lock(&m_boardListLock);
    int firstRemote = 0;
    bool moved = false;
    bool removedBefore = false;
    const int count = GetBoardCount();
    for (int position = 1, board = 1; position <= count; ++position) {
        if (IsRemotePath(GetBoardSettings(board)->m_DevicePath.Get())) {
            if (firstRemote == 0 && !moved)
                firstRemote = position;
            DestroyRecordAt(board);
            removedBefore = true;
            continue;
        }
        if (removedBefore) {
            moved = true;
            firstRemote = 0;
        }
        ++board;
    }
    if (firstRemote > 0) {
        for (int board = firstRemote; CleanBoardFromRegisry(board) == 0; ++board) {
        }
    }
    return moved;
}

void CServiceSettings::LoadHardwareSettings()
{
    CCriticalSectionProtectScope lock(&m_boardListLock);
    LoadMachineSettings();
    LoadBoardList();
}

void CServiceSettings::SaveHardwareSettings()
{
    CSaveBatch batch;
    CCriticalSectionProtectScope lock(&m_boardListLock);
    SaveMachineSettings();
    SaveBoardList();
}

void CServiceSettings::LoadUserSettings()
{
    CCriticalSectionProtectScope lock(&m_boardListLock);
    const int count = GetBoardCount();
    for (int board = 1; board <= count; ++board)
        LoadPentraySettings(board);
}

void CServiceSettings::SaveUserSettings()
{
}

void CServiceSettings::LoadPentraySettings(int board)
{
    CCriticalSectionProtectScope lock(&m_boardListLock);
    for (int tool : {2, 3, 4, 5, 1})
        LoadToolXML(board, tool);
    for (bool projected : {true, false})
        for (int button = 0; button < kButtonSlotCount; ++button)
            LoadBoardButtonActionReg(board, button, projected);
    LoadBoardTipPressure(board);
}

void CServiceSettings::SavePentraySettings(int board)
{
    CSaveBatch batch;
    CCriticalSectionProtectScope lock(&m_boardListLock);
    for (int tool : {2, 3, 4, 5, 1})
        SaveToolXML(board, tool);
    for (int button = 0; button < 7; ++button)
        SaveBoardButtonAction(board, button, true);
    for (int button = 0; button < 5; ++button)
        SaveBoardButtonAction(board, button, false);
    SaveBoardTipPressure(board);
}
