// Decoders of the client core for camera boards, calibration, firmware, the display tool bar,
// hardware parameters, audio, device states and diagnostics.

#include <cstring>
#include <vector>

#include "C2i1bStringMessage.h"
#include "C5DMessage.h"
#include "CBuf2UCMessage.h"
#include "CCameraTargetListsMessage.h"
#include "CStringMessage.h"
#include "CZBSDKInternal.h"
#include "ZBSDKEventReaders.h"
#include "ZBSDKMessageIds.h"

using zbsdkevents::ReadBoolean;
using zbsdkevents::ReadInts;
using zbsdkevents::ReadList;
using zbsdkevents::Writable;

namespace {

constexpr int INT32 = CVariableData::DATA_TYPE_INT32;
constexpr int FLOAT = CVariableData::DATA_TYPE_FLOAT;
constexpr int DOUBLE = CVariableData::DATA_TYPE_DOUBLE;

// Event `own` of N int32: `call(handler, values)` on the single handler, then on the listed ones.
template <std::size_t N, class Single, class Listed, class Call>
void NotifyInts(int own, int id, MessageBufferIntf* buffer, Single* single, const std::vector<Listed*>& list,
                Call&& call)
{
    std::array<int, N> v{};
    if (id != own || !ReadInts(id, buffer, v))
        return;
    CZBSDKHandlerSet::Notify(single, list, [&](auto& h) { call(h, v); });
}

// Event `own` of one boolean.
template <class Single, class Listed, class Call>
void NotifyBoolean(int own, int id, MessageBufferIntf* buffer, Single* single, const std::vector<Listed*>& list,
                   Call&& call)
{
    bool value = false;
    if (id != own || !ReadBoolean(id, buffer, value))
        return;
    CZBSDKHandlerSet::Notify(single, list, [&](auto& h) { call(h, value); });
}

// The bytes of a buffer-and-two-bytes message, copied out, with the two bytes.
bool ReadBytes(int id, MessageBufferIntf* buffer, std::vector<unsigned char>& bytes, unsigned char& first,
               unsigned char& second)
{
    CSmartPointer<CBuf2UCMessage> message(new CBuf2UCMessage(id));
    if (!message->Deserialize(buffer))
        return false;
    int length = 0;
    message->GetBuf2UCData(nullptr, &length, nullptr, nullptr);
    bytes.assign(static_cast<size_t>(length > 0 ? length : 0), 0);
    if (!bytes.empty())
        message->GetBuf2UCData(bytes.data(), &length, &first, &second);
    return true;
}

KAVIO_TARGET Target(int value)
{
    return static_cast<KAVIO_TARGET>(value);
}

unsigned char Byte(int value)
{
    return static_cast<unsigned char>(value);
}

}  // namespace

// Camera boards.

// Event 57: board and three data bytes. Version-3 handlers get them unpacked: the four 2-bit
// fields of the first byte (camera 0 lowest), then the second and third byte as one 16-bit value.
void CZBSDKInternal::ProcessKavioTrackerData(int id, MessageBufferIntf* buffer)
{
    std::array<int, 4> v{};
    if (id != ZBSDKMsg::KAVIO_TRACKER_DATA || !ReadInts(id, buffer, v))
        return;
    const int board = v[0];
    const unsigned char d1 = Byte(v[1]), d2 = Byte(v[2]), d3 = Byte(v[3]);
    if (CZBSDK2AdvancedEventHandler* h = m_handlers.advanced)
        h->OnKavioTrackerData(board, d1, d2, d3);
    CZBSDKHandlerSet::Notify(static_cast<CZBSDK3AdvancedEventHandler*>(nullptr), m_handlers.advanced3,
                             [&](CZBSDK3AdvancedEventHandler& h) {
                                 h.OnKavioTrackerData(board, d1 & 3, (d1 >> 2) & 3, (d1 >> 4) & 3, (d1 >> 6) & 3,
                                                      d2 * 256 + d3);
                             });
}

void CZBSDKInternal::ProcessKavioRawWidthHeight(int id, MessageBufferIntf* buffer)
{
    NotifyInts<3>(ZBSDKMsg::KAVIO_RAW_WIDTH_HEIGHT, id, buffer, m_handlers.advanced, m_handlers.advanced3,
                  [](auto& h, const auto& v) { h.OnKavioRawWidthHeight(v[0], v[1], v[2]); });
}

