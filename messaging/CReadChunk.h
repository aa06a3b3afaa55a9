#pragma once
// The bytes of one read from a socket, and the messages found whole in them: each message is a
// view into the chunk's bytes, and every view shares the chunk's one reference count, so a
// message costs neither an allocation nor a reference count of its own. The chunk lives as long
// as its reader or any of its messages is held. The reader counts the references of the views it
// will make ahead, in one step per chunk, so that making a view touches no atomic count.
//
// A kept message pins its whole chunk. Each reader bounds that: it has at most LIVE_LIMIT chunks
// alive (Live), and past that it copies messages out of a plain staging area instead.
//
// Threads: the reader's thread makes views (MakeView) and reuses a chunk nobody else holds
// (Reuse); views are held and released on any thread.

#include <atomic>
#include <cstdint>
#include <memory>

#include "MessageBufferIntf.h"

class CReadChunk;

// One message inside a chunk.
class CChunkMessage final : public MessageBufferIntf {
public:
    void AddReference() override;
    void ReleaseReference() override;
    unsigned long GetBufferSize() override { return m_size; }
    // The view then owns `data`; it is freed with the chunk or when the chunk is reused. Data
    // given before is not freed: it is the caller's again.
    void SetInternalBuffer(char* data, unsigned long size) override;
    void GetInternalBuffer(char** data, unsigned long* size) override;

private:
    friend class CReadChunk;
    CReadChunk* m_chunk = nullptr;
    char* m_data = nullptr;
    unsigned long m_size = 0;
    std::unique_ptr<char[]> m_adopted;  // data given by SetInternalBuffer
};

class CReadChunk {
public:
    static constexpr uint32_t SIZE = 16384;
    // Views a chunk makes at most (enough for frames of 16 bytes and more); frames beyond are
    // copied out by the reader.
    static constexpr uint32_t VIEWS = 1024;
    // Chunks one reader has alive at most, held by it or by messages not yet released: about
    // 2.3 MB, less than a lane's own cap of queued bytes.
    static constexpr int LIVE_LIMIT = 32;

    // Views ahead of a new one whose cache line is fetched for writing.
    static constexpr uint32_t VIEWS_AHEAD = 4;

    // The chunks of one reader that are alive; shared with them, so it outlives the reader.
    using Live = std::shared_ptr<std::atomic<int>>;

    // A chunk counted in `live`, held by the caller, its reader (Leave gives that hold back).
    static CReadChunk* Create(const Live& live);

    char* Bytes() { return m_bytes; }
    // A view of the `size` bytes at `data`, inside Bytes(), with one reference counted already
    // (CSmartPointer::Adopt); null when the chunk has no view left.
    MessageBufferIntf* MakeView(char* data, unsigned long size);
    // Whether anyone but the reader holds the chunk (its messages).
    bool IsShared() const { return m_references.load(std::memory_order_acquire) > 1 + m_prepaid; }
    // For the reader, when it alone holds the chunk: forgets the views, so that the bytes can be
    // read into afresh.
    void Reuse();
    // The reader's hold given back; the chunk is freed now when no message holds it.
    void Leave();

    // A view's reference; the last release frees the chunk.
    void Hold() { m_references.fetch_add(1, std::memory_order_relaxed); }
    void Release();

private:
    friend class CChunkMessage;
    explicit CReadChunk(const Live& live);
    ~CReadChunk();

    // The reader's hold, the views' references counted ahead (m_prepaid) and those of views held.
    std::atomic<int32_t> m_references{1 + VIEWS};
    int32_t m_prepaid = VIEWS;  // the reader's: references counted ahead for views not yet made
    uint32_t m_used = 0;        // views made since the chunk was made or reused
    std::atomic<bool> m_adopted{false};  // a view has taken data over (set before it is released)
    Live m_live;
    // The view at `index`, made already.
    CChunkMessage& View(uint32_t index);

    uint32_t m_made = 0;  // views constructed in m_viewSpace, once each, as they are first needed
    alignas(CChunkMessage) unsigned char m_viewSpace[VIEWS * sizeof(CChunkMessage)];
    char m_bytes[SIZE];
};
