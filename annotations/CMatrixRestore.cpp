#include "CMatrixRestore.h"

#include "SDGraphicsContext.h"
#include "SDMatrix.h"

CMatrixRestore::CMatrixRestore(const SDGraphicsContextPtr& ctx) : m_saved(new SDMatrix), m_ctx(ctx)
{
    m_ctx->GetTransform(m_saved);
}

CMatrixRestore::~CMatrixRestore()
{
    m_ctx->SetTransform(m_saved);
}
