// Event delivery of the client core: the queue, the drain, the dispatch table and the decoders.

#include "C2IntMessage.h"
#include "CMessageUtils.h"
#include "CVariableIntMessage.h"
#include "CZBSDKInternal.h"
#include "ZBSDKMessageIds.h"

namespace {

// The int32 fields of a CVariableIntMessage with `N` of them; false when the buffer is not one.
template <int N>
bool DecodeInts(int id, MessageBufferIntf* buffer, int (&values)[N])
{
    static_assert(N == 5 || N == 6, "contact events carry five or six int32");
    CSmartPointer<CVariableIntMessage> message(N == 5 ? new CVariableIntMessage(id, 5, 0, 0, 0, 0, 0)
                                                      : new CVariableIntMessage(id, 6, 0, 0, 0, 0, 0, 0));
    if (!message->Deserialize(buffer))
        return false;
    if constexpr (N == 5)
        message->GetVariableIntData(5, &values[0], &values[1], &values[2], &values[3], &values[4]);
    else
        message->GetVariableIntData(6, &values[0], &values[1], &values[2], &values[3], &values[4], &values[5]);
    return true;
}

}  // namespace

void CZBSDKInternal::OnMessageReceived(MessageBufferIntf* buffer)
{
    QueueData(buffer);
    {
        std::lock_guard<std::recursive_mutex> calling(m_receiveHandlerLock);
        if (CZBSDK2EventHandler* handler = m_handlers.event) {
            if (handler->OnMessageReceived())
                return;
        } else if (CZBSDK3MessageReceivedEventHandler* handler = m_handlers.messageReceived) {
            handler->OnMessageReceived();
            return;
        }
    }
    ProcessData(-1);
}

void CZBSDKInternal::QueueData(MessageBufferIntf* buffer)
{
    m_queue.Append(buffer);
}

int CZBSDKInternal::ProcessData(int count)
{
    while (count != 0) {
        CSmartPointer<MessageBufferIntf> buffer;
        std::size_t remaining = 0;
        if (!m_queue.TakeOldest(&buffer, &remaining))
            return 0;
        const int id = CMessageUtils::DecodeMessageID(buffer);
        if (id >= 0 && id < static_cast<int>(m_table.size()) && m_table[id])
            (this->*m_table[id])(id, buffer);
        if (count == 1)
            return static_cast<int>(remaining);
        if (count > 1)
            --count;
    }
    return 0;
}

