#include "HelpButton.h"

#include <QIcon>

#include "BaseController.h"
#include "CommandToolModel.h"
#include "OnlineHelp.h"

namespace {
const int kHelpStringID = 512;
}

CHelpButton::CHelpButton(CCommandToolModel* model, CBaseController* controller)
{
    if (model) {
        m_stringID = model->m_toolID;
        m_helpIcon = NumberedIcon(m_stringID);
        CreateButton(model, controller, m_helpIcon);
    } else {
        m_stringID = kHelpStringID;
        m_helpIcon = NumberedIcon(kHelpStringID);
        SetBaseController(controller);
        setIcon(*m_helpIcon);
        setIconSize(QSize(26, 26));
        setFixedSize(28, 28);
    }
    if (controller)
        SetToolTip(controller->LoadStringFromID(m_stringID));
}

CHelpButton::~CHelpButton()
{
    delete m_helpIcon;
}

QString CHelpButton::HelpTopicFor(int applicationId)
{
    switch (applicationId) {
    case 200:
        return QStringLiteral("KBZENTAKeyboard.htm");
    case 205:
        return QStringLiteral("FTHoverdeck.htm");
    default:
        return QString();
    }
}

void CHelpButton::OnButtonClick()
{
    CBaseController* controller = GetBaseController();
    const QString topic = HelpTopicFor(controller ? controller->m_applicationId : -1);
    DisplayHelp(CAtlString(topic), 0, 0, CAtlString());
}
