// Navigation through a wizard as a user drives it: the hooks of one Next and one Back in order,
// ExecutePage on every entry, cleanup by option, Next towards a missing or visited page, the start
// page, misuse of setPage, and closing by Escape, Cancel and Finish.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "FrameworkTestSupport.h"
#include "QtMessageCheck.h"

namespace frameworknavigationtest {

using frameworktest::ButtonStates;
using frameworktest::HookLog;
using frameworktest::RecordingPage;

class FrameworkNavigationTest : public frameworktest::FrameworkTest {
protected:
    // A wizard of `count` recording pages p0, p1, ... under ids 0, 1, ...
    void MakePages(QtWizard& wizard, int count)
    {
        for (int i = 0; i < count; ++i) {
            auto* page = new RecordingPage(&m_log, QStringLiteral("p%1").arg(i));
            m_pages.push_back(page);
            wizard.addPage(page);
        }
    }

    // Three new pages in `wizard`, shown and moved on to the second one; the log starts empty.
    ::testing::AssertionResult OnSecondPage(QtWizard& wizard)
    {
        m_log.Clear();
        m_pages.clear();
        MakePages(wizard, 3);
        const ::testing::AssertionResult shown = ShowWizard(wizard);
        if (!shown)
            return shown;
        Click(wizard, QtWizard::NextButton);
        m_log.Clear();
        if (wizard.currentId() != 1)
            return ::testing::AssertionFailure() << "Next left the wizard on page " << wizard.currentId();
        return ::testing::AssertionSuccess();
    }

