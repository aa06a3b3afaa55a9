#include "ToolCaption.h"

#include <QColor>
#include <cstdlib>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

#include "BaseController.h"
#include "CaptionButtons.h"
#include "CaptionModel.h"
#include "DockableWnd.h"
#include "ToolCaptionButton.h"

namespace {

// Close and minimise buttons: a 13 by 13 square one pixel below the top.
constexpr int kSmallButtonSide = 13;

void PlaceSmallButton(QWidget* button, int x)
{
    button->setGeometry(QRect(QPoint(x, 1), QPoint(x + kSmallButtonSide - 1, kSmallButtonSide)));
    button->show();
}

// Makes the caption's button of the place index once, named for lookups; true when it was made now.
template <class Button>
bool MadeChildButton(Button*& button, QWidget* caption, int index, const char* name)
{
    if (button)
        return false;
    button = new Button(index);
    button->setParent(caption);
    button->setObjectName(name);
    return true;
}

}  // namespace

CToolCaption::CToolCaption(int thickness, QWidget* window, CCaptionModel* model,
                           CBaseController* controller, QString* title)
    : QWidget(nullptr),
      m_window(window),
      m_controller(controller),
      m_captionModel(model),
      m_darkColor(new QColor(64, 64, 80, 255)),
      m_lightColor(new QColor(180, 180, 180, 255))
{
    setMinimumHeight(thickness);
    setMinimumWidth(thickness);
    if (title) {
        m_title = *title;
        m_titleLabel = new QLabel(*title, this);
        m_titleLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    }
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
}

CToolCaption::~CToolCaption()
{
    delete m_darkColor;
    delete m_lightColor;
}

void CToolCaption::EnableCloseButton(int index)
{
    if (MadeChildButton(m_closeButton, this, index, "CloseButton"))
        DrawCloseButton();
    m_closeButton->show();
}

void CToolCaption::EnableMinimizeButton(int index)
{
    if (MadeChildButton(m_minimizeButton, this, index, "MinimizeButton"))
        DrawMinimizeButton();
    m_minimizeButton->show();
}

void CToolCaption::EnableCollapseButton(CBaseController* controller)
{
    if (!m_collapseButton) {
        m_collapseButton = new CCollapseButton();
        m_collapseButton->setParent(this);
        m_collapseButton->SetBaseController(controller);
        DrawCollapseButton();
        m_collapseButton->setGeometry(QRect(QPoint(5, 10), QPoint(19, 39)));
        m_collapseButton->SetOrientation(0);
    }
    m_collapseButton->show();
}

void CToolCaption::DisableCloseButton()
{
    if (m_closeButton)
        m_closeButton->hide();
}

void CToolCaption::DisableMinimizeButton()
{
    if (m_minimizeButton)
        m_minimizeButton->hide();
}

void CToolCaption::DisableCollapseButton()
{
    if (m_collapseButton)
        m_collapseButton->hide();
}

void CToolCaption::EnableCaptionButton(QMenu* menu, QIcon* icon)
{
    if (m_captionButton)
        return;
    if (m_captionModel) {
        m_captionButton = new CToolCaptionButton(menu, icon);
        m_captionButton->setParent(this);
        m_captionButton->show();
    }
    DrawToolCaptionButton();
}

void CToolCaption::SetCaptionTitle(const QString& title)
{
    if (!m_titleLabel)
        return;
    m_title = title;
    m_titleLabel->setText(title);
    DrawCaptionTitle();
}

QString CToolCaption::GetCaptionTitle() const
{
    return m_titleLabel ? m_title : QString("");
}

void CToolCaption::SetColor(QColor color)
{
    *m_darkColor = color;
}

bool CToolCaption::GetGradientDirection() const
{
    return m_position != 1 && m_position != POSITION_TRAILING;
}

void CToolCaption::SetRect(int left, int top, int right, int bottom)
{
    move(left, top);
    setMinimumSize(std::abs(right - left), std::abs(bottom - top));
}

void CToolCaption::AddToRegion(QRegion* region, unsigned short)
{
    if (region)
        *region += QRect(pos(), size());
}

int CToolCaption::CloseButtonOffset(int index)
{
    return index == 2 ? 28 : 14;
}

int CToolCaption::MinimizeButtonOffset(int index)
{
    return index == 1 ? 14 : 28;
}

void CToolCaption::DrawCloseButton()
{
    if (m_closeButton)
        PlaceSmallButton(m_closeButton, width() - CloseButtonOffset(m_closeButton->GetButtonIndex()));
}

void CToolCaption::DrawMinimizeButton()
{
    if (m_minimizeButton)
        PlaceSmallButton(m_minimizeButton, width() - MinimizeButtonOffset(m_minimizeButton->GetButtonIndex()));
}

