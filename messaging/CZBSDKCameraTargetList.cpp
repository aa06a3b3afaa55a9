#include "CZBSDKCameraTargetList.h"

int CZBSDKCameraTargetList::GetCount() const
{
    return static_cast<int>(m_targets.size());
}

void CZBSDKCameraTargetList::Add(const CZBSDKCameraTarget& target)
{
    m_targets.push_back(target);
}

bool CZBSDKCameraTargetList::GetAt(int index, CZBSDKCameraTarget& target) const
{
    if (index < 0 || index >= GetCount())
        return false;
    target = m_targets[static_cast<size_t>(index)];
    return true;
}
