// Hardware-parameter, audio, device-state, option and diagnostics requests of the client core.

#include "C1i1StringMessage.h"
#include "CEmptyMessage.h"
#include "CEmptyRequestMessage.h"
#include "CStringMessage.h"
#include "CVariableData.h"
#include "CVariableDataResponseMessage.h"
#include "CVariableIntRequestMessage.h"
#include "CVariableIntResponseMessage.h"
#include "CZBSDKInternal.h"
#include "CZBSDKInternalForms.h"
#include "ZBSDKMessageIds.h"

namespace {

using VD = CVariableData;

}  // namespace

int CZBSDKInternal::GetHardwareParameter(int board, ZBSDK_HARDWARE_PARAMETER parameter)
{
    return SendInts(ZBSDKMsg::HARDWARE_PARAMETER, {board, static_cast<int>(parameter)});
}

int CZBSDKInternal::SetHardwareParameter(int board, ZBSDK_WRITABLE_HARDWARE_PARAMETER parameter, double value)
{
    const VD data(3, VD::DATA_TYPE_INT32, board, VD::DATA_TYPE_INT32, static_cast<int>(parameter), VD::DATA_TYPE_DOUBLE,
                  value);
    return SendList(ZBSDKMsg::SET_HARDWARE_PARAMETER, data);
}

int CZBSDKInternal::QueryHardwareParameter(int board, ZBSDK_QUERY_HARDWARE_PARAMETER parameter)
{
    return SendInts(ZBSDKMsg::QUERY_HARDWARE_PARAMETER, {board, static_cast<int>(parameter)});
}

int CZBSDKInternal::GetIntHardwareParameter(int board, ZBSDK_INT_HARDWARE_PARAMETER parameter)
{
    return SendInts(ZBSDKMsg::INT_HARDWARE_PARAMETER, {board, static_cast<int>(parameter)});
}

int CZBSDKInternal::SetIntHardwareParameter(int board, ZBSDK_INT_WRITABLE_HARDWARE_PARAMETER parameter,
                                            unsigned int value)
{
    return SendInts(ZBSDKMsg::SET_INT_HARDWARE_PARAMETER,
                    {board, static_cast<int>(parameter), static_cast<int>(value)});
}

// Audio and device states.

int CZBSDKInternal::SendVolumeMuteEvents(bool on)
{
    m_volumeMuteEvents = on;
    return SendInts(ZBSDKMsg::VOLUME_MUTE_EVENTS, {on ? 1 : 0});
}

int CZBSDKInternal::SetVolume(int board, ZBSDK_VOLUME_DEVICE device, float volume)
{
    const VD data(3, VD::DATA_TYPE_INT32, board, VD::DATA_TYPE_INT32, static_cast<int>(device), VD::DATA_TYPE_FLOAT,
                  static_cast<double>(volume));
    return SendList(ZBSDKMsg::SET_VOLUME, data);
}

int CZBSDKInternal::SetMute(int board, ZBSDK_MUTE_DEVICE device, bool mute)
{
    return SendInts(ZBSDKMsg::SET_MUTE, {board, static_cast<int>(device), mute ? 1 : 0});
}

int CZBSDKInternal::GetBatteryStateUpdate(int board)
{
    return SendInts(ZBSDKMsg::GET_BATTERY_STATE, {board});
}

int CZBSDKInternal::StylusTipConfigChange(int board, int configuration)
{
    return SendInts(ZBSDKMsg::STYLUS_TIP_CONFIG_CHANGE, {board, configuration});
}

int CZBSDKInternal::GetStylusTipStateUpdate(int board)
{
    return SendInts(ZBSDKMsg::GET_STYLUS_TIP_STATE, {board});
}

int CZBSDKInternal::GetFulcraStateUpdate(int board)
{
    return SendInts(ZBSDKMsg::GET_FULCRA_STATE, {board});
}

// Options.

int CZBSDKInternal::SetPlexaSettings(bool enabled, bool takeOver)
{
    return SendInts(ZBSDKMsg::SET_PLEXA_SETTINGS, {enabled ? 1 : 0, takeOver ? 1 : 0});
}

