#include "CShouldAcetateComeUpList.h"

#include <algorithm>

int CShouldAcetateComeUpList::CountAction(_AcetateAction action) const
{
    return static_cast<int>(std::count_if(m_decisions.begin(), m_decisions.end(),
                                          [action](const _SHOULD_ACETATE_COME_UP& d) { return d.action == action; }));
}

void CShouldAcetateComeUpList::KeepOnlyAction(_AcetateAction action)
{
    m_decisions.erase(std::remove_if(m_decisions.begin(), m_decisions.end(),
                                     [action](const _SHOULD_ACETATE_COME_UP& d) { return d.action != action; }),
                      m_decisions.end());
}

void CShouldAcetateComeUpList::RemoveAction(_AcetateAction action)
{
    m_decisions.erase(std::remove_if(m_decisions.begin(), m_decisions.end(),
                                     [action](const _SHOULD_ACETATE_COME_UP& d) { return d.action == action; }),
                      m_decisions.end());
}
