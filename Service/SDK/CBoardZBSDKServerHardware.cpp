// Hardware parameters: a read sends the controller the query of the parameter (the answer comes
// back as an event from the board's callbacks), a write sends the value; both by model.
#include "CBoardZBSDKServer.h"
#include "BoardModels.h"
#include "CBoardZBSDKServerDevices.h"
#include "CSdkDelayedWork.h"
#include "ServiceLog.h"

using sdkdevices::Checks;
using sdkdevices::WithBoard;
using sdkdevices::kWithinCount;

namespace {
constexpr unsigned char kFixedPanelDisplayModel = 157;
constexpr unsigned char kFixedPanelType = 89;
constexpr unsigned char kProjectorModel = 167;

bool InRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

// The query of a parameter the controller answers. The tool operating mode's second query is left
// to the caller: `toolModeDue` says whether it is to follow.
void SendParameterQuery(CZENTABoard& board, int parameter, bool* toolModeDue)
{
    // The resistive-board test data selectors.
    constexpr unsigned char kElectrodes = 0, kSheets = 1, kSupplies = 2;
    switch (parameter) {
    case ZBSDK_HWP_USB_POWER: case ZBSDK_HWP_POWER_IN: case ZBSDK_HWP_VDD:
        board.SendQueryCalibrationData(kSupplies);
        break;
    case ZBSDK_HWP_X_MINUS_VOLTAGE: case ZBSDK_HWP_X_PLUS_VOLTAGE: case ZBSDK_HWP_Y_MINUS_VOLTAGE:
    case ZBSDK_HWP_Y_PLUS_VOLTAGE: case ZBSDK_HWP_Y_MINUS_VOLTAGE_2: case ZBSDK_HWP_Y_PLUS_VOLTAGE_2:
        board.SendQueryCalibrationData(kElectrodes);
        break;
    case ZBSDK_HWP_RESISTANCE_X: case ZBSDK_HWP_RESISTANCE_Y: case ZBSDK_HWP_RESISTANCE_Y_2:
        board.SendQueryCalibrationData(kSheets);
        break;
    case ZBSDK_HWP_BOARD_SIZE_INCHES:
        board.QueryBoardSize();
        break;
    case ZBSDK_HWP_ASPECT_RATIO:
        board.SendQueryAspectRatio();
        break;
    case ZBSDK_HWP_MODE_SWITCH_PEN_FINGER: case ZBSDK_HWP_MODE_SWITCH_FINGER_ERASER:
    case ZBSDK_HWP_BELLAGON_MODE_SWITCH_PEN_FINGER: case ZBSDK_HWP_BELLAGON_MODE_SWITCH_FINGER_ERASER:
        board.SendQueryModeSwitchThreshold(false);
        break;
    case ZBSDK_HWP_MODE_SWITCH_MIN_MAX_PEN_FINGER: case ZBSDK_HWP_MODE_SWITCH_MIN_MAX_FINGER_ERASER:
    case ZBSDK_HWP_BELLAGON_MODE_SWITCH_MIN_MAX_PEN_FINGER: case ZBSDK_HWP_BELLAGON_MODE_SWITCH_MIN_MAX_FINGER_ERASER:
        board.SendQueryMinMaxModeSwitchThreshold(false);
        break;
    case ZBSDK_HWP_MODE_SWITCH_DEFAULT_PEN_FINGER: case ZBSDK_HWP_MODE_SWITCH_DEFAULT_FINGER_ERASER:
    case ZBSDK_HWP_BELLAGON_MODE_SWITCH_DEFAULT_PEN_FINGER: case ZBSDK_HWP_BELLAGON_MODE_SWITCH_DEFAULT_FINGER_ERASER:
        board.SendQueryDefaultModeSwitchThreshold(false);
        break;
    case ZBSDK_HWP_TOOL_OPERATING_MODE: case ZBSDK_HWP_BELLAGON_TOOL_OPERATING_MODE:
        *toolModeDue = board.BeginQueryToolOperatingMode();
        break;
    case ZBSDK_HWP_HARDWARE_FILTERS:
        board.SendDeviceControlQueryFilters();
        break;
    default:
        break;
    }
}

// How a board of `model` answers a read of `parameter`.
enum class ParameterQuery { kNone, kController, kPenTest };
ParameterQuery AnswersParameter(unsigned char model, int parameter)
{
    if (IsElectrodeModel(model) &&
        (InRange(parameter, ZBSDK_HWP_USB_POWER, ZBSDK_HWP_ASPECT_RATIO) ||
         InRange(parameter, ZBSDK_HWP_MODE_SWITCH_PEN_FINGER, ZBSDK_HWP_TOOL_OPERATING_MODE) ||
         InRange(parameter, ZBSDK_HWP_HARDWARE_FILTERS, ZBSDK_HWP_RESISTANCE_Y_2)))
        return ParameterQuery::kController;
    if (model == kPenDisplayCameraModel && InRange(parameter, ZBSDK_HWP_HALCYRA_TEST_1, ZBSDK_HWP_HALCYRA_TEST_7))
        return ParameterQuery::kPenTest;
    if (sdkdevices::IsMultiTouchCameraModel(model) &&
        InRange(parameter, ZBSDK_HWP_BELLAGON_MODE_SWITCH_PEN_FINGER, ZBSDK_HWP_BELLAGON_TOOL_OPERATING_MODE))
        return ParameterQuery::kController;
    return ParameterQuery::kNone;
}

// The wireless pen's test codes of its seven test parameters, from ZBSDK_HWP_HALCYRA_TEST_1.
const int kPenTestCodes[] = {0x310000, 0x310100, 0x310001, 0x310101, 0x310003, 0x310103, 0x020002};

// The panel type of the integer-parameter commands; false for a model without one.
bool PanelType(unsigned char model, unsigned char* type)
{
    if (model == kFixedPanelDisplayModel) {
        *type = kFixedPanelType;
        return true;
    }
    return CSerialProtocol2StreamAnalyzer::IsPellionFamilyASICIFPBasedOnModelNumber(model) &&
           CSerialProtocol2StreamAnalyzer::GetPellionFamilyTunewellTypeBasedOnDeviceModelNumber(model, *type);
}
}  // namespace

