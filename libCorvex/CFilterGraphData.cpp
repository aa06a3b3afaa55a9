#include "CFilterGraphData.h"

#include <cwchar>

CFilterGraphData::CVideoFormat::CVideoFormat(uint16_t width, uint16_t height, uint16_t frameRate,
                                             const wchar_t* subtype)
    : m_width(width), m_height(height), m_frameRate(frameRate)
{
    SetSubtype(subtype);
}

void CFilterGraphData::CVideoFormat::SetSubtype(const wchar_t* subtype)
{
    std::wcsncpy(m_subtype, subtype ? subtype : L"", kSubtypeLength);
    m_subtype[kSubtypeLength] = L'\0';
}

bool CFilterGraphData::CVideoFormat::operator==(const CVideoFormat& other) const
{
    return std::wcscmp(m_subtype, other.m_subtype) == 0 && m_width == other.m_width && m_height == other.m_height &&
           m_frameRate == other.m_frameRate;
}

bool CFilterGraphData::operator==(const CFilterGraphData& other) const
{
    return m_parentWindow == other.m_parentWindow && m_filterMode == other.m_filterMode &&
           m_videoFormat == other.m_videoFormat && m_previewWindow == other.m_previewWindow &&
           m_stripeWindow == other.m_stripeWindow;
}
