#include "CGraphicsPathCommand.h"

#include <cmath>
#include <cstdlib>

#include "CAtlStringA.h"
#include "NumberText.h"

HRESULT CGraphicsPathCommand::SetCommand(char command)
{
    if (command != 'L' && command != 'M' && command != 'Z')
        return E_INVALIDARG;
    m_command = command;
    return S_OK;
}

HRESULT CGraphicsPathCommand::GetPoint(PointF& p) const
{
    if (!HasPoint())
        return E_NOTIMPL;
    p = PointF(m_x, m_y);
    return S_OK;
}

HRESULT CGraphicsPathCommand::SetPoint(PointF p)
{
    if (!HasPoint())
        return E_NOTIMPL;
    m_x = p.X;
    m_y = p.Y;
    return S_OK;
}

bool CGraphicsPathCommand::Equals(const CGraphicsPathCommand& o) const
{
    if (m_command != o.m_command)
        return false;
    if (HasPoint())
        return std::fabs(m_x - o.m_x) < 0.0001f && std::fabs(m_y - o.m_y) < 0.0001f;
    return m_command == 'Z';
}

HRESULT CGraphicsPathCommand::ToString(CAtlStringA& out) const
{
    if (HasPoint()) {
        out = m_command;
        AppendFixedNumber(out, m_x, 2);
        out += ' ';
        AppendFixedNumber(out, m_y, 2);
        out += ' ';
    } else if (m_command == 'Z')
        out.Format("%c ", m_command);
    else
        return E_UNEXPECTED;
    return S_OK;
}

int FindNonSpace(const CAtlStringA& text, int start)
{
    if (start < 0 || start >= text.GetLength())
        return -1;
    for (int i = start; i < text.GetLength(); ++i)
        if (text[i] != ' ')
            return i;
    return -1;
}

HRESULT CGraphicsPathCommand::FromString(const CAtlStringA& s)
{
    m_command = 'Z';
    int a = FindNonSpace(s, 0);
    if (a < 0)
        return E_INVALIDARG;
    char c = char(s[a]);
    if (c == 'Z')
        return S_OK;
    if (c != 'L' && c != 'M')
        return E_UNEXPECTED;
    int b = FindNonSpace(s, a + 1);
    int blank = b < 0 ? -1 : s.Find(' ', b + 1);
    int d = blank < 0 ? -1 : FindNonSpace(s, blank);
    if (b < 0 || d < 0)
        return E_INVALIDARG;
    m_x = float(ParseNumber(s.GetString() + b));
    m_y = float(ParseNumber(s.GetString() + d));
    m_command = c;
    return S_OK;
}
