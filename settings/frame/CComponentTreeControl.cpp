#include "CComponentTreeControl.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QTimerEvent>

#include <algorithm>
#include <cmath>

#include "CComponentTreeItem.h"
#include "CResourceManager.h"
#include "NavigationEntryLabel.h"
#include "NavigationHeading.h"
#include "QClickableUrl.h"
#include "SignalWiring.h"

namespace {

const int kTreeHighlightMs = 1500;
const unsigned int kMeetingRoomPage = 25;

void SetTextColour(CComponentTreeItem& item, const QColor& colour)
{
    QPalette palette = item.label()->palette();
    palette.setColor(QPalette::WindowText, colour);
    item.label()->setPalette(palette);
}

bool ShowsChildren(CComponentTreeItem& item)
{
    const QList<CComponentTreeItem::Ptr>& children = item.childrenList();
    return std::any_of(children.begin(), children.end(),
                       [](const CComponentTreeItem::Ptr& child) { return child->IsVisible(); });
}

}  // namespace

CComponentTreeControl::CComponentTreeControl(QWidget* parent)
    : QWidget(parent), m_heading(zbsettings::MakeNavigationHeading(this, CResourceManager::LoadStringFromID(2128)))
{
    m_heading->show();
}

CComponentTreeControl::~CComponentTreeControl() = default;

CComponentTreeControl::ItemPtr CComponentTreeControl::NewItem(QString title, unsigned int id)
{
    ItemPtr item(new CComponentTreeItem(this, new NavigationEntryLabel(this)));
    item->setTitle(title);
    item->setResourceID(id);
    for (QClickableUrl* label : {item->label(), item->imageLabel()}) {
        label->setUniqueID(id);
        zbsettings::Wire(label, SIGNAL(clicked(UINT)), this, SLOT(on_treeItem_clicked(UINT)));
    }
    return item;
}

void CComponentTreeControl::AddItem(QString title, unsigned int id, QString parentTitle)
{
    const ItemPtr item = NewItem(title, id);
    if (!m_root) {
        m_root = m_selection = item;
    } else {
        const ItemPtr parent = FindItem(m_root, parentTitle);
        item->setParent(parent);
        if (parent)
            parent->AddChild(item);
        if (item->itemParent() != m_root && !AreRelated(item, m_selection))
            item->SetIsVisible(false);
    }
    update();
}

void CComponentTreeControl::AddItems(QString parentTitle, QStringList titles, QList<unsigned int> ids, bool visible)
{
    const ItemPtr parent = FindItem(m_root, parentTitle);
    if (!parent)
        return;
    QList<ItemPtr> items;
    for (int i = 0; i < titles.size() && i < ids.size(); ++i) {
        items.append(NewItem(titles[i], ids[i]));
        items.last()->setParent(parent);
    }
    parent->AddChildren(items, visible);
    update();
}

bool CComponentTreeControl::AreRelated(ItemPtr a, ItemPtr b) const
{
    if (!a || !b)
        return false;
    if (a->IsChild(b) || b->IsChild(a))
        return true;
    const ItemPtr parent = a->itemParent();
    if (parent == b->itemParent())
        return parent != m_root;
    return false;
}

void CComponentTreeControl::update()
{
    m_rowHeight = 0;
    if (isRightToLeft())
        m_heading->move(width() - m_heading->width() - 10, m_heading->y());
    resize(width(), 100);
    const int y = m_heading->y() + m_heading->height() - 1 + 10;
    const int x = isRightToLeft() ? m_heading->x() + m_heading->width() - 10 : m_heading->x() + 10;
    PositionItems(m_root, QPoint(x, y));
    SetTabOrder(m_root);
    QWidget::update();
}

int CComponentTreeControl::PositionItems(ItemPtr item, QPoint p)
{
    if (!item)
        return p.y();
    const bool rtl = isRightToLeft();
    if (QClickableUrl* label = item->label()) {
        const QRect available =
            rtl ? QRect(0, p.y(), p.x(), label->height()) : QRect(p.x(), p.y(), width() - p.x(), label->height());
        const QRect text = label->fontMetrics().boundingRect(
            available, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, label->text());
        label->resize(available.width(), 2 * text.height());
        // Right to left the entry's room ends at p, its lines aligned on that edge whatever the
        // text's own direction, so that the arrow stands just right of the text.
        label->setAlignment((label->alignment() & ~Qt::AlignHorizontal_Mask) |
                            (rtl ? Qt::AlignRight | Qt::AlignAbsolute : Qt::AlignLeft));
        label->setWordWrap(true);
        label->move(available.topLeft());
        m_rowHeight = label->height();
        if (height() < p.y() + m_rowHeight)
            resize(width(), p.y() + m_rowHeight + 10);
    }
    for (const ItemPtr& child : item->childrenList())
        if (child->IsVisible())
            p.setY(PositionItems(child, QPoint(p.x(), p.y() + m_rowHeight)));
    return p.y();
}

void CComponentTreeControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_selection && m_selection->label())
        DrawSelectionBar(painter);
    // The arrows stay while the tree highlights nothing (a page it does not list is shown).
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    DrawParentArrows(m_root, &painter);
    painter.restore();
    DrawFocusFrame(painter);
}

void CComponentTreeControl::DrawSelectionBar(QPainter& painter)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRect r = m_selection->label()->geometry();
    QLinearGradient gradient(0, r.y() - 5, 0, r.y() + r.height() - 5);
    gradient.setColorAt(0, QColor(115, 120, 125));
    gradient.setColorAt(0.6, QColor(65, 70, 75));
    gradient.setColorAt(0.7, QColor(0, 0, 0));
    gradient.setColorAt(1, QColor(0, 0, 0));
    painter.setPen(Qt::black);
    painter.setBrush(gradient);
    painter.drawRoundedRect(QRect(5, r.y() - 5, width() - 10, r.height() + 10), 10, 99, Qt::RelativeSize);
    painter.restore();
}

void CComponentTreeControl::DrawFocusFrame(QPainter& painter) const
{
    const auto* focused = dynamic_cast<const NavigationEntryLabel*>(QApplication::focusWidget());
    if (!focused || focused->parentWidget() != this || !focused->isVisible())
        return;
    // The label draws the frame within itself, over its text's background.
    painter.save();
    painter.setClipRegion(QRegion(rect()) - focused->geometry());
    focused->DrawFocusFrame(painter, focused->FocusFrame());
    painter.restore();
}

void CComponentTreeControl::DrawParentArrows(ItemPtr item, QPainter* painter)
{
    if (!item)
        return;
    if (item != m_root && !item->childrenList().isEmpty())
        DrawArrow(item, painter);
    for (const ItemPtr& child : item->childrenList())
        DrawParentArrows(child, painter);
}

void CComponentTreeControl::DrawArrow(ItemPtr item, QPainter* painter)
{
    if (!item || !item->label() || !painter)
        return;
    const bool rtl = isRightToLeft();
    const QRect r = item->label()->geometry();
    const int y = r.y() + r.height() / 2;
    int x = rtl ? r.x() + r.width() + 10 : r.x() - 10;
    const QColor colour = item == m_selection ? QColor(255, 255, 255) : QColor(Qt::black);
    painter->setPen(colour);
    painter->setBrush(QBrush(colour, Qt::SolidPattern));
    // With nothing selected, an item is open while its children show.
    const bool expanded = m_selection ? item != m_root && m_selection != m_root &&
                                            (item == m_selection || AreRelated(item, m_selection))
                                      : ShowsChildren(*item);
    const float d = std::fabs(5 * std::tan(44 * 3.14159f / 180));
    QPainterPath path(QPointF(x, y));
    if (expanded) {
        if (rtl)
            x += 10;
        path = QPainterPath(QPointF(x, y));
        path.lineTo(x - 5, int(y + d));
        path.lineTo(x - 10, y);
    } else {
        const int tip = rtl ? int(x + d) : int(x - d);
        path.lineTo(tip, y + 5);
        path.lineTo(tip, y - 5);
    }
    path.closeSubpath();
    painter->drawPath(path);
}

void CComponentTreeControl::HideAllChildren()
{
    if (!m_root)
        return;
    for (const ItemPtr& child : m_root->childrenList())
        child->SetChildVisibility(false);
}

void CComponentTreeControl::SelectItem(ItemPtr previous)
{
    if (!m_selection || !m_root)
        return;
    QWidget* const focused = window()->focusWidget();
    // After ClearSelection nothing was selected: the new selection comes as from the root, with
    // every item's children folded.
    if (!previous) {
        HideAllChildren();
        previous = m_root;
    }
    // The keyboard focus stays on the current entry when it was there.
    const bool focusFollows = previous->label() && focused == previous->label();
    if (m_selection == m_root)
        HideAllChildren();
    if (previous != m_root && !AreRelated(previous, m_selection)) {
        previous->SetChildVisibility(false);
        const ItemPtr parent = previous->itemParent();
        if (parent && parent != m_root)
            parent->SetChildVisibility(false);
    }
    m_selection->SetChildVisibility(true);
    const ItemPtr parent = m_selection->itemParent();
    if (parent && parent != m_root)
        parent->SetChildVisibility(true);
    if (previous->label())
        SetTextColour(*previous, QColor(Qt::black));
    if (m_selection->label())
        SetTextColour(*m_selection, QColor(255, 255, 255));
    update();
    // An entry folded away with the focus hands it to the current one, not to the next stop below.
    const bool focusFolded = focused && isAncestorOf(focused) && focused->isHidden();
    if ((focusFollows && m_selection != previous) || focusFolded)
        FocusSelection();
}

void CComponentTreeControl::FocusSelection()
{
    if (m_selection && m_selection->label())
        m_selection->label()->setFocus(Qt::OtherFocusReason);
}

