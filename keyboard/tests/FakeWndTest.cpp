// The stand-in of a minimised tool window on its own X server: minimising hands the taskbar the
// stand-in and hides the tool window; restoring the stand-in brings the tool window back.

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <memory>
#include <string>
#include <vector>

#include "ButtonTestSupport.h"
#include "FakeWnd.h"
#include "ZENTAToolWindow.h"

namespace fakewndtest {

// What happened to a watched window, with the milliseconds since the watch began.
struct Step {
    std::string what;
    qint64 at;
};

class StepWatch : public QObject {
public:
    explicit StepWatch(std::vector<Step>& steps, QElapsedTimer& clock, const char* name)
        : m_steps(steps), m_clock(clock), m_name(name)
    {
    }
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* widget = static_cast<QWidget*>(object);
        if (event->type() == QEvent::Show)
            m_steps.push_back({m_name + " shown", m_clock.elapsed()});
        else if (event->type() == QEvent::Hide)
            m_steps.push_back({m_name + " hidden", m_clock.elapsed()});
        else if (event->type() == QEvent::WindowStateChange)
            m_steps.push_back(
                {m_name + (widget->windowState() & Qt::WindowMinimized ? " minimised" : " normal"), m_clock.elapsed()});
        return false;
    }

private:
    std::vector<Step>& m_steps;
    QElapsedTimer& m_clock;
    std::string m_name;
};

class FakeWndTest : public buttontest::ButtonXvfbTest {
protected:
    void SetUp() override
    {
        buttontest::ButtonXvfbTest::SetUp();
        m_tool = std::make_unique<CZENTAToolWindow>(nullptr, true);
        m_tool->m_closePauseMs = 0;
        m_tool->setFixedSize(160, 60);
        m_fake = std::make_unique<CFakeWnd>(m_tool.get());
        m_clock.start();
        m_tool->installEventFilter(&m_toolWatch);
        m_fake->installEventFilter(&m_fakeWatch);
    }
    void TearDown() override
    {
        m_fake.reset();
        m_tool.reset();
        buttontest::ButtonXvfbTest::TearDown();
    }

    // The time of the first step of that name, -1 when none.
    qint64 When(const std::string& what) const
    {
        const int index = Index(what);
        return index < 0 ? -1 : m_steps[index].at;
    }
    // Its place among the steps, -1 when none.
    int Index(const std::string& what) const
    {
        for (size_t i = 0; i < m_steps.size(); ++i)
            if (m_steps[i].what == what)
                return static_cast<int>(i);
        return -1;
    }
    std::string Steps() const
    {
        std::string text;
        for (const Step& step : m_steps)
            text += step.what + " @" + std::to_string(step.at) + "\n";
        return text;
    }
    // Minimises through the stand-in and waits until the tool window is hidden.
    ::testing::AssertionResult Minimise()
    {
        m_fake->DoMinimizeFakeWindow();
        if (!zbtest::EventuallyHandlingEvents([&] { return m_tool->isHidden(); }, buttontest::kButtonWaitMs))
            return ::testing::AssertionFailure() << "the tool window stayed\n" << Steps();
        return ::testing::AssertionSuccess();
    }
    // Lets the timers of a step run out.
    static void Settle() { zbtest::EventuallyHandlingEvents([] { return false; }, 300); }

    std::vector<Step> m_steps;
    QElapsedTimer m_clock;
    StepWatch m_toolWatch{m_steps, m_clock, "tool"};
    StepWatch m_fakeWatch{m_steps, m_clock, "stand-in"};
    std::unique_ptr<CZENTAToolWindow> m_tool;
    std::unique_ptr<CFakeWnd> m_fake;
};

TEST_F(FakeWndTest, TheStandInIsTopLevelAndFrameless)
{
    EXPECT_TRUE(m_fake->isWindow());
    EXPECT_EQ(Qt::Window | Qt::FramelessWindowHint, m_fake->windowFlags());
    EXPECT_EQ(m_tool.get(), m_fake->m_toolWindow);
}

