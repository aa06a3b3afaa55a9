#include "CommandButton.h"

#include <QFileInfo>
#include <QIcon>

#include "BaseController.h"
#include "CommandToolModel.h"

CCommandButton::CCommandButton(CCommandToolModel* model, CBaseController* controller)
{
    if (model)
        m_commandID = model->m_toolID;
    if (model && m_commandID == CCommandToolModel::APPLICATION_TOOL_ID) {
        m_isProgram = true;
        m_programPath = model->m_applicationPath;
        m_iconPath = model->m_iconPath;
        SetToolTip(QFileInfo(m_programPath).fileName());
        m_commandIcon = new QIcon(m_iconPath);
    } else {
        m_commandIcon = NumberedIcon(m_commandID);
        if (controller)
            SetToolTip(controller->LoadStringFromID(m_commandID));
    }
    CreateButton(model, controller, m_commandIcon);
}

CCommandButton::~CCommandButton()
{
    delete m_commandIcon;
}

void CCommandButton::OnButtonClick()
{
    if (CBaseController* controller = GetBaseController())
        controller->OnCommandButton(this);
}
