// Readers of the device-family and diagnostics requests: int requests by a table of their value
// counts, the blocking questions, and the few requests of other forms.
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "C2i1bStringMessage.h"
#include "CEdgeOrientPtsMessage.h"
#include "CEmptyMessage.h"
#include "CEmptyRequestMessage.h"
#include "CFloatArrayMessage.h"
#include "CStringMessage.h"
#include "CStringResponseMessage.h"
#include "CVariableDataAsyncMessage.h"
#include "CVariableDataRequestMessage.h"
#include "CVariableDataResponseMessage.h"
#include "CVariableIntMessage.h"
#include "CVariableIntRequestMessage.h"
#include "CVariableIntResponseMessage.h"
#include "CZBSDKServerObject.h"

namespace {
using Object = CZBSDKServerObject;

// Int requests and how many int32 values each carries (as CIntMessage, C2IntMessage,
// C3IntMessage or CVariableIntMessage, which all write their ints alike).
struct IntRequest {
    int id;
    int count;
};
constexpr IntRequest kIntRequests[] = {
    {Object::QBAR_GET_FW_VERSIONS_ID, 2},  {Object::QBAR_GET_FW_CHECKSUMS_ID, 1},
    {Object::QBAR_QUERY_PRESENCE_ID, 1},   {Object::QBAR_CHECK_UPGRADE_ID, 1},
    {Object::QBAR_BEGIN_FLASH_ID, 1},      {Object::QBAR_END_FLASH_ID, 1},
    {Object::QBAR_QUERY_ID, 2},            {Object::QBAR_SET_ID, 3},
    {Object::START_TRACKER_ID, 1},         {Object::STOP_TRACKER_ID, 1},
    {Object::CAMERA_VIEW_ID, 2},           {Object::CAMERA_VIEW_DONE_ID, 1},
    {Object::CAMERA_SETTINGS_ID, 1},       {Object::CAMERA_RAW_COMMAND_ID, 5},
    {Object::PNP_ENUMERATION_ID, 1},       {Object::DIP_SWITCHES_ID, 1},
    {Object::SET_3_CAMERA_MODE_ID, 2},     {Object::QUERY_3_CAMERA_MODE_ID, 1},
    {Object::CAMERAS_ALIVE_ID, 1},         {Object::SET_SYSTEM_TYPE_ID, 2},
    {Object::CALIBRATION_DATA_ID, 1},      {Object::START_FLASH_WIZARD_ID, 1},
    {Object::STOP_FLASH_WIZARD_ID, 1},     {Object::CHECK_FW_UPDATES_ID, 2},
    {Object::LAUNCHED_FLASH_WIZARD_ID, 1}, {Object::START_FLASH_APP_ID, 1},
    {Object::STOP_FLASH_APP_ID, 1},        {Object::SERIAL_NUMBERS_ID, 2},
    {Object::FW_VERSIONS_ID, 2},           {Object::FW_CHECKSUMS_ID, 2},
    {Object::FW_UPGRADE_INFO_ID, 1},       {Object::DEVICE_CHECK_UPGRADE_ID, 2},
    {Object::DEVICE_START_FLASH_ID, 2},    {Object::CAMERA_RAW_DATA_ID, 1},
    {Object::STOP_CAMERA_RAW_DATA_ID, 1},  {Object::BACK_ONE_POINT_ID, 1},
    {Object::CAMERA_ENUMERATION_ID, 2},    {Object::PEN_BATTERY_ID, 1},
    {Object::FP_START_CALIBRATION_ID, 1},  {Object::FP_CANCEL_CALIBRATION_ID, 1},
    {Object::FP_CALIBRATION_STATUS_ID, 1}, {Object::FP_CALIBRATION_POINTS_ID, 1},
    {Object::GET_HARDWARE_PARAMETER_ID, 2}, {Object::QUERY_HARDWARE_PARAMETER_ID, 2},
    {Object::GET_INT_HARDWARE_PARAMETER_ID, 2}, {Object::SET_INT_HARDWARE_PARAMETER_ID, 3},
    {Object::VOLUME_MUTE_EVENTS_ID, 1},    {Object::SET_MUTE_ID, 3},
    {Object::BATTERY_STATE_ID, 1},         {Object::STYLUS_TIP_CONFIG_ID, 2},
    {Object::STYLUS_TIP_STATE_ID, 1},      {Object::PEN_TRAY_STATE_ID, 1},
    {Object::SET_TRACE_FLAGS_ID, 1},       {Object::ENABLE_USAGE_MONITOR_ID, 1},
    {Object::USAGE_COMMAND_ID, 1},         {Object::BOARD_TEST_ID, 3},
};
constexpr int kMostInts = 5;

int IntCount(int id)
{
    for (const IntRequest& request : kIntRequests)
        if (request.id == id)
            return request.count;
    return 0;
}

// The characters of a flash request's path that are kept.
constexpr int kFlashPathCapacity = 1040;

// Whether `count` floats hold `leading` values and width x height pairs.
bool CarriesPairs(int count, int leading, int width, int height)
{
    if (width < 0 || height < 0)
        return false;
    const int64_t pairs = static_cast<int64_t>(width) * height;
    return count >= leading && count - leading == 2 * pairs;
}

// The float as the integer it stands for (truncated toward zero); false when it is none.
bool ToInt(float value, int* out)
{
    if (!std::isfinite(value) || value <= static_cast<float>(std::numeric_limits<int>::min()) - 1.0f ||
        value >= static_cast<float>(std::numeric_limits<int>::max()))
        return false;
    *out = static_cast<int>(value);
    return true;
}

// Every edge group: counts not negative, and two rows (x and y) for any column.
bool EdgeGroupsUsable(const CEdgeOrientPoints& points)
{
    for (const CEdgeOrientPoints::PointSet& set : points.m_sets) {
        if (set.m_rowCount < 0 || set.m_columnCount < 0)
            return false;
        if (set.m_columnCount > 0 && (set.m_rowCount < 2 || !set.m_ppRows))
            return false;
    }
    return true;
}
}  // namespace

