#include "StringManager.h"

void CStringManager::AddString(int id, CAtlString text)
{
    int pos = 0;
    if (BinarySearch(id, pos)) {
        m_tokens[pos].m_text = text;
        return;
    }
    CStringToken token;
    token.m_id = id;
    token.m_text = text;
    m_tokens.InsertAt(static_cast<unsigned>(pos), token);
}

CAtlString CStringManager::GetString(int id)
{
    int pos = 0;
    return BinarySearch(id, pos) ? m_tokens[pos].m_text : CAtlString(L"");
}

bool CStringManager::BinarySearch(int id, int& pos)
{
    int lo = 0;
    int hi = static_cast<int>(m_tokens.GetCount()) - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int at = m_tokens[mid].m_id;
        if (at == id) {
            pos = mid;
            return true;
        }
        if (at < id)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    pos = lo;
    return false;
}
