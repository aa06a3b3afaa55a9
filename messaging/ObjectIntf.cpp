#include "ObjectIntf.h"

#include "UseCount.h"

CSCriticalSection* pCSObjectModel_G = nullptr;
int32_t iObjectModelRefCnt_G = 0;

void ObjectIntf::AddReference()
{
    m_referenceCount.fetch_add(1, std::memory_order_relaxed);
}

void ObjectIntf::ReleaseReference()
{
    if (m_referenceCount.fetch_sub(1, std::memory_order_acq_rel) - 1 <= 0)
        delete this;
}

void ObjectModelStartup()
{
    if (!pCSObjectModel_G)
        pCSObjectModel_G = new CSCriticalSection;
    ++iObjectModelRefCnt_G;
}

void ObjectModelShutdown()
{
    if (!LeaveUse(iObjectModelRefCnt_G))
        return;
    delete pCSObjectModel_G;
    pCSObjectModel_G = nullptr;
}
