#include "CTaskListControl.h"

#include <QLabel>

#include <algorithm>

#include "CComponentTreeItem.h"
#include "CResourceManager.h"
#include "NavigationHeading.h"
#include "QClickableUrl.h"
#include "SignalWiring.h"

namespace {
const int kTaskPicture = 35;
const int kGap = 10;
}  // namespace

CTaskListControl::CTaskListControl(QWidget* parent)
    : QWidget(parent), m_heading(zbsettings::MakeNavigationHeading(this, CResourceManager::LoadStringFromID(2101)))
{
    m_heading->hide();
}

CTaskListControl::~CTaskListControl() = default;

CTaskListControl::ItemPtr CTaskListControl::NewEntry(QString title, unsigned int id, QString imagePath)
{
    ItemPtr item(new CComponentTreeItem(this));
    item->setTitle(title);
    item->setResourceID(id);
    item->SetImage(imagePath);
    item->label()->show();
    for (QClickableUrl* label : {item->label(), item->imageLabel()})
        zbsettings::Wire(label, SIGNAL(clicked(QClickableUrl*)), this, SLOT(on_taskItem_clicked(QClickableUrl*)));
    m_items.append(item);
    return item;
}

void CTaskListControl::AddItem(QString title, unsigned int id, QString imagePath)
{
    m_heading->show();
    NewEntry(title, id, imagePath);
    LayOut();
}

void CTaskListControl::LayOut()
{
    if (isRightToLeft())
        m_heading->move(width() - m_heading->width() - 10, m_heading->y());
    resize(width(), 100);
    const int y = m_heading->y() + m_heading->height() + kGap;
    PositionItems(isRightToLeft() ? QPoint(m_heading->x() + m_heading->width() - 10, y) : QPoint(m_heading->x() - 4, y));
}

void CTaskListControl::AddItems(QStringList titles, QList<unsigned int> ids, QStringList imagePaths)
{
    if (titles.size() != ids.size())
        return;
    if (!titles.isEmpty())
        m_heading->show();
    for (int i = 0; i < titles.size() && i < imagePaths.size(); ++i)
        NewEntry(titles[i], ids[i], imagePaths[i]);
    resize(width(), 100);
    const int y = m_heading->y() + m_heading->height() + kGap;
    PositionItems(QPoint(m_heading->x() + (isRightToLeft() ? -10 : 10), y));
}

void CTaskListControl::PositionItems(QPoint p)
{
    const bool rtl = isRightToLeft();
    for (const ItemPtr& item : m_items) {
        QClickableUrl* text = item->label();
        QClickableUrl* picture = item->imageLabel();
        if (!text)
            continue;
        picture->move(rtl ? QPoint(p.x() - kTaskPicture, p.y()) : p);
        picture->setScaledContents(true);
        picture->resize(kTaskPicture, kTaskPicture);
        const QRect r = picture->geometry();
        const int h = std::max(text->height(), r.height());
        // The text's room runs from kGap columns off the picture to the list's edge; right to left
        // it is the mirror, its lines aligned on the picture's side whatever the text's direction.
        const QRect available = rtl ? QRect(QPoint(0, r.top()), QPoint(r.left() - kGap, r.top() + h - 1))
                                    : QRect(r.right() + kGap, r.top(), width() - r.right() - kGap, h);
        text->setAlignment((text->alignment() & ~Qt::AlignHorizontal_Mask) |
                           (rtl ? Qt::AlignRight | Qt::AlignAbsolute : Qt::AlignLeft));
        text->setWordWrap(true);
        text->setGeometry(available);
        if (height() < p.y() + h)
            resize(width(), p.y() + h + kGap);
        p = QPoint(p.x(), p.y() + h + kGap);
    }
}

void CTaskListControl::EnableItem(bool enable, unsigned int id)
{
    const ItemPtr item = FindItem(id);
    if (!item)
        return;
    item->label()->setEnabled(enable);
    QPalette palette = item->label()->palette();
    palette.setColor(QPalette::WindowText, enable ? QColor(Qt::black) : QColor(Qt::gray));
    item->label()->setPalette(palette);
    item->imageLabel()->setEnabled(enable);
}

template <class Match>
CTaskListControl::ItemPtr CTaskListControl::Find(Match match) const
{
    for (const ItemPtr& item : m_items)
        if (match(*item))
            return item;
    return ItemPtr();
}

CTaskListControl::ItemPtr CTaskListControl::FindItem(QString title) const
{
    return Find([&](const CComponentTreeItem& item) { return item.title() == title; });
}

CTaskListControl::ItemPtr CTaskListControl::FindItem(QPoint point) const
{
    return Find([&](const CComponentTreeItem& item) { return item.IsAtPoint(point); });
}

CTaskListControl::ItemPtr CTaskListControl::FindItem(unsigned int id) const
{
    return Find([&](const CComponentTreeItem& item) { return item.resourceID() == id; });
}

CTaskListControl::ItemPtr CTaskListControl::FindItem(QClickableUrl* label) const
{
    if (!label)
        return ItemPtr();
    return Find([&](const CComponentTreeItem& item) { return item.label() == label || item.imageLabel() == label; });
}

void CTaskListControl::on_taskItem_clicked(QClickableUrl* link)
{
    const ItemPtr item = FindItem(link);
    Q_EMIT taskItemSelected(item ? item->resourceID() : 0);
}

void CTaskListControl::SetTabOrderAfter(QWidget* previous)
{
    for (const ItemPtr& item : m_items)
        for (QClickableUrl* label : {item->imageLabel(), item->label()})
            if (label) {
                if (previous)
                    QWidget::setTabOrder(previous, label);
                previous = label;
            }
}
