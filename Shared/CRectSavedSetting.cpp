#include "CRectSavedSetting.h"

CRectSavedSetting::CRectSavedSetting(const tagRECT& value)
    : m_left(value.left), m_top(value.top), m_right(value.right), m_bottom(value.bottom)
{
}

CRectSavedSetting::CRectSavedSetting(ISaveBoardSetting* store, const CAtlString& leftKey, const CAtlString& topKey,
                                     const CAtlString& rightKey, const CAtlString& bottomKey,
                                     const tagRECT& defaultValue, const CAtlString& subsection)
    : m_left(store, leftKey, defaultValue.left, subsection),
      m_top(store, topKey, defaultValue.top, subsection),
      m_right(store, rightKey, defaultValue.right, subsection),
      m_bottom(store, bottomKey, defaultValue.bottom, subsection)
{
}

tagRECT CRectSavedSetting::Get() const
{
    return tagRECT{m_left, m_top, m_right, m_bottom};
}

void CRectSavedSetting::Set(const tagRECT& value)
{
    m_left.Set(value.left);
    m_top.Set(value.top);
    m_right.Set(value.right);
    m_bottom.Set(value.bottom);
}

CRectSavedSetting& CRectSavedSetting::operator=(const CRectSavedSetting& other)
{
    Set(other.Get());
    return *this;
}

void CRectSavedSetting::Read(int board)
{
    ReadParts(board, m_left, m_top, m_right, m_bottom);
}

void CRectSavedSetting::Write(int board)
{
    WriteParts(board, m_left, m_top, m_right, m_bottom);
}