void CZBSDKServerObject::AddDeviceReaders()
{
    for (const IntRequest& request : kIntRequests)
        m_table[request.id] = &CZBSDKServerObject::ProcessDeviceInts;
    for (int id : {QBAR_GET_ID, SYSTEM_TYPE_ID, GET_TRACE_FLAGS_ID, GET_LOG_FILE_PATH_ID, GET_USAGE_MONITOR_ID,
                   GET_USAGE_FILE_NAME_ID, USAGE_METRIC_ID})
        m_table[id] = &CZBSDKServerObject::ProcessDeviceQuestion;
    m_table[SET_HARDWARE_PARAMETER_ID] = &CZBSDKServerObject::ProcessDeviceTypedList;
    m_table[SET_VOLUME_ID] = &CZBSDKServerObject::ProcessDeviceTypedList;
    m_table[CAMERA_FLASH_ID] = &CZBSDKServerObject::ProcessDeviceText;
    m_table[USAGE_FILE_NAME_ID] = &CZBSDKServerObject::ProcessDeviceText;
    m_table[REGISTRATION_VECTOR_ID] = &CZBSDKServerObject::ProcessDeviceFloats;
    m_table[CALIBRATION_POINTS_ID] = &CZBSDKServerObject::ProcessDeviceFloats;
    m_table[EDGE_ORIENT_POINTS_ID] = &CZBSDKServerObject::ProcessEdgeOrientPoints;
    m_table[CLEAR_LOG_FILE_ID] = &CZBSDKServerObject::ProcessClearLogFile;
}

