// Readers of the command strip requests: variable data of ints and wide strings.
#include <memory>

#include "CStringResponseMessage.h"
#include "CVariableData.h"
#include "CVariableDataAsyncMessage.h"
#include "CVariableDataRequestMessage.h"
#include "CVariableIntResponseMessage.h"
#include "CZBSDKServerObject.h"
#include "SdkRequestReading.h"

namespace {

using sdkreading::Read;
constexpr unsigned char kInt = CVariableData::DATA_TYPE_INT32;
constexpr unsigned char kText = CVariableData::DATA_TYPE_STRING_W;

// A string the list handed out (new[]), freed with its holder.
struct OwnedText {
    wchar_t* value = nullptr;
    ~OwnedText() { delete[] value; }
};

}  // namespace

void CZBSDKServerObject::ProcessSetBoardStrip(int id, MessageBufferIntf* buffer)
{
    auto message = Read(new CVariableDataAsyncMessage(id), buffer);
    if (!message)
        return;
    CVariableData* data = message->GetVariableData();
    int board = 0, button = 0;
    OwnedText strip, text;
    if (id == SET_STRIP_DIMENSIONS_ID) {
        int top = 0, left = 0, bottom = 0, right = 0, count = 0;
        if (!data->GetData(7, kInt, &board, kText, &strip.value, kInt, &top, kInt, &left, kInt, &bottom, kInt,
                           &right, kInt, &count) ||
            !strip.value)
            return;
        m_link->With([&](CZBSDKServer& server) {
            server.OnSetBoardStripDimensionsW(board, strip.value, top, left, bottom, right, count);
        });
        return;
    }
    if (!data->GetData(4, kInt, &board, kText, &strip.value, kInt, &button, kText, &text.value) || !strip.value ||
        !text.value)
        return;
    m_link->With([&](CZBSDKServer& server) {
        if (id == SET_STRIP_BUTTON_TYPE_ID)
            server.OnSetBoardStripButtonTypeW(board, strip.value, button, text.value);
        else
            server.OnSetBoardStripButtonPropertiesW(board, strip.value, button, text.value);
    });
}

void CZBSDKServerObject::ProcessGetBoardStrip(int id, MessageBufferIntf* buffer)
{
    auto request = Read(new CVariableDataRequestMessage(id, id + 1), buffer);
    if (!request)
        return;
    CVariableData* data = request->GetVariableData();
    int board = 0, button = 0;
    OwnedText strip;
    CSmartPointer<MessageIntf> reply;
    if (id == GET_STRIP_DIMENSIONS_ID) {
        int top = 0, left = 0, bottom = 0, right = 0, count = 0;
        if (!data->GetData(2, kInt, &board, kText, &strip.value))
            return;
        m_link->With([&](CZBSDKServer& server) {
            server.OnGetBoardStripDimensionsW(board, strip.value, top, left, bottom, right, count);
        });
        CVariableIntResponseMessage::Create(&reply, id + 1, request->GetBlockingID(), 5, top, left, bottom, right,
                                            count);
    } else {
        if (!data->GetData(3, kInt, &board, kText, &strip.value, kInt, &button))
            return;
        CZBSDKStringT<wchar_t> text;
        m_link->With([&](CZBSDKServer& server) {
            if (id == GET_STRIP_BUTTON_TYPE_ID)
                server.OnGetBoardStripButtonTypeW(board, strip.value, button, text);
            else
                server.OnGetBoardStripButtonPropertiesW(board, strip.value, button, text);
        });
        CStringResponseMessage::CreateW(&reply, id + 1, request->GetBlockingID(),
                                        text.m_pszString ? text.m_pszString : L"");
    }
    TransmitMessage(reply);
}
