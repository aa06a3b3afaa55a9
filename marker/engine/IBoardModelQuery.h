#pragma once
// Where the tool manager learns a board's model number: the service's cached board settings,
// unless a test has installed another source for a while.
//
// Threads: the GUI thread.

class IBoardModelQuery {
public:
    virtual ~IBoardModelQuery() = default;
    // The board's model number as the service's board list has it (for a board not in the list,
    // the model the SDK gives unknown boards).
    virtual unsigned char GetBoardModelNumber(int board) = 0;
};

// The installed source, else the one that asks the service through a temporary SDK wrapper.
IBoardModelQuery& CurrentBoardModelQuery();

// Installs a source for the guard's lifetime; guards nest and restore the previous one.
class CScopedBoardModelQuery {
public:
    explicit CScopedBoardModelQuery(IBoardModelQuery& source);
    ~CScopedBoardModelQuery();
    CScopedBoardModelQuery(const CScopedBoardModelQuery&) = delete;
    CScopedBoardModelQuery& operator=(const CScopedBoardModelQuery&) = delete;

private:
    IBoardModelQuery* m_previous;
};