void CZBSDKInternal::ProcessKavioAspectDelta(int id, MessageBufferIntf* buffer)
{
    if (id != ZBSDKMsg::KAVIO_ASPECT_DELTA)
        return;
    CSmartPointer<C5DMessage> message(new C5DMessage(id));
    if (!message->Deserialize(buffer))
        return;
    double d[5] = {};
    message->Get5DData(&d[0], &d[1], &d[2], &d[3], &d[4]);
    CZBSDKHandlerSet::Notify(m_handlers.advanced, m_handlers.advanced3,
                             [&d](auto& h) { h.OnKavioAspectRatioAndDeltaAngles(d[0], d[1], d[2], d[3], d[4]); });
}

void CZBSDKInternal::ProcessKavioMultiPointerMode(int id, MessageBufferIntf* buffer)
{
    NotifyInts<2>(ZBSDKMsg::KAVIO_MULTI_POINTER_MODE, id, buffer, m_handlers.advanced, m_handlers.advanced3,
                  [](auto& h, const auto& v) { h.OnKavioMultiPointerMode(v[0], v[1] != 0); });
}

// Event 298: board (uint32), four positions (float).
void CZBSDKInternal::ProcessKavioCameraPositions(int id, MessageBufferIntf* buffer)
{
    uint32_t board = 0;
    float p[4] = {};
    const auto read = [&](CVariableData& data) {
        return data.GetData(5, INT32, &board, FLOAT, &p[0], FLOAT, &p[1], FLOAT, &p[2], FLOAT, &p[3]);
    };
    if (id != ZBSDKMsg::KAVIO_CAMERA_POSITIONS || !ReadList(id, buffer, read))
        return;
    CZBSDKHandlerSet::Notify(m_handlers.advanced, m_handlers.advanced3, [&](auto& h) {
        h.OnKavioCameraPositions(static_cast<int>(board), p[0], p[1], p[2], p[3]);
    });
}

// Event 318: board and the camera target lists, valid during the calls.
void CZBSDKInternal::ProcessKavioTrackerDataEx(int id, MessageBufferIntf* buffer)
{
    if (id != ZBSDKMsg::KAVIO_TRACKER_DATA_EX)
        return;
    CSmartPointer<CCameraTargetListsMessage> message(new CCameraTargetListsMessage(id));
    if (!message->Deserialize(buffer))
        return;
    std::vector<CZBSDKCameraTargetList> lists;
    message->GetCameraTargetLists(lists);
    const int board = message->GetBoardNumber();
    const int count = static_cast<int>(lists.size());
    CZBSDKHandlerSet::Notify(m_handlers.advanced, m_handlers.advanced3,
                             [&](auto& h) { h.OnKavioTrackerDataEx(board, count, lists.data()); });
}

// Calibration.

void CZBSDKInternal::ProcessKavioCalibrateGotoNextPt(int id, MessageBufferIntf* buffer)
{
    NotifyInts<1>(ZBSDKMsg::KAVIO_CALIBRATE_GOTO_NEXT_POINT, id, buffer, m_handlers.boardSettings,
                  m_handlers.boardSettings3, [](auto& h, const auto& v) { h.OnKavioCalibrateGotoNextPt(v[0]); });
}

void CZBSDKInternal::ProcessKavioCameraEnumerationState(int id, MessageBufferIntf* buffer)
{
    NotifyInts<1>(ZBSDKMsg::KAVIO_CAMERA_ENUMERATION_STATE, id, buffer, m_handlers.boardSettings,
                  m_handlers.boardSettings3, [](auto& h, const auto& v) { h.OnZBSDKCameraEnumerationState(v[0]); });
}

void CZBSDKInternal::ProcessKavio3CameraSupportMode(int id, MessageBufferIntf* buffer)
{
    NotifyInts<2>(ZBSDKMsg::KAVIO_3_CAMERA_SUPPORT_MODE, id, buffer, m_handlers.boardSettings,
                  m_handlers.boardSettings3,
                  [](auto& h, const auto& v) { h.OnZBSDK3CameraSupportMode(v[0], v[1] != 0); });
}

void CZBSDKInternal::ProcessCalibrateTargetColorChange(int id, MessageBufferIntf* buffer)
{
    NotifyInts<2>(ZBSDKMsg::CALIBRATE_TARGET_COLOR_CHANGE, id, buffer, m_handlers.boardSettings,
                  m_handlers.boardSettings3,
                  [](auto& h, const auto& v) { h.OnCalibrateTargetColorChange(v[0], v[1]); });
}

void CZBSDKInternal::ProcessKavioCalibrateError(int id, MessageBufferIntf* buffer)
{
    NotifyInts<2>(ZBSDKMsg::KAVIO_CALIBRATE_ERROR, id, buffer, m_handlers.boardSettings, m_handlers.boardSettings3,
                  [](auto& h, const auto& v) {
                      h.OnKavioCalibrationError(v[0], static_cast<_ZBSDK_CALIBRATION_ERROR>(v[1]));
                  });
}

