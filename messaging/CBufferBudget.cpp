#include "CBufferBudget.h"

std::atomic<size_t> CBufferBudget::s_used{0};
std::atomic<size_t> CBufferBudget::s_limit{CBufferBudget::DEFAULT_LIMIT};

size_t CBufferBudget::GetUsed()
{
    return s_used.load();
}

size_t CBufferBudget::GetLimit()
{
    return s_limit.load();
}

void CBufferBudget::SetLimit(size_t bytes)
{
    s_limit = bytes;
}

bool CBufferBudget::TryTake(size_t bytes)
{
    size_t used = s_used.load();
    do {
        if (bytes > s_limit.load() || used > s_limit.load() - bytes)
            return false;
    } while (!s_used.compare_exchange_weak(used, used + bytes));
    return true;
}

void CBufferBudget::Give(size_t bytes)
{
    s_used -= bytes;
}

bool CBudgetShare::Resize(size_t bytes)
{
    if (bytes > m_bytes && !CBufferBudget::TryTake(bytes - m_bytes))
        return false;
    if (bytes < m_bytes)
        CBufferBudget::Give(m_bytes - bytes);
    m_bytes = bytes;
    return true;
}
