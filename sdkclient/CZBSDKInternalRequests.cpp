// Requests of the client core: registration by title, the window lists, contact capture and
// focus, raw data, mouse state, proximity data, double board settings, display orientation
// data, and the narrow-string forms of the string requests.

#include <cstring>

#include "C2IBufMessage.h"
#include "CEmptyRequestMessage.h"
#include "CIntArrayResponseMessage.h"
#include "CIntMessage.h"
#include "CLongMessage.h"
#include "COrientDataMessage.h"
#include "CVariableData.h"
#include "CVariableDataAsyncMessage.h"
#include "CVariableDataRequestMessage.h"
#include "CVariableDataResponseMessage.h"
#include "CVariableIntMessage.h"
#include "CVariableIntResponseMessage.h"
#include "CZBSDKInternal.h"
#include "CZBSDKInternalForms.h"
#include "TextConversion.h"
#include "ZBSDKMessageIds.h"

namespace {

// A new[] copy of a conversion's result, or null when it gave none.
template <class To, class From, class Convert>
To* Converted(const From* text, Convert&& convert)
{
    To* out = nullptr;
    if (text)
        convert(text, &out);
    return out;
}

// The wide form of UTF-8 text, or null when the text is not UTF-8 throughout (the conversion
// stops at the first bad byte, and a cut text must not be taken for the whole).
wchar_t* WideFromUtf8(const char* text)
{
    CZBSDKStringT<wchar_t> wide(Converted<wchar_t>(text, UTF8ToUnicode));
    const CZBSDKStringT<char> back(Converted<char>(wide.m_pszString, UnicodeToUTF8));
    if (!back.m_pszString || std::strcmp(back.m_pszString, text) != 0)
        return nullptr;
    wchar_t* whole = wide.m_pszString;
    wide.m_pszString = nullptr;
    return whole;
}

}  // namespace

// Request forms of the families.

int CZBSDKInternal::SendInts(int id, std::initializer_list<int> values)
{
    const int* v = values.begin();
    CSmartPointer<MessageIntf> message;
    switch (values.size()) {
    case 1: CIntMessage::Create(&message, id, v[0]); break;
    case 2: CVariableIntMessage::Create(&message, id, 2, v[0], v[1]); break;
    case 3: CVariableIntMessage::Create(&message, id, 3, v[0], v[1], v[2]); break;
    case 4: CVariableIntMessage::Create(&message, id, 4, v[0], v[1], v[2], v[3]); break;
    default: CVariableIntMessage::Create(&message, id, 5, v[0], v[1], v[2], v[3], v[4]); break;
    }
    return SendAsync(message);
}

int CZBSDKInternal::SendList(int id, const CVariableData& data)
{
    CSmartPointer<MessageIntf> message;
    CVariableDataAsyncMessage::Create(&message, id, &data);
    return SendAsync(message);
}

wchar_t* CZBSDKInternal::WideText(const char* text)
{
    return WideFromUtf8(text);
}

// Registration by title.

int CZBSDKInternal::SendRegisterProjectedWindowByNameW(const wchar_t* title, bool xml)
{
    const CVariableData data(2, CVariableData::DATA_TYPE_STRING_W, title, CVariableData::DATA_TYPE_BOOLEAN, xml ? 1 : 0);
    return RegisterByTitle(data);
}

int CZBSDKInternal::SendRegisterProjectedWindowByNameA(const char* title, bool xml)
{
    const CVariableData data(2, CVariableData::DATA_TYPE_STRING_A, title, CVariableData::DATA_TYPE_BOOLEAN, xml ? 1 : 0);
    return RegisterByTitle(data);
}

int CZBSDKInternal::RegisterByTitle(const CVariableData& data)
{
    // The reply's boolean (whether a window was found) is not passed on.
    bool registered = false;
    return AskList(ZBSDKMsg::REGISTER_WINDOW_BY_TITLE, &data, [&](CVariableData& reply) {
        return reply.GetData(1, CVariableData::DATA_TYPE_BOOLEAN, &registered);
    });
}

// Window lists.

int CZBSDKInternal::GetAttachedWndList(CZBSDKWnd** list, int& count)
{
    const auto read = [&](CVariableData& reply) {
        char* bytes = nullptr;
        long length = 0;
        if (reply.GetData(1, CVariableData::DATA_TYPE_MEMORYBUFFER, &bytes, &length) &&
            length >= static_cast<long>(sizeof(uint32_t))) {
            // Native window ids in the machine's own order, as the service wrote them.
            m_windowList.clear();
            for (long at = 0; at + static_cast<long>(sizeof(uint32_t)) <= length; at += sizeof(uint32_t)) {
                uint32_t window = 0;
                std::memcpy(&window, bytes + at, sizeof window);
                m_windowList.emplace_back(window);
            }
            if (list)
                *list = m_windowList.data();
            count = static_cast<int>(m_windowList.size());
        }
        delete[] bytes;
        return true;
    };
    const int result = AskList(ZBSDKMsg::GET_ATTACHED_WINDOWS, nullptr, read);
    return result == RESULT_BAD_ARGUMENT ? RESULT_OK : result;
}

