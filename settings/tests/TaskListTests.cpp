#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <vector>

#include "CComponentTreeItem.h"
#include "CTaskListControl.h"
#include "QClickableUrl.h"
#include "SignalWiring.h"
#include "WidgetTest.h"

namespace {

class TaskListTest : public WidgetTest, public ::testing::WithParamInterface<Qt::LayoutDirection> {
protected:
    TaskListTest()
    {
        m_window.setLayoutDirection(GetParam());
        m_window.resize(200, 400);
        m_list = new CTaskListControl(&m_window);
        m_list->resize(200, 100);
    }
    bool Mirrored() const { return GetParam() == Qt::RightToLeft; }
    CTaskListControl::ItemPtr Entry(unsigned int id) const { return m_list->FindItem(id); }

    QWidget m_window;
    CTaskListControl* m_list;
};

TEST_P(TaskListTest, FirstEntryShowsTheHeadingAndPlacesPictureAndText)
{
    QLabel* heading = m_list->heading();
    EXPECT_TRUE(heading->isHidden());
    EXPECT_EQ(heading->text(), "TASKS");
    EXPECT_TRUE(heading->font().bold());
    EXPECT_EQ(heading->font().pixelSize(), 13);
    EXPECT_EQ(heading->x(), Mirrored() ? 200 - heading->width() - 10 : 10);
    EXPECT_EQ(heading->y(), 10);

    m_list->AddItem("Orient", 31, kPicture);
    EXPECT_FALSE(heading->isHidden());
    const CTaskListControl::ItemPtr entry = Entry(31);
    ASSERT_TRUE(entry);
    const QRect picture = entry->imageLabel()->geometry();
    const int y = heading->y() + heading->height() + 10;
    EXPECT_EQ(picture, QRect(Mirrored() ? heading->x() + heading->width() - 10 - 35 : heading->x() - 4, y, 35, 35));
    const QRect text = entry->label()->geometry();
    EXPECT_EQ(text.y(), y);
    EXPECT_EQ(text.height(), picture.height());
    if (Mirrored()) {
        // The mirror: the text's room runs from the list's edge to 10 columns short of the picture.
        EXPECT_EQ(text.x(), 0);
        EXPECT_EQ(text.right(), picture.x() - 10);
    } else {
        EXPECT_EQ(text.x(), picture.x() + 44);
    }
    EXPECT_FALSE(entry->imageLabel()->isHidden());
}

TEST_P(TaskListTest, EntriesStandFortyFivePixelsApart)
{
    for (unsigned int id : {31u, 32u, 33u})
        m_list->AddItem("Task " + QString::number(id), id, kPicture);
    for (unsigned int id : {32u, 33u}) {
        EXPECT_EQ(Entry(id)->imageLabel()->y() - Entry(id - 1)->imageLabel()->y(), 45) << id;
        EXPECT_EQ(Entry(id)->imageLabel()->x(), Entry(31)->imageLabel()->x());
    }
    EXPECT_GE(m_list->height(), Entry(33)->imageLabel()->geometry().bottom() + 1 + 10);
}

TEST_P(TaskListTest, PictureOrTextReportsTheEntry)
{
    m_list->AddItem("First", 31, kPicture);
    m_list->AddItem("Second", 32, kPicture);
    m_window.show();
    QSignalSpy selected(m_list, SIGNAL(taskItemSelected(UINT)));
    QTest::mouseClick(Entry(32)->imageLabel(), Qt::LeftButton);
    QTest::mouseClick(Entry(31)->label(), Qt::LeftButton);
    ASSERT_EQ(selected.count(), 2);
    EXPECT_EQ(selected.at(0).at(0).value<UINT>(), 32u);
    EXPECT_EQ(selected.at(1).at(0).value<UINT>(), 31u);
}

TEST_P(TaskListTest, DisabledEntryIsGreyAndDeaf)
{
    m_list->AddItem("First", 31, kPicture);
    m_window.show();
    QSignalSpy selected(m_list, SIGNAL(taskItemSelected(UINT)));
    m_list->EnableItem(false, 31);
    m_list->EnableItem(false, 99);
    EXPECT_EQ(Entry(31)->label()->palette().color(QPalette::WindowText), QColor(Qt::gray));
    QTest::mouseClick(Entry(31)->imageLabel(), Qt::LeftButton);
    QTest::mouseClick(Entry(31)->label(), Qt::LeftButton);
    EXPECT_EQ(selected.count(), 0);
    m_list->EnableItem(true, 31);
    EXPECT_EQ(Entry(31)->label()->palette().color(QPalette::WindowText), QColor(Qt::black));
    QTest::mouseClick(Entry(31)->label(), Qt::LeftButton);
    EXPECT_EQ(selected.count(), 1);
}

TEST_P(TaskListTest, AddItemsNeedsAnIdForEveryTitleAndAddsTitlesWithPictures)
{
    m_list->AddItems({"First", "Second"}, {31}, {kPicture, kPicture});
    EXPECT_FALSE(m_list->FindItem(QString("First")));
    EXPECT_TRUE(m_list->heading()->isHidden());

    m_list->AddItems({"First", "Second", "Third"}, {31, 32, 33}, {kPicture, kPicture});
    EXPECT_FALSE(m_list->heading()->isHidden());
    EXPECT_TRUE(Entry(31));
    EXPECT_TRUE(Entry(32));
    EXPECT_FALSE(Entry(33));
    EXPECT_EQ(Entry(32)->imageLabel()->y() - Entry(31)->imageLabel()->y(), 45);
    const QLabel* heading = m_list->heading();
    EXPECT_EQ(Entry(31)->imageLabel()->x(),
              Mirrored() ? heading->x() - 10 - 35 : heading->x() + 10);
}

TEST_P(TaskListTest, FindsEntriesByTitlePointIdAndLabel)
{
    m_list->AddItem("First", 31, kPicture);
    m_list->AddItem("Second", 32, kPicture);
    const CTaskListControl::ItemPtr second = Entry(32);
    EXPECT_EQ(m_list->FindItem(QString("Second")), second);
    EXPECT_EQ(m_list->FindItem(second->label()->geometry().center()), second);
    EXPECT_EQ(m_list->FindItem(second->imageLabel()), second);
    EXPECT_FALSE(m_list->FindItem(static_cast<QClickableUrl*>(nullptr)));
    EXPECT_FALSE(m_list->FindItem(QString("second")));
    EXPECT_FALSE(m_list->FindItem(QPoint(-5, -5)));
}

// A task's text reached by the keyboard is framed round the text, on the picture's side.
TEST_P(TaskListTest, AFocusedTasksTextIsFramedRoundIt)
{
    m_list->AddItem("Orient", 31, kPicture);
    QPushButton elsewhere(&m_window);
    elsewhere.move(0, 300);
    m_window.show();
    m_window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window, 10000));
    QClickableUrl& text = *Entry(31)->label();
    const auto changed = [](const QImage& a, const QImage& b) {
        QRect box;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y))
                    box |= QRect(x, y, 1, 1);
        return box;
    };
    elsewhere.setFocus();
    const QImage unfocused = Picture(*m_list);
    text.setText(QString());
    const QRect ink = changed(unfocused, Picture(*m_list));
    text.setText("Orient");
    ASSERT_FALSE(ink.isEmpty());
    text.setFocus();
    ASSERT_TRUE(text.hasFocus());
    const QRect frame = changed(unfocused, Picture(*m_list));
    EXPECT_TRUE(frame.contains(ink)) << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                     << frame.height() << ", text " << ink.x() << "," << ink.y() << " " << ink.width()
                                     << "x" << ink.height();
    EXPECT_LE(frame.width(), ink.width() + 6) << "tight round the text";
}

INSTANTIATE_TEST_SUITE_P(Directions, TaskListTest, ::testing::Values(Qt::LeftToRight, Qt::RightToLeft),
                         WidgetTest::DirectionName);

}  // namespace
