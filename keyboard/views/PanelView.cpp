#include "PanelView.h"

#include <QHBoxLayout>
#include <QRect>

#include "BaseController.h"
#include "PanelModel.h"
#include "SubPanelView.h"
#include "ToolView.h"

namespace {

// A controller keeps no pointer to a button that goes.
void ForgetView(CXBaseController* controller, CToolView* view)
{
    if (!controller)
        return;
    if (controller->m_currentAnnotToolView == view)
        controller->m_currentAnnotToolView = nullptr;
    if (controller->m_defaultToolView == view)
        controller->m_defaultToolView = nullptr;
    if (controller->m_currentMouseStateToolView == view)
        controller->m_currentMouseStateToolView = nullptr;
}

}  // namespace

CPanelView::CPanelView(QWidget* parent) : QWidget(parent)
{
    setObjectName("PanelView");
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
}

CPanelView::~CPanelView()
{
    RemoveAllButtons();
    for (unsigned i = 0; i < m_subPanels.GetCount(); ++i)
        delete m_subPanels[i];
    m_subPanels.RemoveAll();
}

void CPanelView::Create(CAtlArray<CPanelModel*>* panels, CBaseController* controller)
{
    if (controller)
        m_controller = controller;
    if (!panels || panels->IsEmpty())
        return;
    auto* box = new QHBoxLayout;
    box->setSpacing(0);
    box->setContentsMargins(0, 0, 0, 0);
    const unsigned first = m_subPanels.GetCount();
    m_subPanels.SetCount(first + panels->GetCount());
    for (unsigned i = 0; i < panels->GetCount(); ++i) {
        auto* subPanel = new CSubPanelView((*panels)[i], int(i), m_controller, m_rows, this);
        m_subPanels[first + i] = subPanel;
        box->addWidget(subPanel, 0);
    }
    delete layout();
    setLayout(box);
}

void CPanelView::OnCollapseView(bool collapse)
{
    QRect all;
    QRect kept;
    for (unsigned i = 0; i < m_subPanels.GetCount(); ++i) {
        CSubPanelView* subPanel = m_subPanels[i];
        if (!subPanel)
            continue;
        const QRect area(subPanel->pos(), subPanel->sizeHint());
        all |= area;
        if (!subPanel->IsCollapsable())
            kept |= area;
    }
    const int dw = all.width() - kept.width();
    const int dh = all.height() - kept.height();
    for (unsigned i = 0; i < m_subPanels.GetCount(); ++i) {
        CSubPanelView* subPanel = m_subPanels[i];
        if (subPanel && subPanel->IsCollapsable())
            subPanel->setVisible(!collapse);
    }
    QWidget* window = parentWidget();
    if (!window)
        return;
    const int sign = collapse ? -1 : 1;
    window->setMinimumSize(window->width() + sign * dw, window->height() + sign * dh);
    window->resize(1, 1);
}

void CPanelView::RemoveAllButtons()
{
    for (unsigned row = 0; row < m_rows.GetCount(); ++row) {
        for (unsigned i = 0; i < m_rows[row].GetCount(); ++i) {
            CToolView* view = m_rows[row][i];
            if (!view)
                continue;
            ForgetView(m_controller, view);
            ForgetView(view->GetBaseController(), view);
            delete view;
        }
        // The rows stay, naming no deleted button.
        m_rows[row].RemoveAll();
    }
}

void CPanelView::ClearToolSelections() {}

void CPanelView::ShowToolViews(int) {}

int CPanelView::ShowWindow(int)
{
    return 0;
}

int CPanelView::ButtonCount()
{
    return 0;
}
