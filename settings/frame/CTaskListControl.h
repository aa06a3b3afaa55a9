#pragma once
// The lower half of the navigation column: a heading and a column of tasks, each a picture and
// a text link, that report the page they stand for.

#include <QList>
#include <QStringList>
#include <QWidget>

#include <boost/shared_ptr.hpp>

#include "WinDefs.h"

class CComponentTreeItem;
class QClickableUrl;
class QLabel;

class CTaskListControl : public QWidget {
    Q_OBJECT
public:
    typedef boost::shared_ptr<CComponentTreeItem> ItemPtr;

    explicit CTaskListControl(QWidget* parent = nullptr);
    ~CTaskListControl() override;

    void AddItem(QString title, unsigned int id, QString imagePath);
    // Nothing when the titles and ids differ in number; only titles with a picture path are added.
    void AddItems(QStringList titles, QList<unsigned int> ids, QStringList imagePaths);
    void EnableItem(bool enable, unsigned int id);
    ItemPtr FindItem(QString title) const;
    ItemPtr FindItem(QPoint point) const;
    ItemPtr FindItem(unsigned int id) const;
    ItemPtr FindItem(QClickableUrl* label) const;
    void PositionItems(QPoint start);
    // Places the heading and the entries again for the control's width.
    void LayOut();
    // Puts the entries, picture before text, right after `previous` in the tab chain.
    void SetTabOrderAfter(QWidget* previous);

    QLabel* heading() const { return m_heading; }

Q_SIGNALS:
    void taskItemSelected(UINT id);

private Q_SLOTS:
    void on_taskItem_clicked(QClickableUrl* link);

private:
    ItemPtr NewEntry(QString title, unsigned int id, QString imagePath);
    template <class Match>
    ItemPtr Find(Match match) const;

    QList<ItemPtr> m_items;
    QLabel* m_heading;
};
