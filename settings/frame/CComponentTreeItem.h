#pragma once
// One entry of the navigation tree or the task list: a text link and a picture link, both
// children of the control that shows them.

#include <QList>
#include <QWidget>

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

class QClickableUrl;

class CComponentTreeItem : public QWidget {
    Q_OBJECT
public:
    typedef boost::shared_ptr<CComponentTreeItem> Ptr;

    explicit CComponentTreeItem(QWidget* parent);
    // The item shows its text in `label`, a child of parent that the item owns from now on.
    CComponentTreeItem(QWidget* parent, QClickableUrl* label);
    ~CComponentTreeItem() override;

    QClickableUrl* label() const { return m_label; }
    QClickableUrl* imageLabel() const { return m_imageLabel; }
    QString title() const;
    void setTitle(QString title);
    unsigned int resourceID() const { return m_resourceID; }
    void setResourceID(unsigned int id) { m_resourceID = id; }

    QList<Ptr>& childrenList() { return m_children; }
    Ptr itemParent() const { return m_parent.lock(); }
    void setParent(Ptr parent) { m_parent = parent; }
    void AddChild(Ptr item);
    void AddChildren(QList<Ptr> items, bool visible);
    void SetChildVisibility(bool visible);
    bool IsVisible() const;
    void SetIsVisible(bool visible);
    bool IsChild(const Ptr& item) const;
    bool IsParent(const Ptr& item) const;
    bool IsAtPoint(QPoint point) const;
    void SetImage(QString path);

private:
    QClickableUrl* m_label;
    QClickableUrl* m_imageLabel;
    unsigned int m_resourceID = 0;
    QList<Ptr> m_children;
    boost::weak_ptr<CComponentTreeItem> m_parent;
};
