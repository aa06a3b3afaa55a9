#pragma once
// The client's last known tool of each board: one tool record per board, and tool XML texts
// kept by board number or, for a tool of one contact, by its pointer id (contact index times
// 256 plus the board number).
//
// Threads: none of its own and no lock; the event decoders and the getters share the thread
// that drains the client's queue.

#include <vector>

#include "ZBSDKString.h"
#include "ZBSDKTypes.h"

class CZBSDKToolCache {
public:
    // The text a board without any tool XML answers with.
    static const wchar_t* const NO_TOOL_XML;

    // The record of the board in the low byte of `board` (the last one cached for it), with that
    // byte as its board; else the default record {board, type 0, width 1, colour 0, fill
    // colour 0, opacity 1, fill opacity 0} with `board` unchanged.
    tagZBSDK_TOOL Find(int board) const;
    // A tool event: every record of the board takes its values; a new board is appended.
    void Update(const tagZBSDK_TOOL& tool);
    // A tool sent by the program: updates the records of the same board, never appends.
    void Replace(const tagZBSDK_TOOL& tool);

    // Stores a copy of `xml` (null stays null) under its pointer id when it names one, else
    // under the board, dropping the board's per-contact texts.
    void AddXMLW(int board, const wchar_t* xml);
    // The text of `key`, else of its board (low byte), else the board gets NO_TOOL_XML (and
    // loses its per-contact texts) and that is answered. Owned by the cache.
    const wchar_t* GetXMLW(int key);
    // The pointer id of a tool XML's metadata ("pointer_id" after "tool_meta_data", a quoted
    // decimal number), 0 when there is none.
    static int PointerIdFromXML(const wchar_t* xml);
    void ClearXML() { m_xml.clear(); }

private:
    struct Entry {
        int key;
        CZBSDKStringT<wchar_t> xml;
    };

    std::vector<tagZBSDK_TOOL> m_tools;  // in the order boards were first heard of
    std::vector<Entry> m_xml;
};
