// Tool caches and the tool, pen-tray and annotation requests of the client core.

#include "C1i1StringMessage.h"
#include "C2i1StringMessage.h"
#include "CEmptyMessage.h"
#include "CToolMessage.h"
#include "CVariableData.h"
#include "CVariableDataRequestMessage.h"
#include "CVariableIntResponseMessage.h"
#include "CZBSDKInternal.h"
#include "CZBSDKInternalForms.h"
#include "TextConversion.h"
#include "ZBSDKMessageIds.h"

namespace {

constexpr int kNullText = -6;
constexpr int kFloatingToolsOnly = -1;

}  // namespace

void CZBSDKInternal::AddToolXMLA(int board, const char* xml)
{
    const CZBSDKStringT<wchar_t> wide(WideText(xml));
    if (wide.m_pszString || !xml)
        AddToolXMLW(board, wide.m_pszString);
}

const char* CZBSDKInternal::GetXMLToolA(int key)
{
    char* narrow = nullptr;
    if (const wchar_t* wide = GetXMLToolW(key))
        UnicodeToUTF8(wide, &narrow);
    m_narrowTool.Reset(narrow);
    return m_narrowTool.m_pszString;
}

void CZBSDKInternal::SendTool(tagZBSDK_TOOL* tool)
{
    if (!tool)
        return;
    m_tools.Replace(*tool);
    CSmartPointer<MessageIntf> message;
    CToolMessage::Create(&message, ZBSDKMsg::ON_TOOL, tool->boardNumber, tool->toolType, tool->colour, tool->opacity,
                         tool->fillColour, tool->fillOpacity, tool->width);
    Transmit(message);
}

int CZBSDKInternal::GetCurrentTool()
{
    CSmartPointer<MessageIntf> message;
    CEmptyMessage::Create(&message, ZBSDKMsg::GET_CURRENT_TOOL);
    return SendAsync(message);
}

int CZBSDKInternal::SendToolXMLW(int board, const wchar_t* xml)
{
    CSmartPointer<MessageIntf> message;
    C1i1StringMessage::CreateW(&message, ZBSDKMsg::TOOL_CHANGE_XML, board, xml);
    return SendAsync(message);
}

int CZBSDKInternal::SendToolXMLA(int board, const char* xml)
{
    const CZBSDKStringT<wchar_t> wide(WideText(xml));
    if (!wide.m_pszString)
        return RESULT_BAD_ARGUMENT;
    return SendToolXMLW(board, wide.m_pszString);
}

int CZBSDKInternal::SendToolXMLExW(int board, const wchar_t* xml)
{
    return SendToolXMLW(board == 0 ? kFloatingToolsOnly : board, xml);
}

int CZBSDKInternal::SendToolXMLExA(int board, const char* xml)
{
    return SendToolXMLA(board == 0 ? kFloatingToolsOnly : board, xml);
}

int CZBSDKInternal::SendToolChanges(ZBSDK_TOOL_CHANGE_TYPE type)
{
    m_toolChangeType = static_cast<int>(type);
    return SendInts(ZBSDKMsg::TOOL_CHANGES, {static_cast<int>(type)});
}

int CZBSDKInternal::SendToolChangesForAllBoards(ZBSDK_TOOL_DETAIL detail)
{
    return SendInts(ZBSDKMsg::TOOL_CHANGES_FOR_ALL_BOARDS, {static_cast<int>(detail)});
}

int CZBSDKInternal::SetToolModeSwitchThreshold(int board, int penFinger, int fingerEraser)
{
    return SendInts(ZBSDKMsg::TOOL_MODE_SWITCH_THRESHOLD, {board, penFinger, fingerEraser});
}

int CZBSDKInternal::SetPenTrayToolXMLW(int board, ZBSDK_PEN_TRAY_TOOL tool, const wchar_t* xml)
{
    if (!IsConnected())
        return RESULT_NOT_CONNECTED;
    if (!xml)
        return kNullText;
    CSmartPointer<MessageIntf> message;
    C2i1StringMessage::CreateW(&message, ZBSDKMsg::SET_PEN_TRAY_TOOL_XML, board, static_cast<int>(tool), xml);
    return SendAsync(message);
}

