#pragma once
// The store through which every saved setting of a board record reads and writes itself.

#include "CAtlString.h"

class ISaveBoardSetting {
public:
    virtual ~ISaveBoardSetting() = default;
    // 0 when written.
    virtual int SaveBoardInt(int board, CAtlString key, int value, CAtlString subsection) = 0;
    virtual int SaveBoardString(int board, CAtlString key, CAtlString value, CAtlString subsection) = 0;
    // The stored value, or defaultValue when none is stored.
    virtual int LoadBoardInt(int board, CAtlString key, int defaultValue, CAtlString subsection) = 0;
    virtual CAtlString LoadBoardString(int board, CAtlString key, CAtlString defaultValue,
                                       CAtlString subsection) = 0;
    // The store key and default tool XML of a pen-tray tool slot; an empty key for slots not stored.
    virtual void GetDefaultToolXML(int slot, CAtlString& defaultXML, CAtlString& key) = 0;
};