void CZBSDKServerObject::ProcessDeviceInts(int id, MessageBufferIntf* buffer)
{
    const int count = IntCount(id);
    if (count < 1 || count > kMostInts)
        return;
    CSmartPointer<CVariableIntMessage> message(new CVariableIntMessage(id, count, 0, 0, 0, 0, 0));
    if (!message->Deserialize(buffer))
        return;
    int values[kMostInts] = {};
    message->GetVariableIntData(count, &values[0], &values[1], &values[2], &values[3], &values[4]);
    m_link->With([&](CZBSDKServer& server) { DispatchDeviceInts(server, id, values); });
}

void CZBSDKServerObject::DispatchDeviceInts(CZBSDKServer& s, int id, const int* v)
{
    switch (id) {
    case QBAR_GET_FW_VERSIONS_ID: s.OnQBarGetFwVersions(v[0], v[1]); break;
    case QBAR_GET_FW_CHECKSUMS_ID: s.OnQBarGetFwChecksums(v[0]); break;
    case QBAR_QUERY_PRESENCE_ID: s.OnQBarQueryPresence(v[0]); break;
    case QBAR_CHECK_UPGRADE_ID: s.OnCheckQBarUpgrade(v[0]); break;
    case QBAR_BEGIN_FLASH_ID: s.OnBeginQBarFlashWizard(v[0]); break;
    case QBAR_END_FLASH_ID: s.OnEndQBarFlashWizard(v[0]); break;
    case QBAR_QUERY_ID: s.OnQBarQuery(_ZBSDK_QBAR_QUERY_TYPE(v[0]), v[1]); break;
    case QBAR_SET_ID: s.OnQBarSet(_ZBSDK_QBAR_SET_TYPE(v[0]), v[1], v[2]); break;
    case START_TRACKER_ID: s.OnKavioStartTrackerMode(m_clientId, v[0]); break;
    case STOP_TRACKER_ID: s.OnKavioStopTrackerMode(m_clientId, v[0]); break;
    case CAMERA_VIEW_ID: s.OnKavioGetCameraView(v[0], v[1]); break;
    case CAMERA_VIEW_DONE_ID: s.OnKavioCameraViewDone(v[0]); break;
    case CAMERA_SETTINGS_ID: s.OnGetCameraSettings(v[0]); break;
    case CAMERA_RAW_COMMAND_ID: s.OnKavioSendRawCmd(v[0], v[1], v[2], v[3], v[4]); break;
    case PNP_ENUMERATION_ID: s.OnDoPnPEnumeration(v[0]); break;
    case DIP_SWITCHES_ID: s.OnReportDIPSwitches(v[0]); break;
    case SET_3_CAMERA_MODE_ID: s.OnSetKavio3CameraSupportMode(v[0], v[1] != 0); break;
    case QUERY_3_CAMERA_MODE_ID: s.OnQueryKavio3CameraSupportMode(v[0]); break;
    case CAMERAS_ALIVE_ID: s.OnKavioCheckNumAliveCams(v[0]); break;
    case SET_SYSTEM_TYPE_ID: s.OnSetSystemType(v[0], v[1]); break;
    case CALIBRATION_DATA_ID: s.OnGetCalibrationData(v[0]); break;
    case START_FLASH_WIZARD_ID: s.OnKavioStartFlashWizard(v[0]); break;
    case STOP_FLASH_WIZARD_ID: s.OnKavioStopFlashWizard(v[0]); break;
    case CHECK_FW_UPDATES_ID: s.OnCheckForFWUpdates(v[0], v[1]); break;
    case LAUNCHED_FLASH_WIZARD_ID: s.OnKavioLaunchedFlashWizard(v[0]); break;
    case START_FLASH_APP_ID: s.OnKavioStartFlashApp(v[0]); break;
    case STOP_FLASH_APP_ID: s.OnKavioStopFlashApp(v[0]); break;
    case SERIAL_NUMBERS_ID: s.OnKavioGetCamSerialNum(v[0], v[1]); break;
    case FW_VERSIONS_ID: s.OnKavioGetFwVersions(v[0], v[1]); break;
    case FW_CHECKSUMS_ID: s.OnKavioGetFwChecksums(v[0], v[1]); break;
    case FW_UPGRADE_INFO_ID: s.OnKavioGetFwUpgradeInfo(v[0]); break;
    case DEVICE_CHECK_UPGRADE_ID: s.OnCheckDeviceUpgrade(v[0], v[1]); break;
    case DEVICE_START_FLASH_ID: s.OnBeginDeviceFlashWizard(v[0], v[1]); break;
    case CAMERA_RAW_DATA_ID: s.OnRequestCameraRawData(v[0]); break;
    case STOP_CAMERA_RAW_DATA_ID: s.OnStopCameraRawData(v[0]); break;
    case BACK_ONE_POINT_ID: s.OnGoBackOnePtInCalibration(v[0]); break;
    case CAMERA_ENUMERATION_ID: s.OnBeginCameraEnumeration(v[0], v[1]); break;
    case PEN_BATTERY_ID: s.OnGetBellagonBatteryStatus(m_clientId, v[0]); break;
    case FP_START_CALIBRATION_ID: s.OnFPStartCalibration(v[0]); break;
    case FP_CANCEL_CALIBRATION_ID: s.OnFPCancelCalibration(v[0]); break;
    case FP_CALIBRATION_STATUS_ID: s.OnFPQueryCalibrationStatus(v[0]); break;
    case FP_CALIBRATION_POINTS_ID: s.OnFPQueryCalibrationPoints(v[0]); break;
    case GET_HARDWARE_PARAMETER_ID: s.OnGetHardwareParameter(v[0], ZBSDK_HARDWARE_PARAMETER(v[1])); break;
    case QUERY_HARDWARE_PARAMETER_ID: s.OnQueryHardwareParameter(v[0], ZBSDK_QUERY_HARDWARE_PARAMETER(v[1])); break;
    case GET_INT_HARDWARE_PARAMETER_ID:
        s.OnGetIntHardwareParameter(v[0], ZBSDK_INT_HARDWARE_PARAMETER(v[1]));
        break;
    case SET_INT_HARDWARE_PARAMETER_ID:
        s.OnSetIntHardwareParameter(v[0], ZBSDK_INT_WRITABLE_HARDWARE_PARAMETER(v[1]), static_cast<unsigned int>(v[2]));
        break;
    case VOLUME_MUTE_EVENTS_ID: s.OnSendVolumeMuteEvents(m_clientId, v[0] != 0); break;
    case SET_MUTE_ID: s.OnSetMute(m_clientId, v[0], ZBSDK_MUTE_DEVICE(v[1]), v[2] != 0); break;
    case BATTERY_STATE_ID: s.OnGetBatteryStateUpdate(v[0]); break;
    case STYLUS_TIP_CONFIG_ID: s.OnStylusTipConfigChange(v[0], v[1]); break;
    case STYLUS_TIP_STATE_ID: s.OnGetStylusTipStateUpdate(v[0]); break;
    case PEN_TRAY_STATE_ID: s.OnGetFulcraStateUpdate(v[0]); break;
    case SET_TRACE_FLAGS_ID: s.OnSetTraceFlags(static_cast<unsigned int>(v[0])); break;
    case ENABLE_USAGE_MONITOR_ID: s.OnEnableUsageMonitor(v[0]); break;
    case USAGE_COMMAND_ID: s.OnUsageMonitorCommand(ZBSDK_USAGE_MONITOR_COMMAND(v[0])); break;
    case BOARD_TEST_ID: s.OnBoardTestCommand(v[0], v[1], v[2]); break;
    default: break;
    }
}

