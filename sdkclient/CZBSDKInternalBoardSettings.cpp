// The board-settings cache of the client core: fetching and receiving the list, cached reads
// and cached writes.

#include <algorithm>

#include "CBoardSettingsMessage.h"
#include "CBoardSettingsResponseMessage.h"
#include "CEmptyRequestMessage.h"
#include "CZBSDKInternal.h"
#include "ZBSDKMessageIds.h"

namespace {

constexpr int RESULT_INVALID_ARGUMENT = -6;
constexpr unsigned char kOrvaneModel = 143;

void CopyRect(const int32_t (&from)[4], int& top, int& left, int& bottom, int& right)
{
    top = from[0];
    left = from[1];
    bottom = from[2];
    right = from[3];
}

void SetRect(int32_t (&to)[4], int top, int left, int bottom, int right)
{
    to[0] = top;
    to[1] = left;
    to[2] = bottom;
    to[3] = right;
}

}  // namespace

void CZBSDKInternal::CheckForFirstUpdate()
{
    if (!m_boardSettings.HasList())
        SendRequestBoardStatusUpdate();
}

void CZBSDKInternal::SendRequestBoardStatusUpdate()
{
    CSmartPointer<MessageIntf> request;
    CEmptyRequestMessage::Create(&request, ZBSDKMsg::GET_BOARD_LIST, ZBSDKMsg::GET_BOARD_LIST + 1);
    CSmartPointer<MessageBufferIntf> buffer;
    if (SendBlocking(request, &buffer) != RESULT_OK)
        return;
    CSmartPointer<CBoardSettingsResponseMessage> reply(new CBoardSettingsResponseMessage(ZBSDKMsg::GET_BOARD_LIST + 1));
    if (reply->Deserialize(buffer)) {
        m_boardSettings.MarkReceived();
        OnBoardList(reply->GetData());
    }
}

// Event 15: the list counts as received even when it does not decode.
void CZBSDKInternal::ProcessBoardSettingsChange(int id, MessageBufferIntf* buffer)
{
    if (id != ZBSDKMsg::BOARD_SETTINGS_CHANGE)
        return;
    m_boardSettings.MarkReceived();
    CSmartPointer<CBoardSettingsMessage> message(new CBoardSettingsMessage(id));
    if (message->Deserialize(buffer))
        OnBoardList(message->GetData());
}

void CZBSDKInternal::OnBoardList(const CZBSDKBoardSettingsCache::Records& records)
{
    m_boardSettings.Replace(records);
    CZBSDKHandlerSet::Notify(m_handlers.event, m_handlers.events3, [](auto& h) { h.OnZBSDKBoardStatusChange(); });
}

tagZBSDK_BOARD_SETTINGS CZBSDKInternal::FindZBSDKBoardSettings(int board)
{
    CheckForFirstUpdate();
    return m_boardSettings.Find(board);
}

int CZBSDKInternal::GetBoardCount()
{
    CheckForFirstUpdate();
    return m_boardSettings.Count();
}

int CZBSDKInternal::GetConnectedBoardCount()
{
    CheckForFirstUpdate();
    return m_boardSettings.ConnectedCount();
}

ZB_BOARD_STATUS CZBSDKInternal::GetBoardStatus(int board)
{
    return FindZBSDKBoardSettings(board).status;
}

bool CZBSDKInternal::IsBoardProjected(int board)
{
    return FindZBSDKBoardSettings(board).isProjected;
}

unsigned char CZBSDKInternal::GetBoardModelNumber(int board)
{
    return FindZBSDKBoardSettings(board).modelNumber;
}

bool CZBSDKInternal::IsBoardOrvane(int board)
{
    return GetBoardModelNumber(board) == kOrvaneModel;
}

void CZBSDKInternal::GetBoardPenTrayStripRectangle(int board, int& top, int& left, int& bottom, int& right,
                                                   int& buttons)
{
    const tagZBSDK_BOARD_SETTINGS record = FindZBSDKBoardSettings(board);
    CopyRect(record.penTrayStripRect, top, left, bottom, right);
    buttons = record.penTrayStripButtonCount;
}

