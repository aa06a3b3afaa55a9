#pragma once
// The request forms of the client core that its family sources share (templates).

#include "CEmptyRequestMessage.h"
#include "CVariableDataRequestMessage.h"
#include "CVariableDataResponseMessage.h"
#include "CZBSDKInternal.h"
#include "TextConversion.h"

template <class Read>
int CZBSDKInternal::AskList(int requestId, const CVariableData* arguments, Read&& read)
{
    CSmartPointer<MessageIntf> request;
    if (arguments)
        CVariableDataRequestMessage::Create(&request, requestId, requestId + 1, arguments);
    else
        CEmptyRequestMessage::Create(&request, requestId, requestId + 1);
    CSmartPointer<MessageBufferIntf> buffer;
    const int result = SendBlocking(request, &buffer);
    if (result != RESULT_OK)
        return result;
    CSmartPointer<CVariableDataResponseMessage> reply(new CVariableDataResponseMessage(requestId + 1, 0));
    return reply->Deserialize(buffer) && read(*reply->GetVariableData()) ? RESULT_OK : RESULT_BAD_ARGUMENT;
}

template <class Ask>
int CZBSDKInternal::Narrowed(CZBSDKStringT<char>& narrow, Ask&& ask)
{
    CZBSDKStringT<wchar_t> wide;
    const int result = ask(wide);
    char* converted = nullptr;
    if (wide.m_pszString)
        UnicodeToUTF8(wide.m_pszString, &converted);
    if (converted)
        narrow.Reset(converted);
    return result;
}