void CZBSDKServerObject::ProcessDeviceQuestion(int id, MessageBufferIntf* buffer)
{
    CSmartPointer<MessageIntf> reply;
    if (id == SYSTEM_TYPE_ID) {
        CSmartPointer<CVariableDataRequestMessage> request(new CVariableDataRequestMessage(id, id + 1));
        uint32_t board = 0;
        if (!request->Deserialize(buffer) ||
            !request->GetVariableData()->GetData(1, CVariableData::DATA_TYPE_INT32, &board))
            return;
        int type = 4;
        m_link->With([&](CZBSDKServer& server) { type = server.OnGetSystemType(static_cast<int>(board)); });
        const CVariableData answer(1, CVariableData::DATA_TYPE_INT32, static_cast<unsigned int>(type));
        CVariableDataResponseMessage::Create(&reply, id + 1, request->GetBlockingID(), &answer);
    } else if (id == QBAR_GET_ID || id == USAGE_METRIC_ID) {
        const int count = id == QBAR_GET_ID ? 2 : 1;
        CSmartPointer<CVariableIntRequestMessage> request(new CVariableIntRequestMessage(id, id + 1, count, 0, 0));
        if (!request->Deserialize(buffer))
            return;
        int first = 0, second = 0;
        if (count == 2)
            request->GetVariableIntData(2, &first, &second);
        else
            request->GetVariableIntData(1, &first);
        if (id == QBAR_GET_ID) {
            int value = 0;
            m_link->With([&](CZBSDKServer& server) { value = server.OnQBarGet(_ZBSDK_QBAR_GET_TYPE(first), second); });
            CVariableIntResponseMessage::Create(&reply, id + 1, request->GetBlockingID(), 1, value);
        } else {
            double value = 0.0;
            m_link->With([&](CZBSDKServer& server) { value = server.OnGetUsageMetric(ZBSDK_USAGE_METRIC(first)); });
            const CVariableData answer(1, CVariableData::DATA_TYPE_DOUBLE, value);
            CVariableDataResponseMessage::Create(&reply, id + 1, request->GetBlockingID(), &answer);
        }
    } else {
        CSmartPointer<CEmptyRequestMessage> request(new CEmptyRequestMessage(id, id + 1));
        if (!request->Deserialize(buffer))
            return;
        const unsigned long blockingId = request->GetBlockingID();
        if (id == GET_LOG_FILE_PATH_ID || id == GET_USAGE_FILE_NAME_ID) {
            CZBSDKStringT<wchar_t> text;
            m_link->With([&](CZBSDKServer& server) {
                if (id == GET_LOG_FILE_PATH_ID)
                    server.OnGetLogFilePathW(text);
                else
                    server.OnGetUsageMonitorFileNameW(text);
            });
            CStringResponseMessage::CreateW(&reply, id + 1, blockingId, text.m_pszString);
        } else {
            int value = 0;
            m_link->With([&](CZBSDKServer& server) {
                value = id == GET_TRACE_FLAGS_ID ? static_cast<int>(server.OnGetTraceFlags())
                                                 : server.OnGetEnableUsageMonitor();
            });
            CVariableIntResponseMessage::Create(&reply, id + 1, blockingId, 1, value);
        }
    }
    TransmitMessage(reply);
}

