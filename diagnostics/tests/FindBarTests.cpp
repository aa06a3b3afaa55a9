// The log view's find bar: its boxes and layouts per flag, the search as a user drives it by keys
// (selection, wrapping, typing on in place, nothing found), the yellow marks of "Highlight all",
// and Escape in the bar and in the view.

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "DiagWidgetTest.h"
#include "QtEventually.h"
#include "TextEditFindWidget.h"

namespace find_bar_test {

using Flags = AbstractFindWidget::FindFlags;

struct BoxCase {
    const char* name;
    Flags flags;
    bool caseBox;
    bool wholeWordsBox;
};

const BoxCase kBoxCases[] = {
    {"AllBoxes", Flags(), true, true},
    {"NoWholeWords", AbstractFindWidget::NoWholeWordsBox, true, false},
    {"NoCaseSensitive", AbstractFindWidget::NoCaseSensitiveBox, false, true},
    {"NeitherOption", AbstractFindWidget::NoWholeWordsBox | AbstractFindWidget::NoCaseSensitiveBox, false, false},
    {"TwoRows", AbstractFindWidget::TwoRowLayout, true, true},
};

// A window of a log view with its find bar below it, as the workbench lays them out.
class FindBarTest : public DiagWidgetTest {
protected:
    void Build(Flags flags)
    {
        m_window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(m_window.get());
        m_view = new QTextEdit(m_window.get());
        m_view->setReadOnly(true);
        m_bar = new TextEditFindWidget(flags, m_window.get());
        m_bar->setTextEdit(m_view);
        layout->addWidget(m_view);
        layout->addWidget(m_bar);
        m_window->resize(700, 300);
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void SetUp() override
    {
        DiagWidgetTest::SetUp();
        Build(AbstractFindWidget::NoWholeWordsBox);
        m_view->setPlainText("alpha beta\nAlpha gamma\nalphabet beta\n");
    }
    QLineEdit* Field() { return m_bar->searchField(); }
    void Type(const QString& text) { QTest::keyClicks(Field(), text); }
    // Where the view's selection lies: [start, end).
    std::pair<int, int> Selection()
    {
        const QTextCursor cursor = m_view->textCursor();
        return {cursor.selectionStart(), cursor.selectionEnd()};
    }
    void PlaceCursor(int position)
    {
        QTextCursor cursor = m_view->textCursor();
        cursor.setPosition(position);
        m_view->setTextCursor(cursor);
    }

    std::unique_ptr<QWidget> m_window;
    QTextEdit* m_view = nullptr;
    TextEditFindWidget* m_bar = nullptr;
};

TEST_F(FindBarTest, EachFlagLeavesOutItsBoxAndHighlightAllIsAlwaysThere)
{
    for (const BoxCase& c : kBoxCases) {
        SCOPED_TRACE(c.name);
        TextEditFindWidget bar(c.flags, nullptr);
        EXPECT_EQ(bar.caseSensitiveBox() != nullptr, c.caseBox);
        EXPECT_EQ(bar.wholeWordsBox() != nullptr, c.wholeWordsBox);
        ASSERT_NE(bar.highlightAllBox(), nullptr);
        EXPECT_EQ(bar.highlightAllBox()->text(), "Highlight all");
        if (c.caseBox)
            EXPECT_EQ(bar.caseSensitiveBox()->text(), "&Case sensitive");
        if (c.wholeWordsBox)
            EXPECT_EQ(bar.wholeWordsBox()->text(), "Whole &words");
        EXPECT_FALSE(bar.caseSensitive());
        EXPECT_FALSE(bar.wholeWords());
        EXPECT_FALSE(bar.isVisibleTo(nullptr)) << "a new bar starts hidden";
        EXPECT_EQ(bar.previousButton()->text(), "&Previous");
        EXPECT_EQ(bar.nextButton()->text(), "&Next");
        EXPECT_FALSE(bar.closeButton()->icon().isNull());
        EXPECT_FALSE(bar.nextButton()->icon().isNull());
        EXPECT_FALSE(bar.previousButton()->icon().isNull());
    }
}

TEST_F(FindBarTest, TwoRowsPutTheBoxesBelowTheFieldAndOneRowBesideIt)
{
    for (Flags flags : {Flags(), Flags(AbstractFindWidget::TwoRowLayout)}) {
        const bool twoRows = flags & AbstractFindWidget::TwoRowLayout;
        SCOPED_TRACE(twoRows ? "two rows" : "one row");
        Build(flags);
        m_bar->activate();
        QApplication::processEvents();
        const int fieldBottom = Field()->geometry().bottom();
        const int boxTop = m_bar->highlightAllBox()->geometry().top();
        EXPECT_EQ(boxTop > fieldBottom, twoRows);
        EXPECT_EQ(Field()->minimumWidth(), twoRows ? 0 : 150);
        EXPECT_EQ(m_bar->minimumWidth(), m_bar->minimumSizeHint().width());
        SaveScreenshot(*m_window, twoRows ? "two-rows" : "one-row");
    }
}

TEST_F(FindBarTest, PreviousAndNextAreEnabledOnlyWithText)
{
    m_bar->activate();
    EXPECT_FALSE(m_bar->previousButton()->isEnabled());
    EXPECT_FALSE(m_bar->nextButton()->isEnabled());
    Type("a");
    EXPECT_TRUE(m_bar->previousButton()->isEnabled());
    EXPECT_TRUE(m_bar->nextButton()->isEnabled());
    QTest::keyClick(Field(), Qt::Key_Backspace);
    EXPECT_FALSE(m_bar->nextButton()->isEnabled());
}

TEST_F(FindBarTest, AnEmptySearchOnlyCollapsesTheSelectionAndShowsTheBar)
{
    struct Case {
        const char* name;
        void (AbstractFindWidget::*search)();
        int collapsedAt;
    };
    const Case cases[] = {{"next: at its end", &AbstractFindWidget::findNext, 10},
                          {"previous: at its start", &AbstractFindWidget::findPrevious, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_bar->hide();
        QTextCursor cursor = m_view->textCursor();
        cursor.setPosition(6);
        cursor.setPosition(10, QTextCursor::KeepAnchor);  // "beta"
        m_view->setTextCursor(cursor);
        (m_bar->*c.search)();
        EXPECT_EQ(Selection(), std::make_pair(c.collapsedAt, c.collapsedAt));
        EXPECT_TRUE(m_bar->isVisible());
    }
}

TEST_F(FindBarTest, TypingSelectsTheFirstMatchAndKeepsItWhileItStillMatches)
{
    m_bar->activate();
    EXPECT_EQ(m_window->focusWidget(), Field());
    Type("al");
    EXPECT_EQ(Selection(), std::make_pair(0, 2));
    Type("pha");
    EXPECT_EQ(Selection(), std::make_pair(0, 5)) << "the match grows in place";
    Type("b");  // only "alphabet" has "alphab"
    EXPECT_EQ(m_view->textCursor().selectedText(), "alphab");
}

TEST_F(FindBarTest, NextAndPreviousWalkTheMatchesAndWrapAtBothEnds)
{
    m_bar->activate();
    Type("beta");
    EXPECT_EQ(Selection(), std::make_pair(6, 10));
    QTest::keyClick(Field(), Qt::Key_Return);  // next
    EXPECT_EQ(Selection(), std::make_pair(32, 36));
    QTest::keyClick(Field(), Qt::Key_Return);  // past the last: the first again
    EXPECT_EQ(Selection(), std::make_pair(6, 10));
    QTest::mouseClick(m_bar->previousButton(), Qt::LeftButton);  // before the first: the last
    EXPECT_EQ(Selection(), std::make_pair(32, 36));
    QTest::mouseClick(m_bar->previousButton(), Qt::LeftButton);
    EXPECT_EQ(Selection(), std::make_pair(6, 10));
}

TEST_F(FindBarTest, TextThatDoesNotOccurLeavesTheCursorWhereTheSearchBegan)
{
    PlaceCursor(13);
    m_bar->activate();
    Type("zeta");
    EXPECT_EQ(Selection(), std::make_pair(13, 13));
    m_bar->findNext();
    EXPECT_EQ(Selection(), std::make_pair(13, 13));
    EXPECT_TRUE(m_bar->isVisible());
    EXPECT_EQ(Field()->styleSheet(), "") << "nothing is shown for a miss";
}

TEST_F(FindBarTest, CaseBoxDecidesWhetherCapitalsMatch)
{
    m_bar->activate();
    m_bar->caseSensitiveBox()->setChecked(true);
    Type("Alpha");
    EXPECT_EQ(Selection(), std::make_pair(11, 16));
    m_bar->findNext();
    EXPECT_EQ(Selection(), std::make_pair(11, 16)) << "the only match, wrapped onto itself";
    m_bar->caseSensitiveBox()->setChecked(false);
    m_bar->findNext();
    EXPECT_EQ(Selection(), std::make_pair(23, 28));
}

TEST_F(FindBarTest, WholeWordsAreNeverMatchedWithoutTheirBox)
{
    m_bar->activate();
    Type("alphabet");
    EXPECT_EQ(Selection(), std::make_pair(23, 31));
    // With the box, "alpha" would skip "alphabet".
    Build(Flags());
    m_view->setPlainText("alphabet alpha");
    m_bar->activate();
    m_bar->wholeWordsBox()->setChecked(true);
    Type("alpha");
    EXPECT_EQ(Selection(), std::make_pair(9, 14));
}

TEST_F(FindBarTest, HighlightAllMarksEveryMatchInYellowUntilUncheckedOrEmptied)
{
    m_bar->activate();
    Type("alpha");
    for (const QTextEdit::ExtraSelection& s : m_view->extraSelections())
        EXPECT_EQ(s.format.background().style(), Qt::NoBrush);
    m_bar->highlightAllBox()->setChecked(true);
    const QList<QTextEdit::ExtraSelection> marks = m_view->extraSelections();
    ASSERT_EQ(marks.size(), 3);
    for (const QTextEdit::ExtraSelection& s : marks) {
        EXPECT_EQ(s.format.background().color(), QColor(Qt::yellow));
        EXPECT_EQ(s.format.background().style(), Qt::SolidPattern);
        EXPECT_EQ(s.cursor.selectedText().toLower(), "alpha");
    }
    SaveScreenshot(*m_window, "highlight-all");
    m_bar->highlightAllBox()->setChecked(false);
    for (const QTextEdit::ExtraSelection& s : m_view->extraSelections())
        EXPECT_EQ(s.format.background().style(), Qt::NoBrush);
    m_bar->highlightAllBox()->setChecked(true);
    Field()->clear();
    EXPECT_TRUE(m_view->extraSelections().isEmpty());
}

TEST_F(FindBarTest, EscapeHidesAVisibleBarFromTheViewAndOtherwisePassesOn)
{
    m_bar->activate();
    QTest::keyClick(Field(), Qt::Key_Escape);
    EXPECT_FALSE(m_bar->isVisible());
    EXPECT_EQ(m_window->focusWidget(), m_view) << "the view has the focus back";

    m_bar->activate();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_TRUE(QApplication::sendEvent(m_view, &press) && press.isAccepted());
    EXPECT_FALSE(m_bar->isVisible());

    // Hidden: the view gets the key itself; the filter lets it through.
    EXPECT_FALSE(m_bar->eventFilter(m_view, &press));
}

TEST_F(FindBarTest, RebindingMovesTheEscapeWatchToTheNewView)
{
    QTextEdit other(m_window.get());
    m_bar->setTextEdit(&other);
    m_bar->activate();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(m_view, &press);
    EXPECT_TRUE(m_bar->isVisible()) << "the old view is no longer watched";
    QApplication::sendEvent(&other, &press);
    EXPECT_FALSE(m_bar->isVisible());
}

TEST_F(FindBarTest, CloseButtonHidesTheBar)
{
    m_bar->activate();
    QTest::mouseClick(m_bar->closeButton(), Qt::LeftButton);
    EXPECT_FALSE(m_bar->isVisible());
}

TEST_F(FindBarTest, WithoutAViewASearchDoesNothing)
{
    TextEditFindWidget bar(Flags(), nullptr);
    bar.searchField()->setText("alpha");
    bar.findNext();
    bar.findPrevious();
    EXPECT_FALSE(bar.isVisible());
}

}  // namespace find_bar_test