unsigned char CBoardZBSDKServer::MapSDKVideoPortToHardwareVideoPort(ZBSDK_VIDEO_PORT_TYPE port)
{
    // By SDK code, VGA to DVI.
    static const unsigned char kHardware[] = {0, 1, 9, 10, 8, 2};
    const int code = static_cast<int>(port);
    return InRange(code, ZBSDK_VIDEO_PORT_VGA, ZBSDK_VIDEO_PORT_DVI) ? kHardware[code] : 0;
}

ZBSDK_VIDEO_PORT_TYPE CBoardZBSDKServer::MapHardwareVideoPortToSDKVideoPort(unsigned char port)
{
    for (int code = ZBSDK_VIDEO_PORT_VGA; code <= ZBSDK_VIDEO_PORT_DVI; ++code)
        if (MapSDKVideoPortToHardwareVideoPort(ZBSDK_VIDEO_PORT_TYPE(code)) == port)
            return ZBSDK_VIDEO_PORT_TYPE(code);
    return ZBSDK_VIDEO_PORT_VGA;
}

void CBoardZBSDKServer::OnGetHardwareParameter(int board, ZBSDK_HARDWARE_PARAMETER parameter)
{
    const int which = static_cast<int>(parameter);
    ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK OnGetHardwareParameter - Board %d, Param %d", board, which);
    bool toolModeDue = false;
    WithBoard(board, kWithinCount, [&](CZENTABoard& object) {
        const ParameterQuery query = AnswersParameter(object.GetModelNumber(), which);
        if (query == ParameterQuery::kController)
            SendParameterQuery(object, which, &toolModeDue);
        else if (query == ParameterQuery::kPenTest)
            // The pen's answer comes back through the board's test-result callback; nothing waits.
            object.PrepareAndSendHalcyraTestCommand(kPenTestCodes[which - ZBSDK_HWP_HALCYRA_TEST_1]);
    });
    if (!toolModeDue)
        return;
    // The mode query follows the capability query off this thread and outside the board-object
    // lock; the board is looked up again then.
    m_delayedWork->Post(CZENTABoard::kToolOperatingModeQueryDelayMs, [board, which] {
        WithBoard(board, kWithinCount, [&](CZENTABoard& object) {
            if (AnswersParameter(object.GetModelNumber(), which) == ParameterQuery::kController)
                object.EndQueryToolOperatingMode();
        });
    });
}

