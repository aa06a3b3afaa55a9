#pragma once
// The upper half of the navigation column: the program's pages as a column of links under a
// heading; the children of the selected item are shown, the touched board's item underlined.

#include <QList>
#include <QStringList>
#include <QWidget>

#include <boost/shared_ptr.hpp>

#include "WinDefs.h"

class CComponentTreeItem;
class QLabel;

class CComponentTreeControl : public QWidget {
    Q_OBJECT
public:
    typedef boost::shared_ptr<CComponentTreeItem> ItemPtr;

    explicit CComponentTreeControl(QWidget* parent = nullptr);
    ~CComponentTreeControl() override;

    void AddItem(QString title, unsigned int id, QString parentTitle);
    // Adds one child per title that has an id.
    void AddItems(QString parentTitle, QStringList titles, QList<unsigned int> ids, bool visible);
    void SelectItem(unsigned int id);
    void SelectItem(ItemPtr previous);
    // Nothing selected: no bar is drawn until the next selection.
    void ClearSelection();
    // Lays the items out again.
    virtual void update();
    void BoardTouched(int boardNumber);
    void HighlightBoardItem(int boardNumber, bool on);
    void EnableItem(bool enable, unsigned int id);

    ItemPtr FindItem(ItemPtr from, QString title) const;
    ItemPtr FindItem(ItemPtr from, QPoint point) const;
    ItemPtr FindItem(ItemPtr from, unsigned int id) const;
    int PositionItems(ItemPtr item, QPoint start);
    bool AreRelated(ItemPtr a, ItemPtr b) const;
    void DrawParentArrows(ItemPtr item, QPainter* painter);
    // The dark bar under the selected item.
    void DrawSelectionBar(QPainter& painter);
    // Of the frame round the text of the entry that has the keyboard focus (if one of the tree's
    // has), the part outside the entry's label.
    void DrawFocusFrame(QPainter& painter) const;
    void DrawArrow(ItemPtr item, QPainter* painter);
    void HideAllChildren();
    ItemPtr FindNextItem(ItemPtr item) const;
    ItemPtr FindNextSibling(ItemPtr item) const;
    void SetTabOrder(ItemPtr item);
    // The text label that ends the tab chain of the items (depth first); null without items.
    QWidget* LastTabStop() const;
    // Gives the keyboard focus to the selected item's text label (when its window becomes active).
    void FocusSelection();

    ItemPtr root() const { return m_root; }
    ItemPtr selection() const { return m_selection; }
    QLabel* heading() const { return m_heading; }

Q_SIGNALS:
    void treeItemSelected(UINT id);

protected:
    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private Q_SLOTS:
    void on_treeItem_clicked();
    void on_treeItem_clicked(UINT id);

private:
    ItemPtr NewItem(QString title, unsigned int id);
    template <class Match>
    ItemPtr Find(ItemPtr from, Match match) const;
    void Choose(ItemPtr item, bool reportTwice);

    ItemPtr m_root;
    ItemPtr m_selection;
    int m_rowHeight = 0;
    int m_highlightedBoard = -1;
    int m_highlightTimer = 0;
    QLabel* m_heading;
};
