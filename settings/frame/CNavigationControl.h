#pragma once
// The navigation column: the tree of pages above the task list, in one widget as wide as it is set
// and as tall as the two; every choice in either half is reported as the page to show.

#include <QList>
#include <QSize>
#include <QStringList>
#include <QWidget>

#include "WinDefs.h"

class CComponentTreeControl;
class CTaskListControl;

class CNavigationControl : public QWidget {
    Q_OBJECT
public:
    CNavigationControl(QSize size, QWidget* parent);
    ~CNavigationControl() override;

    void StartUp();
    // Lays the column out again; a scroll area around it shows or hides its bar before returning.
    virtual void update();
    // The column's width, its entries laid out again for it (narrower by a scroll bar beside it).
    void SetColumnWidth(int width);
    int ColumnWidth() const { return m_size.width(); }
    void AddTreeItem(QString parentTitle, QString title, unsigned int id);
    void AddTreeItems(QString parentTitle, QStringList titles, QList<unsigned int> ids, bool visible);
    void AddTaskListItem(QString title, unsigned int id, QString imagePath);
    void AddTaskListItems(QStringList titles, QList<unsigned int> ids, QStringList imagePaths);
    void SelectTreeItem(unsigned int id);
    // The tree holds an item of that id.
    bool HasTreeItem(unsigned int id) const;
    // The tree highlights nothing (a page the tree does not list is shown).
    void ClearTreeSelection();
    void BoardTouched(int boardNumber);
    void EnableItem(bool enable, unsigned int id);
    // The tree's entries, then the task list's, right after `previous` in the tab chain.
    void SetTabOrderAfter(QWidget* previous);
    // Gives the keyboard focus to the tree's current entry.
    void FocusCurrentEntry();

    CComponentTreeControl* tree() const { return m_tree; }
    CTaskListControl* taskList() const { return m_taskList; }

Q_SIGNALS:
    void treeItemSelected(UINT id);

private Q_SLOTS:
    void on_treeCtrl_selected(UINT resourceID);

private:
    CComponentTreeControl* m_tree;
    CTaskListControl* m_taskList;
    QSize m_size;
};
