#pragma once
// The client's copy of the service's board-settings list: read without a round trip once a list
// has arrived, and edited in place for a change, which the core then sends as the whole list
// with the changed field marked on the changed board only.
//
// Threads: any; the cache lock guards the list and is held while a change is handed on.

#include <atomic>
#include <list>

#include "CSCriticalSection.h"
#include "ZBSDKTypes.h"

class CZBSDKBoardSettingsCache {
public:
    using Records = std::list<tagZBSDK_BOARD_SETTINGS>;

    // The record of a board that is not in the cache: all 0 but the board number, model 133,
    // status "device not present" and projected.
    static tagZBSDK_BOARD_SETTINGS DefaultRecord(int board);

    // A list has arrived since the connection was made.
    bool HasList() const { return m_received; }
    void MarkReceived() { m_received = true; }
    // The connection is gone: no list, and the flag clear.
    void Forget();
    void Replace(const Records& records);

    // A copy of the first record of the board, or the default record.
    tagZBSDK_BOARD_SETTINGS Find(int board);
    // Copies the board's first record; false when none.
    bool FindCached(int board, tagZBSDK_BOARD_SETTINGS* record);
    int Count();
    // Records whose status is open, calibration needed, open private or limited functionality.
    int ConnectedCount();

    // Under the lock: clears every mask, applies `edit` to every record of the board with its
    // mask set to `mask` (to a new record of the board when none), then calls `send` with the
    // whole list.
    template <class Edit, class Send>
    void Write(int board, int mask, Edit&& edit, Send&& send)
    {
        CCriticalSectionProtectScope guard(&m_lock);
        bool found = false;
        for (tagZBSDK_BOARD_SETTINGS& record : m_records) {
            record.changeMask = 0;
            if (record.boardNumber == board) {
                edit(record);
                record.changeMask = mask;
                found = true;
            }
        }
        if (!found) {
            tagZBSDK_BOARD_SETTINGS record;
            record.boardNumber = board;
            edit(record);
            record.changeMask = mask;
            m_records.push_back(record);
        }
        send(m_records);
    }

private:
    CSCriticalSection m_lock;  // guards m_records
    Records m_records;         // in the service's order
    std::atomic<bool> m_received{false};
};