void CComponentTreeControl::SelectItem(unsigned int id)
{
    const ItemPtr found = FindItem(m_root, id);
    if (!found)
        return;
    const ItemPtr previous = m_selection;
    m_selection = found;
    SelectItem(previous);
}

void CComponentTreeControl::ClearSelection()
{
    if (m_selection && m_selection->label())
        SetTextColour(*m_selection, QColor(Qt::black));
    m_selection.reset();
    update();
}

void CComponentTreeControl::Choose(ItemPtr item, bool reportTwice)
{
    const ItemPtr previous = m_selection;
    m_selection = item;
    SelectItem(previous);
    if (!m_selection)
        m_selection = previous;
    Q_EMIT treeItemSelected(m_selection ? m_selection->resourceID() : 0);
    if (reportTwice && m_selection && m_selection->resourceID() == kMeetingRoomPage) {
        SelectItem(previous);
        Q_EMIT treeItemSelected(previous ? previous->resourceID() : 0);
    }
}

void CComponentTreeControl::on_treeItem_clicked(UINT id)
{
    Choose(FindItem(m_root, static_cast<unsigned int>(id)), true);
}

void CComponentTreeControl::on_treeItem_clicked()
{
    Choose(FindItem(m_root, mapFromGlobal(QCursor::pos())), false);
}

template <class Match>
CComponentTreeControl::ItemPtr CComponentTreeControl::Find(ItemPtr from, Match match) const
{
    if (!from)
        return ItemPtr();
    if (match(*from))
        return from;
    for (const ItemPtr& child : from->childrenList())
        if (const ItemPtr found = Find(child, match))
            return found;
    return ItemPtr();
}

CComponentTreeControl::ItemPtr CComponentTreeControl::FindItem(ItemPtr from, QString title) const
{
    return Find(from, [&](const CComponentTreeItem& item) { return item.title() == title; });
}

CComponentTreeControl::ItemPtr CComponentTreeControl::FindItem(ItemPtr from, QPoint point) const
{
    return Find(from, [&](const CComponentTreeItem& item) { return item.IsAtPoint(point); });
}

CComponentTreeControl::ItemPtr CComponentTreeControl::FindItem(ItemPtr from, unsigned int id) const
{
    return Find(from, [&](const CComponentTreeItem& item) { return item.resourceID() == id; });
}

CComponentTreeControl::ItemPtr CComponentTreeControl::FindNextItem(ItemPtr item) const
{
    if (!item)
        return ItemPtr();
    if (!item->childrenList().isEmpty())
        return item->childrenList().first();
    return FindNextSibling(item);
}

CComponentTreeControl::ItemPtr CComponentTreeControl::FindNextSibling(ItemPtr item) const
{
    if (!item)
        return ItemPtr();
    const ItemPtr parent = item->itemParent();
    if (!parent)
        return ItemPtr();
    const QList<ItemPtr>& siblings = parent->childrenList();
    if (siblings.isEmpty())
        return FindNextSibling(parent);
    const int index = siblings.indexOf(item);
    if (index < 0)
        return ItemPtr();
    if (index == siblings.size() - 1)
        return FindNextSibling(parent);
    return siblings[index + 1];
}

void CComponentTreeControl::SetTabOrder(ItemPtr item)
{
    for (ItemPtr next = FindNextItem(item); item && next; item = next, next = FindNextItem(next))
        if (item->label() && next->label())
            QWidget::setTabOrder(item->label(), next->label());
}

QWidget* CComponentTreeControl::LastTabStop() const
{
    ItemPtr last = m_root;
    for (ItemPtr next = FindNextItem(last); next; next = FindNextItem(next))
        last = next;
    return last ? last->label() : nullptr;
}

void CComponentTreeControl::BoardTouched(int boardNumber)
{
    if (m_highlightedBoard >= 0)
        HighlightBoardItem(m_highlightedBoard, false);
    m_highlightedBoard = boardNumber;
    if (boardNumber < 0)
        return;
    if (m_highlightTimer)
        killTimer(m_highlightTimer);
    m_highlightTimer = startTimer(kTreeHighlightMs);
    HighlightBoardItem(boardNumber, true);
}

void CComponentTreeControl::timerEvent(QTimerEvent*)
{
    if (m_highlightTimer)
        killTimer(m_highlightTimer);
    m_highlightTimer = 0;
    if (m_highlightedBoard >= 0)
        HighlightBoardItem(m_highlightedBoard, false);
    m_highlightedBoard = -1;
}

void CComponentTreeControl::HighlightBoardItem(int boardNumber, bool on)
{
    const ItemPtr item = FindItem(m_root, static_cast<unsigned int>(boardNumber + 100));
    if (!item || !item->label())
        return;
    QFont font = item->label()->font();
    font.setUnderline(on);
    item->label()->setFont(font);
}

void CComponentTreeControl::EnableItem(bool enable, unsigned int id)
{
    const ItemPtr item = FindItem(m_root, id);
    if (item && item->label())
        item->label()->setEnabled(enable);
}