void CToolCaption::DrawCollapseButton()
{
    if (!m_collapseButton)
        return;
    const QRect contents = contentsRect();
    const int w = contents.width();
    const int h = contents.height();
    if (w > h)
        m_collapseButton->setGeometry((w - h) / 2 + 1, 1, h - 2, h - 2);
    else
        m_collapseButton->setGeometry(1, (h - w) / 2 + 1, w - 2, w - 2);
}

void CToolCaption::DrawToolCaptionButton()
{
    if (m_captionButton)
        m_captionButton->setGeometry(QRect(QPoint(1, 0), QPoint(16, 15)));
}

void CToolCaption::DrawCaptionTitle()
{
    if (!m_titleLabel)
        return;
    m_titleLabel->setGeometry(QRect(QPoint(0, 0), QPoint(width() - 1, height() - 1)));
    // The centred title keeps clear of the buttons at either end; what does not fit is elided
    // and the whole title becomes the tooltip.
    const int room = qMax(0, width() - 2 * ButtonReserve());
    const QString shown = m_titleLabel->fontMetrics().elidedText(m_title, Qt::ElideRight, room);
    if (m_titleLabel->text() != shown)
        m_titleLabel->setText(shown);
    m_titleLabel->setToolTip(shown == m_title ? QString() : m_title);
    m_titleLabel->show();
}

int CToolCaption::ButtonReserve() const
{
    int reserve = 0;
    if (m_closeButton && !m_closeButton->isHidden())
        reserve = qMax(reserve, CloseButtonOffset(m_closeButton->GetButtonIndex()) + 2);
    if (m_minimizeButton && !m_minimizeButton->isHidden())
        reserve = qMax(reserve, MinimizeButtonOffset(m_minimizeButton->GetButtonIndex()) + 2);
    if (m_captionButton && !m_captionButton->isHidden())
        reserve = qMax(reserve, m_captionButton->geometry().right() + 3);
    return reserve;
}

void CToolCaption::DrawItem(QPainter& painter)
{
    if (!m_gradient)
        return;
    const bool acrossHeight = !m_captionModel || m_captionModel->m_vertical;
    QLinearGradient gradient(0, 0, acrossHeight ? 0 : width(), acrossHeight ? height() : 0);
    const bool darkAtStart = GetGradientDirection();
    gradient.setColorAt(darkAtStart ? 0 : 1, *m_darkColor);
    gradient.setColorAt(darkAtStart ? 1 : 0, *m_lightColor);
    painter.fillRect(rect(), gradient);
}

void CToolCaption::paintEvent(QPaintEvent*)
{
    {
        QPainter painter(this);
        DrawItem(painter);
    }
    if (m_collapseButton) {
        DrawCollapseButton();
        m_collapseButton->updateGeometry();
    }
    DrawCloseButton();
    DrawMinimizeButton();
    DrawToolCaptionButton();
    DrawCaptionTitle();
}

void CToolCaption::mousePressEvent(QMouseEvent* event)
{
    m_dragging = true;
    m_lastPointerX = event->globalX();
    m_lastPointerY = event->globalY();
    if (!m_window)
        return;
    m_windowX = m_window->x();
    m_windowY = m_window->y();
    if (auto* state = dynamic_cast<DockableWndState*>(m_window)) {
        state->m_anchorX = m_lastPointerX;
        state->m_anchorY = m_lastPointerY;
        for (int& distance : state->m_catchDistance)
            distance = 0;
    }
}

void CToolCaption::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_window || !m_dragging)
        return;
    const int pointerX = event->globalX();
    const int pointerY = event->globalY();
    if (pointerX == m_lastPointerX && pointerY == m_lastPointerY)
        return;
    const int x = m_windowX + (pointerX - m_lastPointerX);
    const int y = m_windowY + (pointerY - m_lastPointerY);
    HandleWindowPosChanging(m_window, x, y, pointerX, pointerY);
    HandleWindowPosPullingApart(m_window, x, y, pointerX, pointerY);
    m_lastPointerX = pointerX;
    m_lastPointerY = pointerY;
    m_windowX = m_window->x();
    m_windowY = m_window->y();
}

void CToolCaption::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    if (event->button() == Qt::RightButton && m_controller) {
        if (QWidget* dialog = m_controller->GetCustomDlg()) {
            if (dialog->parentWidget())
                dialog->parentWidget()->hide();
            m_controller->OnCustomDlgOpen(nullptr);
            dialog->show();
        }
    }
    HandleWindowBoundaries(m_window, event->globalX() + m_windowX - m_lastPointerX,
                           event->globalY() + m_windowY - m_lastPointerY);
}