void CZBSDKInternal::CreateJumpTable()
{
    m_table.assign(TABLE_SIZE, nullptr);
    const struct {
        int id;
        Decoder decoder;
    } entries[] = {
        {ZBSDKMsg::ON_XY, &CZBSDKInternal::ProcessOnXY},
        {ZBSDKMsg::ON_XY_NON_PROJECTED, &CZBSDKInternal::ProcessOnXYNonProj},
        {ZBSDKMsg::ON_XY_RAW, &CZBSDKInternal::ProcessOnXYRaw},
        {ZBSDKMsg::ON_XY_TO_WINDOW, &CZBSDKInternal::ProcessOnXYToWnd},
        {ZBSDKMsg::BOARD_TEST, &CZBSDKInternal::ProcessBoardTest},
        {ZBSDKMsg::BOARD_SETTINGS_CHANGE, &CZBSDKInternal::ProcessBoardSettingsChange},
        {ZBSDKMsg::BOARD_CAPABILITIES, &CZBSDKInternal::ProcessOnBoardCapabilities},
        {ZBSDKMsg::REREGISTER_WITH_SERVER, &CZBSDKInternal::ProcessReregisterWithServer},
        {ZBSDKMsg::ON_TOOL, &CZBSDKInternal::ProcessOnTool},
        {ZBSDKMsg::TOOL_CHANGE_XML, &CZBSDKInternal::ProcessToolChangeXML},
        {ZBSDKMsg::ON_BUTTON, &CZBSDKInternal::ProcessOnButton},
        {ZBSDKMsg::PEN_TRAY_EXISTS, &CZBSDKInternal::ProcessPenTrayExists},
        {ZBSDKMsg::ON_XML_ANNOTATION, &CZBSDKInternal::ProcessOnXMLAnnot},
        {ZBSDKMsg::BRING_UP_ACETATE, &CZBSDKInternal::ProcessBringUpAcetate},
        {ZBSDKMsg::MOUSE_STATE_CHANGE, &CZBSDKInternal::ProcessMouseStateChange},
        {ZBSDKMsg::RAW_DATA, &CZBSDKInternal::ProcessRawDataMessage},
        {ZBSDKMsg::MULTI_POINT_CONTACT, &CZBSDKInternal::ProcessMultiPointContact},
        {ZBSDKMsg::GESTURE_EVENT, &CZBSDKInternal::ProcessSendGestureEvent},
        {ZBSDKMsg::GESTURE_EX_EVENT, &CZBSDKInternal::ProcessSendGestureExEvent},
        {ZBSDKMsg::PROXIMITY_STATE_CHANGE, &CZBSDKInternal::ProcessProximityStateChange},
        {ZBSDKMsg::WINDOW_STATE, &CZBSDKInternal::ProcessSendWindowState},
        {ZBSDKMsg::KAVIO_TRACKER_DATA, &CZBSDKInternal::ProcessKavioTrackerData},
        {ZBSDKMsg::KAVIO_RAW_WIDTH_HEIGHT, &CZBSDKInternal::ProcessKavioRawWidthHeight},
        {ZBSDKMsg::KAVIO_ASPECT_DELTA, &CZBSDKInternal::ProcessKavioAspectDelta},
        {ZBSDKMsg::KAVIO_MULTI_POINTER_MODE, &CZBSDKInternal::ProcessKavioMultiPointerMode},
        {ZBSDKMsg::KAVIO_CAMERA_POSITIONS, &CZBSDKInternal::ProcessKavioCameraPositions},
        {ZBSDKMsg::KAVIO_TRACKER_DATA_EX, &CZBSDKInternal::ProcessKavioTrackerDataEx},
        {ZBSDKMsg::KAVIO_CALIBRATE_GOTO_NEXT_POINT, &CZBSDKInternal::ProcessKavioCalibrateGotoNextPt},
        {ZBSDKMsg::KAVIO_CAMERA_ENUMERATION_STATE, &CZBSDKInternal::ProcessKavioCameraEnumerationState},
        {ZBSDKMsg::KAVIO_3_CAMERA_SUPPORT_MODE, &CZBSDKInternal::ProcessKavio3CameraSupportMode},
        {ZBSDKMsg::CALIBRATE_TARGET_COLOR_CHANGE, &CZBSDKInternal::ProcessCalibrateTargetColorChange},
        {ZBSDKMsg::KAVIO_CALIBRATE_ERROR, &CZBSDKInternal::ProcessKavioCalibrateError},
        {ZBSDKMsg::BELLAGON_BATTERY_STATUS, &CZBSDKInternal::ProcessBellagonBatteryStatus},
        {ZBSDKMsg::FP_CALIBRATION_STARTED, &CZBSDKInternal::ProcessOnFPCalibrationStarted},
        {ZBSDKMsg::FP_CALIBRATION_CANCELED, &CZBSDKInternal::ProcessOnFPCalibrationCanceled},
        {ZBSDKMsg::FP_CALIBRATION_FINISHED, &CZBSDKInternal::ProcessOnFPCalibrationFinished},
        {ZBSDKMsg::FP_CALIBRATION_STATUS, &CZBSDKInternal::ProcessOnFPCalibrationStatus},
        {ZBSDKMsg::FP_CALIBRATION_POINT, &CZBSDKInternal::ProcessOnFPCalibrationPointQuery},
        {ZBSDKMsg::KAVIO_FW_FLASH_COMPLETED_PERCENTAGE, &CZBSDKInternal::ProcessKavioFWFlashCompletedPercentage},
        {ZBSDKMsg::KAVIO_FW_FLASH_TOTAL_PERCENTAGE, &CZBSDKInternal::ProcessKavioFWFlashTotalPercentage},
        {ZBSDKMsg::KAVIO_FW_FLASH_RESULT, &CZBSDKInternal::ProcessKavioFWFlashResult},
        {ZBSDKMsg::KAVIO_DEVICE_TARGET_SECTOR, &CZBSDKInternal::ProcessKavioDeviceTargetSector},
        {ZBSDKMsg::KAVIO_FW_FLASH_WIZARD_RESULT, &CZBSDKInternal::ProcessKavioFWFlashWizardResult},
        {ZBSDKMsg::KAVIO_CAMERA_VIEW, &CZBSDKInternal::ProcessKavioViewData},
        {ZBSDKMsg::ROW_DELAY, &CZBSDKInternal::ProcessRowDelay},
        {ZBSDKMsg::FRAME_DELAY, &CZBSDKInternal::ProcessFrameDelay},
        {ZBSDKMsg::START_COLUMN, &CZBSDKInternal::ProcessStartCol},
        {ZBSDKMsg::START_ROW, &CZBSDKInternal::ProcessStartRow},
        {ZBSDKMsg::ATOD_GAIN, &CZBSDKInternal::ProcessAtodGain},
        {ZBSDKMsg::INTEGRATION, &CZBSDKInternal::ProcessIntegration},
        {ZBSDKMsg::KAVIO_SERIAL_NUMBERS, &CZBSDKInternal::ProcessKavioSerialNums},
        {ZBSDKMsg::KAVIO_FW_VERSIONS, &CZBSDKInternal::ProcessKavioFWVersions},
        {ZBSDKMsg::KAVIO_FW_CHECKSUMS, &CZBSDKInternal::ProcessKavioFWChecksums},
        {ZBSDKMsg::KAVIO_FW_UPGRADE_INFO, &CZBSDKInternal::ProcessKavioFWUpgradeInfo},
        {ZBSDKMsg::KAVIO_FW_FLASH_WIZARD_FILE_NAME, &CZBSDKInternal::ProcessKavioFWFlashWizardFileName},
        {ZBSDKMsg::KAVIO_ALL_CAMS_ALIVE, &CZBSDKInternal::ProcessKavioAllAliveCams},
        {ZBSDKMsg::KAVIO_CALIBRATION_DATA, &CZBSDKInternal::ProcessKavioCalibrationData},
        {ZBSDKMsg::DEVICE_CHECK_UPGRADE, &CZBSDKInternal::ProcessDeviceCheckUpgrade},
        {ZBSDKMsg::DEVICE_FLASH_PERCENTAGE, &CZBSDKInternal::ProcessDeviceFlashPecntage},
        {ZBSDKMsg::DEVICE_FLASH_STEP, &CZBSDKInternal::ProcessDeviceFlashStep},
        {ZBSDKMsg::DEVICE_FLASH_ERROR, &CZBSDKInternal::ProcessDeviceFlashError},
        {ZBSDKMsg::DEVICE_HARDWARE_VERSION, &CZBSDKInternal::ProcessDeviceHardwareVerson},
        {ZBSDKMsg::FIRMWARE_CHECKSUMS, &CZBSDKInternal::ProcessFirmwareChecksums},
        {ZBSDKMsg::QBAR_FW_VERSIONS, &CZBSDKInternal::ProcessQBarFWVersions},
        {ZBSDKMsg::QBAR_FW_CHECKSUMS, &CZBSDKInternal::ProcessQBarFWChecksums},
        {ZBSDKMsg::QBAR_PRESENT, &CZBSDKInternal::ProcessQBarPresent},
        {ZBSDKMsg::QBAR_CHECK_UPGRADE, &CZBSDKInternal::ProcessQBarCheckUpgrade},
        {ZBSDKMsg::QBAR_FLASH_PERCENTAGE, &CZBSDKInternal::ProcessQBarFlashPecntage},
        {ZBSDKMsg::QBAR_FLASH_STEP, &CZBSDKInternal::ProcessQBarFlashStep},
        {ZBSDKMsg::QBAR_FLASH_ERROR, &CZBSDKInternal::ProcessQBarFlashError},
        {ZBSDKMsg::QBAR_BUTTON_EVENT, &CZBSDKInternal::ProcessQBarButtonEvent},
        {ZBSDKMsg::QBAR_QUERY_RESULT, &CZBSDKInternal::ProcessQBarQueryResult},
        {ZBSDKMsg::ERROR_LOG_CHANGED, &CZBSDKInternal::ProcessErrorLogChanged},
        {ZBSDKMsg::BATTERY_STATE, &CZBSDKInternal::ProcessBatteryStateUpdate},
        {ZBSDKMsg::STYLUS_TIP_STATE, &CZBSDKInternal::ProcessStylusTipStateUpdate},
        {ZBSDKMsg::FULCRA_STATE, &CZBSDKInternal::ProcessFulcraStateUpdate},
        {ZBSDKMsg::RIGHT_CLICK_BUBBLE, &CZBSDKInternal::ProcessRightClickBubble},
        {ZBSDKMsg::BOARD_MUTE, &CZBSDKInternal::ProcessBoardMute},
        {ZBSDKMsg::BUBBLE_NOTIFICATION, &CZBSDKInternal::ProcessBubbleNotification},
        {ZBSDKMsg::ON_VOLUME, &CZBSDKInternal::ProcessOnVolume},
        {ZBSDKMsg::ON_MUTE, &CZBSDKInternal::ProcessOnMute},
        {ZBSDKMsg::HARDWARE_PARAMETER, &CZBSDKInternal::ProcessGetHardwareParameter},
        {ZBSDKMsg::INT_HARDWARE_PARAMETER, &CZBSDKInternal::ProcessGetIntHardwareParameter},
    };
    for (const auto& entry : entries)
        if (entry.id >= 0 && entry.id < TABLE_SIZE)
            m_table[entry.id] = entry.decoder;
}