TEST_F(FakeWndTest, MinimisingShowsTheStandInMinimisedThenHidesTheToolWindow)
{
    ASSERT_TRUE(ShowAt(*m_tool, QPoint(300, 250)));
    ASSERT_TRUE(buttontest::SaveScreenshot(*m_tool, "tool-before"));
    m_steps.clear();
    m_clock.restart();
    ASSERT_TRUE(Minimise());

    EXPECT_EQ(m_tool->geometry(), m_fake->geometry());
    EXPECT_TRUE(m_fake->isVisible());
    EXPECT_TRUE(m_fake->windowState() & Qt::WindowMinimized);
    // In order: the stand-in appears, goes to the taskbar, and 40 ms on the tool window goes.
    const qint64 minimised = When("stand-in minimised");
    const qint64 hidden = When("tool hidden");
    ASSERT_GE(Index("stand-in shown"), 0) << Steps();
    ASSERT_GE(Index("stand-in minimised"), 0) << Steps();
    // Shown normally first, not only by the minimising.
    EXPECT_LT(Index("stand-in shown"), Index("stand-in minimised")) << Steps();
    EXPECT_LT(Index("stand-in minimised"), Index("tool hidden")) << Steps();
    // Timers never fire early; a millisecond of slack for the two clocks' rounding.
    EXPECT_GE(minimised, 20 - 1) << Steps();
    EXPECT_GE(hidden, 40 - 1) << Steps();
    EXPECT_TRUE(buttontest::SaveScreenshot(*m_fake, "stand-in"));
}

TEST_F(FakeWndTest, RestoringShowsTheToolWindowThenHidesTheStandIn)
{
    ASSERT_TRUE(ShowAt(*m_tool, QPoint(300, 250)));
    ASSERT_TRUE(Minimise());
    Settle();
    m_steps.clear();
    m_clock.restart();
    m_fake->showNormal();
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_tool->isVisible() && m_fake->isHidden(); },
                                                 buttontest::kButtonWaitMs))
        << Steps();
    const qint64 toolShown = When("tool shown");
    const qint64 standInHidden = When("stand-in hidden");
    ASSERT_GE(toolShown, 0) << Steps();
    EXPECT_LT(Index("tool shown"), Index("stand-in hidden")) << Steps();
    EXPECT_GE(standInHidden, 20 - 1) << Steps();
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_tool->windowHandle()->isExposed(); },
                                                 buttontest::kButtonWaitMs));
    EXPECT_TRUE(buttontest::SaveScreenshot(*m_tool, "tool-restored"));
}

TEST_F(FakeWndTest, ASecondMinimiseAndRestoreGoesAsTheFirst)
{
    ASSERT_TRUE(ShowAt(*m_tool, QPoint(300, 250)));
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(Minimise());
        EXPECT_TRUE(zbtest::EventuallyHandlingEvents(
            [&] { return m_fake->isVisible() && (m_fake->windowState() & Qt::WindowMinimized); },
            buttontest::kButtonWaitMs))
            << Steps();
        Settle();
        m_fake->showNormal();
        EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_tool->isVisible() && m_fake->isHidden(); },
                                                     buttontest::kButtonWaitMs))
            << Steps();
        Settle();
        EXPECT_TRUE(m_tool->isVisible()) << Steps();
    }
}

TEST_F(FakeWndTest, WhileStillMinimisedOrWithTheToolWindowShownNothingHappens)
{
    ASSERT_TRUE(ShowAt(*m_tool, QPoint(300, 250)));
    ASSERT_TRUE(Minimise());
    Settle();
    m_steps.clear();
    // Still minimised: a state change the stand-in takes for itself.
    QWindowStateChangeEvent stillMinimised(Qt::WindowNoState);
    EXPECT_TRUE(QCoreApplication::sendEvent(m_fake.get(), &stillMinimised));
    m_fake->setWindowState(Qt::WindowMinimized | Qt::WindowMaximized);
    Settle();
    EXPECT_TRUE(m_tool->isHidden()) << Steps();
    EXPECT_TRUE(m_fake->isVisible()) << Steps();

    // Normal, but the tool window is already there: not the stand-in's business.
    m_tool->show();
    m_fake->setWindowState(Qt::WindowNoState);
    QWindowStateChangeEvent normal(Qt::WindowMinimized);
    EXPECT_FALSE(QCoreApplication::sendEvent(m_fake.get(), &normal));
    Settle();
    EXPECT_TRUE(m_fake->isVisible()) << Steps();
    EXPECT_TRUE(m_tool->isVisible()) << Steps();
}

TEST_F(FakeWndTest, ClosingTheStandInTellsAndIsNotHandled)
{
    QSignalSpy closed(m_fake.get(), &CFakeWnd::closed);
    QCloseEvent close;
    EXPECT_FALSE(QCoreApplication::sendEvent(m_fake.get(), &close));
    EXPECT_EQ(1, closed.count());
    // Any other event is not handled, nor is a state change without a tool window.
    for (QEvent::Type type : {QEvent::Leave, QEvent::StyleChange, QEvent::PaletteChange, QEvent::FontChange}) {
        QEvent other(type);
        EXPECT_FALSE(QCoreApplication::sendEvent(m_fake.get(), &other)) << type;
    }
    CFakeWnd alone(nullptr);
    QWindowStateChangeEvent change(Qt::WindowNoState);
    EXPECT_FALSE(QCoreApplication::sendEvent(&alone, &change));
}

}  // namespace fakewndtest
