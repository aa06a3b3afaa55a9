#include "COrientDataMessage.h"

#include <memory>

#include "CContentReader.h"
#include "CSerializer.h"
#include "WireFields.h"

namespace {

// Board number, the rectangle and the display number, then the two point counts.
constexpr unsigned long kNumberBytes = 8 * 4;
constexpr unsigned long kAllPointBytes = ZBSDK_MAX_ORIENT_POINTS * 16;

}  // namespace

COrientDataMessage::COrientDataMessage(int id, const ZBSDK_DISPLAY_INFO_W& info) : CAsyncMessageBase(id), m_info(info)
{
}

void COrientDataMessage::CreateW(CSmartPointer<MessageIntf>* out, int id, const ZBSDK_DISPLAY_INFO_W& info)
{
    *out = new COrientDataMessage(id, info);
}

ZBSDK_DISPLAY_INFO_W COrientDataMessage::GetOrientDataW()
{
    return m_info;
}

unsigned long COrientDataMessage::GetContentSize()
{
    wchar_t name[ZBSDK_DISPLAY_NAME_LENGTH];
    m_info.GetDisplayNameW(name);
    return kNumberBytes + kAllPointBytes + CSerializer::GetStringSizeW(name);
}

void COrientDataMessage::SerializeContent(char** cursor)
{
    const char* start = *cursor;
    wchar_t name[ZBSDK_DISPLAY_NAME_LENGTH];
    m_info.GetDisplayNameW(name);
    const int32_t numbers[] = {m_info.m_boardNumber, m_info.m_top,    m_info.m_left,
                               m_info.m_bottom,      m_info.m_right, m_info.m_displayNumber};
    WireField::WriteInts(cursor, numbers, 6);
    CSerializer::SerializeStringW(cursor, name);
    CSerializer::SerializeInt(cursor, m_info.m_verticalCount);
    CSerializer::SerializeInt(cursor, m_info.m_horizontalCount);
    WireField::WriteOrientPoints(cursor, m_info.m_points,
                                 ZBSDKOrientPointCount(m_info.m_verticalCount, m_info.m_horizontalCount));
    WireField::PadWithZeros(cursor, start, GetContentSize());
}

bool COrientDataMessage::DeserializeContent(char** cursor)
{
    CContentReader reader(cursor, GetContentEnd());
    int32_t numbers[6] = {};
    wchar_t* name = nullptr;
    if (!WireField::ReadInts(reader, numbers, 6) || !reader.ReadStringW(&name))
        return false;
    std::unique_ptr<wchar_t[]> owned(name);
    int vertical = 0;
    int horizontal = 0;
    if (!reader.ReadInt(vertical) || !reader.ReadInt(horizontal))
        return false;
    tagZBSDK_ORIENT_PTS points[ZBSDK_MAX_ORIENT_POINTS];
    if (!WireField::ReadOrientPoints(reader, points, ZBSDKOrientPointCount(vertical, horizontal)))
        return false;
    m_info = ZBSDK_DISPLAY_INFO_W(numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5], name,
                                  horizontal, vertical, points);
    return true;
}
