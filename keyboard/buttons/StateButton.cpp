#include "StateButton.h"

#include <QFile>
#include <QIcon>
#include <QMouseEvent>

#include "BaseController.h"
#include "StateToolModel.h"

CStateButton::CStateButton(CStateToolModel* model, CBaseController* controller)
{
    if (model) {
        m_stateToolID = model->m_toolID;
        m_faceResource = QStringLiteral(":%1").arg(m_stateToolID);
        m_stateIcon = new QIcon(m_faceResource);
        CreateButton(model, controller, m_stateIcon);
        if (controller)
            SetToolTip(controller->LoadStringFromID(m_stateToolID));
    }
    connect(this, SIGNAL(toggled(bool)), this, SLOT(OnButtonToggle(bool)));
    setCheckable(true);
}

CStateButton::CStateButton(int id) : m_stateToolID(id)
{
}

CStateButton::~CStateButton()
{
    delete m_stateIcon;
}

void CStateButton::OnButtonClick()
{
}

void CStateButton::OnButtonToggle(bool on)
{
    if (on) {
        SetFace(QStringLiteral(":2%1").arg(m_stateToolID));
        if (CBaseController* controller = GetBaseController())
            controller->SendMouseState(static_cast<unsigned int>(m_stateToolID));
    } else {
        SetFace(QStringLiteral(":%1").arg(m_stateToolID));
    }
}

void CStateButton::SetFace(const QString& resource)
{
    m_faceResource = resource;
    // A missing picture is an empty face.
    setIcon(QFile::exists(resource) ? QIcon(resource) : QIcon());
}

void CStateButton::mousePressEvent(QMouseEvent* event)
{
    if (event && event->button() == Qt::LeftButton)
        setDown(true);
}

void CStateButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (!event || event->button() != Qt::LeftButton)
        return;
    setDown(false);
    if (CBaseController* controller = GetBaseController())
        controller->OnStateToolClick(this);
}
