#pragma once
// One message of the legacy socket SDK, in both directions: a header (length, kind, message id,
// window) and the fields of its kind. On the wire the length counts the bytes after the length
// field itself.

#include <cstdint>
#include <string>
#include <vector>

#include "WinGeometry.h"

class CArchive;

namespace LumetaSerializer {
class CSerializer;
}

namespace ZENTABoardPrivate {

class CMsg {
public:
    // Record kinds; any other kind is a header only.
    static constexpr uint32_t KIND_SHORT = 1;
    static constexpr uint32_t KIND_INIT = 2;
    static constexpr uint32_t KIND_BOARD = 3;
    static constexpr uint32_t KIND_DATA = 4;

    // Bytes after the length field: the header's kind, id and window.
    static constexpr uint32_t HEADER_BYTES = 12;
    // Bytes of the kind-specific blocks.
    static constexpr uint32_t INIT_BLOCK_BYTES = 56;
    static constexpr uint32_t BOARD_BLOCK_BYTES = 11;
    static constexpr uint32_t DATA_BLOCK_BYTES = 8;
    // Message ids whose window field gives the text's byte length.
    static constexpr uint32_t MSG_TEXT_LENGTH_IN_WINDOW_A = 1145;
    static constexpr uint32_t MSG_TEXT_LENGTH_IN_WINDOW_B = 1198;
    // Short reads after which decoding gives up.
    static constexpr int MAX_READ_ERRORS = 10;

    static constexpr int INIT_TOOL_COUNT = 9;
    static constexpr int INIT_BYTE_COUNT = 10;
    static constexpr uint16_t NO_BOARD = 0xFFFF;

    CMsg() = default;
    virtual ~CMsg() = default;

    // Back to the initial values.
    void Init();
    // Stores the record into a storing archive, or loads it from a loading archive (one frame:
    // the length field and the bytes it counts).
    virtual void Serialize(CArchive& archive);

    uint32_t m_uiKind = 0;
    uint32_t m_uiLength = 0;
    uint32_t m_uiMsgID = 0;
    uint32_t m_uiWnd = 0;
    uint32_t m_usWord = 0;  // 16 bits on the wire
    uint32_t m_ulDWord = 0;
    std::string m_strText;  // empty: no text

    uint32_t m_uiDataKind = 0;
    uint32_t m_uiDataByteCount = 0;
    std::vector<uint32_t> m_data;

    uint16_t m_usBoardNumber = NO_BOARD;
    uint8_t m_ucBoardFlag = 0;
    tagRECT m_boardRect = {0, 0, 0, 0};

    uint32_t m_uiInitWnd = 0;
    uint16_t m_usInitWord = 0;
    uint32_t m_uiInitEraserSize = 0;
    uint32_t m_uiInitTools[INIT_TOOL_COUNT] = {};
    uint8_t m_ucInitBytes[INIT_BYTE_COUNT] = {};

private:
    void Store(LumetaSerializer::CSerializer& out) const;
    void Load(LumetaSerializer::CSerializer& in);
    void StoreInitBlock(LumetaSerializer::CSerializer& out) const;
    void LoadInitBlock(LumetaSerializer::CSerializer& in);
    // The word and dword after the blocks of kinds 1 and 3.
    void StoreTail(LumetaSerializer::CSerializer& out, int64_t remaining) const;
    void LoadTail(LumetaSerializer::CSerializer& in, uint32_t remaining);
    void StoreData(LumetaSerializer::CSerializer& out, int64_t remaining) const;
    void LoadData(LumetaSerializer::CSerializer& in, uint32_t remaining);
};

}  // namespace ZENTABoardPrivate
