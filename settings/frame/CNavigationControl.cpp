#include "CNavigationControl.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>

#include "CComponentTreeControl.h"
#include "CComponentTreeItem.h"
#include "CResourceManager.h"
#include "CTaskListControl.h"
#include "QClickableUrl.h"
#include "SignalWiring.h"

namespace {

// The scroll area whose viewport shows the column, if one does.
QAbstractScrollArea* EnclosingScrollArea(const QWidget& column)
{
    QWidget* viewport = column.parentWidget();
    auto* area = viewport ? qobject_cast<QAbstractScrollArea*>(viewport->parentWidget()) : nullptr;
    return area && area->viewport() == viewport ? area : nullptr;
}

}  // namespace

CNavigationControl::CNavigationControl(QSize size, QWidget* parent) : QWidget(parent), m_size(size)
{
    resize(m_size);
    m_tree = new CComponentTreeControl(this);
    m_tree->move(0, 0);
    m_tree->resize(m_size.width(), 100);
    m_taskList = new CTaskListControl(this);
    m_taskList->move(0, 0);
    m_taskList->resize(m_size.width(), 100);
    zbsettings::Wire(m_tree, SIGNAL(treeItemSelected( UINT )), this, SLOT(on_treeCtrl_selected( UINT )));
    zbsettings::Wire(m_taskList, SIGNAL(taskItemSelected( UINT )), this, SLOT(on_treeCtrl_selected( UINT )));
}

CNavigationControl::~CNavigationControl()
{
    delete m_tree;
    delete m_taskList;
}

void CNavigationControl::StartUp()
{
    m_tree->AddItem(CResourceManager::LoadStringFromID(2106), 1, QString());
}

void CNavigationControl::update()
{
    m_tree->move(0, 0);
    m_tree->update();
    m_taskList->move(0, m_tree->height() + 10);
    m_taskList->SetTabOrderAfter(m_tree->LastTabStop());
    // As tall as the entries: the scroll area around the column scrolls where they outgrow it.
    resize(m_size.width(), m_tree->height() + m_taskList->height() + 10);
    // The scroll area shows or hides its bar now, not at its own queued request: a page being
    // built meanwhile would paint the new entries without it.
    if (QAbstractScrollArea* area = EnclosingScrollArea(*this)) {
        QEvent layout(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(area, &layout);
    }
    m_taskList->repaint();
}

void CNavigationControl::SetColumnWidth(int width)
{
    if (width == m_size.width())
        return;
    m_size.setWidth(width);
    m_tree->resize(width, m_tree->height());
    m_taskList->resize(width, m_taskList->height());
    m_taskList->LayOut();
    update();
}

void CNavigationControl::AddTreeItem(QString parentTitle, QString title, unsigned int id)
{
    m_tree->AddItem(title, id, parentTitle);
}

void CNavigationControl::AddTreeItems(QString parentTitle, QStringList titles, QList<unsigned int> ids, bool visible)
{
    m_tree->AddItems(parentTitle, titles, ids, visible);
}

void CNavigationControl::AddTaskListItem(QString title, unsigned int id, QString imagePath)
{
    m_taskList->AddItem(title, id, imagePath);
}

void CNavigationControl::AddTaskListItems(QStringList titles, QList<unsigned int> ids, QStringList imagePaths)
{
    m_taskList->AddItems(titles, ids, imagePaths);
}

void CNavigationControl::SelectTreeItem(unsigned int id)
{
    m_tree->SelectItem(id);
    update();
}

bool CNavigationControl::HasTreeItem(unsigned int id) const
{
    return m_tree->FindItem(m_tree->root(), id) != nullptr;
}

void CNavigationControl::ClearTreeSelection()
{
    m_tree->ClearSelection();
    update();
}

void CNavigationControl::BoardTouched(int boardNumber)
{
    m_tree->BoardTouched(boardNumber);
}

void CNavigationControl::EnableItem(bool enable, unsigned int id)
{
    if (m_tree)
        m_tree->EnableItem(enable, id);
    if (m_taskList)
        m_taskList->EnableItem(enable, id);
}

void CNavigationControl::SetTabOrderAfter(QWidget* previous)
{
    if (m_tree->root() && m_tree->root()->label())
        QWidget::setTabOrder(previous, m_tree->root()->label());
    update();
}

void CNavigationControl::FocusCurrentEntry()
{
    m_tree->FocusSelection();
}

void CNavigationControl::on_treeCtrl_selected(UINT resourceID)
{
    update();
    Q_EMIT treeItemSelected(resourceID);
}
