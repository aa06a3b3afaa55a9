#pragma once
// The XML writer into memory.

#include "CMyWriter.h"

class CMyStringWriter : public CMyWriter {
public:
    CMyStringWriter();

    // Hands over everything written since the last call; the buffer starts afresh.
    CAtlStringA get_output() override;

private:
    // Takes over the buffer stream's first reference.
    explicit CMyStringWriter(IStreamOnBuffer* buffer);

    CComPtr<IStreamOnBuffer> m_buffer;
};