void CZBSDKInternal::DestroyJumpTable()
{
    m_table.clear();
}

void CZBSDKInternal::SetZBSDK2EventHandler(CZBSDK2EventHandler* handler)
{
    std::lock_guard<std::recursive_mutex> setting(m_receiveHandlerLock);
    m_handlers.event = handler;
}

int CZBSDKInternal::SetZBSDK3MessageReceivedEventHandler(CZBSDK3MessageReceivedEventHandler* handler)
{
    std::lock_guard<std::recursive_mutex> setting(m_receiveHandlerLock);
    m_handlers.messageReceived = handler;
    return RESULT_OK;
}

#define ZBSDK_HANDLER_LIST(Kind, list)                                     \
    int CZBSDKInternal::AddZBSDK3##Kind(CZBSDK3##Kind* handler)            \
    {                                                                      \
        CZBSDKHandlerSet::Add(m_handlers.list, handler);                   \
        return RESULT_OK;                                                  \
    }                                                                      \
    int CZBSDKInternal::RemoveZBSDK3##Kind(CZBSDK3##Kind* handler)         \
    {                                                                      \
        CZBSDKHandlerSet::Remove(m_handlers.list, handler);                \
        return RESULT_OK;                                                  \
    }
ZBSDK_HANDLER_LIST(EventHandler, events3)
ZBSDK_HANDLER_LIST(AdvancedEventHandler, advanced3)
ZBSDK_HANDLER_LIST(BoardSettingsEventHandler, boardSettings3)
ZBSDK_HANDLER_LIST(DiagEventHandler, diag3)
ZBSDK_HANDLER_LIST(TestEventHandler, test3)
#undef ZBSDK_HANDLER_LIST

