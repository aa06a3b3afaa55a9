// Readers of the tool requests.
#include <string>

#include "C1i1StringMessage.h"
#include "C3IntMessage.h"
#include "CEmptyMessage.h"
#include "CIntMessage.h"
#include "CToolMessage.h"
#include "CZBSDKServerObject.h"
#include "SdkRequestReading.h"

using sdkreading::Read;

void CZBSDKServerObject::ProcessOnTool(int id, MessageBufferIntf* buffer)
{
    if (id != TOOL_ID)
        return;
    auto message = Read(new CToolMessage(id), buffer);
    if (!message)
        return;
    tagZBSDK_TOOL tool;
    unsigned long colour = 0, fillColour = 0;
    message->GetToolData(&tool.boardNumber, &tool.toolType, &colour, &tool.opacity, &fillColour, &tool.fillOpacity,
                         &tool.width);
    tool.colour = static_cast<uint32_t>(colour);
    tool.fillColour = static_cast<uint32_t>(fillColour);
    m_link->With([&](CZBSDKServer& server) { server.OnTool(&tool); });
}

void CZBSDKServerObject::ProcessToolChangeXML(int id, MessageBufferIntf* buffer)
{
    if (id != TOOL_XML_ID)
        return;
    auto message = Read(new C1i1StringMessage(id), buffer);
    if (!message)
        return;
    const int board = message->GetInt1();
    const wchar_t* text = message->GetStringW();
    std::wstring xml = text ? text : L"";
    m_link->With([&](CZBSDKServer& server) { server.OnToolXMLW(m_clientId, board, text ? &xml[0] : nullptr); });
}

void CZBSDKServerObject::ProcessClientToolRequest(int id, MessageBufferIntf* buffer)
{
    if (id == SEND_CURRENT_TOOL_ID) {
        if (Read(new CEmptyMessage(id), buffer))
            m_link->With([&](CZBSDKServer& server) { server.OnSendCurrBoardTool(m_clientId); });
        return;
    }
    auto message = Read(new CIntMessage(id), buffer);
    if (!message)
        return;
    const int value = message->GetInt();
    m_link->With([&](CZBSDKServer& server) {
        if (id == SEND_TOOL_CHANGE_ID)
            server.OnSendToolChange(m_clientId, ZBSDK_TOOL_CHANGE_TYPE(value));
        else
            server.OnSendToolChangesForAllBoards(m_clientId, ZBSDK_TOOL_DETAIL(value));
    });
}

void CZBSDKServerObject::ProcessSetToolModeSwitchThreshold(int id, MessageBufferIntf* buffer)
{
    if (id != TOOL_MODE_THRESHOLD_ID)
        return;
    auto message = Read(new C3IntMessage(id), buffer);
    if (!message)
        return;
    int board = 0, penFinger = 0, fingerEraser = 0;
    message->Get3IntData(&board, &penFinger, &fingerEraser);
    m_link->With([&](CZBSDKServer& server) { server.OnSetToolModeSwitchThreshold(board, penFinger, fingerEraser); });
}