int CZBSDKInternal::GetAttachedWndListEx(_ZBSDK_WND_LIST_EX** list, int& count)
{
    return AskWindowRecords(ZBSDKMsg::GET_ATTACHED_WINDOWS_EX, 2, list, count);
}

int CZBSDKInternal::GetAttachedWndListEx2(_ZBSDK_WND_LIST_EX** list, int& count)
{
    return AskWindowRecords(ZBSDKMsg::GET_ATTACHED_WINDOWS_EX2, 3, list, count);
}

int CZBSDKInternal::AskWindowRecords(int requestId, int intsPerWindow, _ZBSDK_WND_LIST_EX** list, int& count)
{
    CSmartPointer<MessageIntf> request;
    CEmptyRequestMessage::Create(&request, requestId, requestId + 1);
    CSmartPointer<MessageBufferIntf> buffer;
    const int result = SendBlocking(request, &buffer);
    if (result != RESULT_OK)
        return result;
    CSmartPointer<CIntArrayResponseMessage> reply(new CIntArrayResponseMessage(requestId + 1));
    if (!reply->Deserialize(buffer))
        return RESULT_BAD_ARGUMENT;
    const int size = reply->GetSize();
    std::vector<int> values(static_cast<size_t>(size > 0 ? size : 0));
    if (!values.empty())
        reply->GetIntArray(values.data(), size);
    m_windowRecords.clear();
    for (size_t at = 0; at + intsPerWindow <= values.size(); at += intsPerWindow) {
        _ZBSDK_WND_LIST_EX record;
        record.window = CZBSDKWnd(static_cast<uint32_t>(values[at]));
        record.flags = values[at + 1];
        record.applicationId = intsPerWindow > 2 ? values[at + 2] : 0;
        m_windowRecords.push_back(record);
    }
    if (list)
        *list = m_windowRecords.empty() ? nullptr : m_windowRecords.data();
    count = static_cast<int>(m_windowRecords.size());
    return RESULT_OK;
}

// Contacts, raw data, mouse state, proximity.

int CZBSDKInternal::CaptureContacts(int board, ZBSDK_CAPTURE_FLAG flags, unsigned int priority)
{
    CSmartPointer<MessageIntf> message;
    CVariableIntMessage::Create(&message, ZBSDKMsg::CAPTURE_CONTACTS, 3, board, static_cast<int>(flags),
                                static_cast<int>(priority));
    return SendAsync(message);
}

int CZBSDKInternal::AllowFocusForSDKContacts(CZBSDKWnd& wnd, bool allow)
{
    CSmartPointer<MessageIntf> message;
    CVariableIntMessage::Create(&message, ZBSDKMsg::ALLOW_FOCUS_FOR_SDK_CONTACTS, 2, static_cast<int>(wnd.GetWindow()),
                                allow ? 1 : 0);
    return SendAsync(message);
}

int CZBSDKInternal::RequestRawData(int board, int messageId, bool send)
{
    CSmartPointer<MessageIntf> message;
    CVariableIntMessage::Create(&message, ZBSDKMsg::REQUEST_RAW_DATA, 3, board, messageId, send ? 1 : 0);
    return SendAsync(message);
}

int CZBSDKInternal::SendRawDataToController(int board, int messageId, unsigned char* data, int length)
{
    CSmartPointer<MessageIntf> message;
    C2IBufMessage::Create(&message, ZBSDKMsg::RAW_DATA, board, messageId, data, data ? length : 0);
    return SendAsync(message);
}

int CZBSDKInternal::SetMouseState(ZBSDK_MOUSE_STATE state)
{
    CSmartPointer<MessageIntf> message;
    CIntMessage::Create(&message, ZBSDKMsg::SET_MOUSE_STATE, static_cast<int>(state));
    return SendAsync(message);
}

