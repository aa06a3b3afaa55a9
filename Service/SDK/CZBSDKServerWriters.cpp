// The event writers of the SDK server.
#include "C2IntMessage.h"
#include "CEmptyMessage.h"
#include "CVariableDataAsyncMessage.h"
#include "CVariableIntMessage.h"
#include "CZBSDKServer.h"
#include "ZBSDKCatalogue.h"

namespace {

using ZBSDKCatalogue::Id;

constexpr int kErrorLogChange = Id(74);
constexpr int kBoardTest = Id(138);
constexpr int kBatteryState = Id(158);
constexpr int kStylusTipState = Id(162);
constexpr int kRightClickBubble = Id(178);
constexpr int kFulcraState = Id(221);
constexpr int kBoardMute = Id(251);
constexpr int kHardwareParameter = Id(259);
constexpr int kBubbleNotification = Id(264);
constexpr int kBoardCapabilities = Id(297);
constexpr int kFPCalibrationPoint = Id(308);
constexpr int kIntHardwareParameter = Id(310);
constexpr int kVolume = Id(331);
constexpr int kMute = Id(332);

template <class Message>
CSmartPointer<MessageIntf> Made(Message* message)
{
    return CSmartPointer<MessageIntf>(message);
}

CSmartPointer<MessageIntf> TypedList(int id, const CVariableData& list)
{
    return Made(new CVariableDataAsyncMessage(id, &list));
}

}  // namespace

void CZBSDKServer::SendErrorLogChange(int clientId)
{
    SendToID(Made(new CEmptyMessage(kErrorLogChange)), clientId);
}

void CZBSDKServer::SendErrorLogChange()
{
    BroadCast(Made(new CEmptyMessage(kErrorLogChange)));
}

void CZBSDKServer::SendBoardTestMsg(int code, int value)
{
    BroadCast(Made(new C2IntMessage(kBoardTest, code, value)));
}

void CZBSDKServer::SendOnBoardCapabilities(int clientId, int board, ZBSDK_BOARD_CAPABILITIES capability, int value)
{
    SendToID(Made(new CVariableIntMessage(kBoardCapabilities, 3, board, static_cast<int>(capability), value)), clientId);
}

void CZBSDKServer::SendHardwareParameter(int board, ZBSDK_HARDWARE_PARAMETER parameter, double value)
{
    const CVariableData list(3, CVariableData::DATA_TYPE_INT32, static_cast<unsigned int>(board),
                             CVariableData::DATA_TYPE_INT32, static_cast<unsigned int>(parameter),
                             CVariableData::DATA_TYPE_DOUBLE, value);
    BroadCast(TypedList(kHardwareParameter, list));
}

void CZBSDKServer::SendIntHardwareParameter(int board, ZBSDK_INT_HARDWARE_PARAMETER parameter, unsigned int value)
{
    const CVariableData list(3, CVariableData::DATA_TYPE_INT32, static_cast<unsigned int>(board),
                             CVariableData::DATA_TYPE_INT32, static_cast<unsigned int>(parameter),
                             CVariableData::DATA_TYPE_INT32, value);
    BroadCast(TypedList(kIntHardwareParameter, list));
}

void CZBSDKServer::SendVolume(int clientId, int board, ZBSDK_VOLUME_DEVICE device, float volume)
{
    const CVariableData list(3, CVariableData::DATA_TYPE_INT32, static_cast<unsigned int>(board),
                             CVariableData::DATA_TYPE_INT32, static_cast<unsigned int>(device),
                             CVariableData::DATA_TYPE_FLOAT, static_cast<double>(volume));
    SendToID(TypedList(kVolume, list), clientId);
}

void CZBSDKServer::SendMute(int clientId, int board, ZBSDK_MUTE_DEVICE device, bool mute)
{
    SendToID(Made(new CVariableIntMessage(kMute, 3, board, static_cast<int>(device), mute ? 1 : 0)), clientId);
}

void CZBSDKServer::SendBoardMute(int board, bool muted)
{
    BroadCast(Made(new CVariableIntMessage(kBoardMute, 2, board, muted ? 1 : 0)));
}

void CZBSDKServer::SendBatteryStateUpdate(int board, int state)
{
    BroadCast(Made(new C2IntMessage(kBatteryState, board, state)));
}

void CZBSDKServer::SendStylusTipStateUpdate(int board, int state)
{
    BroadCast(Made(new C2IntMessage(kStylusTipState, board, state)));
}

void CZBSDKServer::SendFulcraStateUpdate(int board, int state)
{
    BroadCast(Made(new C2IntMessage(kFulcraState, board, state)));
}

void CZBSDKServer::SendRightClickBubble(int board, int kind)
{
    BroadCast(Made(new CVariableIntMessage(kRightClickBubble, 2, board, kind)));
}

void CZBSDKServer::SendBubbleNotification(int board, ZBSDK_BUBBLE_NOTIFICATION_TYPE type, int x, int y)
{
    BroadCast(Made(new CVariableIntMessage(kBubbleNotification, 4, board, static_cast<int>(type), x, y)));
}

void CZBSDKServer::SendFPCalibrationPoint(int board, int count, int number, float x, float y)
{
    const CVariableData list(5, CVariableData::DATA_TYPE_INT32, static_cast<unsigned int>(board),
                             CVariableData::DATA_TYPE_INT32, static_cast<unsigned int>(count),
                             CVariableData::DATA_TYPE_INT32, static_cast<unsigned int>(number),
                             CVariableData::DATA_TYPE_FLOAT, static_cast<double>(x), CVariableData::DATA_TYPE_FLOAT,
                             static_cast<double>(y));
    BroadCast(TypedList(kFPCalibrationPoint, list));
}