int CZBSDKInternal::SetPlexaBoardNameW(const wchar_t* name)
{
    CSmartPointer<MessageIntf> message;
    CStringMessage::CreateW(&message, ZBSDKMsg::SET_PLEXA_BOARD_NAME, name);
    return SendAsync(message);
}

int CZBSDKInternal::SetPlexaBoardNameA(const char* name)
{
    const CZBSDKStringT<wchar_t> wide(WideText(name));
    if (!wide.m_pszString)
        return RESULT_BAD_ARGUMENT;
    return SetPlexaBoardNameW(wide);
}

int CZBSDKInternal::SetPDASetting(bool on)
{
    return SendInts(ZBSDKMsg::SET_PDA_SETTING, {on ? 1 : 0});
}

int CZBSDKInternal::SetCalligraphicInkDefault(bool on)
{
    return SendInts(ZBSDKMsg::SET_CALLIGRAPHIC_INK, {on ? 1 : 0});
}

int CZBSDKInternal::SetHardwarePopupsOn(int board, bool on)
{
    return SendInts(ZBSDKMsg::SET_HARDWARE_POPUPS, {board, on ? 1 : 0});
}

int CZBSDKInternal::SetTouchHoldOn(int board, bool on)
{
    return SendInts(ZBSDKMsg::SET_TOUCH_HOLD, {board, on ? 1 : 0});
}

int CZBSDKInternal::SetHalcyraPenAction(int board, ZBSDK_HALCYRA_PEN_ACTION action)
{
    return SendInts(ZBSDKMsg::SET_HALCYRA_PEN_ACTION, {board, static_cast<int>(action)});
}

int CZBSDKInternal::SetHalcyraRoomControlBtnAppW(int board, const wchar_t* path)
{
    CSmartPointer<MessageIntf> message;
    C1i1StringMessage::CreateW(&message, ZBSDKMsg::SET_ROOM_CONTROL_APP, board, path);
    return SendAsync(message);
}

int CZBSDKInternal::SetHalcyraRoomControlBtnAppA(int board, const char* path)
{
    const CZBSDKStringT<wchar_t> wide(WideText(path));
    if (!wide.m_pszString)
        return RESULT_BAD_ARGUMENT;
    return SetHalcyraRoomControlBtnAppW(board, wide);
}

int CZBSDKInternal::GetMultiPointerMode(int board)
{
    return SendInts(ZBSDKMsg::GET_MULTI_POINTER_MODE, {board});
}

int CZBSDKInternal::SetMultiPointerMode(int board, bool on)
{
    return SendInts(ZBSDKMsg::SET_MULTI_POINTER_MODE, {board, on ? 1 : 0});
}

int CZBSDKInternal::PenFingerMode(int board, int mode)
{
    return SendInts(ZBSDKMsg::PEN_FINGER_MODE, {board, mode});
}

int CZBSDKInternal::SetProjectorState(int board, ZBSDK_PROJECTOR_STATE state)
{
    return SendInts(ZBSDKMsg::SET_PROJECTOR_STATE, {board, static_cast<int>(state)});
}

int CZBSDKInternal::SetApplicationSetting(ZBSDK_APP_SETTING setting, int value)
{
    const int index = static_cast<int>(setting);
    if (index >= 0 && index < APP_SETTING_COUNT) {
        m_appSettingSet[index] = true;
        m_appSettingValue[index] = value;
    }
    if (!IsConnected())
        return RESULT_NOT_CONNECTED;
    SetApplicationSettingInternal(setting, value);
    return RESULT_OK;
}

void CZBSDKInternal::SetApplicationSettingInternal(ZBSDK_APP_SETTING setting, int value)
{
    SendInts(ZBSDKMsg::SET_APPLICATION_SETTING, {static_cast<int>(setting), value});
}

// Diagnostics.

int CZBSDKInternal::SetTraceFlags(unsigned int flags)
{
    return SendInts(ZBSDKMsg::SET_TRACE_FLAGS, {static_cast<int>(flags)});
}