void CZBSDKServerObject::ProcessDeviceTypedList(int id, MessageBufferIntf* buffer)
{
    CSmartPointer<CVariableDataAsyncMessage> message(new CVariableDataAsyncMessage(id));
    if (!message->Deserialize(buffer))
        return;
    uint32_t board = 0, which = 0;
    if (id == SET_HARDWARE_PARAMETER_ID) {
        double value = 0.0;
        if (!message->GetVariableData()->GetData(3, CVariableData::DATA_TYPE_INT32, &board,
                                                 CVariableData::DATA_TYPE_INT32, &which,
                                                 CVariableData::DATA_TYPE_DOUBLE, &value))
            return;
        m_link->With([&](CZBSDKServer& server) {
            server.OnSetHardwareParameter(static_cast<int>(board), ZBSDK_WRITABLE_HARDWARE_PARAMETER(which), value);
        });
        return;
    }
    float volume = 0.0f;
    if (!message->GetVariableData()->GetData(3, CVariableData::DATA_TYPE_INT32, &board,
                                             CVariableData::DATA_TYPE_INT32, &which,
                                             CVariableData::DATA_TYPE_FLOAT, &volume))
        return;
    m_link->With([&](CZBSDKServer& server) {
        server.OnSetVolume(m_clientId, static_cast<int>(board), ZBSDK_VOLUME_DEVICE(which), volume);
    });
}