void CZBSDKInternal::ProcessBellagonBatteryStatus(int id, MessageBufferIntf* buffer)
{
    NotifyInts<3>(ZBSDKMsg::BELLAGON_BATTERY_STATUS, id, buffer, m_handlers.boardSettings, m_handlers.boardSettings3,
                  [](auto& h, const auto& v) { h.OnBellagonBatteryStatus(v[0], v[1], v[2]); });
}

void CZBSDKInternal::ProcessOnFPCalibrationStarted(int id, MessageBufferIntf* buffer)
{
    NotifyInts<1>(ZBSDKMsg::FP_CALIBRATION_STARTED, id, buffer, m_handlers.boardSettings, m_handlers.boardSettings3,
                  [](auto& h, const auto& v) { h.OnFPCalibrationStarted(v[0]); });
}

void CZBSDKInternal::ProcessOnFPCalibrationCanceled(int id, MessageBufferIntf* buffer)
{
    NotifyInts<1>(ZBSDKMsg::FP_CALIBRATION_CANCELED, id, buffer, m_handlers.boardSettings, m_handlers.boardSettings3,
                  [](auto& h, const auto& v) { h.OnFPCalibrationCanceled(v[0]); });
}

void CZBSDKInternal::ProcessOnFPCalibrationFinished(int id, MessageBufferIntf* buffer)
{
    NotifyInts<1>(ZBSDKMsg::FP_CALIBRATION_FINISHED, id, buffer, m_handlers.boardSettings, m_handlers.boardSettings3,
                  [](auto& h, const auto& v) { h.OnFPCalibrationFinished(v[0]); });
}

void CZBSDKInternal::ProcessOnFPCalibrationStatus(int id, MessageBufferIntf* buffer)
{
    NotifyInts<3>(ZBSDKMsg::FP_CALIBRATION_STATUS, id, buffer, m_handlers.boardSettings, m_handlers.boardSettings3,
                  [](auto& h, const auto& v) { h.OnFPCalibrationStatus(v[0], v[1], v[2]); });
}

// Event 313: board, point count, point number (uint32), x, y (float).
void CZBSDKInternal::ProcessOnFPCalibrationPointQuery(int id, MessageBufferIntf* buffer)
{
    uint32_t board = 0, count = 0, number = 0;
    float x = 0, y = 0;
    const auto read = [&](CVariableData& data) {
        return data.GetData(5, INT32, &board, INT32, &count, INT32, &number, FLOAT, &x, FLOAT, &y);
    };
    if (id != ZBSDKMsg::FP_CALIBRATION_POINT || !ReadList(id, buffer, read))
        return;
    CZBSDKHandlerSet::Notify(m_handlers.boardSettings, m_handlers.boardSettings3, [&](auto& h) {
        h.OnFPCalibrationPointQuery(static_cast<int>(board), static_cast<int>(count), static_cast<int>(number), x, y);
    });
}

// Firmware.

void CZBSDKInternal::ProcessKavioFWFlashCompletedPercentage(int id, MessageBufferIntf* buffer)
{
    NotifyInts<1>(ZBSDKMsg::KAVIO_FW_FLASH_COMPLETED_PERCENTAGE, id, buffer, m_handlers.diag, m_handlers.diag3,
                  [](auto& h, const auto& v) { h.OnKavioFWFlashCompletedPercentage(v[0]); });
}

void CZBSDKInternal::ProcessKavioFWFlashTotalPercentage(int id, MessageBufferIntf* buffer)
{
    NotifyInts<1>(ZBSDKMsg::KAVIO_FW_FLASH_TOTAL_PERCENTAGE, id, buffer, m_handlers.diag, m_handlers.diag3,
                  [](auto& h, const auto& v) { h.OnKavioFWFlashTotalPercentage(v[0]); });
}

void CZBSDKInternal::ProcessKavioFWFlashResult(int id, MessageBufferIntf* buffer)
{
    NotifyBoolean(ZBSDKMsg::KAVIO_FW_FLASH_RESULT, id, buffer, m_handlers.diag, m_handlers.diag3,
                  [](auto& h, bool ok) { h.OnKavioFWFlashResult(ok); });
}

void CZBSDKInternal::ProcessKavioDeviceTargetSector(int id, MessageBufferIntf* buffer)
{
    NotifyInts<3>(ZBSDKMsg::KAVIO_DEVICE_TARGET_SECTOR, id, buffer, m_handlers.diag, m_handlers.diag3,
                  [](auto& h, const auto& v) { h.OnKavioDeviceTargetSectorInProgress(v[0], v[1], v[2]); });
}

