// Where the keyboard focus goes when a click folds the focused entry of the navigation column away,
// in process without a service: to the entry the tree then marks, never on to a task below it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>

#include <memory>

#include "CComponentTreeControl.h"
#include "CComponentTreeItem.h"
#include "CNavigationControl.h"
#include "CTaskListControl.h"
#include "QClickableUrl.h"
#include "ShownMainWindowTest.h"

namespace main_window_focus_test {

constexpr int kFocusNamespaceMs = 120000;

class MainWindowFocusTest : public ShownMainWindowTest {
protected:
    QClickableUrl* Entry(unsigned int id) const
    {
        const CComponentTreeControl::ItemPtr item = m_navigation->tree()->FindItem(m_navigation->tree()->root(), id);
        return item ? item->label() : nullptr;
    }
    CTaskListControl::ItemPtr Task(unsigned int id) const { return m_navigation->taskList()->FindItem(id); }

    // Whether the picture paints the blue frame of a focused picture link at its corner.
    static bool Framed(QWidget& picture)
    {
        return picture.grab().toImage().pixelColor(1, 1) == QColor(0, 0, 255);
    }
};

// Support, then its Tools entry (the focus follows the marked entry there), then a task the tree does
// not list (the tree marks nothing, the focus stays on Tools), then Home, which folds Tools away.
TEST_F(MainWindowFocusTest, HomeAfterATaskPageTakesTheFocusFromTheFoldedEntryNotTheFirstTask)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kFocusNamespaceMs);
    const unsigned int kSupport = 5, kSupportTools = 9, kWizard = 11, kCollaboration = 22, kHome = 1;
    ASSERT_TRUE(Task(kWizard));
    ASSERT_TRUE(Task(10));
    ASSERT_FALSE(Task(10)->imageLabel()->isEnabled()) << "no board: the first task is off";
    QTest::mouseClick(Entry(kSupport), Qt::LeftButton);
    ASSERT_TRUE(Entry(kSupportTools)->isVisible());
    QTest::mouseClick(Entry(kSupportTools), Qt::LeftButton);
    ASSERT_EQ(Entry(kSupportTools), QApplication::focusWidget());
    QTest::mouseClick(Task(kCollaboration)->label(), Qt::LeftButton);
    ASSERT_EQ(Entry(kSupportTools), QApplication::focusWidget());

    QTest::mouseClick(Entry(kHome), Qt::LeftButton);
    EXPECT_FALSE(Entry(kSupportTools)->isVisible());
    QClickableUrl* wizard = Task(kWizard)->imageLabel();
    EXPECT_NE(wizard, QApplication::focusWidget());
    EXPECT_EQ(Entry(kHome), QApplication::focusWidget());
    EXPECT_FALSE(Framed(*wizard)) << "the Connection Wizard's picture keeps a focus frame";
}

}  // namespace main_window_focus_test