    HookLog m_log;
    std::vector<RecordingPage*> m_pages;
};

TEST_F(FrameworkNavigationTest, OneNextAndOneBackRunTheHooksInOrder)
{
    QtWizard wizard;
    MakePages(wizard, 3);
    QStringList buttonsDuringExecute;
    m_pages[1]->onExecute = [&] { buttonsDuringExecute << ButtonStates(wizard); };
    QSignalSpy changes(&wizard, &QtWizard::currentIdChanged);

    ASSERT_TRUE(ShowWizard(wizard));
    EXPECT_EQ(m_log.Visits(), QStringList({"init p0 cur=0 hist=", "exec p0 cur=0 hist=0"}));
    m_log.Clear();

    Click(wizard, QtWizard::NextButton);
    EXPECT_EQ(m_log.Visits(), QStringList({"validate p0 cur=0 hist=0", "init p1 cur=1 hist=0",
                                           "exec p1 cur=1 hist=0,1"}));
    // The route is asked after validation, and the new page's nextId() after its ExecutePage().
    const QStringList press = m_log.Of({"validate", "nextId", "init", "exec"});
    ASSERT_GE(press.size(), 5);
    EXPECT_EQ(press[0], "validate p0 cur=0 hist=0");
    EXPECT_EQ(press[1], "nextId p0 cur=0 hist=0");
    const int execAt = press.indexOf("exec p1 cur=1 hist=0,1");
    ASSERT_GE(execAt, 0);
    EXPECT_EQ(press.mid(0, execAt).filter("nextId p1").size(), 0);
    EXPECT_EQ(press.value(execAt + 1), "nextId p1 cur=1 hist=0,1");
    // One entry asks the route twice: for Next, and for the final test of a page not marked final.
    EXPECT_EQ(m_log.lines.filter("nextId p1").size(), 2);
    // While ExecutePage() ran, the buttons still showed the first page's state.
    EXPECT_EQ(buttonsDuringExecute, QStringList({"Back:v- Next:ve Finish:-- Cancel:ve"}));
    EXPECT_EQ(ButtonStates(wizard), "Back:ve Next:ve Finish:-- Cancel:ve");
    m_log.Clear();

    Click(wizard, QtWizard::BackButton);
    EXPECT_EQ(m_log.Visits(), QStringList({"cleanup p1 cur=1 hist=0,1", "exec p0 cur=0 hist=0"}));
    EXPECT_EQ(wizard.currentId(), 0);
    EXPECT_EQ(wizard.visitedPages(), QList<int>({0}));
    EXPECT_TRUE(m_pages[0]->isVisible());
    EXPECT_FALSE(m_pages[1]->isVisible());

    QList<int> ids;
    for (const QList<QVariant>& change : changes)
        ids << change.at(0).toInt();
    EXPECT_EQ(ids, QList<int>({0, 1, 0}));
}

TEST_F(FrameworkNavigationTest, TheWindowIsHeldBackUntilThePageSwitchEnds)
{
    QtWizard wizard;
    wizard.setWizardStyle(QtWizard::ModernStyle);
    MakePages(wizard, 2);
    const QWidget* contents = wizard.findChild<QWidget*>("antiFlicker");
    ASSERT_NE(contents, nullptr);
    // A title change inside ExecutePage() suspends the window's updates once more; resuming
    // that inner suspension must not show the contents before the switch is over.
    QStringList during;
    m_pages[1]->onExecute = [&] {
        m_pages[1]->setTitle("Retitled on entry");
        during << QStringLiteral("updates=%1 contents=%2")
                      .arg(wizard.updatesEnabled())
                      .arg(!contents->isHidden());
    };
    ASSERT_TRUE(ShowWizard(wizard));
    QSignalSpy changes(&wizard, &QtWizard::currentIdChanged);
    bool heldAtSignal = true;
    QObject::connect(&wizard, &QtWizard::currentIdChanged, &wizard,
            [&] { heldAtSignal = !wizard.updatesEnabled() || contents->isHidden(); });

    Click(wizard, QtWizard::NextButton);
    EXPECT_EQ(during, QStringList({"updates=0 contents=0"}));
    ASSERT_EQ(changes.size(), 1);
    EXPECT_FALSE(heldAtSignal);
    EXPECT_TRUE(wizard.updatesEnabled());
    EXPECT_TRUE(contents->isVisible());
}

TEST_F(FrameworkNavigationTest, CleanupOnBackFollowsIndependentPages)
{
    struct Case {
        bool independent;
        QStringList back;           // hooks of Back from p1 to p0
        QStringList forwardAgain;   // hooks of Next from p0 to p1 after that
        QStringList restart;        // hooks of a restart after going back again
    };
    const Case cases[] = {
        {false, {"cleanup p1 cur=1 hist=0,1", "exec p0 cur=0 hist=0"},
         {"validate p0 cur=0 hist=0", "init p1 cur=1 hist=0", "exec p1 cur=1 hist=0,1"},
         {"cleanup p0 cur=0 hist=0", "init p0 cur=0 hist=", "exec p0 cur=0 hist=0"}},
        // Without cleanup on Back, p1 stays initialized: no second init, and a restart cleans it
        // up first, as an initialized page outside the history.
        {true, {"exec p0 cur=0 hist=0"},
         {"validate p0 cur=0 hist=0", "exec p1 cur=1 hist=0,1"},
         {"cleanup p1 cur=0 hist=0", "cleanup p0 cur=0 hist=0", "init p0 cur=0 hist=",
          "exec p0 cur=0 hist=0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.independent ? "IndependentPages" : "no options");
        QtWizard wizard;
        wizard.setOption(QtWizard::IndependentPages, c.independent);
        ASSERT_TRUE(OnSecondPage(wizard));

        Click(wizard, QtWizard::BackButton);
        EXPECT_EQ(m_log.Visits(), c.back);
        m_log.Clear();
        Click(wizard, QtWizard::NextButton);
        EXPECT_EQ(m_log.Visits(), c.forwardAgain);
        Click(wizard, QtWizard::BackButton);
        m_log.Clear();
        wizard.restart();
        EXPECT_EQ(m_log.Visits(), c.restart);
        EXPECT_EQ(wizard.visitedPages(), QList<int>({0}));
    }
}

TEST_F(FrameworkNavigationTest, SwitchingIndependentPagesOffCleansUpPagesOutsideTheHistory)
{
    QtWizard wizard;
    wizard.setOption(QtWizard::IndependentPages);
    MakePages(wizard, 3);
    ASSERT_TRUE(ShowWizard(wizard));
    Click(wizard, QtWizard::NextButton);
    Click(wizard, QtWizard::NextButton);
    Click(wizard, QtWizard::BackButton);
    Click(wizard, QtWizard::BackButton);
    m_log.Clear();

    wizard.setOption(QtWizard::IndependentPages, false);
    EXPECT_EQ(m_log.Visits(), QStringList({"cleanup p1 cur=0 hist=0", "cleanup p2 cur=0 hist=0"}));
    m_log.Clear();
    Click(wizard, QtWizard::NextButton);
    EXPECT_EQ(m_log.Visits().filter("init"), QStringList({"init p1 cur=1 hist=0"}));
}

TEST_F(FrameworkNavigationTest, NextTowardsAMissingOrVisitedPageWarnsAndStays)
{
    struct Case {
        const char* name;
        int currentPageNext;  // nextId() of page 1, where next() is called
        const char* warning;
    };
    const Case cases[] = {
        {"last page", -1, "QtWizard::next: No such page -1"},
        {"no page of that id", 7, "QtWizard::next: No such page 7"},
        {"page already met", 0, "QtWizard::next: Page 0 already met"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QtWizard wizard;
        ASSERT_TRUE(OnSecondPage(wizard));
        m_pages[1]->next = c.currentPageNext;

        zbtest::ExpectQtWarnings expected({c.warning});
        wizard.next();
        EXPECT_EQ(expected.Seen(), 1u);
        EXPECT_EQ(wizard.currentId(), 1);
        EXPECT_EQ(wizard.visitedPages(), QList<int>({0, 1}));
        EXPECT_EQ(m_log.Visits(), QStringList({"validate p1 cur=1 hist=0,1"}));
    }
}

TEST_F(FrameworkNavigationTest, StartPageIsTheLowestIdUnlessSet)
{
    {
        SCOPED_TRACE("empty wizard");
        QtWizard wizard;
        EXPECT_EQ(wizard.startId(), -1);
        ASSERT_TRUE(ShowWizard(wizard));
        EXPECT_EQ(wizard.currentId(), -1);
        EXPECT_EQ(wizard.currentPage(), nullptr);
        wizard.next();
        wizard.back();
        EXPECT_EQ(wizard.currentId(), -1);
    }
    {
        SCOPED_TRACE("pages 3, 5, 9");
        QtWizard wizard;
        for (int id : {9, 3, 5})
            wizard.setPage(id, new RecordingPage(&m_log, QStringLiteral("p%1").arg(id)));
        EXPECT_EQ(wizard.startId(), 3);
        EXPECT_EQ(wizard.property("startId").toInt(), 3);
        wizard.setStartId(5);
        {
            zbtest::ExpectQtWarnings expected({"QtWizard::setStartId: Invalid page ID 4"});
            wizard.setStartId(4);
            EXPECT_EQ(expected.Seen(), 1u);
        }
        EXPECT_EQ(wizard.startId(), 5);
        ASSERT_TRUE(ShowWizard(wizard));
        EXPECT_EQ(wizard.currentId(), 5);
        // The base routing follows the ascending ids: 5 leads to 9, the last page ends.
        EXPECT_EQ(wizard.currentPage()->nextId(), 9);
        EXPECT_EQ(wizard.page(9)->nextId(), -1);
        // Back shows on the start page, disabled, unless NoBackButtonOnStartPage.
        EXPECT_EQ(ButtonStates(wizard), "Back:v- Next:ve Finish:-- Cancel:ve");
    }
}

TEST_F(FrameworkNavigationTest, SetPageRejectsNullAndDuplicateIds)
{
    QtWizard wizard;
    EXPECT_EQ(wizard.addPage(new RecordingPage(&m_log, "first")), 0);
    {
        zbtest::ExpectQtWarnings expected({"QtWizard::setPage: Cannot insert null page"});
        wizard.setPage(3, nullptr);
        EXPECT_EQ(expected.Seen(), 1u);
    }
    EXPECT_EQ(wizard.page(3), nullptr);

    RecordingPage* kept = new RecordingPage(&m_log, "kept");
    wizard.setPage(5, kept);
    EXPECT_EQ(kept->wizard(), &wizard);
    EXPECT_EQ(wizard.addPage(new RecordingPage(&m_log, "sixth")), 6);

    auto refused = std::make_unique<RecordingPage>(&m_log, "refused");
    {
        zbtest::ExpectQtWarnings expected({"QtWizard::setPage: Page with duplicate ID 5 ignored"});
        wizard.setPage(5, refused.get());
        EXPECT_EQ(expected.Seen(), 1u);
    }
    EXPECT_EQ(wizard.page(5), kept);
    EXPECT_EQ(refused->wizard(), nullptr);
    EXPECT_EQ(refused->parent(), nullptr);
}

TEST_F(FrameworkNavigationTest, EscapeAndCancelResetAndClose)
{
    struct Case {
        const char* name;
        std::function<void(QtWizard&)> press;
    };
    const Case cases[] = {
        {"Escape", [](QtWizard& wizard) { QTest::keyClick(&wizard, Qt::Key_Escape); }},
        {"Cancel", [](QtWizard& wizard) { Click(wizard, QtWizard::CancelButton); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QtWizard wizard;
        ASSERT_TRUE(OnSecondPage(wizard));
        QSignalSpy changes(&wizard, &QtWizard::currentIdChanged);

        c.press(wizard);
        EXPECT_FALSE(wizard.isVisible());
        EXPECT_EQ(wizard.result(), QDialog::Rejected);
        EXPECT_EQ(m_log.Visits(),
                  QStringList({"cleanup p1 cur=1 hist=0,1", "cleanup p0 cur=1 hist=0,1"}));
        EXPECT_EQ(wizard.currentId(), -1);
        EXPECT_TRUE(wizard.visitedPages().isEmpty());
        ASSERT_EQ(changes.size(), 1);
        EXPECT_EQ(changes.at(0).at(0).toInt(), -1);

        // Shown again, the wizard starts over on its start page, shown alone.
        ASSERT_TRUE(ShowWizard(wizard));
        EXPECT_EQ(wizard.currentId(), 0);
        EXPECT_TRUE(m_pages[0]->isVisible());
        EXPECT_FALSE(m_pages[1]->isVisible());
        EXPECT_FALSE(m_pages[2]->isVisible());
    }
}

TEST_F(FrameworkNavigationTest, FinishStaysOnAPageThatFailsValidation)
{
    QtWizard wizard;
    MakePages(wizard, 2);
    ASSERT_TRUE(ShowWizard(wizard));
    Click(wizard, QtWizard::NextButton);
    ASSERT_EQ(ButtonStates(wizard), "Back:ve Next:-- Finish:ve Cancel:v-");

    m_pages[1]->validates = false;
    m_log.Clear();
    Click(wizard, QtWizard::FinishButton);
    EXPECT_TRUE(wizard.isVisible());
    EXPECT_EQ(wizard.currentId(), 1);
    EXPECT_EQ(m_log.Visits(), QStringList({"validate p1 cur=1 hist=0,1"}));

    // Enter presses the default button, Finish on the last page.
    m_pages[1]->validates = true;
    m_log.Clear();
    QTest::keyClick(&wizard, Qt::Key_Return);
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_EQ(m_log.Visits(), QStringList({"validate p1 cur=1 hist=0,1"}));
    // An accepted wizard keeps its state: nothing was cleaned up.
    EXPECT_EQ(wizard.currentId(), 1);
}

TEST_F(FrameworkNavigationTest, FocusGoesIntoThePageElseToTheCandidateButton)
{
    struct Case {
        const char* name;
        bool withEdit;
        bool noDefaultButton;
        const char* focused;  // "edit" or "next"
    };
    const Case cases[] = {
        {"page with an edit box", true, false, "edit"},
        {"page without focusable widgets", false, false, "next"},
        {"NoDefaultButton", true, true, "next"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_pages.clear();
        QtWizard wizard;
        wizard.setOption(QtWizard::NoDefaultButton, c.noDefaultButton);
        MakePages(wizard, 2);
        QLineEdit* edit = c.withEdit ? new QLineEdit(m_pages[0]) : nullptr;
        ASSERT_TRUE(ShowWizard(wizard));
        wizard.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&wizard, 10000));
        wizard.restart();
        QWidget* expected = std::string(c.focused) == "edit"
                                ? static_cast<QWidget*>(edit)
                                : static_cast<QWidget*>(wizard.button(QtWizard::NextButton));
        EXPECT_EQ(QApplication::focusWidget(), expected);
    }
}

TEST_F(FrameworkNavigationTest, ChangesOfTheCurrentPageKeepTheUsersFocus)
{
    QtWizard wizard;
    wizard.setWizardStyle(QtWizard::ModernStyle);
    MakePages(wizard, 2);
    auto* layout = new QVBoxLayout(m_pages[0]);
    auto* first = new QLineEdit(m_pages[0]);
    auto* second = new QLineEdit(m_pages[0]);
    layout->addWidget(first);
    layout->addWidget(second);
    ASSERT_TRUE(ShowWizard(wizard));
    wizard.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&wizard, 10000));
    second->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), second);

    m_pages[0]->setTitle("A new title");
    m_pages[0]->setSubTitle("And a subtitle");
    wizard.setOption(QtWizard::HaveHelpButton);
    EXPECT_EQ(QApplication::focusWidget(), second);
    QTest::keyClicks(QApplication::focusWidget(), "typed");
    EXPECT_EQ(second->text(), "typed");
}

}  // namespace frameworknavigationtest
