// Readers of the option requests.
#include "C1i1StringMessage.h"
#include "C2IntMessage.h"
#include "CEmptyRequestMessage.h"
#include "CIntMessage.h"
#include "CStringMessage.h"
#include "CStringResponseMessage.h"
#include "CVariableIntMessage.h"
#include "CVariableIntRequestMessage.h"
#include "CVariableIntResponseMessage.h"
#include "CZBSDKServerObject.h"
#include "SdkRequestReading.h"

using sdkreading::Read;

namespace {
// Questions without content, and those naming a board: the blocking id and the board.
bool ReadQuestion(int id, bool withBoard, MessageBufferIntf* buffer, unsigned long* blockingId, int* board)
{
    if (!withBoard) {
        CSmartPointer<CEmptyRequestMessage> request(new CEmptyRequestMessage(id, id + 1));
        if (!request->Deserialize(buffer))
            return false;
        *blockingId = request->GetBlockingID();
        return true;
    }
    CSmartPointer<CVariableIntRequestMessage> request(new CVariableIntRequestMessage(id, id + 1, 1, 0));
    if (!request->Deserialize(buffer))
        return false;
    request->GetVariableIntData(1, board);
    *blockingId = request->GetBlockingID();
    return true;
}
}  // namespace

void CZBSDKServerObject::ProcessOptionQuestion(int id, MessageBufferIntf* buffer)
{
    const bool withBoard = id == GET_HARDWARE_POPUP_ID || id == GET_TOUCH_HOLD_ID || id == GET_PEN_ACTION_ID ||
                           id == GET_PEN_FINGER_MODE_ID;
    unsigned long blockingId = 0;
    int board = 0;
    if (!ReadQuestion(id, withBoard, buffer, &blockingId, &board))
        return;
    int first = 0;
    int second = 1;  // take-over sharing before the hook speaks
    m_link->With([&](CZBSDKServer& server) {
        switch (id) {
        case GET_PLEXA_SETTINGS_ID:
            server.OnGetPlexaSettings(&first, &second);
            break;
        case GET_PDA_SETTING_ID:
            first = server.OnGetPDASetting();
            break;
        case GET_CALLIGRAPHIC_INK_ID:
            first = server.OnGetCalligraphicInkDefault() ? 1 : 0;
            break;
        case GET_HARDWARE_POPUP_ID:
            server.OnGetHardwarePopup(board, &first);
            break;
        case GET_TOUCH_HOLD_ID:
            server.OnGetTouchHold(board, &first);
            break;
        case GET_PEN_ACTION_ID:
            first = static_cast<int>(server.OnGetHalcyraPenAction(board));
            break;
        default:
            first = server.OnGetPenFingerMode(board);
            break;
        }
    });
    CSmartPointer<MessageIntf> reply;
    if (id == GET_PLEXA_SETTINGS_ID)
        CVariableIntResponseMessage::Create(&reply, id + 1, blockingId, 2, first, second);
    else
        CVariableIntResponseMessage::Create(&reply, id + 1, blockingId, 1, first);
    TransmitMessage(reply);
}

void CZBSDKServerObject::ProcessOptionStringQuestion(int id, MessageBufferIntf* buffer)
{
    unsigned long blockingId = 0;
    int board = 0;
    if (!ReadQuestion(id, id == GET_ROOM_CONTROL_APP_ID, buffer, &blockingId, &board))
        return;
    CZBSDKStringT<wchar_t> text;
    m_link->With([&](CZBSDKServer& server) {
        if (id == GET_ROOM_CONTROL_APP_ID)
            server.OnGetHalcyraRoomControlBtnAppW(board, text);
        else
            server.OnGetPlexaBoardNameW(text);
    });
    CSmartPointer<MessageIntf> reply;
    CStringResponseMessage::CreateW(&reply, id + 1, blockingId, text.m_pszString);
    TransmitMessage(reply);
}

void CZBSDKServerObject::ProcessOptionSetting(int id, MessageBufferIntf* buffer)
{
    switch (id) {
    case SET_PLEXA_BOARD_NAME_ID: {
        auto message = Read(new CStringMessage(id), buffer);
        if (!message)
            return;
        const wchar_t* wide = message->GetStringW();
        const char* narrow = message->GetStringA();
        m_link->With([&](CZBSDKServer& server) {
            server.OnSetPlexaBoardNameW(wide ? wide : L"");
            server.OnSetPlexaBoardNameA(narrow ? narrow : "");
        });
        return;
    }
    case SET_ROOM_CONTROL_APP_ID: {
        auto message = Read(new C1i1StringMessage(id), buffer);
        if (!message)
            return;
        const int board = message->GetInt1();
        const wchar_t* path = message->GetStringW();
        m_link->With([&](CZBSDKServer& server) { server.OnSetHalcyraRoomControlBtnAppW(board, path); });
        return;
    }
    case SET_PDA_SETTING_ID:
    case SET_CALLIGRAPHIC_INK_ID:
    case GET_MULTI_POINTER_MODE_ID: {
        auto message = Read(new CIntMessage(id), buffer);
        if (!message)
            return;
        const int value = message->GetInt();
        m_link->With([&](CZBSDKServer& server) {
            if (id == SET_PDA_SETTING_ID)
                server.OnSetPDASetting(value);
            else if (id == SET_CALLIGRAPHIC_INK_ID)
                server.OnSetCalligraphicInkDefault(value != 0);
            else
                server.OnGetMultiPointerMode(m_clientId, value);
        });
        return;
    }
    case SET_HARDWARE_POPUP_ID:
    case SET_TOUCH_HOLD_ID:
    case SET_APP_SETTING_ID: {
        auto message = Read(new CVariableIntMessage(id, 2, 0, 0), buffer);
        if (!message)
            return;
        int first = 0, second = 0;
        message->GetVariableIntData(2, &first, &second);
        m_link->With([&](CZBSDKServer& server) {
            if (id == SET_HARDWARE_POPUP_ID)
                server.OnSetHardwarePopup(first, second);
            else if (id == SET_TOUCH_HOLD_ID)
                server.OnSetTouchHold(first, second);
            else
                server.OnSetApplicationSetting(m_clientId, ZBSDK_APP_SETTING(first), second);
        });
        return;
    }
    default: {
        auto message = Read(new C2IntMessage(id), buffer);
        if (!message)
            return;
        int first = 0, second = 0;
        message->Get2IntData(&first, &second);
        m_link->With([&](CZBSDKServer& server) {
            switch (id) {
            case SET_PLEXA_SETTINGS_ID:
                server.OnSetPlexaSettings(first, second);
                break;
            case SET_PEN_ACTION_ID:
                server.OnSetHalcyraPenAction(first, ZBSDK_HALCYRA_PEN_ACTION(second));
                break;
            case SET_MULTI_POINTER_MODE_ID:
                server.OnSetMultiPointerMode(first, second != 0);
                break;
            case SET_PEN_FINGER_MODE_ID:
                server.OnPenFingerMode(first, second);
                break;
            default:
                server.OnSetProjectorState(first, ZBSDK_PROJECTOR_STATE(second));
                break;
            }
        });
        return;
    }
    }
}
