// Readers of the pen tray requests.
#include <string>

#include "C2i1StringMessage.h"
#include "CStringResponseMessage.h"
#include "CVariableIntMessage.h"
#include "CVariableIntResponseMessage.h"
#include "CZBSDKServerObject.h"
#include "SdkRequestReading.h"

using sdkreading::Read;

void CZBSDKServerObject::ProcessSetPenTrayToolXML(int id, MessageBufferIntf* buffer)
{
    if (id != SET_PEN_TRAY_TOOL_XML_ID)
        return;
    auto message = Read(new C2i1StringMessage(id), buffer);
    if (!message)
        return;
    const int board = message->GetInt1();
    const auto tool = ZBSDK_PEN_TRAY_TOOL(message->GetInt2());
    const wchar_t* wide = message->GetStringW();
    const char* narrow = message->GetStringA();
    std::wstring wideCopy = wide ? wide : L"";
    std::string narrowCopy = narrow ? narrow : "";
    m_link->With([&](CZBSDKServer& server) {
        server.OnSetPenTrayToolXMLW(board, tool, wide ? &wideCopy[0] : nullptr);
        server.OnSetPenTrayToolXMLA(board, tool, narrow ? &narrowCopy[0] : nullptr);
    });
}

void CZBSDKServerObject::ProcessGetPenTrayToolXML(int id, MessageBufferIntf* buffer)
{
    if (id != GET_PEN_TRAY_TOOL_XML_ID)
        return;
    unsigned long blockingId = 0;
    int values[5] = {};
    if (!sdkreading::ReadIntRequest(id, 2, buffer, &blockingId, values))
        return;
    CZBSDKStringT<wchar_t> xml;
    m_link->With([&](CZBSDKServer& server) {
        server.OnGetPenTrayToolXMLW(values[0], ZBSDK_PEN_TRAY_TOOL(values[1]), xml);
    });
    CSmartPointer<MessageIntf> reply;
    CStringResponseMessage::CreateW(&reply, id + 1, blockingId, xml.m_pszString ? xml.m_pszString : L"");
    TransmitMessage(reply);
}

void CZBSDKServerObject::ProcessSetPenTrayButtonAction(int id, MessageBufferIntf* buffer)
{
    if (id != SET_BUTTON_ACTION_ID)
        return;
    auto message = Read(new CVariableIntMessage(id, 4, 0, 0, 0, 0), buffer);
    if (!message)
        return;
    int board = 0, button = 0, projected = 0, action = 0;
    message->GetVariableIntData(4, &board, &button, &projected, &action);
    m_link->With([&](CZBSDKServer& server) {
        server.OnSetPenTrayButtonAction(board, button, projected != 0, ZBSDK_BUTTON_ACTION(action));
    });
}

void CZBSDKServerObject::ProcessGetPenTrayButtonAction(int id, MessageBufferIntf* buffer)
{
    if (id != GET_BUTTON_ACTION_ID)
        return;
    unsigned long blockingId = 0;
    int values[5] = {};
    if (!sdkreading::ReadIntRequest(id, 3, buffer, &blockingId, values))
        return;
    int action = 0;
    m_link->With([&](CZBSDKServer& server) {
        action = static_cast<int>(server.OnGetPenTrayButtonAction(values[0], values[1], values[2] != 0));
    });
    CSmartPointer<MessageIntf> reply;
    CVariableIntResponseMessage::Create(&reply, id + 1, blockingId, 1, action);
    TransmitMessage(reply);
}
