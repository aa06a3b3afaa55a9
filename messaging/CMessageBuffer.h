#pragma once
// A counted buffer of one message's bytes. Its blocks are recycled: every message makes one.

#include "CBlockRecycler.h"
#include "CSmartPointer.h"
#include "MessageBufferIntf.h"

class CMessageBuffer : public MessageBufferIntf, public RecycledBlocks<CMessageBuffer> {
public:
    static constexpr unsigned long INLINE_SIZE = 48;

    // Size 0 gives an empty buffer (data null; a given pointer is ignored). Otherwise adopts
    // `data` (an array, freed by the buffer) or, when it is null, takes `size` bytes
    // (uninitialised): inside the buffer itself up to INLINE_SIZE, so that a small message
    // costs one allocation, else allocated.
    CMessageBuffer(unsigned long size, char* data);
    ~CMessageBuffer() override;

    static void Create(CSmartPointer<MessageBufferIntf>* out, unsigned long size, char* data = nullptr);

    unsigned long GetBufferSize() override { return m_size; }
    void SetInternalBuffer(char* data, unsigned long size) override;
    void GetInternalBuffer(char** data, unsigned long* size) override;
    // Frees the data; the buffer is then empty.
    void ClearBuffer();

private:
    char* m_data = nullptr;
    unsigned long m_size = 0;
    char m_inline[INLINE_SIZE];  // the bytes of a small message made here
};