void CZBSDKInternal::GetBoardDisplayStripRectangle(int board, int& top, int& left, int& bottom, int& right,
                                                   int& buttons)
{
    const tagZBSDK_BOARD_SETTINGS record = FindZBSDKBoardSettings(board);
    CopyRect(record.displayStripRect, top, left, bottom, right);
    buttons = record.displayStripButtonCount;
}

void CZBSDKInternal::GetBoardCustomStripRectangle(int board, int& top, int& left, int& bottom, int& right)
{
    CopyRect(FindZBSDKBoardSettings(board).customStripRect, top, left, bottom, right);
}

int CZBSDKInternal::GetBoardDisplayRectangle(int board, int* top, int* left, int* bottom, int* right)
{
    if (!IsConnected())
        return RESULT_NOT_CONNECTED;
    if (!top || !left || !bottom || !right)
        return RESULT_INVALID_ARGUMENT;
    return ReadConnected(board, [&](const tagZBSDK_BOARD_SETTINGS& r) { CopyRect(r.displayRect, *top, *left, *bottom, *right); });
}

int CZBSDKInternal::GetBoardFullScaleCalData(int board, int& yOffset, int& xOffset, int& ySize, int& xSize)
{
    return ReadConnected(board,
                         [&](const tagZBSDK_BOARD_SETTINGS& r) { CopyRect(r.fullScaleCalData, yOffset, xOffset, ySize, xSize); });
}

#define ZBSDK_CACHED_READ(Name, Type, field)                                                        \
    int CZBSDKInternal::Name(int board, Type& value)                                                \
    {                                                                                               \
        return ReadConnected(board, [&](const tagZBSDK_BOARD_SETTINGS& r) { value = r.field; });    \
    }
ZBSDK_CACHED_READ(GetBoardOrientationPrecision, int, orientPrecision)
ZBSDK_CACHED_READ(GetBoardIsSwapHorizontal, bool, isSwapHorizontal)
ZBSDK_CACHED_READ(GetBoardIsSwapVertical, bool, isSwapVertical)
ZBSDK_CACHED_READ(GetBoardIsSwapAxis, bool, isSwapAxis)
ZBSDK_CACHED_READ(GetBoardIsSwapAuto, bool, isSwapAuto)
ZBSDK_CACHED_READ(GetBoardDoubleClickZoneSize, int, doubleClickZoneSize)
ZBSDK_CACHED_READ(GetBoardIsDoHover, int, isDoHover)
ZBSDK_CACHED_READ(GetBoardIsMouseAssistOn, bool, isMouseAssistOn)
ZBSDK_CACHED_READ(GetBoardMouseAssistDoubleClickEdge, int, mouseAssistDoubleClickEdge)
ZBSDK_CACHED_READ(GetBoardGestureRecognition, bool, isGestureRecognition)
#undef ZBSDK_CACHED_READ

int CZBSDKInternal::GetBoardDisplayNameW(int board, CZBSDKStringT<wchar_t>& name)
{
    if (!IsConnected())
        return RESULT_NOT_CONNECTED;
    CheckForFirstUpdate();
    tagZBSDK_BOARD_SETTINGS record;
    if (!m_boardSettings.FindCached(board, &record))
        return RESULT_OK;
    record.displayName[ZBSDK_DISPLAY_NAME_LENGTH - 1] = 0;
    wchar_t* copy = new wchar_t[ZBSDKStringLenW(record.displayName) + 1];
    ZBSDKStringCopyW(copy, record.displayName);
    name.Reset(copy);
    return RESULT_OK;
}

template <class Edit>
int CZBSDKInternal::WriteSetting(int board, int mask, Edit&& edit)
{
    if (!IsConnected())
        return RESULT_NOT_CONNECTED;
    m_boardSettings.Write(board, mask, edit, [this](const CZBSDKBoardSettingsCache::Records& records) {
        CSmartPointer<MessageIntf> message;
        CBoardSettingsMessage::Create(&message, ZBSDKMsg::BOARD_SETTINGS_CHANGE, &records);
        Transmit(message);
    });
    return RESULT_OK;
}

#define ZBSDK_CACHED_WRITE(Name, Type, field, mask)                                                   \
    int CZBSDKInternal::Name(int board, Type value)                                                   \
    {                                                                                                 \
        return WriteSetting(board, mask, [&](tagZBSDK_BOARD_SETTINGS& r) { r.field = value; });       \
    }
