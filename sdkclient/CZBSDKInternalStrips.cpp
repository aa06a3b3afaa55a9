// Command strip and display tool bar requests of the client core. Strip requests are typed
// lists of int32 and wide strings; the dimensions come back as five plain int32, a button's
// type or properties as a string reply.

#include "CStringResponseMessage.h"
#include "CVariableData.h"
#include "CVariableDataRequestMessage.h"
#include "CVariableIntResponseMessage.h"
#include "CZBSDKInternal.h"
#include "CZBSDKInternalForms.h"
#include "ZBSDKMessageIds.h"

namespace {

using VD = CVariableData;

}  // namespace

int CZBSDKInternal::AskStrip(int requestId, const CVariableData& arguments, CSmartPointer<MessageBufferIntf>* reply)
{
    if (!IsConnected())
        return RESULT_NOT_CONNECTED;
    CSmartPointer<MessageIntf> request;
    CVariableDataRequestMessage::Create(&request, requestId, requestId + 1, &arguments);
    return SendBlocking(request, reply);
}

int CZBSDKInternal::AskStripText(int requestId, const CVariableData& arguments, CZBSDKStringT<wchar_t>& text)
{
    CSmartPointer<MessageBufferIntf> buffer;
    const int result = AskStrip(requestId, arguments, &buffer);
    if (result != RESULT_OK)
        return result;
    CSmartPointer<CStringResponseMessage> reply(new CStringResponseMessage(requestId + 1, 0));
    if (!reply->Deserialize(buffer))
        return RESULT_BAD_ARGUMENT;
    if (const wchar_t* received = reply->GetStringW())
        text.CopyString(received);
    return RESULT_OK;
}

int CZBSDKInternal::SetBoardStripDimensionsW(int board, const wchar_t* strip, int top, int left, int bottom, int right,
                                             int buttons)
{
    const VD data(7, VD::DATA_TYPE_INT32, board, VD::DATA_TYPE_STRING_W, strip, VD::DATA_TYPE_INT32, top,
                  VD::DATA_TYPE_INT32, left, VD::DATA_TYPE_INT32, bottom, VD::DATA_TYPE_INT32, right,
                  VD::DATA_TYPE_INT32, buttons);
    return SendList(ZBSDKMsg::SET_STRIP_DIMENSIONS, data);
}

int CZBSDKInternal::SetBoardStripButtonTypeW(int board, const wchar_t* strip, int button, const wchar_t* type)
{
    const VD data(4, VD::DATA_TYPE_INT32, board, VD::DATA_TYPE_STRING_W, strip, VD::DATA_TYPE_INT32, button,
                  VD::DATA_TYPE_STRING_W, type);
    return SendList(ZBSDKMsg::SET_STRIP_BUTTON_TYPE, data);
}

int CZBSDKInternal::SetBoardStripButtonPropertiesW(int board, const wchar_t* strip, int button,
                                                   const wchar_t* properties)
{
    const VD data(4, VD::DATA_TYPE_INT32, board, VD::DATA_TYPE_STRING_W, strip, VD::DATA_TYPE_INT32, button,
                  VD::DATA_TYPE_STRING_W, properties);
    return SendList(ZBSDKMsg::SET_STRIP_BUTTON_PROPERTIES, data);
}

int CZBSDKInternal::GetBoardStripDimensionsW(int board, const wchar_t* strip, int& top, int& left, int& bottom,
                                             int& right, int& buttons)
{
    const VD arguments(2, VD::DATA_TYPE_INT32, board, VD::DATA_TYPE_STRING_W, strip);
    CSmartPointer<MessageBufferIntf> buffer;
    const int result = AskStrip(ZBSDKMsg::GET_STRIP_DIMENSIONS, arguments, &buffer);
    if (result != RESULT_OK)
        return result;
    CSmartPointer<CVariableIntResponseMessage> reply(
        new CVariableIntResponseMessage(ZBSDKMsg::GET_STRIP_DIMENSIONS + 1, 0, 5, 0, 0, 0, 0, 0));
    if (!reply->Deserialize(buffer))
        return RESULT_BAD_ARGUMENT;
    reply->GetVariableIntData(5, &top, &left, &bottom, &right, &buttons);
    return RESULT_OK;
}

int CZBSDKInternal::GetBoardStripButtonTypeW(int board, const wchar_t* strip, int button, CZBSDKStringT<wchar_t>& type)
{
    const VD arguments(3, VD::DATA_TYPE_INT32, board, VD::DATA_TYPE_STRING_W, strip, VD::DATA_TYPE_INT32, button);
    return AskStripText(ZBSDKMsg::GET_STRIP_BUTTON_TYPE, arguments, type);
}

