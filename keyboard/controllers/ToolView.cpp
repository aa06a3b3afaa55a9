#include "ToolView.h"

CToolView::~CToolView() = default;

void CToolView::SelectTool(ZBSDK_TOOL_TYPE) {}

void CToolView::UnselectTool() {}

void CToolView::ControlShowWindow(int) {}

void CToolView::RedrawWindow() {}

bool CToolView::SetBaseController(CBaseController* controller)
{
    if (!controller)
        return false;
    m_baseController = controller;
    return true;
}