void CZBSDKInternal::ProcessKavioFWFlashWizardResult(int id, MessageBufferIntf* buffer)
{
    NotifyInts<1>(ZBSDKMsg::KAVIO_FW_FLASH_WIZARD_RESULT, id, buffer, m_handlers.diag, m_handlers.diag3,
                  [](auto& h, const auto& v) { h.OnKavioFWFlashWizardResult(v[0]); });
}

// Event 69: the pixels, copied out, with the camera and the flag byte.
void CZBSDKInternal::ProcessKavioViewData(int id, MessageBufferIntf* buffer)
{
    std::vector<unsigned char> pixels;
    unsigned char camera = 0, flag = 0;
    if (id != ZBSDKMsg::KAVIO_CAMERA_VIEW || !ReadBytes(id, buffer, pixels, camera, flag))
        return;
    unsigned char* data = pixels.empty() ? nullptr : pixels.data();
    const int count = static_cast<int>(pixels.size());
    CZBSDKHandlerSet::Notify(m_handlers.diag, m_handlers.diag3,
                             [&](auto& h) { h.OnKavioCameraPixels(data, count, Target(camera), flag); });
}

void CZBSDKInternal::ProcessRowDelay(int id, MessageBufferIntf* buffer)
{
    NotifyInts<3>(ZBSDKMsg::ROW_DELAY, id, buffer, m_handlers.diag, m_handlers.diag3,
                  [](auto& h, const auto& v) { h.OnRow_Delay(v[0], v[1], v[2]); });
}

void CZBSDKInternal::ProcessFrameDelay(int id, MessageBufferIntf* buffer)
{
    NotifyInts<3>(ZBSDKMsg::FRAME_DELAY, id, buffer, m_handlers.diag, m_handlers.diag3,
                  [](auto& h, const auto& v) { h.OnFrame_Delay(v[0], v[1], v[2]); });
}

void CZBSDKInternal::ProcessStartCol(int id, MessageBufferIntf* buffer)
{
    NotifyInts<3>(ZBSDKMsg::START_COLUMN, id, buffer, m_handlers.diag, m_handlers.diag3,
                  [](auto& h, const auto& v) { h.OnStart_Col(v[0], v[1], v[2]); });
}

void CZBSDKInternal::ProcessStartRow(int id, MessageBufferIntf* buffer)
{
    NotifyInts<3>(ZBSDKMsg::START_ROW, id, buffer, m_handlers.diag, m_handlers.diag3,
                  [](auto& h, const auto& v) { h.OnStart_Row(v[0], v[1], v[2]); });
}

void CZBSDKInternal::ProcessAtodGain(int id, MessageBufferIntf* buffer)
{
    NotifyInts<4>(ZBSDKMsg::ATOD_GAIN, id, buffer, m_handlers.diag, m_handlers.diag3,
                  [](auto& h, const auto& v) { h.OnAtod_Gain(v[0], Byte(v[1]), Byte(v[2]), Byte(v[3])); });
}

void CZBSDKInternal::ProcessIntegration(int id, MessageBufferIntf* buffer)
{
    NotifyInts<3>(ZBSDKMsg::INTEGRATION, id, buffer, m_handlers.diag, m_handlers.diag3,
                  [](auto& h, const auto& v) { h.OnRow_Integration(v[0], v[1], v[2]); });
}

// Event 81: target, board, 0, false and the serial number; the wide form in 30 characters
// (120 bytes), then the narrow form in 30 bytes, each kept terminated.
void CZBSDKInternal::ProcessKavioSerialNums(int id, MessageBufferIntf* buffer)
{
    constexpr int SERIAL_CHARACTERS = 30;
    if (id != ZBSDKMsg::KAVIO_SERIAL_NUMBERS)
        return;
    CSmartPointer<C2i1bStringMessage> message(new C2i1bStringMessage(id));
    if (!message->Deserialize(buffer))
        return;
    int target = 0, board = 0, unused = 0;
    bool flag = false;
    wchar_t wide[SERIAL_CHARACTERS] = {};
    message->Get2i1bStringDataW(&target, &board, &unused, &flag, wide, SERIAL_CHARACTERS);
    CZBSDKHandlerSet::Notify(m_handlers.diag, m_handlers.diag3, [&](auto& h) {
        h.OnKavioCamSerialNumsW(board, Target(target), wide, static_cast<int>(sizeof wide));
    });
    char narrow[SERIAL_CHARACTERS] = {};
    message->Get2i1bStringDataA(&target, &board, &unused, &flag, narrow, SERIAL_CHARACTERS);
    CZBSDKHandlerSet::Notify(m_handlers.diag, m_handlers.diag3, [&](auto& h) {
        h.OnKavioCamSerialNumsA(board, Target(target), narrow, static_cast<int>(sizeof narrow));
    });
}