int CZBSDKInternal::GetBoardStripButtonPropertiesW(int board, const wchar_t* strip, int button,
                                                   CZBSDKStringT<wchar_t>& properties)
{
    const VD arguments(3, VD::DATA_TYPE_INT32, board, VD::DATA_TYPE_STRING_W, strip, VD::DATA_TYPE_INT32, button);
    return AskStripText(ZBSDKMsg::GET_STRIP_BUTTON_PROPERTIES, arguments, properties);
}

// Narrow forms: -1, nothing sent, when a text does not convert.

int CZBSDKInternal::SetBoardStripDimensionsA(int board, const char* strip, int top, int left, int bottom, int right,
                                             int buttons)
{
    const CZBSDKStringT<wchar_t> name(WideText(strip));
    if (!name.m_pszString)
        return RESULT_BAD_ARGUMENT;
    return SetBoardStripDimensionsW(board, name, top, left, bottom, right, buttons);
}

int CZBSDKInternal::SetBoardStripButtonTypeA(int board, const char* strip, int button, const char* type)
{
    const CZBSDKStringT<wchar_t> name(WideText(strip)), text(WideText(type));
    if (!name.m_pszString || !text.m_pszString)
        return RESULT_BAD_ARGUMENT;
    return SetBoardStripButtonTypeW(board, name, button, text);
}

int CZBSDKInternal::SetBoardStripButtonPropertiesA(int board, const char* strip, int button, const char* properties)
{
    const CZBSDKStringT<wchar_t> name(WideText(strip)), text(WideText(properties));
    if (!name.m_pszString || !text.m_pszString)
        return RESULT_BAD_ARGUMENT;
    return SetBoardStripButtonPropertiesW(board, name, button, text);
}

int CZBSDKInternal::GetBoardStripDimensionsA(int board, const char* strip, int& top, int& left, int& bottom, int& right,
                                             int& buttons)
{
    const CZBSDKStringT<wchar_t> name(WideText(strip));
    if (!name.m_pszString)
        return RESULT_BAD_ARGUMENT;
    return GetBoardStripDimensionsW(board, name, top, left, bottom, right, buttons);
}

int CZBSDKInternal::GetBoardStripButtonTypeA(int board, const char* strip, int button, CZBSDKStringT<char>& type)
{
    const CZBSDKStringT<wchar_t> name(WideText(strip));
    if (!name.m_pszString)
        return RESULT_BAD_ARGUMENT;
    return Narrowed(type,
                    [&](CZBSDKStringT<wchar_t>& wide) { return GetBoardStripButtonTypeW(board, name, button, wide); });
}

int CZBSDKInternal::GetBoardStripButtonPropertiesA(int board, const char* strip, int button,
                                                   CZBSDKStringT<char>& properties)
{
    const CZBSDKStringT<wchar_t> name(WideText(strip));
    if (!name.m_pszString)
        return RESULT_BAD_ARGUMENT;
    return Narrowed(properties, [&](CZBSDKStringT<wchar_t>& wide) {
        return GetBoardStripButtonPropertiesW(board, name, button, wide);
    });
}

// Display tool bar.

void CZBSDKInternal::QBarQueryPresence(int board)
{
    SendInts(ZBSDKMsg::QBAR_PRESENT, {board});
}

int CZBSDKInternal::QBarGetFwVersions(int board, int target)
{
    return SendInts(ZBSDKMsg::QBAR_GET_FW_VERSIONS, {board, target});
}

int CZBSDKInternal::QBarGetFwChecksums(int board)
{
    return SendInts(ZBSDKMsg::QBAR_GET_FW_CHECKSUMS, {board});
}

int CZBSDKInternal::QBarCheckUpgrade(int board)
{
    return SendInts(ZBSDKMsg::QBAR_CHECK_UPGRADE, {board});
}

int CZBSDKInternal::QBarStartFlashApp(int board)
{
    return SendInts(ZBSDKMsg::QBAR_START_FLASH_APP, {board});
}

int CZBSDKInternal::QBarStopFlashApp(int board)
{
    return SendInts(ZBSDKMsg::QBAR_STOP_FLASH_APP, {board});
}

int CZBSDKInternal::QBarQueryValue(_ZBSDK_QBAR_QUERY_TYPE type, int board)
{
    return SendInts(ZBSDKMsg::QBAR_QUERY_VALUE, {static_cast<int>(type), board});
}

int CZBSDKInternal::QBarSetValue(_ZBSDK_QBAR_SET_TYPE type, int board, int value)
{
    return SendInts(ZBSDKMsg::QBAR_SET_VALUE, {static_cast<int>(type), board, value});
}

int CZBSDKInternal::QBarGetValue(_ZBSDK_QBAR_GET_TYPE type, int board, int& value)
{
    return AskInt(ZBSDKMsg::QBAR_GET_VALUE, {static_cast<int>(type), board}, value);
}
