#include "CComponentTreeItem.h"

#include <QPixmap>

#include "Artwork.h"
#include "QClickableUrl.h"

CComponentTreeItem::CComponentTreeItem(QWidget* parent) : CComponentTreeItem(parent, new QClickableUrl(parent))
{
}

CComponentTreeItem::CComponentTreeItem(QWidget* parent, QClickableUrl* label)
    : QWidget(parent), m_label(label), m_imageLabel(new QClickableUrl(parent))
{
    m_label->setWordWrap(true);
    m_label->setCursor(Qt::PointingHandCursor);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 0, 255));
    m_label->setPalette(palette);
    QFont font = m_label->font();
    font.setPixelSize(11);
    m_label->setFont(font);
    m_label->show();
    m_imageLabel->hide();
    QWidget::hide();
}

CComponentTreeItem::~CComponentTreeItem()
{
    delete m_label;
}

QString CComponentTreeItem::title() const
{
    return m_label ? m_label->text() : QString();
}

void CComponentTreeItem::setTitle(QString title)
{
    m_label->setText(title);
}

void CComponentTreeItem::AddChild(Ptr item)
{
    if (item)
        m_children.append(item);
}

void CComponentTreeItem::AddChildren(QList<Ptr> items, bool visible)
{
    m_children = items;
    SetChildVisibility(visible);
}

void CComponentTreeItem::SetChildVisibility(bool visible)
{
    for (const Ptr& child : m_children)
        child->SetIsVisible(visible);
}

bool CComponentTreeItem::IsVisible() const
{
    return m_label && !m_label->isHidden();
}

void CComponentTreeItem::SetIsVisible(bool visible)
{
    m_label->setVisible(visible);
}

bool CComponentTreeItem::IsChild(const Ptr& item) const
{
    return item && m_children.contains(item);
}

bool CComponentTreeItem::IsParent(const Ptr& item) const
{
    return item && item == m_parent.lock();
}

bool CComponentTreeItem::IsAtPoint(QPoint point) const
{
    return IsVisible() && m_label->geometry().contains(point);
}

void CComponentTreeItem::SetImage(QString path)
{
    m_imageLabel->setPixmap(artwork::Pixmap(path));
    m_imageLabel->show();
    QWidget::setTabOrder(m_imageLabel, m_label);
}
