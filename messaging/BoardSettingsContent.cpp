#include "BoardSettingsContent.h"

#include <memory>

#include "CSerializer.h"
#include "WireFields.h"

namespace {

// Bytes of a record's first group without points and name, with all 80 points, and of its
// second group.
constexpr unsigned long kFirstGroupBare = 4 + 4 + 1 + 4 + 1 + 4 + 4 + 16 + 20 + 20 + 16 + 16;
constexpr unsigned long kPointBytes = 16;
constexpr unsigned long kSecondGroup = 1 + 4 + 4 + 4 + 4 + 4 + 1;

struct WireName {
    explicit WireName(const tagZBSDK_BOARD_SETTINGS& record) { ZBSDKCopyDisplayName(text, record.displayName); }
    wchar_t text[ZBSDK_DISPLAY_NAME_LENGTH];
};

int PointCount(const tagZBSDK_BOARD_SETTINGS& record)
{
    return ZBSDKOrientPointCount(record.orientPointsHeight, record.orientPointsWidth);
}

void WriteFirstGroup(char** c, const tagZBSDK_BOARD_SETTINGS& r)
{
    CSerializer::SerializeInt(c, r.changeMask);
    CSerializer::SerializeInt(c, r.boardNumber);
    CSerializer::SerializeUnsignedByte(c, r.modelNumber);
    CSerializer::SerializeInt(c, r.status);
    CSerializer::SerializeBoolean(c, r.isProjected);
    CSerializer::SerializeInt(c, r.orientPointsHeight);
    CSerializer::SerializeInt(c, r.orientPointsWidth);
    WireField::WriteOrientPoints(c, r.orientPoints, PointCount(r));
    WireField::WriteInts(c, r.displayRect, 4);
    CSerializer::SerializeStringW(c, WireName(r).text);
    WireField::WriteInts(c, r.penTrayStripRect, 4);
    CSerializer::SerializeInt(c, r.penTrayStripButtonCount);
    WireField::WriteInts(c, r.displayStripRect, 4);
    CSerializer::SerializeInt(c, r.displayStripButtonCount);
    WireField::WriteInts(c, r.customStripRect, 4);
    WireField::WriteInts(c, r.fullScaleCalData, 4);
}

void WriteSecondGroup(char** c, const tagZBSDK_BOARD_SETTINGS& r)
{
    CSerializer::SerializeBoolean(c, r.isMouseAssistOn);
    CSerializer::SerializeInt(c, r.isDoHover);
    CSerializer::SerializeInt(c, r.doubleClickZoneSize);
    CSerializer::SerializeInt(c, r.mouseAssistDoubleClickEdge);
    CSerializer::SerializeBoolean(c, r.isSwapHorizontal);
    CSerializer::SerializeBoolean(c, r.isSwapVertical);
    CSerializer::SerializeBoolean(c, r.isSwapAxis);
    CSerializer::SerializeBoolean(c, r.isSwapAuto);
    CSerializer::SerializeInt(c, r.orientPrecision);
    CSerializer::SerializeBoolean(c, r.isGestureRecognition);
}

bool ReadName(CContentReader& reader, tagZBSDK_BOARD_SETTINGS& r)
{
    wchar_t* text = nullptr;
    if (!reader.ReadStringW(&text))
        return false;
    std::unique_ptr<wchar_t[]> owned(text);
    ZBSDKCopyDisplayName(r.displayName, text);
    return true;
}

bool ReadFirstGroup(CContentReader& reader, tagZBSDK_BOARD_SETTINGS& r)
{
    int status = 0;
    if (!reader.ReadInt(r.changeMask) || !reader.ReadInt(r.boardNumber) || !reader.ReadUnsignedByte(r.modelNumber) ||
        !reader.ReadInt(status) || !reader.ReadBoolean(r.isProjected) || !reader.ReadInt(r.orientPointsHeight) ||
        !reader.ReadInt(r.orientPointsWidth))
        return false;
    r.status = static_cast<ZB_BOARD_STATUS>(status);
    return WireField::ReadOrientPoints(reader, r.orientPoints, PointCount(r)) &&
           WireField::ReadInts(reader, r.displayRect, 4) && ReadName(reader, r) &&
           WireField::ReadInts(reader, r.penTrayStripRect, 4) && reader.ReadInt(r.penTrayStripButtonCount) &&
           WireField::ReadInts(reader, r.displayStripRect, 4) && reader.ReadInt(r.displayStripButtonCount) &&
           WireField::ReadInts(reader, r.customStripRect, 4) && WireField::ReadInts(reader, r.fullScaleCalData, 4);
}

bool ReadSecondGroup(CContentReader& reader, tagZBSDK_BOARD_SETTINGS& r)
{
    return reader.ReadBoolean(r.isMouseAssistOn) && reader.ReadInt(r.isDoHover) &&
           reader.ReadInt(r.doubleClickZoneSize) && reader.ReadInt(r.mouseAssistDoubleClickEdge) &&
           reader.ReadBoolean(r.isSwapHorizontal) && reader.ReadBoolean(r.isSwapVertical) &&
           reader.ReadBoolean(r.isSwapAxis) && reader.ReadBoolean(r.isSwapAuto) &&
           reader.ReadInt(r.orientPrecision) && reader.ReadBoolean(r.isGestureRecognition);
}

}  // namespace

unsigned long BoardSettingsContent::GetSerializedSize() const
{
    unsigned long size = CSerializer::GetIntSize();
    for (const tagZBSDK_BOARD_SETTINGS& record : m_records)
        size += kFirstGroupBare + ZBSDK_MAX_ORIENT_POINTS * kPointBytes + CSerializer::GetStringSizeW(WireName(record).text) +
                kSecondGroup;
    return size;
}

void BoardSettingsContent::Serialize(char** cursor) const
{
    const char* start = *cursor;
    CSerializer::SerializeInt(cursor, static_cast<int>(m_records.size()));
    for (const tagZBSDK_BOARD_SETTINGS& record : m_records)
        WriteFirstGroup(cursor, record);
    for (const tagZBSDK_BOARD_SETTINGS& record : m_records)
        WriteSecondGroup(cursor, record);
    WireField::PadWithZeros(cursor, start, GetSerializedSize());
}

bool BoardSettingsContent::Deserialize(char** cursor, const char* end)
{
    m_records.clear();
    CContentReader reader(cursor, end);
    const unsigned long smallestRecord = kFirstGroupBare + CSerializer::GetStringSizeW(nullptr) + kSecondGroup;
    int count = 0;
    if (!reader.ReadCount(count, smallestRecord))
        return false;
    bool read = true;
    for (int i = 0; read && i < count; ++i) {
        m_records.emplace_back();
        read = ReadFirstGroup(reader, m_records.back());
    }
    for (auto record = m_records.begin(); read && record != m_records.end(); ++record)
        read = ReadSecondGroup(reader, *record);
    if (!read)
        m_records.clear();
    return read;
}