void CZBSDKInternal::ProcessKavioFWVersions(int id, MessageBufferIntf* buffer)
{
    NotifyInts<5>(ZBSDKMsg::KAVIO_FW_VERSIONS, id, buffer, m_handlers.diag, m_handlers.diag3,
                  [](auto& h, const auto& v) { h.OnKavioFwVersions(v[0], Target(v[1]), Byte(v[2]), v[3], v[4]); });
}

void CZBSDKInternal::ProcessKavioFWChecksums(int id, MessageBufferIntf* buffer)
{
    NotifyInts<4>(ZBSDKMsg::KAVIO_FW_CHECKSUMS, id, buffer, m_handlers.diag, m_handlers.diag3,
                  [](auto& h, const auto& v) {
                      h.OnKavioFwChecksums(v[0], Target(v[1]), Byte(v[2]), static_cast<uint32_t>(v[3]));
                  });
}

void CZBSDKInternal::ProcessKavioFWUpgradeInfo(int id, MessageBufferIntf* buffer)
{
    NotifyInts<4>(ZBSDKMsg::KAVIO_FW_UPGRADE_INFO, id, buffer, m_handlers.diag, m_handlers.diag3,
                  [](auto& h, const auto& v) { h.OnKavioFwUpgradeInfo(Target(v[0]), Byte(v[1]), v[2], v[3]); });
}

// Event 113: the path of a missing firmware file, as wide text, then as narrow text.
void CZBSDKInternal::ProcessKavioFWFlashWizardFileName(int id, MessageBufferIntf* buffer)
{
    if (id != ZBSDKMsg::KAVIO_FW_FLASH_WIZARD_FILE_NAME)
        return;
    CSmartPointer<CStringMessage> message(new CStringMessage(id));
    if (!message->Deserialize(buffer))
        return;
    std::vector<wchar_t> wide = Writable(message->GetStringW());
    CZBSDKHandlerSet::Notify(m_handlers.diag, m_handlers.diag3,
                             [&](auto& h) { h.OnKAVIOFWFileNotFoundW(wide.data()); });
    std::vector<char> narrow = Writable(message->GetStringA());
    CZBSDKHandlerSet::Notify(m_handlers.diag, m_handlers.diag3,
                             [&](auto& h) { h.OnKAVIOFWFileNotFoundA(narrow.data()); });
}

void CZBSDKInternal::ProcessKavioAllAliveCams(int id, MessageBufferIntf* buffer)
{
    NotifyBoolean(ZBSDKMsg::KAVIO_ALL_CAMS_ALIVE, id, buffer, m_handlers.diag, m_handlers.diag3,
                  [](auto& h, bool all) { h.OnKavioAllCamsAlive(all); });
}

// Event 126: the calibration data, copied out.
void CZBSDKInternal::ProcessKavioCalibrationData(int id, MessageBufferIntf* buffer)
{
    std::vector<unsigned char> bytes;
    unsigned char first = 0, second = 0;
    if (id != ZBSDKMsg::KAVIO_CALIBRATION_DATA || !ReadBytes(id, buffer, bytes, first, second))
        return;
    unsigned char* data = bytes.empty() ? nullptr : bytes.data();
    const int count = static_cast<int>(bytes.size());
    CZBSDKHandlerSet::Notify(m_handlers.diag, m_handlers.diag3, [&](auto& h) { h.OnKavioCalibrationData(data, count); });
}

void CZBSDKInternal::ProcessDeviceCheckUpgrade(int id, MessageBufferIntf* buffer)
{
    NotifyInts<2>(ZBSDKMsg::DEVICE_CHECK_UPGRADE, id, buffer, m_handlers.diag, m_handlers.diag3,
                  [](auto& h, const auto& v) { h.OnDeviceCheckUpgrade(v[0], v[1]); });
}

void CZBSDKInternal::ProcessDeviceFlashPecntage(int id, MessageBufferIntf* buffer)
{
    NotifyInts<1>(ZBSDKMsg::DEVICE_FLASH_PERCENTAGE, id, buffer, m_handlers.diag, m_handlers.diag3,
                  [](auto& h, const auto& v) { h.OnDeviceFlashPercentage(v[0]); });
}

void CZBSDKInternal::ProcessDeviceFlashStep(int id, MessageBufferIntf* buffer)
{
    NotifyInts<1>(ZBSDKMsg::DEVICE_FLASH_STEP, id, buffer, m_handlers.diag, m_handlers.diag3,
                  [](auto& h, const auto& v) { h.OnDeviceFlashStep(v[0]); });
}