void CZBSDKServerObject::ProcessDeviceText(int id, MessageBufferIntf* buffer)
{
    if (id == USAGE_FILE_NAME_ID) {
        CSmartPointer<CStringMessage> message(new CStringMessage(id));
        if (!message->Deserialize(buffer))
            return;
        const wchar_t* name = message->GetStringW();
        m_link->With([&](CZBSDKServer& server) { server.OnUsageMonitorFileNameW(name ? name : L""); });
        return;
    }
    CSmartPointer<C2i1bStringMessage> message(new C2i1bStringMessage(id));
    if (!message->Deserialize(buffer))
        return;
    int board = 0, target = 0, sector = 0;
    bool procedure = false;
    std::vector<wchar_t> wide(kFlashPathCapacity, L'\0');
    std::vector<char> narrow(kFlashPathCapacity * 4, '\0');
    message->Get2i1bStringDataW(&board, &target, &sector, &procedure, wide.data(), kFlashPathCapacity);
    message->Get2i1bStringDataA(&board, &target, &sector, &procedure, narrow.data(),
                                static_cast<int>(narrow.size()));
    m_link->With([&](CZBSDKServer& server) {
        server.OnKavioFWFlashW(board, target, sector, procedure ? 1 : 0, wide.data());
        server.OnKavioFWFlashA(board, target, sector, procedure ? 1 : 0, narrow.data());
    });
}

void CZBSDKServerObject::ProcessDeviceFloats(int id, MessageBufferIntf* buffer)
{
    CSmartPointer<CFloatArrayMessage> message(new CFloatArrayMessage(id));
    if (!message->Deserialize(buffer))
        return;
    const int count = message->GetSize();
    const int leading = id == REGISTRATION_VECTOR_ID ? 4 : 3;
    if (count < leading)
        return;
    std::vector<float> values(static_cast<size_t>(count));
    message->GetFloatArray(values.data(), count);
    int head[4] = {};
    for (int i = 0; i < leading; ++i)
        if (!ToInt(values[static_cast<size_t>(i)], &head[i]))
            return;
    // Refused whole when the sizes do not match the floats carried.
    const int width = head[leading - 2];
    const int height = head[leading - 1];
    if (!CarriesPairs(count, leading, width, height) || (id == REGISTRATION_VECTOR_ID && head[1] < 0))
        return;
    const float* pairs = values.data() + leading;
    m_link->With([&](CZBSDKServer& server) {
        if (id == REGISTRATION_VECTOR_ID)
            server.OnSetBoardBellagonCameraRegistrationVector(head[0], head[1], width, height, pairs);
        else
            server.OnSetBoardBellagonCalibrationPoints(head[0], width, height, pairs);
    });
}

void CZBSDKServerObject::ProcessEdgeOrientPoints(int id, MessageBufferIntf* buffer)
{
    CSmartPointer<CEdgeOrientPtsMessage> message(new CEdgeOrientPtsMessage(id));
    if (!message->Deserialize(buffer))
        return;
    int board = 0;
    CEdgeOrientPoints points;
    message->GetEdgeOrientData(&board, &points);
    if (!EdgeGroupsUsable(points))
        return;
    m_link->With([&](CZBSDKServer& server) { server.OnSetEdgeOrientPoints(board, points); });
}

void CZBSDKServerObject::ProcessClearLogFile(int id, MessageBufferIntf* buffer)
{
    CSmartPointer<CEmptyMessage> message(new CEmptyMessage(id));
    if (!message->Deserialize(buffer))
        return;
    m_link->With([](CZBSDKServer& server) { server.OnClearLogFile(); });
}
