#pragma once
// One command of a simple path: 'M' move to, 'L' line to, 'Z' close.
#include "SDTypes.h"
#include "WinDefs.h"

class CAtlStringA;

class CGraphicsPathCommand {
public:
    CGraphicsPathCommand() = default;
    CGraphicsPathCommand(char command, float x, float y) : m_command(command), m_x(x), m_y(y) {}
    char GetCommand() const { return m_command; }
    HRESULT SetCommand(char command);
    HRESULT GetPoint(PointF& p) const;
    HRESULT SetPoint(PointF p);
    bool Equals(const CGraphicsPathCommand& other) const;
    HRESULT ToString(CAtlStringA& out) const;
    HRESULT FromString(const CAtlStringA& text);

private:
    bool HasPoint() const { return m_command == 'L' || m_command == 'M'; }
    char m_command = 'Z';
    float m_x = 0;
    float m_y = 0;
};

// The first index from start on that holds no space; -1 when none or start is out of range.
int FindNonSpace(const CAtlStringA& text, int start);
