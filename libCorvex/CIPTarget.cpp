#include "CIPTarget.h"

void CTargetList::Deallocate()
{
    const int count = m_sCount < 0 ? 0 : (m_sCount > kCapacity ? kCapacity : m_sCount);
    for (int i = 0; i < count; ++i)
        m_aTargets[i].Deallocate();
    m_sCount = 0;
}
