#include "CReadChunk.h"

#include <new>

#include "PrefetchForWrite.h"

void CChunkMessage::AddReference()
{
    m_chunk->Hold();
}

void CChunkMessage::ReleaseReference()
{
    m_chunk->Release();
}

void CChunkMessage::SetInternalBuffer(char* data, unsigned long size)
{
    // Data given earlier is the caller's again.
    static_cast<void>(m_adopted.release());
    m_adopted.reset(data);
    m_chunk->m_adopted.store(true, std::memory_order_relaxed);
    m_data = data;
    m_size = size;
}

void CChunkMessage::GetInternalBuffer(char** data, unsigned long* size)
{
    if (data)
        *data = m_data;
    if (size)
        *size = m_size;
}

CReadChunk* CReadChunk::Create(const Live& live)
{
    return new CReadChunk(live);
}

CReadChunk::CReadChunk(const Live& live) : m_live(live)
{
    m_live->fetch_add(1, std::memory_order_relaxed);
}

CReadChunk::~CReadChunk()
{
    for (uint32_t i = 0; i < m_made; ++i)
        View(i).~CChunkMessage();
    m_live->fetch_sub(1, std::memory_order_relaxed);
}

CChunkMessage& CReadChunk::View(uint32_t index)
{
    return *std::launder(reinterpret_cast<CChunkMessage*>(m_viewSpace) + index);
}

MessageBufferIntf* CReadChunk::MakeView(char* data, unsigned long size)
{
    if (m_used == VIEWS)
        return nullptr;
    // The views a few frames on, owned before they are written: their memory was last touched
    // on the thread that released the messages.
    if (m_used + VIEWS_AHEAD < VIEWS)
        PrefetchForWrite(m_viewSpace + (m_used + VIEWS_AHEAD) * sizeof(CChunkMessage));
    if (m_used == m_made) {
        new (m_viewSpace + m_made * sizeof(CChunkMessage)) CChunkMessage;
        View(m_made++).m_chunk = this;
    }
    --m_prepaid;
    CChunkMessage& view = View(m_used++);
    view.m_data = data;
    view.m_size = size;
    return &view;
}

void CReadChunk::Reuse()
{
    if (m_adopted.load(std::memory_order_relaxed)) {
        for (uint32_t i = 0; i < m_used; ++i)
            View(i).m_adopted.reset();
        m_adopted.store(false, std::memory_order_relaxed);
    }
    m_used = 0;
    // Nobody else holds the chunk, so nobody changes the count meanwhile.
    m_prepaid = VIEWS;
    m_references.store(1 + VIEWS, std::memory_order_relaxed);
}

void CReadChunk::Leave()
{
    const int32_t held = 1 + m_prepaid;
    if (m_references.fetch_sub(held, std::memory_order_acq_rel) == held)
        delete this;
}

void CReadChunk::Release()
{
    if (m_references.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}