ZBSDK_CACHED_WRITE(SetBoardStatus, ZB_BOARD_STATUS, status, 0x1)
ZBSDK_CACHED_WRITE(SetBoardIsProjected, bool, isProjected, 0x2)
ZBSDK_CACHED_WRITE(SetBoardOrientationPrecision, int, orientPrecision, 0x200)
ZBSDK_CACHED_WRITE(SetBoardIsMouseAssistOn, bool, isMouseAssistOn, 0x400)
ZBSDK_CACHED_WRITE(SetBoardIsDoHover, int, isDoHover, 0x800)
ZBSDK_CACHED_WRITE(SetBoardDoubleClickZoneSize, int, doubleClickZoneSize, 0x1000)
ZBSDK_CACHED_WRITE(SetBoardMouseAssistDoubleClickEdge, int, mouseAssistDoubleClickEdge, 0x2000)
ZBSDK_CACHED_WRITE(SetBoardIsSwapHorizontal, bool, isSwapHorizontal, 0x4000)
ZBSDK_CACHED_WRITE(SetBoardIsSwapVertical, bool, isSwapVertical, 0x8000)
ZBSDK_CACHED_WRITE(SetBoardIsSwapAxis, bool, isSwapAxis, 0x10000)
ZBSDK_CACHED_WRITE(SetBoardIsSwapAuto, bool, isSwapAuto, 0x20000)
ZBSDK_CACHED_WRITE(SetBoardGestureRecognition, bool, isGestureRecognition, 0x40000)
ZBSDK_CACHED_WRITE(SetBoardModelNumber, unsigned char, modelNumber, 0x80000)
#undef ZBSDK_CACHED_WRITE

int CZBSDKInternal::SetBoardOrientationPoints(int board, int width, int height, const tagZBSDK_ORIENT_PTS* points)
{
    const long count = static_cast<long>(width) * height;
    if (count > ZBSDK_MAX_ORIENT_POINTS)
        return RESULT_INVALID_ARGUMENT;
    return WriteSetting(board, 0x4, [&](tagZBSDK_BOARD_SETTINGS& r) {
        r.orientPointsWidth = width;
        r.orientPointsHeight = height;
        if (points && count > 0)
            std::copy(points, points + count, r.orientPoints);
    });
}

int CZBSDKInternal::SetBoardDisplayRectangle(int board, int top, int left, int bottom, int right)
{
    return WriteSetting(board, 0x8, [&](tagZBSDK_BOARD_SETTINGS& r) { SetRect(r.displayRect, top, left, bottom, right); });
}

int CZBSDKInternal::SetBoardDisplayNameW(int board, const wchar_t* name)
{
    return WriteSetting(board, 0x10, [&](tagZBSDK_BOARD_SETTINGS& r) { ZBSDKCopyDisplayName(r.displayName, name); });
}

int CZBSDKInternal::SetBoardPenTrayStripRectangle(int board, int top, int left, int bottom, int right, int buttons)
{
    return WriteSetting(board, 0x20, [&](tagZBSDK_BOARD_SETTINGS& r) {
        SetRect(r.penTrayStripRect, top, left, bottom, right);
        r.penTrayStripButtonCount = buttons;
    });
}

int CZBSDKInternal::SetBoardDisplayStripRectangle(int board, int top, int left, int bottom, int right, int buttons)
{
    return WriteSetting(board, 0x40, [&](tagZBSDK_BOARD_SETTINGS& r) {
        SetRect(r.displayStripRect, top, left, bottom, right);
        r.displayStripButtonCount = buttons;
    });
}

int CZBSDKInternal::SetBoardCustomStripRectangle(int board, int top, int left, int bottom, int right)
{
    return WriteSetting(board, 0x80, [&](tagZBSDK_BOARD_SETTINGS& r) { SetRect(r.customStripRect, top, left, bottom, right); });
}

int CZBSDKInternal::SetBoardFullScaleCalData(int board, int yOffset, int xOffset, int ySize, int xSize)
{
    return WriteSetting(board, 0x100,
                        [&](tagZBSDK_BOARD_SETTINGS& r) { SetRect(r.fullScaleCalData, yOffset, xOffset, ySize, xSize); });
}