int CZBSDKInternal::GetMouseState(ZBSDK_MOUSE_STATE& state)
{
    CSmartPointer<MessageIntf> request;
    CEmptyRequestMessage::Create(&request, ZBSDKMsg::GET_MOUSE_STATE, ZBSDKMsg::GET_MOUSE_STATE + 1);
    CSmartPointer<MessageBufferIntf> buffer;
    const int result = SendBlocking(request, &buffer);
    if (result != RESULT_OK)
        return result;
    CSmartPointer<CVariableIntResponseMessage> reply(
        new CVariableIntResponseMessage(ZBSDKMsg::GET_MOUSE_STATE + 1, 0, 1, 0));
    if (!reply->Deserialize(buffer))
        return RESULT_BAD_ARGUMENT;
    int value = 0;
    reply->GetVariableIntData(1, &value);
    state = static_cast<ZBSDK_MOUSE_STATE>(value);
    return RESULT_OK;
}

int CZBSDKInternal::BoardStartProximityData(int board)
{
    CSmartPointer<MessageIntf> message;
    CLongMessage::Create(&message, ZBSDKMsg::START_PROXIMITY_DATA, board);
    return SendAsync(message);
}

int CZBSDKInternal::BoardStopProximityData(int board)
{
    CSmartPointer<MessageIntf> message;
    CLongMessage::Create(&message, ZBSDKMsg::STOP_PROXIMITY_DATA, board);
    return SendAsync(message);
}

// Board settings.

int CZBSDKInternal::GetBoardDoubleSetting(_ZBSDK_GET_BOARD_DOUBLE_SETTING setting, int board, double& value)
{
    const CVariableData arguments(2, CVariableData::DATA_TYPE_INT32, static_cast<int>(setting),
                                  CVariableData::DATA_TYPE_INT32, board);
    double received = 0;
    const int result = AskList(ZBSDKMsg::GET_BOARD_DOUBLE_SETTING, &arguments, [&](CVariableData& reply) {
        return reply.GetData(1, CVariableData::DATA_TYPE_DOUBLE, &received);
    });
    if (result == RESULT_OK)
        value = received;
    return result;
}

int CZBSDKInternal::SetBoardDoubleSetting(_ZBSDK_SET_BOARD_DOUBLE_SETTING setting, int board, double value)
{
    const CVariableData data(3, CVariableData::DATA_TYPE_INT32, static_cast<int>(setting),
                             CVariableData::DATA_TYPE_INT32, board, CVariableData::DATA_TYPE_DOUBLE, value);
    CSmartPointer<MessageIntf> message;
    CVariableDataAsyncMessage::Create(&message, ZBSDKMsg::SET_BOARD_DOUBLE_SETTING, &data);
    return SendAsync(message);
}

int CZBSDKInternal::SetBoardDisplayOrientDataW(ZBSDK_DISPLAY_INFO_W& info)
{
    CSmartPointer<MessageIntf> message;
    COrientDataMessage::CreateW(&message, ZBSDKMsg::SET_BOARD_DISPLAY_ORIENT_DATA, info);
    return SendAsync(message);
}

// Narrow-string forms: through the wide ones, converted from and to UTF-8.

int CZBSDKInternal::GetBoardFriendlyPortNameA(int board, CZBSDKStringT<char>& name)
{
    return Narrowed(name, [&](CZBSDKStringT<wchar_t>& wide) { return GetBoardFriendlyPortNameW(board, wide); });
}

int CZBSDKInternal::GetBoardDevicePathA(int board, CZBSDKStringT<char>& path)
{
    return Narrowed(path, [&](CZBSDKStringT<wchar_t>& wide) { return GetBoardDevicePathW(board, wide); });
}

int CZBSDKInternal::GetBoardSerialNumberA(int board, CZBSDKStringT<char>& serial)
{
    return Narrowed(serial, [&](CZBSDKStringT<wchar_t>& wide) { return GetBoardSerialNumberW(board, wide); });
}

int CZBSDKInternal::GetBoardDisplayNameA(int board, CZBSDKStringT<char>& name)
{
    return Narrowed(name, [&](CZBSDKStringT<wchar_t>& wide) { return GetBoardDisplayNameW(board, wide); });
}

int CZBSDKInternal::AddBoardOnComPortA(const char* path, int& board)
{
    const CZBSDKStringT<wchar_t> wide(WideFromUtf8(path));
    if (!wide.m_pszString)
        return RESULT_BAD_ARGUMENT;
    return AddBoardOnComPortW(wide.m_pszString, board);
}

int CZBSDKInternal::SetBoardDisplayNameA(int board, const char* name)
{
    const CZBSDKStringT<wchar_t> wide(WideFromUtf8(name));
    if (!wide.m_pszString)
        return RESULT_BAD_ARGUMENT;
    return SetBoardDisplayNameW(board, wide.m_pszString);
}
