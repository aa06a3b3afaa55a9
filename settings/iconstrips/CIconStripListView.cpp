#include "CIconStripListView.h"

#include <QDragEnterEvent>
#include <QMimeData>

#include "CDialogs.h"
#include "CResourceManager.h"
#include "ToolListModel.h"

CIconStripListView::CIconStripListView(QWidget* parent) : QListView(parent)
{
    setDragDropOverwriteMode(false);
    setDropIndicatorShown(true);
}

ToolListModel* CIconStripListView::toolModel() const
{
    return qobject_cast<ToolListModel*>(model());
}

bool CIconStripListView::moveObject(const QMimeData* data) const
{
    if (!data)
        return false;
    const QList<ToolRecord> records = ReadToolRecords(data->data(QString::fromLatin1(kToolMimeType)));
    return !records.isEmpty() && records.last().fromCurrentList;
}

void CIconStripListView::displayTooManyItemsWarning()
{
    CDialogs::Current().Warning(this, CResourceManager::LoadStringFromID(10),
                                CResourceManager::LoadStringFromID(517).arg(MAX_STRIP_TOOLS));
}

bool CIconStripListView::Decide(QDropEvent* event, bool warn)
{
    if (moveObject(event->mimeData())) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
        return true;
    }
    ToolListModel* tools = toolModel();
    const CIconStripToolList list = tools ? tools->getIconStripList() : CIconStripToolList();
    if (!list || int(list->GetCount()) < MAX_STRIP_TOOLS) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
        return true;
    }
    if (warn)
        displayTooManyItemsWarning();
    event->ignore();
    return false;
}

void CIconStripListView::dragEnterEvent(QDragEnterEvent* event)
{
    QListView::dragEnterEvent(event);
    if (event->mimeData()->hasFormat(QString::fromLatin1(kToolMimeType)))
        Decide(event, true);
}

void CIconStripListView::dragMoveEvent(QDragMoveEvent* event)
{
    QListView::dragMoveEvent(event);
    DecideOrIgnore(event, true);
}

void CIconStripListView::dropEvent(QDropEvent* event)
{
    QListView::dropEvent(event);
    DecideOrIgnore(event, false);
}

void CIconStripListView::DecideOrIgnore(QDropEvent* event, bool warn)
{
    if (event->mimeData()->hasFormat(QString::fromLatin1(kToolMimeType)))
        Decide(event, warn);
    else
        event->ignore();
}
