#pragma once
// The controller's table of texts by numeric id, kept in ascending order of id.

#include "CAtlArray.h"
#include "CAtlString.h"

class CStringManager {
public:
    struct CStringToken {
        int m_id = 0;
        CAtlString m_text;
    };

    // Replaces the text of an id already present; otherwise inserts it in order.
    void AddString(int id, CAtlString text);
    // The text of the id, or "" for an id not in the table.
    CAtlString GetString(int id);
    // True with `pos` the id's index; false with `pos` where the id would be inserted.
    bool BinarySearch(int id, int& pos);

    CAtlArray<CStringToken> m_tokens;
};