// Event 10: x, y, z, pointer, state; a projected contact in the main window's coordinates.
// Hover and other states call nothing; no version-3 handler is called.
void CZBSDKInternal::ProcessOnXY(int id, MessageBufferIntf* buffer)
{
    int v[5];
    if (id != ZBSDKMsg::ON_XY || !DecodeInts(id, buffer, v) || !m_handlers.event)
        return;
    int x = v[0], y = v[1];
    GetMainWnd().ScreenToClient(x, y);
    CZBSDK2EventHandler& handler = *m_handlers.event;
    switch (v[4]) {
    case ZBSDK_CONTACT_DOWN: handler.OnXYDown(x, y, v[2], v[3]); break;
    case ZBSDK_CONTACT_MOVE: handler.OnXYMove(x, y, v[2], v[3]); break;
    case ZBSDK_CONTACT_UP: handler.OnXYUp(x, y, v[2], v[3]); break;
    default: break;
    }
}

// Event 118: x, y, z, pointer, state, window; converted to that window's coordinates, which
// GetXYDestinationWnd answers while the handlers run.
void CZBSDKInternal::ProcessOnXYToWnd(int id, MessageBufferIntf* buffer)
{
    int v[6];
    if (id != ZBSDKMsg::ON_XY_TO_WINDOW || !DecodeInts(id, buffer, v))
        return;
    CZBSDKWnd window(static_cast<uint32_t>(v[5]));
    int x = v[0], y = v[1];
    window.ScreenToClient(x, y);
    const int z = v[2], pointer = v[3];
    m_xyDestination = window;
    CZBSDKHandlerSet::Notify(m_handlers.event, std::vector<CZBSDK2EventHandler*>(), [&](CZBSDK2EventHandler& h) {
        switch (v[4]) {
        case ZBSDK_CONTACT_DOWN: h.OnXYDown(x, y, z, pointer); break;
        case ZBSDK_CONTACT_MOVE: h.OnXYMove(x, y, z, pointer); break;
        case ZBSDK_CONTACT_UP: h.OnXYUp(x, y, z, pointer); break;
        case ZBSDK_CONTACT_HOVER: h.OnXYHover(x, y, z, pointer); break;
        default: break;
        }
    });
    CZBSDKHandlerSet::Notify(static_cast<CZBSDK3EventHandler*>(nullptr), m_handlers.events3,
                             [&](CZBSDK3EventHandler& h) {
                                 switch (v[4]) {
                                 case ZBSDK_CONTACT_DOWN: h.OnXYDown(window, x, y, z, pointer); break;
                                 case ZBSDK_CONTACT_MOVE: h.OnXYMove(window, x, y, z, pointer); break;
                                 case ZBSDK_CONTACT_UP: h.OnXYUp(window, x, y, z, pointer); break;
                                 case ZBSDK_CONTACT_HOVER: h.OnXYHover(window, x, y, z, pointer); break;
                                 default: break;
                                 }
                             });
    m_xyDestination.Empty();
}