int CZBSDKInternal::ClearLogFile()
{
    CSmartPointer<MessageIntf> message;
    CEmptyMessage::Create(&message, ZBSDKMsg::CLEAR_LOG_FILE);
    return SendAsync(message);
}

int CZBSDKInternal::PrepareReportFileW(const wchar_t* path)
{
    CSmartPointer<MessageIntf> message;
    CStringMessage::CreateW(&message, ZBSDKMsg::PREPARE_REPORT, path);
    return SendAsync(message);
}

int CZBSDKInternal::PrepareReportFileA(const char* path)
{
    const CZBSDKStringT<wchar_t> wide(WideText(path));
    if (!wide.m_pszString)
        return RESULT_BAD_ARGUMENT;
    return PrepareReportFileW(wide);
}

int CZBSDKInternal::SetEnableUsageMonitor(int on)
{
    return SendInts(ZBSDKMsg::SET_ENABLE_USAGE_MONITOR, {on});
}

int CZBSDKInternal::SetUsageMonitorFileNameW(const wchar_t* name)
{
    CSmartPointer<MessageIntf> message;
    CStringMessage::CreateW(&message, ZBSDKMsg::SET_USAGE_MONITOR_FILE_NAME, name);
    return SendAsync(message);
}

int CZBSDKInternal::SetUsageMonitorFileNameA(const char* name)
{
    const CZBSDKStringT<wchar_t> wide(WideText(name));
    if (!wide.m_pszString)
        return RESULT_BAD_ARGUMENT;
    return SetUsageMonitorFileNameW(wide);
}

int CZBSDKInternal::SendUsageMonitorCommand(ZBSDK_USAGE_MONITOR_COMMAND command)
{
    return SendInts(ZBSDKMsg::USAGE_MONITOR_COMMAND, {static_cast<int>(command)});
}

int CZBSDKInternal::BoardTestCommand(int board, int command, int argument)
{
    return SendInts(ZBSDKMsg::BOARD_TEST, {board, command, argument});
}

// Blocking questions.

int CZBSDKInternal::GetPlexaSettings(bool* enabled, bool* takeOver)
{
    int v[2] = {0, 1};
    const int result = AskInts(ZBSDKMsg::GET_PLEXA_SETTINGS, {}, 2, v);
    if (result != RESULT_NOT_CONNECTED) {
        if (enabled)
            *enabled = v[0] > 0;
        if (takeOver)
            *takeOver = v[1] > 0;
    }
    return result;
}

int CZBSDKInternal::GetPlexaBoardNameW(CZBSDKStringT<wchar_t>& name)
{
    return AskText(ZBSDKMsg::GET_PLEXA_BOARD_NAME, {}, name);
}

int CZBSDKInternal::GetPlexaBoardNameA(CZBSDKStringT<char>& name)
{
    return Narrowed(name, [&](CZBSDKStringT<wchar_t>& wide) { return GetPlexaBoardNameW(wide); });
}

#define ZBSDK_FLAG_QUESTION(Name, id, test)                                                                            \
    int CZBSDKInternal::Name(bool& on)                                                                                 \
    {                                                                                                                  \
        int value = 0;                                                                                                 \
        const int result = AskInt(id, {}, value);                                                                      \
        if (result == RESULT_OK)                                                                                       \
            on = test;                                                                                                 \
        return result;                                                                                                 \
    }
ZBSDK_FLAG_QUESTION(GetPDASetting, ZBSDKMsg::GET_PDA_SETTING, value > 0)
ZBSDK_FLAG_QUESTION(GetCalligraphicInkDefault, ZBSDKMsg::GET_CALLIGRAPHIC_INK, value > 0)
#undef ZBSDK_FLAG_QUESTION

#define ZBSDK_BOARD_FLAG_QUESTION(Name, id)                                                                            \
    int CZBSDKInternal::Name(int board, bool& on)                                                                      \
    {                                                                                                                  \
        int value = 0;                                                                                                 \
        const int result = AskInt(id, {board}, value);                                                                 \
        if (result == RESULT_OK)                                                                                       \
            on = value != 0;                                                                                           \
        return result;                                                                                                 \
    }
