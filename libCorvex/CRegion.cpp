#include "CRegion.h"

#include <cstring>

namespace region {

template <typename T>
T* CopyOf(const T* source, int bytes)
{
    if (!source || bytes <= 0)
        return nullptr;
    T* copy = new T[bytes];
    std::memcpy(copy, source, static_cast<size_t>(bytes));
    return copy;
}

}  // namespace region

CRegion::CRegion(const CRegion& other)
{
    CopyFrom(other);
}

CRegion& CRegion::operator=(const CRegion& other)
{
    if (this != &other) {
        Deallocate();
        CopyFrom(other);
    }
    return *this;
}

CRegion::~CRegion()
{
    Deallocate();
}

bool CRegion::operator==(const CRegion& other) const
{
    return m_sLeft == other.m_sLeft && m_sTop == other.m_sTop && m_sRight == other.m_sRight &&
           m_sBottom == other.m_sBottom;
}

void CRegion::Allocate(const CRegion& other)
{
    // A region that already holds buffers would lose them otherwise.
    *this = other;
}

void CRegion::Deallocate()
{
    delete[] m_pucEdge;
    delete[] m_pucMask;
    delete[] m_pcDiff;
    m_pucEdge = nullptr;
    m_pucMask = nullptr;
    m_pcDiff = nullptr;
}

int CRegion::BoxBytes() const
{
    const int width = m_sRight - m_sLeft + 1;
    const int height = m_sBottom - m_sTop + 1;
    return width > 0 && height > 0 ? width * height : 0;
}

void CRegion::CopyFrom(const CRegion& other)
{
    m_sLeft = other.m_sLeft;
    m_sTop = other.m_sTop;
    m_sRight = other.m_sRight;
    m_sBottom = other.m_sBottom;
    m_sCenX = other.m_sCenX;
    m_sCenY = other.m_sCenY;
    m_ucDiffThresh = other.m_ucDiffThresh;
    m_ucIntThresh = other.m_ucIntThresh;
    m_nSize = other.m_nSize;
    m_bMerged = other.m_bMerged;
    const int bytes = other.BoxBytes();
    m_pucEdge = region::CopyOf(other.m_pucEdge, bytes);
    m_pucMask = region::CopyOf(other.m_pucMask, bytes);
    m_pcDiff = region::CopyOf(other.m_pcDiff, bytes);
}

CRegionList::~CRegionList()
{
    Deallocate();
}

void CRegionList::Deallocate()
{
    const int count = m_sCount < 0 ? 0 : (m_sCount > kCapacity ? kCapacity : m_sCount);
    for (int i = 0; i < count; ++i)
        m_aRegions[i].Deallocate();
    m_sCount = 0;
}
