#pragma once
// The interface every tool button carries: the controller it reports to and the tool model it
// shows. A button is a QPushButton that also derives from CToolView; the controller reaches the
// push button from this part by a cross cast.

#include "WinDefs.h"
#include "ZBSDKEnums.h"

class CBaseController;
class CToolModel;

class CToolView {
public:
    CToolView() = default;
    virtual ~CToolView();
    virtual void SelectTool(ZBSDK_TOOL_TYPE type);
    virtual void UnselectTool();
    virtual void ControlShowWindow(int show);
    virtual void RedrawWindow();

    // False, nothing changed, for null; otherwise stores the controller (not owned).
    bool SetBaseController(CBaseController* controller);
    CBaseController* GetBaseController() const { return m_baseController; }

    CBaseController* m_baseController = nullptr;
    CToolModel* m_toolModel = nullptr;  // owned by the layout model
};