void CZBSDKInternal::ProcessDeviceFlashError(int id, MessageBufferIntf* buffer)
{
    NotifyInts<1>(ZBSDKMsg::DEVICE_FLASH_ERROR, id, buffer, m_handlers.diag, m_handlers.diag3,
                  [](auto& h, const auto& v) { h.OnDeviceFlashError(v[0]); });
}

// Event 147: target, board, 0, false and the hardware version, kept to 63 characters. The
// version-2 handler gets the narrow form alone, then with the board, then the wide form with
// the board; the version-3 handlers all get the narrow call, then all the wide one.
void CZBSDKInternal::ProcessDeviceHardwareVerson(int id, MessageBufferIntf* buffer)
{
    constexpr int VERSION_CHARACTERS = 64;
    if (id != ZBSDKMsg::DEVICE_HARDWARE_VERSION)
        return;
    CSmartPointer<C2i1bStringMessage> message(new C2i1bStringMessage(id));
    if (!message->Deserialize(buffer))
        return;
    int target = 0, board = 0, unused = 0;
    bool flag = false;
    wchar_t wide[VERSION_CHARACTERS] = {};
    message->Get2i1bStringDataW(&target, &board, &unused, &flag, wide, VERSION_CHARACTERS);
    char narrow[VERSION_CHARACTERS] = {};
    message->Get2i1bStringDataA(&target, &board, &unused, &flag, narrow, VERSION_CHARACTERS);
    if (CZBSDK2DiagEventHandler* h = m_handlers.diag) {
        h->OnDeviceHardwareVersionA(Target(target), narrow, static_cast<int>(std::strlen(narrow)));
        h->OnDeviceHardwareVersionWithBoardA(board, Target(target), narrow);
        h->OnDeviceHardwareVersionWithBoardW(board, Target(target), wide);
    }
    const std::vector<CZBSDK3DiagEventHandler*> listed = m_handlers.diag3;
    for (CZBSDK3DiagEventHandler* h : listed)
        h->OnDeviceHardwareVersionWithBoardA(board, Target(target), narrow);
    for (CZBSDK3DiagEventHandler* h : listed)
        h->OnDeviceHardwareVersionWithBoardW(board, Target(target), wide);
}

// Event 303: board, target, kind (uint32) and the checksum text, read once as wide and once as
// narrow text.
void CZBSDKInternal::ProcessFirmwareChecksums(int id, MessageBufferIntf* buffer)
{
    if (id != ZBSDKMsg::FIRMWARE_CHECKSUMS)
        return;
    uint32_t board = 0, target = 0, kind = 0;
    wchar_t* wide = nullptr;
    const auto readWide = [&](CVariableData& data) {
        return data.GetData(4, INT32, &board, INT32, &target, INT32, &kind, CVariableData::DATA_TYPE_STRING_W, &wide);
    };
    if (ReadList(id, buffer, readWide) && wide) {
        CZBSDKHandlerSet::Notify(m_handlers.diag, m_handlers.diag3, [&](auto& h) {
            h.OnFirmwareChecksumsW(static_cast<int>(board), Target(static_cast<int>(target)), Byte(kind), wide);
        });
    }
    delete[] wide;
    char* narrow = nullptr;
    const auto readNarrow = [&](CVariableData& data) {
        return data.GetData(4, INT32, &board, INT32, &target, INT32, &kind, CVariableData::DATA_TYPE_STRING_A,
                            &narrow);
    };
    if (ReadList(id, buffer, readNarrow) && narrow) {
        CZBSDKHandlerSet::Notify(m_handlers.diag, m_handlers.diag3, [&](auto& h) {
            h.OnFirmwareChecksumsA(static_cast<int>(board), Target(static_cast<int>(target)), Byte(kind), narrow);
        });
    }
    delete[] narrow;
}

// Display tool bar.

void CZBSDKInternal::ProcessQBarFWVersions(int id, MessageBufferIntf* buffer)
{
    NotifyInts<4>(ZBSDKMsg::QBAR_FW_VERSIONS, id, buffer, m_handlers.diag, m_handlers.diag3,
                  [](auto& h, const auto& v) { h.OnQBarFwVersions(v[0], Byte(v[1]), v[2], v[3]); });
}

void CZBSDKInternal::ProcessQBarFWChecksums(int id, MessageBufferIntf* buffer)
{
    NotifyInts<3>(ZBSDKMsg::QBAR_FW_CHECKSUMS, id, buffer, m_handlers.diag, m_handlers.diag3,
                  [](auto& h, const auto& v) { h.OnQBarFwChecksums(v[0], Byte(v[1]), static_cast<uint32_t>(v[2])); });
}

