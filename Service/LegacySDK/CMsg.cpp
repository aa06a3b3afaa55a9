#include "CMsg.h"

#include "CArchive.h"
#include "LumetaSerializer.h"

namespace ZENTABoardPrivate {

using LumetaSerializer::CArchiveSerializer;
using LumetaSerializer::CSerializer;

namespace {
// Tail sizes of kinds 1 and 3 that the reader takes apart; longer tails are skipped.
constexpr uint32_t kMaxTailBytes = 7;
constexpr uint32_t kTailWord = 2;
constexpr uint32_t kTailDWord = 4;
constexpr uint32_t kTailByte = 1;
}  // namespace

void CMsg::Init()
{
    *this = CMsg();
}

void CMsg::Serialize(CArchive& archive)
{
    CArchiveSerializer serializer(archive);
    if (archive.IsStoring())
        Store(serializer);
    else
        Load(serializer);
}

void CMsg::Store(CSerializer& out) const
{
    out.PutDWord(m_uiLength);
    out.PutDWord(m_uiKind);
    out.PutDWord(m_uiMsgID);
    out.PutDWord(m_uiWnd);
    const int64_t remaining = static_cast<int64_t>(m_uiLength) - HEADER_BYTES;
    switch (m_uiKind) {
    case KIND_SHORT:
        StoreTail(out, remaining);
        break;
    case KIND_INIT:
        StoreInitBlock(out);
        break;
    case KIND_BOARD:
        out.PutWord(m_usBoardNumber);
        out.PutByte(m_ucBoardFlag);
        out.PutRect(m_boardRect);
        StoreTail(out, remaining - BOARD_BLOCK_BYTES);
        break;
    case KIND_DATA:
        StoreData(out, remaining);
        break;
    default:
        break;
    }
}

void CMsg::StoreInitBlock(CSerializer& out) const
{
    out.PutDWord(m_uiInitWnd);
    out.PutWord(m_usInitWord);
    out.PutDWord(m_uiInitEraserSize);
    for (uint32_t tool : m_uiInitTools)
        out.PutDWord(tool);
    for (uint8_t byte : m_ucInitBytes)
        out.PutByte(byte);
}

void CMsg::StoreTail(CSerializer& out, int64_t remaining) const
{
    if (remaining == kTailWord || remaining == kTailWord + kTailDWord)
        out.PutWord(static_cast<uint16_t>(m_usWord));
    if (remaining == kTailDWord || remaining == kTailWord + kTailDWord)
        out.PutDWord(m_ulDWord);
}

void CMsg::StoreData(CSerializer& out, int64_t remaining) const
{
    out.PutDWord(m_uiDataKind);
    out.PutDWord(m_uiDataByteCount);
    remaining -= DATA_BLOCK_BYTES;
    if (m_uiMsgID != MSG_TEXT_LENGTH_IN_WINDOW_A) {
        const uint32_t words = m_uiDataByteCount / 4;
        for (uint32_t i = 0; i < words; ++i)
            out.PutDWord(i < m_data.size() ? m_data[i] : 0);
        remaining -= m_uiDataByteCount;
    }
    if (remaining == kTailWord)
        out.PutWord(static_cast<uint16_t>(m_usWord));
    else if (remaining > kTailWord)
        out.PutString(m_strText, m_uiMsgID, m_uiWnd);
}

void CMsg::Load(CSerializer& in)
{
    m_uiLength = in.GetDWord();
    if (m_uiLength < HEADER_BYTES) {
        in.Skip(m_uiLength);
        if (in.GetErrorCount() > MAX_READ_ERRORS)
            in.SetErrorCount(0);
        return;
    }
    m_uiKind = in.GetDWord();
    m_uiMsgID = in.GetDWord();
    m_uiWnd = in.GetDWord();
    if (in.GetErrorCount() > MAX_READ_ERRORS) {
        in.SetErrorCount(0);
        return;
    }
    const uint32_t remaining = m_uiLength - HEADER_BYTES;
    switch (m_uiKind) {
    case KIND_SHORT:
        LoadTail(in, remaining);
        break;
    case KIND_INIT:
        if (remaining < INIT_BLOCK_BYTES) {
            in.Skip(remaining);
            break;
        }
        LoadInitBlock(in);
        in.Skip(remaining - INIT_BLOCK_BYTES);
        break;
    case KIND_BOARD:
        if (remaining < BOARD_BLOCK_BYTES) {
            in.Skip(remaining);
            break;
        }
        m_usBoardNumber = in.GetWord();
        m_ucBoardFlag = in.GetByte();
        m_boardRect = in.GetRect();
        LoadTail(in, remaining - BOARD_BLOCK_BYTES);
        break;
    case KIND_DATA:
        LoadData(in, remaining);
        break;
    default:
        in.Skip(remaining);
        break;
    }
}

void CMsg::LoadInitBlock(CSerializer& in)
{
    m_uiInitWnd = in.GetDWord();
    m_usInitWord = in.GetWord();
    m_uiInitEraserSize = in.GetDWord();
    for (uint32_t& tool : m_uiInitTools)
        tool = in.GetDWord();
    for (uint8_t& byte : m_ucInitBytes)
        byte = in.GetByte();
}

void CMsg::LoadTail(CSerializer& in, uint32_t remaining)
{
    if (remaining > kMaxTailBytes) {
        in.Skip(remaining);
        return;
    }
    if (remaining & kTailWord)
        m_usWord = in.GetWord();
    if (remaining & kTailDWord)
        m_ulDWord = in.GetDWord();
    if (remaining & kTailByte)
        in.Skip(1);
}

void CMsg::LoadData(CSerializer& in, uint32_t remaining)
{
    if (remaining < DATA_BLOCK_BYTES) {
        in.Skip(remaining);
        return;
    }
    m_uiDataKind = in.GetDWord();
    m_uiDataByteCount = in.GetDWord();
    remaining -= DATA_BLOCK_BYTES;
    if (m_uiDataByteCount > remaining) {
        in.Skip(remaining);
        return;
    }
    m_data.assign(m_uiDataByteCount / 4, 0);
    for (uint32_t& word : m_data)
        word = in.GetDWord();
    in.Skip(m_uiDataByteCount % 4);
    remaining -= m_uiDataByteCount;
    if (remaining == 1)
        in.Skip(1);
    else if (remaining == kTailWord)
        m_usWord = in.GetWord();
    else if (remaining > kTailWord)
        m_strText = in.GetString(remaining);
}

}  // namespace ZENTABoardPrivate