void CBoardZBSDKServer::OnSetHardwareParameter(int board, ZBSDK_WRITABLE_HARDWARE_PARAMETER parameter, double value)
{
    ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK OnSetHardwareParameter - Board %d, Param %d, value %f", board,
               static_cast<int>(parameter), value);
    if (parameter != ZBSDK_WHWP_HARDWARE_FILTERS)
        return;
    // A value that is no number counts as not 0.
    const bool enabled = !(value == 0.0);
    bool sent = false;
    WithBoard(board, kWithinCount, [&](CZENTABoard& object) {
        if (!IsElectrodeModel(object.GetModelNumber()))
            return;
        object.SendDeviceControlFilters(enabled);
        sent = true;
    });
    if (!sent)
        return;
    theApp_G.m_serviceSettings.SetBoardHardwareFilter(board, enabled);
    theApp_G.m_serviceSettings.SaveBoardHardwareFilter(board);
}

void CBoardZBSDKServer::OnQueryHardwareParameter(int board, ZBSDK_QUERY_HARDWARE_PARAMETER parameter)
{
    const int which = static_cast<int>(parameter);
    ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK OnQueryHardwareParameter - Board %d, Param %d", board, which);
    WithBoard(board, kWithinCount, [&](CZENTABoard& object) {
        const unsigned char model = object.GetModelNumber();
        if ((sdkdevices::IsLargeCameraModel(model) && which == ZBSDK_QHWP_PELLION_STATISTICS) ||
            (model == kProjectorModel && which == ZBSDK_QHWP_PROJECTOR_STATISTICS))
            object.SendQueryStatsAll();
    });
}

void CBoardZBSDKServer::OnGetIntHardwareParameter(int board, ZBSDK_INT_HARDWARE_PARAMETER parameter)
{
    const int which = static_cast<int>(parameter);
    ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK OnGetIntHardwareParameter - Board %d, parameter %d", board, which);
    WithBoard(board, Checks{}, [&](CZENTABoard& object) {
        const unsigned char model = object.GetModelNumber();
        if (model == kTouchOverlayModel) {
            if (which == ZBSDK_IHWP_FP_BUZZER_TIME)
                object.QueryFPBuzzerTime();
            return;
        }
        unsigned char type = 0;
        if (!PanelType(model, &type))
            return;
        if (which == ZBSDK_IHWP_USB_VIDEO_MAP)
            object.SendQueryUsbAndVideoMap(type);
        else if (which == ZBSDK_IHWP_CONTROL_DEVICE_SUSPENDED && model != kFixedPanelDisplayModel)
            object.SendQueryControlDeviceSuspended(type);
        else if (which == ZBSDK_IHWP_PROXIMITY_CONTROL && model != kFixedPanelDisplayModel)
            object.SendQueryProximityControl(type);
    });
}

void CBoardZBSDKServer::OnSetIntHardwareParameter(int board, ZBSDK_INT_WRITABLE_HARDWARE_PARAMETER parameter,
                                                  unsigned int value)
{
    const int which = static_cast<int>(parameter);
    ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK OnSetIntHardwareParameter - Board %d, parameter %d, value %u", board, which,
               value);
    WithBoard(board, Checks{}, [&](CZENTABoard& object) {
        const unsigned char model = object.GetModelNumber();
        if (model == kTouchOverlayModel) {
            // The frame keeps one byte: a larger value is refused rather than cut.
            if (which == ZBSDK_IWHWP_FP_BUZZER_TIME && value <= 0xFF)
                object.SetFPBuzzerTime(static_cast<unsigned char>(value));
            return;
        }
        unsigned char type = 0;
        if (!PanelType(model, &type))
            return;
        if (which == ZBSDK_IWHWP_USB_VIDEO_MAP) {
            const auto port = [value](int shift) {
                return MapSDKVideoPortToHardwareVideoPort(ZBSDK_VIDEO_PORT_TYPE((value >> shift) & 0xFF));
            };
            object.SendUsbAndVideoMap(type, port(0), port(8), port(16));
        } else if (which == ZBSDK_IWHWP_CONTROL_DEVICE_SUSPENDED && model != kFixedPanelDisplayModel) {
            object.SendControlDeviceSuspended(type, static_cast<unsigned char>(value & 0xFF));
        } else if (which == ZBSDK_IWHWP_PROXIMITY_CONTROL && model != kFixedPanelDisplayModel) {
            object.SendProximityControl(type, value != 0);
        }
    });
}
