#include "CToolMapperTool.h"

#include "WinTime.h"

CToolMapperTool::CToolMapperTool()
    : m_dwTool(kAnyTool), m_eToolMode(TM_UNKNOWN), m_dwTime(GetTickCount()), m_nContact(0)
{
}
