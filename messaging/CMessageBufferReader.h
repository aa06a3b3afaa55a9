#pragma once
// Reads frames from a socket. Small reads go through a staging area, so that one system call
// takes as many frames as the socket holds; the rest of a large frame is read straight into its
// buffer. The staging area is a CReadChunk: a frame whole in it becomes a view into it, with no
// copy and no allocation. Otherwise (a frame that spans reads, the chunk's views used up, or the
// reader's chunks all pinned by messages still held, when a plain staging area stands in) a
// frame's buffer is allocated once, at the frame's length, after the 4 length bytes are in (a length above MAX_FRAME_LENGTH, or, for a frame not whole in the staging area, one the
// process's CBufferBudget has no room for, closes the connection instead). Staged bytes beyond
// the current frame belong to the next one and survive Reset.

#include <memory>
#include <vector>

#include "CBufferBudget.h"
#include "CMessageBufferProcessorBase.h"
#include "CReadChunk.h"

class CMessageBufferReader : public CMessageBufferProcessorBase {
public:
    static constexpr uint32_t STAGING_SIZE = 16384;
    // The least room a read is given in a chunk; with less left, the next read takes a chunk
    // afresh.
    static constexpr uint32_t MIN_READ = 4096;

    static void Create(CSmartPointer<CMessageBufferReader>* out);
    ~CMessageBufferReader() override;

    // The reader builds its own buffer: does nothing.
    void SetMessageBuffer(MessageBufferIntf* buffer) override {}
    // Also gives the frame's share of the budget back.
    void Reset() override;
    // Moves the frame's buffer to `out`, then resets.
    void TakeMessageBuffer(CSmartPointer<MessageBufferIntf>* out);
    bool HasMessageBeenProcessed() override;
    // Moves staged bytes into the frame; when none are staged, reads once.
    int Process(CSocketBase* socket) override;
    // Between frames: appends the frames whole among the staged bytes of a chunk to `out`, `most`
    // at most, as views of the chunk. Stops before a frame that is not whole, or empty, or finds
    // no view left (Process takes it). How many it appended.
    size_t TakeWholeFrames(std::vector<CSmartPointer<MessageBufferIntf>>& out, size_t most);

    // No staged bytes are left, and the last read found fewer bytes than it asked for: the
    // socket had nothing more then (a wait reports anything that came since).
    bool HasDrainedSocket() const { return m_stagedBegin == m_stagedEnd && m_lastReadShort; }

private:
    // Where the next read is staged, and its `room`: the chunk's rest (all of it again when
    // nobody else holds it), else a new chunk, or the plain staging area while LIVE_LIMIT chunks
    // are alive.
    char* StagingForRead(uint32_t* room);
    // Moves staged bytes into the length field and the frame's buffer, up to the frame's end.
    void TakeStaged();
    // Adds `count` bytes to the frame; allocates its buffer once the length is complete.
    void Advance(uint32_t count);

    CReadChunk* m_chunk = nullptr;  // held once; its bytes are the staging area when not null
    uint32_t m_chunkFilled = 0;     // its bytes read into
    CReadChunk::Live m_liveChunks = std::make_shared<std::atomic<int>>(0);
    std::unique_ptr<char[]> m_staging;  // the plain staging area
    char* m_stage = nullptr;            // the one in use
    uint32_t m_stagedBegin = 0;
    uint32_t m_stagedEnd = 0;
    bool m_lastReadShort = false;
    CBudgetShare m_frameShare;  // the current frame's buffer
};
