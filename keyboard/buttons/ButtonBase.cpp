#include "ButtonBase.h"

#include <QFile>
#include <QIcon>
#include <QMouseEvent>
#include <QTimer>
#include <QToolTip>

#include "BaseController.h"
#include "ToolModel.h"

CButtonBase::CButtonBase() : QPushButton(nullptr)
{
    connect(this, SIGNAL(clicked()), this, SLOT(OnButtonClick()));
    setAttribute(Qt::WA_MouseTracking, true);
    SetToolTip(QString());
}

CButtonBase::~CButtonBase() = default;

void CButtonBase::CreateButton(CToolModel* model, CBaseController* controller, QIcon* icon)
{
    m_toolModel = model;
    m_baseController = controller;
    if (!model)
        return;
    const int size = model->m_size;
    setMinimumSize(size, size);
    setMaximumSize(size, size);
    setFixedSize(size, size);
    if (!icon)
        return;
    m_faceIcon = icon;
    setIcon(*icon);
    const int inset = static_cast<int>(size * 0.1);
    setIconSize(QSize(width() - 2 * inset, height() - 2 * inset));
}

int CButtonBase::GetToolType() const
{
    return m_toolModel ? m_toolModel->m_type : 0;
}

void CButtonBase::SetToolTip(const QString& text)
{
    m_toolTipText = text;
}

void CButtonBase::mouseDragged(QEvent*) {}

QIcon* CButtonBase::NumberedIcon(int number)
{
    const QString path = QStringLiteral(":") + QString::number(number);
    if (!QFile::exists(path))
        return new QIcon();
    return new QIcon(path);
}

void CButtonBase::OnButtonClick()
{
    if (m_baseController)
        m_baseController->OnButtonClick(this);
}

void CButtonBase::ShowToolTip()
{
    m_toolTipPending = false;
    if (!m_toolTipText.isEmpty() && testAttribute(Qt::WA_UnderMouse))
        QToolTip::showText(m_lastPointerPos, m_toolTipText);
}

void CButtonBase::mouseMoveEvent(QMouseEvent* event)
{
    if (!event)
        return;
    m_lastPointerPos = event->globalPos();
    if (!m_toolTipPending) {
        // Bound to this button: the shot is dropped when the button goes first.
        QTimer::singleShot(m_toolTipDelayMs, this, SLOT(ShowToolTip()));
        m_toolTipPending = true;
    }
    // A press dragged off the button shows it up again, as on any push button.
    QPushButton::mouseMoveEvent(event);
}
