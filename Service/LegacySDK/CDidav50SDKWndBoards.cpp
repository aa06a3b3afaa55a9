// Board commands of the legacy window: the display tool bar and the camera bar's orientation, on
// the board's analyser. Queries and settings go to the device (answers come back as events); reads
// answer the analyser's last value.
#include "CDidav50SDKWnd.h"

#include "CGlobals.h"
#include "CZENTABoard.h"
#include "ServiceLog.h"

namespace {


enum : unsigned int {
    kOrientRawData = 1091,
    kOrientStop = 1093,
    kOrientBack = 1094,
    kQueryPresence = 1095,
    kQueryChecksum = 1096,
    kQueryFirmware = 1097,
    kQueryModel = 1098,
    kQueryMode = 1099,
    kQueryBrightness = 1100,
    kQueryContrast = 1101,
    kQueryVolume = 1102,
    kQueryPortState = 1103,
    kQueryPower = 1104,
    kQueryLampHours = 1105,
    kQueryPort20 = 1108,
    kSetMode = 1109,
    kSetBrightness = 1110,
    kSetContrast = 1111,
    kSetVolume = 1112,
    kSetPortState = 1113,
    kSetPower = 1114,
    kSetFanTimer = 1115,
    kReadPresence = 1119,
    kReadInputMode = 1120,
    kReadBrightness = 1121,
    kReadContrast = 1122,
    kReadVolume = 1123,
    kReadPower = 1124,
    kReadProjector = 1125,
    kSetOperationalMode = 1132,
    kReadOperationalMode = 1133,
    kQueryOperationalMode = 1134,
};

bool IsBoardCommand(unsigned int message)
{
    // 1092 between them is only accepted (a fixed message).
    return (message >= kOrientRawData && message <= kQueryLampHours && message != kOrientRawData + 1) ||
           message == kQueryPort20 || (message >= kSetMode && message <= kSetFanTimer) ||
           (message >= kReadPresence && message <= kReadProjector) ||
           (message >= kSetOperationalMode && message <= kQueryOperationalMode);
}

// A query or setting sent to the device: 0. A read: the analyser's value.
long Command(CZENTABoard& board, unsigned int message, unsigned char value)
{
    switch (message) {
    case kOrientRawData:
        DebugServiceLog(CDidav50SDKWnd::kLogFile, __LINE__, ZBLOG_SDK, L"OnOrientRawdataRequest");
        board.SendQueryArbxRawDataRequest();
        return 0;
    case kOrientStop:
        DebugServiceLog(CDidav50SDKWnd::kLogFile, __LINE__, ZBLOG_SDK, L"OnOrientStopRawdataRequest");
        board.SendQueryArbxStopOrientationProcess();
        return 0;
    case kOrientBack:
        DebugServiceLog(CDidav50SDKWnd::kLogFile, __LINE__, ZBLOG_SDK, L"OnOrientGoBackOnePoint\n");
        board.SendQueryArbxGoBackOnePoint();
        return 0;
    case kQueryPresence:
        board.SendQueryQBarPresence();
        return 0;
    case kQueryChecksum:
        board.SendQueryQBarChecksum();
        return 0;
    case kQueryFirmware:
        board.SendQueryQBarFWVersion();
        return 0;
    case kQueryModel:
        board.SendQueryQBarHWModel();
        return 0;
    case kQueryMode:
        board.SendQueryQBarMode();
        return 0;
    case kQueryBrightness:
        board.SendQueryQBarBrightness();
        return 0;
    case kQueryContrast:
        board.SendQueryQBarContrast();
        return 0;
    case kQueryVolume:
        board.SendQueryQBarVolume();
        return 0;
    case kQueryPortState:
        board.SendQueryQBarXPortState();
        return 0;
    case kQueryPower:
        board.SendQueryQBarPowerState();
        return 0;
    case kQueryLampHours:
        board.SendQueryQBarLampHours();
        return 0;
    case kQueryPort20:
        board.SendQueryQBarXPort20Module();
        return 0;
    case kSetMode:
        board.SendSetQBarMode(value);
        return 0;
    case kSetBrightness:
        board.SendSetQBarBrightness(value);
        return 0;
    case kSetContrast:
        board.SendSetQBarContrast(value);
        return 0;
    case kSetVolume:
        board.SendSetQBarVolume(value);
        return 0;
    case kSetPortState:
        board.SendSetQBarXPortState(value);
        return 0;
    case kSetPower:
        board.SendSetQBarPowerState(value);
        return 0;
    case kSetFanTimer:
        board.SendSetQBarFanOffTimer(value);
        return 0;
    case kReadPresence:
        return board.GetBoardIsQuintrel() ? 1 : 0;
    case kReadInputMode:
        return board.GetQBarInputMode();
    case kReadBrightness:
        return board.GetQBarBrightness();
    case kReadContrast:
        return board.GetQBarContrast();
    case kReadVolume:
        return board.GetQBarVolume();
    case kReadPower:
        return board.GetQBarPowerState() ? 1 : 0;
    case kReadProjector:
        return board.GetQBarProjector();
    case kSetOperationalMode:
        board.SendSetQBarOperationalMode(value);
        return 0;
    case kReadOperationalMode:
        return board.GetQBarOperationalMode();
    case kQueryOperationalMode:
        board.SendQueryQBarOperationalMode();
        return 0;
    default: return 0;
    }
}

}  // namespace

bool CDidav50SDKWnd::HandleBoardMessage(unsigned int message, unsigned int wParam, long lParam, long* result)
{
    if (!IsBoardCommand(message))
        return false;
    *result = OnBoardCommand(message, wParam, lParam);
    return true;
}

long CDidav50SDKWnd::OnBoardCommand(unsigned int message, unsigned int board, long value)
{
    CServiceSettings& settings = theApp_G.m_serviceSettings;
    if (board < 1 || board > static_cast<unsigned int>(settings.GetBoardCount()))
        return 0;
    CCriticalSectionProtectScope lock(&theApp_G.m_boardRouter.GetBoardObjectCS());
    CZENTABoard* object = settings.GetBoardCZENTABoardPtr(static_cast<int>(board));
    return object ? Command(*object, message, static_cast<unsigned char>(value)) : 0;
}
