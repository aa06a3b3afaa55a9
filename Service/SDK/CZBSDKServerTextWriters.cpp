// The SDK server's writers of tools, texts, byte buffers and lists.
#include <vector>

#include "C1i1StringMessage.h"
#include "C1i1bMessage.h"
#include "C2i1bStringMessage.h"
#include "C3IntMessage.h"
#include "CBuf2UCMessage.h"
#include "CCameraTargetListsMessage.h"
#include "CMulitPointContactMessage.h"
#include "CStringMessage.h"
#include "CToolMessage.h"
#include "CZBSDKServer.h"
#include "CZBSDKServerMessages.h"
#include "ZBSDKCatalogue.h"

namespace {

using ZBSDKCatalogue::Id;
using ZBSDKServerMessages::Made;
using ZBSDKServerMessages::TypedList;
using ZBSDKServerMessages::Word;
using VD = CVariableData;

constexpr int kTool = Id(6);
constexpr int kXMLAnnotation = Id(15);
constexpr int kToolXML = Id(20);
constexpr int kKavioCameraView = Id(64);
constexpr int kStartColumn = Id(69);
constexpr int kStartRow = Id(70);
constexpr int kTextSerialNumber = Id(76);
constexpr int kFlashWizardFileName = Id(108);
constexpr int kBringUpAcetate = Id(112);
constexpr int kKavioCalibrationData = Id(121);
constexpr int kHardwareVersion = Id(142);
constexpr int kMultiPointContact = Id(280);
constexpr int kKavioCameraPositions = Id(293);
constexpr int kFirmwareChecksums = Id(298);
constexpr int kKavioTrackingDataEx = Id(313);

// The tile of the ink-layer event that stands for the whole board.
constexpr int kWholeBoard = 0xFF;

CSmartPointer<MessageIntf> ToolMessage(const tagZBSDK_TOOL& tool)
{
    return Made(new CToolMessage(kTool, tool.boardNumber, tool.toolType, tool.colour, tool.opacity, tool.fillColour,
                                 tool.fillOpacity, tool.width));
}

CSmartPointer<MessageIntf> Text(int id, const wchar_t* text)
{
    CSmartPointer<MessageIntf> message;
    CStringMessage::CreateW(&message, id, text);
    return message;
}

CSmartPointer<MessageIntf> Text(int id, const char* text)
{
    CSmartPointer<MessageIntf> message;
    CStringMessage::CreateA(&message, id, text);
    return message;
}

CSmartPointer<MessageIntf> BoardText(int board, const wchar_t* text)
{
    CSmartPointer<MessageIntf> message;
    C1i1StringMessage::CreateW(&message, kToolXML, board, text);
    return message;
}

CSmartPointer<MessageIntf> BoardText(int board, const char* text)
{
    CSmartPointer<MessageIntf> message;
    C1i1StringMessage::CreateA(&message, kToolXML, board, text);
    return message;
}

// Target, board, 0, false and the text.
CSmartPointer<MessageIntf> DeviceText(int id, int target, int board, const wchar_t* text)
{
    CSmartPointer<MessageIntf> message;
    C2i1bStringMessage::CreateW(&message, id, target, board, 0, false, text);
    return message;
}

CSmartPointer<MessageIntf> DeviceText(int id, int target, int board, const char* text)
{
    CSmartPointer<MessageIntf> message;
    C2i1bStringMessage::CreateA(&message, id, target, board, 0, false, text);
    return message;
}

}  // namespace

void CZBSDKServer::SendTool(int clientId, int, tagZBSDK_TOOL tool)
{
    SendToID(ToolMessage(tool), clientId);
}

void CZBSDKServer::SendTool(tagZBSDK_TOOL tool)
{
    BroadCast(ToolMessage(tool), 1);
}

void CZBSDKServer::SendToolXMLW(int clientId, int board, const wchar_t* xml)
{
    SendToID(BoardText(board, xml), clientId);
}

void CZBSDKServer::SendToolXMLA(int clientId, int board, const char* xml)
{
    SendToID(BoardText(board, xml), clientId);
}

void CZBSDKServer::SendToolXMLW(int board, const wchar_t* xml)
{
    BroadCast(BoardText(board, xml));
}

void CZBSDKServer::SendToolXMLA(int board, const char* xml)
{
    BroadCast(BoardText(board, xml));
}

void CZBSDKServer::SendXMLAnnotationW(int clientId, const wchar_t* xml)
{
    SendToID(Text(kXMLAnnotation, xml), clientId);
}

void CZBSDKServer::SendXMLAnnotationA(int clientId, const char* xml)
{
    SendToID(Text(kXMLAnnotation, xml), clientId);
}

void CZBSDKServer::SendXMLAnnotationW(const wchar_t* xml)
{
    BroadCast(Text(kXMLAnnotation, xml));
}