// Event 13: a contact on a board without a projected display, as sent.
void CZBSDKInternal::ProcessOnXYNonProj(int id, MessageBufferIntf* buffer)
{
    int v[5];
    if (id != ZBSDKMsg::ON_XY_NON_PROJECTED || !DecodeInts(id, buffer, v))
        return;
    CZBSDKHandlerSet::Notify(m_handlers.event, m_handlers.events3, [&v](auto& h) {
        switch (v[4]) {
        case ZBSDK_CONTACT_DOWN: h.OnXYNonProjectedDown(v[0], v[1], v[2], v[3]); break;
        case ZBSDK_CONTACT_MOVE: h.OnXYNonProjectedMove(v[0], v[1], v[2], v[3]); break;
        case ZBSDK_CONTACT_UP: h.OnXYNonProjectedUp(v[0], v[1], v[2], v[3]); break;
        case ZBSDK_CONTACT_HOVER: h.OnXYNonProjectedHover(v[0], v[1], v[2], v[3]); break;
        default: break;
        }
    });
}

// Event 93: a raw contact position, as sent.
void CZBSDKInternal::ProcessOnXYRaw(int id, MessageBufferIntf* buffer)
{
    int v[5];
    if (id != ZBSDKMsg::ON_XY_RAW || !DecodeInts(id, buffer, v))
        return;
    CZBSDKHandlerSet::Notify(m_handlers.advanced, m_handlers.advanced3, [&v](auto& h) {
        switch (v[4]) {
        case ZBSDK_CONTACT_DOWN: h.OnXYDownRaw(v[0], v[1], v[2], v[3]); break;
        case ZBSDK_CONTACT_MOVE: h.OnXYMoveRaw(v[0], v[1], v[2], v[3]); break;
        case ZBSDK_CONTACT_UP: h.OnXYUpRaw(v[0], v[1], v[2], v[3]); break;
        case ZBSDK_CONTACT_HOVER: h.OnXYHoverRaw(v[0], v[1], v[2], v[3]); break;
        default: break;
        }
    });
}

// Event 143: code, value.
void CZBSDKInternal::ProcessBoardTest(int id, MessageBufferIntf* buffer)
{
    if (id != ZBSDKMsg::BOARD_TEST)
        return;
    CSmartPointer<C2IntMessage> message(new C2IntMessage(id));
    if (!message->Deserialize(buffer))
        return;
    int code = 0, value = 0;
    message->Get2IntData(&code, &value);
    CZBSDKHandlerSet::Notify(m_handlers.test, m_handlers.test3, [=](auto& h) { h.OnBoardTestMsg(code, value); });
}