int CZBSDKInternal::SetPenTrayToolXMLA(int board, ZBSDK_PEN_TRAY_TOOL tool, const char* xml)
{
    if (!xml)
        return kNullText;
    const CZBSDKStringT<wchar_t> wide(WideText(xml));
    if (!wide.m_pszString)
        return RESULT_BAD_ARGUMENT;
    return SetPenTrayToolXMLW(board, tool, wide.m_pszString);
}

int CZBSDKInternal::GetPenTrayToolXMLW(int board, ZBSDK_PEN_TRAY_TOOL tool, CZBSDKStringT<wchar_t>& xml)
{
    return AskText(ZBSDKMsg::GET_PEN_TRAY_TOOL_XML, {board, static_cast<int>(tool)}, xml);
}

int CZBSDKInternal::GetPenTrayToolXMLA(int board, ZBSDK_PEN_TRAY_TOOL tool, CZBSDKStringT<char>& xml)
{
    return Narrowed(xml, [&](CZBSDKStringT<wchar_t>& wide) { return GetPenTrayToolXMLW(board, tool, wide); });
}

int CZBSDKInternal::GetPenTrayToolType(int board, ZBSDK_PEN_TRAY_TOOL& tool)
{
    int value = 0;
    const int result = AskInt(ZBSDKMsg::GET_PEN_TRAY_TOOL_TYPE, {board & 0xFF}, value);
    if (result == RESULT_OK)
        tool = static_cast<ZBSDK_PEN_TRAY_TOOL>(value);
    return result;
}

int CZBSDKInternal::SetPenTrayButtonAction(int board, int button, bool projected, ZBSDK_BUTTON_ACTION action)
{
    return SendInts(ZBSDKMsg::SET_PEN_TRAY_BUTTON_ACTION, {board, button, projected ? 1 : 0, static_cast<int>(action)});
}

int CZBSDKInternal::GetPenTrayButtonAction(int board, int button, bool projected, ZBSDK_BUTTON_ACTION& action)
{
    if (!IsConnected())
        return RESULT_NOT_CONNECTED;
    action = ZBSDK_BA_NONE;
    int value = 0;
    const int result = AskInt(ZBSDKMsg::GET_PEN_TRAY_BUTTON_ACTION, {board, button, projected ? 1 : 0}, value);
    if (result == RESULT_OK)
        action = static_cast<ZBSDK_BUTTON_ACTION>(value);
    return result;
}

int CZBSDKInternal::SendXMLAnnoW(unsigned int remoteId, const wchar_t* xml)
{
    const CVariableData arguments(2, CVariableData::DATA_TYPE_INT32, remoteId, CVariableData::DATA_TYPE_STRING_W, xml);
    CSmartPointer<MessageIntf> request;
    CVariableDataRequestMessage::Create(&request, ZBSDKMsg::SEND_XML_ANNOTATION, ZBSDKMsg::SEND_XML_ANNOTATION + 1,
                                        &arguments);
    CSmartPointer<MessageBufferIntf> buffer;
    int answer = 0;
    if (SendBlocking(request, &buffer) != RESULT_OK)
        return answer;
    CSmartPointer<CVariableIntResponseMessage> reply(
        new CVariableIntResponseMessage(ZBSDKMsg::SEND_XML_ANNOTATION + 1, 0, 1, 0));
    if (reply->Deserialize(buffer))
        reply->GetVariableIntData(1, &answer);
    return answer;
}

int CZBSDKInternal::SendXMLAnnoA(unsigned int remoteId, const char* xml)
{
    const CZBSDKStringT<wchar_t> wide(WideText(xml));
    return wide.m_pszString ? SendXMLAnnoW(remoteId, wide.m_pszString) : 0;
}
