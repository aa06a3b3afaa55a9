#pragma once
// The camera boards of the process, by id (the parent device path of a board's cameras; ids
// compare without case). Any thread.

#include <memory>
#include <mutex>
#include <vector>

#include "CCorvexBoard.h"
#include "ICorvexEngine.h"
#include "ILogProducer.h"

class CCorvexManager {
public:
    // Uses the system's engine.
    CCorvexManager() = default;
    // Destroys the boards left.
    ~CCorvexManager();
    CCorvexManager(const CCorvexManager&) = delete;
    CCorvexManager& operator=(const CCorvexManager&) = delete;

    // The engine boards are made with from now on (not owned; null: the system's engine).
    void SetEngine(ICorvexEngine* engine);

    // Destroys a board of this id, enumerates the cameras and makes the board. Negative when
    // enumeration fails, fewer than two cameras exist, no camera's parent path is the id, or the
    // board cannot be made.
    HRESULT CreateBoard(const char* id);
    // The board of this id (owned by the manager until DestroyBoard), or null.
    CCorvexBoard* GetBoard(const char* id);
    // Destroys the board of this id; nothing when there is none.
    void DestroyBoard(const char* id);

    // The camera engine's log producer; its records are dropped until a consumer is attached.
    static ILogProducer* GetLogProducer();

private:
    std::vector<std::unique_ptr<CCorvexBoard>>::iterator FindBoard(const char* id);

    std::mutex m_lock;  // guards m_boards and m_pEngine
    std::vector<std::unique_ptr<CCorvexBoard>> m_boards;
    ICorvexEngine* m_pEngine = nullptr;
};

// The camera engine's one log producer; no consumer at start.
extern ILogProducer corvexLogProducer_G;