ZBSDK_BOARD_FLAG_QUESTION(GetHardwarePopupsOn, ZBSDKMsg::GET_HARDWARE_POPUPS)
ZBSDK_BOARD_FLAG_QUESTION(GetTouchHoldOn, ZBSDKMsg::GET_TOUCH_HOLD)
#undef ZBSDK_BOARD_FLAG_QUESTION

int CZBSDKInternal::GetHalcyraPenAction(int board, ZBSDK_HALCYRA_PEN_ACTION& action)
{
    int value = 0;
    const int result = AskInt(ZBSDKMsg::GET_HALCYRA_PEN_ACTION, {board}, value);
    if (result == RESULT_OK)
        action = static_cast<ZBSDK_HALCYRA_PEN_ACTION>(value);
    return result;
}

int CZBSDKInternal::GetHalcyraRoomControlBtnAppW(int board, CZBSDKStringT<wchar_t>& path)
{
    return AskText(ZBSDKMsg::GET_ROOM_CONTROL_APP, {board}, path);
}

int CZBSDKInternal::GetHalcyraRoomControlBtnAppA(int board, CZBSDKStringT<char>& path)
{
    return Narrowed(path, [&](CZBSDKStringT<wchar_t>& wide) { return GetHalcyraRoomControlBtnAppW(board, wide); });
}

int CZBSDKInternal::GetPenFingerMode(int board, int& mode)
{
    return AskInt(ZBSDKMsg::GET_PEN_FINGER_MODE, {board}, mode);
}

int CZBSDKInternal::GetTraceFlags(unsigned int& flags)
{
    if (!IsConnected())
        return RESULT_NOT_CONNECTED;
    flags = 1;
    int value = 0;
    const int result = AskInt(ZBSDKMsg::GET_TRACE_FLAGS, {}, value);
    if (result == RESULT_OK)
        flags = static_cast<unsigned int>(value);
    return result;
}

int CZBSDKInternal::GetLogFilePathW(CZBSDKStringT<wchar_t>& path)
{
    return AskText(ZBSDKMsg::GET_LOG_FILE_PATH, {}, path);
}

int CZBSDKInternal::GetLogFilePathA(CZBSDKStringT<char>& path)
{
    return Narrowed(path, [&](CZBSDKStringT<wchar_t>& wide) { return GetLogFilePathW(wide); });
}

int CZBSDKInternal::GetEnableUsageMonitor(int& on)
{
    return AskInt(ZBSDKMsg::GET_ENABLE_USAGE_MONITOR, {}, on);
}

int CZBSDKInternal::GetUsageMonitorFileNameW(CZBSDKStringT<wchar_t>& name)
{
    return AskText(ZBSDKMsg::GET_USAGE_MONITOR_FILE_NAME, {}, name);
}

int CZBSDKInternal::GetUsageMonitorFileNameA(CZBSDKStringT<char>& name)
{
    return Narrowed(name, [&](CZBSDKStringT<wchar_t>& wide) { return GetUsageMonitorFileNameW(wide); });
}

int CZBSDKInternal::GetUsageMetric(ZBSDK_USAGE_METRIC metric, double& value)
{
    if (!IsConnected())
        return RESULT_NOT_CONNECTED;
    CSmartPointer<MessageIntf> request;
    CVariableIntRequestMessage::Create(&request, ZBSDKMsg::GET_USAGE_METRIC, ZBSDKMsg::GET_USAGE_METRIC + 1, 1,
                                       static_cast<int>(metric));
    CSmartPointer<MessageBufferIntf> buffer;
    const int result = SendBlocking(request, &buffer);
    if (result != RESULT_OK)
        return result;
    CSmartPointer<CVariableDataResponseMessage> reply(
        new CVariableDataResponseMessage(ZBSDKMsg::GET_USAGE_METRIC + 1, 0));
    double received = 0;
    if (!reply->Deserialize(buffer) || !reply->GetVariableData()->GetData(1, VD::DATA_TYPE_DOUBLE, &received))
        return RESULT_BAD_ARGUMENT;
    value = received;
    return RESULT_OK;
}