void CZBSDKInternal::ProcessQBarPresent(int id, MessageBufferIntf* buffer)
{
    NotifyInts<1>(ZBSDKMsg::QBAR_PRESENT, id, buffer, m_handlers.diag, m_handlers.diag3,
                  [](auto& h, const auto& v) { h.OnQBarPresent(v[0]); });
}

void CZBSDKInternal::ProcessQBarCheckUpgrade(int id, MessageBufferIntf* buffer)
{
    NotifyInts<1>(ZBSDKMsg::QBAR_CHECK_UPGRADE, id, buffer, m_handlers.diag, m_handlers.diag3,
                  [](auto& h, const auto& v) { h.OnQBarCheckUpgrade(v[0]); });
}

void CZBSDKInternal::ProcessQBarFlashPecntage(int id, MessageBufferIntf* buffer)
{
    NotifyInts<1>(ZBSDKMsg::QBAR_FLASH_PERCENTAGE, id, buffer, m_handlers.diag, m_handlers.diag3,
                  [](auto& h, const auto& v) { h.OnQBarFlashPercentage(v[0]); });
}

void CZBSDKInternal::ProcessQBarFlashStep(int id, MessageBufferIntf* buffer)
{
    NotifyInts<1>(ZBSDKMsg::QBAR_FLASH_STEP, id, buffer, m_handlers.diag, m_handlers.diag3,
                  [](auto& h, const auto& v) { h.OnQBarFlashStep(v[0]); });
}

void CZBSDKInternal::ProcessQBarFlashError(int id, MessageBufferIntf* buffer)
{
    NotifyInts<1>(ZBSDKMsg::QBAR_FLASH_ERROR, id, buffer, m_handlers.diag, m_handlers.diag3,
                  [](auto& h, const auto& v) { h.OnQBarFlashError(v[0]); });
}

void CZBSDKInternal::ProcessQBarButtonEvent(int id, MessageBufferIntf* buffer)
{
    NotifyInts<1>(ZBSDKMsg::QBAR_BUTTON_EVENT, id, buffer, m_handlers.diag, m_handlers.diag3,
                  [](auto& h, const auto& v) { h.OnQBarButtonEvent(v[0]); });
}

void CZBSDKInternal::ProcessQBarQueryResult(int id, MessageBufferIntf* buffer)
{
    NotifyInts<3>(ZBSDKMsg::QBAR_QUERY_RESULT, id, buffer, m_handlers.diag, m_handlers.diag3,
                  [](auto& h, const auto& v) {
                      h.OnQBarQueryResult(v[0], static_cast<_ZBSDK_QBAR_QUERY_RESULT_TYPE>(v[1]), v[2]);
                  });
}

// Hardware parameters, audio, device states, diagnostics.

void CZBSDKInternal::ProcessErrorLogChanged(int id, MessageBufferIntf* buffer)
{
    if (id != ZBSDKMsg::ERROR_LOG_CHANGED || !zbsdkevents::ReadEmpty(id, buffer))
        return;
    CZBSDKHandlerSet::Notify(m_handlers.boardSettings, m_handlers.boardSettings3,
                             [](auto& h) { h.OnErrorLogChanged(); });
}

void CZBSDKInternal::ProcessBatteryStateUpdate(int id, MessageBufferIntf* buffer)
{
    NotifyInts<2>(ZBSDKMsg::BATTERY_STATE, id, buffer, m_handlers.boardSettings, m_handlers.boardSettings3,
                  [](auto& h, const auto& v) { h.OnUpdateBatteryStatus(v[0], v[1]); });
}

void CZBSDKInternal::ProcessStylusTipStateUpdate(int id, MessageBufferIntf* buffer)
{
    NotifyInts<2>(ZBSDKMsg::STYLUS_TIP_STATE, id, buffer, m_handlers.boardSettings, m_handlers.boardSettings3,
                  [](auto& h, const auto& v) { h.OnUpdateStylusTipStatus(v[0], v[1]); });
}

void CZBSDKInternal::ProcessFulcraStateUpdate(int id, MessageBufferIntf* buffer)
{
    NotifyInts<2>(ZBSDKMsg::FULCRA_STATE, id, buffer, m_handlers.boardSettings, m_handlers.boardSettings3,
                  [](auto& h, const auto& v) { h.OnUpdateFulcraStatus(v[0], v[1]); });
}