void CZBSDKServer::SendXMLAnnotationA(const char* xml)
{
    BroadCast(Text(kXMLAnnotation, xml));
}

void CZBSDKServer::SendBringUpAcetateOnBoardOrTile(int clientId, bool bringUp, int board, int tile)
{
    const int word = ((tile << 8) & 0xFFFF) | board;
    SendToID(Made(new C1i1bMessage(kBringUpAcetate, word, bringUp)), clientId);
}

void CZBSDKServer::SendBringUpAcetate(int clientId, bool bringUp, int board)
{
    SendBringUpAcetateOnBoardOrTile(clientId, bringUp, board & ~0xFF00, kWholeBoard);
}

void CZBSDKServer::SendMultiPointContact(int clientId, CZBSDKContactList& contacts)
{
    SendToID(Made(new CMulitPointContactMessage(kMultiPointContact, contacts)), clientId);
}

void CZBSDKServer::SendMultiPointContact(const std::vector<int>& clientIds, CZBSDKContactList& contacts)
{
    SendToIDs(Made(new CMulitPointContactMessage(kMultiPointContact, contacts)), clientIds);
}

void CZBSDKServer::SendKavioCameraView(const unsigned char* pixels, int count, unsigned char camera,
                                       unsigned char flag)
{
    BroadCast(Made(new CBuf2UCMessage(kKavioCameraView, pixels, count, camera, flag)));
}

void CZBSDKServer::SendKavioCalibrationData(const unsigned char* data, int count)
{
    BroadCast(Made(new CBuf2UCMessage(kKavioCalibrationData, data, count, 0, 0)));
}

void CZBSDKServer::SendArbxStartColRow(int board, int camera, int column, int row)
{
    BroadCast(Made(new C3IntMessage(kStartColumn, board, camera, column)));
    BroadCast(Made(new C3IntMessage(kStartRow, board, camera, row)));
}

void CZBSDKServer::SendKavioCameraPositions(int clientId, int board, float p1, float p2, float p3, float p4)
{
    const VD list(5, VD::DATA_TYPE_INT32, Word(board), VD::DATA_TYPE_FLOAT, static_cast<double>(p1),
                  VD::DATA_TYPE_FLOAT, static_cast<double>(p2), VD::DATA_TYPE_FLOAT, static_cast<double>(p3),
                  VD::DATA_TYPE_FLOAT, static_cast<double>(p4));
    SendToID(TypedList(kKavioCameraPositions, list), clientId);
}

void CZBSDKServer::SendKavioTrackingDataEx(int clientId, int board, int count, const CZBSDKCameraTargetList* lists)
{
    std::vector<CZBSDKCameraTargetList> copied;
    if (lists && count > 0)
        copied.assign(lists, lists + count);
    SendToID(Made(new CCameraTargetListsMessage(kKavioTrackingDataEx, board, copied)), clientId);
}

void CZBSDKServer::SendKavioFWFlashWizardFileNameW(const wchar_t* path)
{
    BroadCast(Text(kFlashWizardFileName, path));
}

void CZBSDKServer::SendKavioFWFlashWizardFileNameA(const char* path)
{
    BroadCast(Text(kFlashWizardFileName, path));
}

void CZBSDKServer::SendKavioCamSerialNumW(int board, int target, const wchar_t* serial, int)
{
    BroadCast(DeviceText(kTextSerialNumber, target, board, serial));
}

void CZBSDKServer::SendKavioCamSerialNumA(int board, int target, const char* serial, int)
{
    BroadCast(DeviceText(kTextSerialNumber, target, board, serial));
}

void CZBSDKServer::SendDeviceHardwareVersionWithBoardW(int board, int target, const wchar_t* version)
{
    BroadCast(DeviceText(kHardwareVersion, target, board, version));
}

void CZBSDKServer::SendDeviceHardwareVersionA(int target, const char* version, int)
{
    BroadCast(DeviceText(kHardwareVersion, target, 0, version));
}

void CZBSDKServer::SendFirmwareChecksumsW(int board, int target, int kind, const wchar_t* text)
{
    BroadCast(TypedList(kFirmwareChecksums, VD(4, VD::DATA_TYPE_INT32, Word(board), VD::DATA_TYPE_INT32, Word(target),
                                               VD::DATA_TYPE_INT32, Word(kind), VD::DATA_TYPE_STRING_W, text)));
}

void CZBSDKServer::SendFirmwareChecksumsA(int board, int target, int kind, const char* text)
{
    BroadCast(TypedList(kFirmwareChecksums, VD(4, VD::DATA_TYPE_INT32, Word(board), VD::DATA_TYPE_INT32, Word(target),
                                               VD::DATA_TYPE_INT32, Word(kind), VD::DATA_TYPE_STRING_A, text)));
}
