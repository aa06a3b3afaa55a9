// The task list in the main window, in process without a service, in either direction: every
// task's whole text stands beside its picture, and a click on the picture starts the task.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "CComponentTreeItem.h"
#include "CNavigationControl.h"
#include "CPage.h"
#include "CTaskListControl.h"
#include "QClickableUrl.h"
#include "ShownMainWindowTest.h"

namespace task_list_in_window_test {

constexpr int kNamespaceMs = 120000;

// The start page's tasks: two programs (orientation, connection wizard) and two pages.
constexpr unsigned int kOrient = 10;
constexpr unsigned int kWizard = 11;
constexpr unsigned int kCollaboration = 22;
constexpr unsigned int kTools = 9;

class TaskListInWindowTest : public ShownMainWindowTest, public ::testing::WithParamInterface<Qt::LayoutDirection> {
protected:
    void SetUpInside() override
    {
        ShownMainWindowTest::SetUpInside();
        m_area = qobject_cast<QScrollArea*>(m_navigation->parentWidget()->parentWidget());
        ASSERT_NE(nullptr, m_area);
    }
    Qt::LayoutDirection Direction() const override { return GetParam(); }
    CTaskListControl& List() const { return *m_navigation->taskList(); }
    unsigned int ShownPage() const
    {
        const int index = m_window->HistoryIndex();
        const auto& history = m_window->PageHistory();
        return index >= 0 && index < history.size() && history[index].page ? history[index].page->ResourceID() : 0;
    }

    QScrollArea* m_area = nullptr;
};

// Whether the pixel stands out of the background (a disabled task's text is a light gray).
bool Ink(const QImage& image, int x, int y, const QColor& background)
{
    const QColor pixel = image.pixelColor(x, y);
    return std::abs(pixel.red() - background.red()) + std::abs(pixel.green() - background.green()) +
               std::abs(pixel.blue() - background.blue()) >
           48;
}

// The box of the pixels of `image` within `area` that stand out of the background, leaving out
// the columns of `skip`.
QRect InkBox(const QImage& image, const QColor& background, const QRect& area, const QRect& skip = QRect())
{
    QRect box;
    for (int y = std::max(area.top(), 0); y <= std::min(area.bottom(), image.height() - 1); ++y)
        for (int x = std::max(area.left(), 0); x <= std::min(area.right(), image.width() - 1); ++x)
            if ((x < skip.left() || x > skip.right()) && Ink(image, x, y, background))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The ink of the label's whole text drawn on its own in its colour, word-wrapped at the label's
// width, and the rectangle the text takes (`text`).
QRect InkOfWholeText(const QLabel& label, const QColor& background, QRect* text)
{
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    const int width = label.contentsRect().width();
    *text = label.fontMetrics().boundingRect(QRect(0, 0, width, 1000), flags, label.text());
    QImage image(width, text->bottom() + 1, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.setFont(label.font());
    painter.setPen(label.palette().color(label.isEnabled() ? QPalette::Active : QPalette::Disabled,
                                         label.foregroundRole()));
    painter.drawText(image.rect(), flags, label.text());
    painter.end();
    return InkBox(image, background, image.rect());
}

// The list as shown: each task's label lies in the list beside its picture, 10 columns apart, and
// its ink is the whole text's ink, every line of it, against the picture's side (right to left,
// its lines end there; left to right they start there).
TEST_P(TaskListInWindowTest, EveryTasksWholeTextStandsBesideItsPicture)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kNamespaceMs);
    ASSERT_EQ(GetParam(), List().layoutDirection());
    const bool rtl = GetParam() == Qt::RightToLeft;
    const QImage shown = List().grab().toImage();
    const QColor background = shown.pixelColor(0, 0);
    for (unsigned int id : {kOrient, kWizard, kCollaboration, kTools}) {
        const CTaskListControl::ItemPtr task = List().FindItem(id);
        ASSERT_TRUE(task) << id;
        const QClickableUrl& label = *task->label();
        SCOPED_TRACE(label.text().toStdString());
        const QRect picture = task->imageLabel()->geometry();
        const QRect room = label.geometry();
        EXPECT_EQ(picture.top(), room.top());
        EXPECT_EQ(rtl ? 0 : picture.right() + 10, room.left());
        EXPECT_EQ(rtl ? picture.left() - 10 : List().width() - 1, room.right());

        QRect text;
        const QRect whole = InkOfWholeText(label, background, &text);
        ASSERT_FALSE(whole.isEmpty());
        ASSERT_LE(text.height(), picture.height()) << "a text the row cannot hold";
        const QRect ink = InkBox(shown, background, room, picture);
        EXPECT_NEAR(whole.width(), ink.width(), 1);
        EXPECT_EQ(whole.height(), ink.height()) << "ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x"
                                            << ink.height() << " of the label " << room.x() << "," << room.y()
                                            << " " << room.width() << "x" << room.height();
        // Where the ink stands against the picture, as the text's own ink stands in its rectangle.
        if (rtl)
            EXPECT_NEAR(room.right() - ink.right(), text.right() - whole.right(), 2);
        else
            EXPECT_EQ(ink.left() - room.left(), whole.left() - text.left());
    }
}

// A click on a task's picture, where the window receives it, starts the task: the column reports
// it and the task's page is shown.
TEST_P(TaskListInWindowTest, AClickOnATasksPictureStartsTheTask)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kNamespaceMs);
    for (unsigned int id : {kCollaboration, kTools}) {
        SCOPED_TRACE(id);
        QClickableUrl* picture = List().FindItem(id)->imageLabel();
        m_area->ensureWidgetVisible(picture, 0, 0);
        QApplication::processEvents();
        const QPoint at = picture->mapTo(m_window.get(), picture->rect().center());
        ASSERT_EQ(picture, m_window->childAt(at));
        QSignalSpy started(m_navigation, SIGNAL(treeItemSelected(UINT)));
        QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        ASSERT_EQ(1, started.count());
        EXPECT_EQ(id, started.at(0).at(0).value<UINT>());
        EXPECT_EQ(id, ShownPage());
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, TaskListInWindowTest, ::testing::Values(Qt::LeftToRight, Qt::RightToLeft),
                         [](const ::testing::TestParamInfo<Qt::LayoutDirection>& info) {
                             return std::string(info.param == Qt::LeftToRight ? "LeftToRight" : "RightToLeft");
                         });

}  // namespace task_list_in_window_test
