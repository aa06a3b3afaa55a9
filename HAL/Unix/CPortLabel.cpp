#include "CPortLabel.h"

void CPortLabel::Set(const CAtlString& name)
{
    CAtlString copy(name.GetString());
    std::lock_guard<std::mutex> lock(m_lock);
    m_name = copy;
}

CAtlString CPortLabel::Get() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return CAtlString(m_name.GetString());
}
