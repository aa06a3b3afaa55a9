#pragma once
// The camera boards of the process, by id (the parent device path of a board's cameras; ids
// compare without case), found among the system's video devices. Any thread: the board list is
// guarded by the manager's lock; a board handed out stays valid until it is destroyed.

#include <memory>
#include <vector>

#include "CCorvexBoard.h"
#include "CSCriticalSection.h"
#include "ICorvexEngine.h"
#include "ILogProducer.h"

class CCorvexManager {
public:
    // Uses the system's engine.
    CCorvexManager() = default;
    // Destroys the boards left.
    virtual ~CCorvexManager();
    CCorvexManager(const CCorvexManager&) = delete;
    CCorvexManager& operator=(const CCorvexManager&) = delete;

    // The engine cameras are found and boards made with from now on (not owned; null: the
    // system's engine).
    void SetEngine(ICorvexEngine* engine);
    // Where boards made from now on read their board settings (not owned; null: every setting
    // reads 0). The program hands its own reader in; it must outlive the boards.
    void SetSettingsReader(ICorvexSettingsReader* reader);

    // Appends every camera of the camera boards found; E_FAIL when none is found.
    HRESULT EnumerateCorvexCameras(std::vector<std::shared_ptr<ICorvexCamera>>& cameras);
    // Replaces the board list by every board that the cameras found can form (two cameras on one
    // hub); cameras without a partner are left out.
    HRESULT EnumerateBoards();
    // Destroys a board of this id, enumerates the cameras and makes the board of the camera whose
    // parent path is the id and its partner on the same hub. E_FAIL when enumeration finds fewer
    // than two cameras, E_INVALIDARG when no camera has the id, E_NOINTERFACE when it has no
    // partner, or the board's own failure.
    HRESULT CreateBoard(const char* id);
    // The board of this id (owned by the manager until destroyed), or null.
    CCorvexBoard* GetBoard(const char* id);
    // The n-th board counted from 1, or null for 0 and numbers past the count.
    CCorvexBoard* GetBoard(unsigned short number);
    unsigned short GetNumberOfBoards();
    // Destroys the board of this id; nothing when there is none. The others keep their order.
    void DestroyBoard(const char* id);
    void ClearBoards();

    // The camera engine's log producer; its records are dropped until a consumer is attached.
    static ILogProducer* GetLogProducer();
    // Logs "Error: (0x<code>). " and the formatted message (none for a null format) through the
    // camera engine's producer, and returns the code.
    static HRESULT SendErrorLog(const wchar_t* file, unsigned long line, unsigned char level, HRESULT code,
                                const wchar_t* format, ...);

private:
    typedef std::vector<std::unique_ptr<CCorvexBoard>> Boards;
    ICorvexEngine& Engine();
    // Under m_lock.
    Boards::iterator FindBoard(const char* id);
    void AddBoard(std::unique_ptr<CCorvexBoard> board);

    CSCriticalSection m_lock;  // guards m_boards, m_pEngine and m_pSettings
    Boards m_boards;
    ICorvexEngine* m_pEngine = nullptr;
    ICorvexSettingsReader* m_pSettings = nullptr;
};

// The camera engine's one log producer; no consumer at start.
extern ILogProducer corvexLogProducer_G;
