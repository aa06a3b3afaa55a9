#include "SDImageAttributes.h"

SDColorMatrix::SDColorMatrix() : m_block(new float[25](), [](float* block) { delete[] block; }) {}

void SDColorMatrix::SetToIdentity()
{
    for (int i = 0; i < 25; ++i)
        m_block.get()[i] = i % 6 == 0 ? 1.0f : 0.0f;
}

HRESULT SDImageAttributes::SetColorKey(const Color&, const Color&, int)
{
    return E_FAIL;
}

HRESULT SDImageAttributes::SetColorMatrix(const SDColorMatrix* matrix)
{
    return matrix ? E_FAIL : E_INVALIDARG;
}