void CZBSDKInternal::ProcessRightClickBubble(int id, MessageBufferIntf* buffer)
{
    NotifyInts<2>(ZBSDKMsg::RIGHT_CLICK_BUBBLE, id, buffer, m_handlers.boardSettings, m_handlers.boardSettings3,
                  [](auto& h, const auto& v) { h.OnRightClickBubble(v[0], v[1]); });
}

// Event 256: board, muted. A slate (model 64 or 70 in the cached list) is told first as such,
// on the version-2 handler only.
void CZBSDKInternal::ProcessBoardMute(int id, MessageBufferIntf* buffer)
{
    constexpr unsigned char SLATE_MODELS[] = {64, 70};
    std::array<int, 2> v{};
    if (id != ZBSDKMsg::BOARD_MUTE || !ReadInts(id, buffer, v))
        return;
    const int board = v[0];
    const bool muted = v[1] != 0;
    if (CZBSDK2BoardSettingsEventHandler* h = m_handlers.boardSettings) {
        const unsigned char model = FindZBSDKBoardSettings(board).modelNumber;
        if (model == SLATE_MODELS[0] || model == SLATE_MODELS[1])
            h->OnSkyquillMute(board, muted);
        h->OnBoardMute(board, muted);
    }
    CZBSDKHandlerSet::Notify(static_cast<CZBSDK3BoardSettingsEventHandler*>(nullptr), m_handlers.boardSettings3,
                             [&](auto& h) { h.OnBoardMute(board, muted); });
}

void CZBSDKInternal::ProcessBubbleNotification(int id, MessageBufferIntf* buffer)
{
    NotifyInts<4>(ZBSDKMsg::BUBBLE_NOTIFICATION, id, buffer, m_handlers.boardSettings, m_handlers.boardSettings3,
                  [](auto& h, const auto& v) {
                      h.OnBubbleNotification(v[0], static_cast<_ZBSDK_BUBBLE_NOTIFICATION_TYPE>(v[1]), v[2], v[3]);
                  });
}

// Event 336: board, device (uint32), volume (float).
void CZBSDKInternal::ProcessOnVolume(int id, MessageBufferIntf* buffer)
{
    uint32_t board = 0, device = 0;
    float volume = 0;
    const auto read = [&](CVariableData& data) { return data.GetData(3, INT32, &board, INT32, &device, FLOAT, &volume); };
    if (id != ZBSDKMsg::ON_VOLUME || !ReadList(id, buffer, read))
        return;
    CZBSDKHandlerSet::Notify(m_handlers.boardSettings, m_handlers.boardSettings3, [&](auto& h) {
        h.OnVolume(static_cast<int>(board), static_cast<_ZBSDK_VOLUME_DEVICE>(device), volume);
    });
}

void CZBSDKInternal::ProcessOnMute(int id, MessageBufferIntf* buffer)
{
    NotifyInts<3>(ZBSDKMsg::ON_MUTE, id, buffer, m_handlers.boardSettings, m_handlers.boardSettings3,
                  [](auto& h, const auto& v) { h.OnMute(v[0], static_cast<_ZBSDK_MUTE_DEVICE>(v[1]), v[2] != 0); });
}

// Event 264: board, parameter (uint32), value (double).
void CZBSDKInternal::ProcessGetHardwareParameter(int id, MessageBufferIntf* buffer)
{
    uint32_t board = 0, parameter = 0;
    double value = 0;
    const auto read = [&](CVariableData& data) {
        return data.GetData(3, INT32, &board, INT32, &parameter, DOUBLE, &value);
    };
    if (id != ZBSDKMsg::HARDWARE_PARAMETER || !ReadList(id, buffer, read))
        return;
    CZBSDKHandlerSet::Notify(m_handlers.diag, m_handlers.diag3, [&](auto& h) {
        h.OnGetHardwareParameter(static_cast<int>(board), static_cast<_ZBSDK_HARDWARE_PARAMETER>(parameter), value);
    });
}

// Event 315: board, parameter, value (uint32).
void CZBSDKInternal::ProcessGetIntHardwareParameter(int id, MessageBufferIntf* buffer)
{
    uint32_t board = 0, parameter = 0, value = 0;
    const auto read = [&](CVariableData& data) {
        return data.GetData(3, INT32, &board, INT32, &parameter, INT32, &value);
    };
    if (id != ZBSDKMsg::INT_HARDWARE_PARAMETER || !ReadList(id, buffer, read))
        return;
    CZBSDKHandlerSet::Notify(m_handlers.diag, m_handlers.diag3, [&](auto& h) {
        h.OnGetIntHardwareParameter(static_cast<int>(board), static_cast<_ZBSDK_INT_HARDWARE_PARAMETER>(parameter),
                                    value);
    });
}
