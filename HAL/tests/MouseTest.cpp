// The XTest mouse on a private Xvfb display: requests are performed at once on the calling
// thread's own connection, and read back from the display (pointer position, button events of a
// window that covers the screen).

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "CMouse.h"
#include "Eventually.h"
#include "XPointerObserver.h"
#include "XvfbFixture.h"

// After Qt: Xlib's macros would clash with Qt's names.
#include <X11/Xlib.h>

namespace {

constexpr int kMouseWaitMs = 10000;

typedef zbtest::XPointerObserver::ButtonEvent ButtonEvent;

class MouseTest : public zbtest::XvfbTest {
public:
    static void SetUpTestSuite()
    {
        zbtest::XvfbTest::SetUpTestSuite();
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        s_application = std::make_unique<QGuiApplication>(s_argc, s_argv);
    }
    static void TearDownTestSuite()
    {
        s_application.reset();
        zbtest::XvfbTest::TearDownTestSuite();
    }

protected:
    void SetUp() override
    {
        zbtest::XvfbTest::SetUp();
        ASSERT_TRUE(s_application);
        m_observer = std::make_unique<zbtest::XPointerObserver>();
        m_mouse.reset(CreateIMouse());
    }
    void TearDown() override
    {
        m_mouse.reset();
        m_observer.reset();
    }

    // Runs the Qt event loop until `done` holds or the time is up.
    bool Pump(const std::function<bool()>& done)
    {
        return zbtest::Eventually(
            [&] {
                QCoreApplication::processEvents();
                return done();
            },
            kMouseWaitMs);
    }

    std::pair<int, int> Pointer() { return m_observer->Pointer(); }

    bool PumpUntilPointerAt(int x, int y)
    {
        return Pump([&] { return Pointer() == std::make_pair(x, y); });
    }

    // Pumps until `count` button events came; returns those that came.
    std::vector<ButtonEvent> PumpButtons(size_t count)
    {
        return m_observer->TakeButtons(count, [] { QCoreApplication::processEvents(); }, kMouseWaitMs);
    }

    static std::vector<ButtonEvent> Clicks(unsigned int button, int count)
    {
        std::vector<ButtonEvent> events;
        for (int i = 0; i < count; ++i) {
            events.push_back({ButtonPress, button});
            events.push_back({ButtonRelease, button});
        }
        return events;
    }

    std::unique_ptr<zbtest::XPointerObserver> m_observer;
    std::unique_ptr<IMouse> m_mouse;

    static std::unique_ptr<QGuiApplication> s_application;
    static int s_argc;
    static char* s_argv[];
};

std::unique_ptr<QGuiApplication> MouseTest::s_application;
char kProgramName[] = "MouseTest";
char kPlatformOption[] = "-platform";
char kPlatformName[] = "xcb";
int MouseTest::s_argc = 3;
char* MouseTest::s_argv[] = {kProgramName, kPlatformOption, kPlatformName, nullptr};

const IMOUSE_POINTER_TYPE kPointer = static_cast<IMOUSE_POINTER_TYPE>(0);

TEST_F(MouseTest, AbsoluteDownPressesAtThePointAndUpReleasesWhereThePointerIs)
{
    m_mouse->SystemAbsoluteMouseDown(0, IMOUSE_CLICK_RIGHT, 100, 200, false, kPointer, 0);
    EXPECT_TRUE(PumpUntilPointerAt(100, 200));
    EXPECT_EQ(PumpButtons(1), std::vector<ButtonEvent>({{ButtonPress, 3}}));

    m_mouse->SystemAbsoluteMouseUp(0, IMOUSE_CLICK_RIGHT, 500, 500, false, kPointer, 0);
    EXPECT_EQ(PumpButtons(1), std::vector<ButtonEvent>({{ButtonRelease, 3}}));
    EXPECT_EQ(Pointer(), std::make_pair(100, 200));
}

TEST_F(MouseTest, ClickTypesPressTheirXButtons)
{
    struct Case {
        int click;
        unsigned int button;
    } cases[] = {{IMOUSE_CLICK_LEFT, 1}, {IMOUSE_CLICK_RIGHT, 3}, {IMOUSE_CLICK_MIDDLE, 2}, {7, 1}, {-1, 1}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.click);
        m_mouse->SystemRelativeMouseClick(static_cast<IMOUSE_CLICK_TYPE>(test.click), false);
        EXPECT_EQ(PumpButtons(2), Clicks(test.button, 1));
    }
    // Down and up without a point press and release at the pointer.
    m_mouse->SystemRelativeMouseDown(IMOUSE_CLICK_MIDDLE, true);
    m_mouse->SystemRelativeMouseUp(IMOUSE_CLICK_MIDDLE, true);
    EXPECT_EQ(PumpButtons(2), Clicks(2, 1));
}

TEST_F(MouseTest, WheelStepsAreClicksOfButtonsFourAndFive)
{
    struct Case {
        int steps;
        std::vector<ButtonEvent> expected;
    } cases[] = {{-3, Clicks(5, 3)}, {2, Clicks(4, 2)}, {0, {}}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.steps);
        m_mouse->SystemMouseScrollWheel(test.steps);
        // A left click behind it shows where the wheel's events end.
        m_mouse->SystemRelativeMouseClick(IMOUSE_CLICK_LEFT, false);
        std::vector<ButtonEvent> expected = test.expected;
        for (const ButtonEvent& click : Clicks(1, 1))
            expected.push_back(click);
        EXPECT_EQ(PumpButtons(expected.size()), expected);
    }
}

TEST_F(MouseTest, MovesGoToAPointOrByADistance)
{
    m_mouse->SystemAbsoluteMouseMove(0, 50, 60, kPointer, 0);
    ASSERT_TRUE(PumpUntilPointerAt(50, 60));
    m_mouse->SystemRelativeMouseMove(2, -1);
    EXPECT_TRUE(PumpUntilPointerAt(52, 59)) << Pointer().first << "," << Pointer().second;
    // A screen the display does not have: the application's screen is used.
    m_mouse->m_nScreen = 5;
    m_mouse->SystemAbsoluteMouseMove(0, 70, 80, kPointer, 0);
    EXPECT_TRUE(PumpUntilPointerAt(70, 80));
}

TEST_F(MouseTest, RequestsOfEachThreadArePerformedAtOnceInOrderWithoutTheEventLoop)
{
    // Two injecting threads, one after the other, each on its own connection; nothing pumps
    // the main thread's event loop.
    std::thread first([this] {
        m_mouse->SystemAbsoluteMouseMove(0, 20, 20, kPointer, 0);
        m_mouse->SystemAbsoluteMouseDown(0, IMOUSE_CLICK_LEFT, 30, 40, false, kPointer, 0);
        m_mouse->SystemAbsoluteMouseUp(0, IMOUSE_CLICK_LEFT, 0, 0, false, kPointer, 0);
    });
    first.join();
    EXPECT_EQ(m_observer->TakeButtons(2, [] {}, kMouseWaitMs), Clicks(1, 1));
    EXPECT_EQ(Pointer(), std::make_pair(30, 40));

    std::thread second([this] {
        for (int i = 0; i < 5; ++i) {
            m_mouse->SystemAbsoluteMouseDown(0, IMOUSE_CLICK_MIDDLE, 35 + i, 45 + i, false, kPointer, 0);
            m_mouse->SystemAbsoluteMouseUp(0, IMOUSE_CLICK_MIDDLE, 0, 0, false, kPointer, 0);
        }
    });
    second.join();
    EXPECT_EQ(m_observer->TakeButtons(10, [] {}, kMouseWaitMs), Clicks(2, 5));
    EXPECT_TRUE(zbtest::Eventually([&] { return Pointer() == std::make_pair(39, 49); }, kMouseWaitMs));
}

TEST_F(MouseTest, AnInjectorMadeOnAWorkerThreadPerformsThereAndOnTheMainThread)
{
    std::unique_ptr<IMouse> made;
    std::thread worker([&made] {
        made.reset(CreateIMouse());
        made->SystemAbsoluteMouseMove(0, 15, 25, kPointer, 0);
    });
    worker.join();
    EXPECT_TRUE(zbtest::Eventually([&] { return Pointer() == std::make_pair(15, 25); }, kMouseWaitMs));
    made->SystemAbsoluteMouseMove(0, 16, 26, kPointer, 0);
    EXPECT_TRUE(zbtest::Eventually([&] { return Pointer() == std::make_pair(16, 26); }, kMouseWaitMs));
}

TEST_F(MouseTest, ADelayedDownMovesAtOnceAndPressesOnTheServerAfterwards)
{
    m_mouse->SystemAbsoluteMouseDownAfter(50, IMOUSE_CLICK_LEFT, 120, 130, kPointer, 0);
    EXPECT_TRUE(PumpUntilPointerAt(120, 130));
    EXPECT_EQ(PumpButtons(1), std::vector<ButtonEvent>({{ButtonPress, 1}}));
    m_mouse->SystemAbsoluteMouseUp(0, IMOUSE_CLICK_LEFT, 0, 0, false, kPointer, 0);
    EXPECT_EQ(PumpButtons(1), std::vector<ButtonEvent>({{ButtonRelease, 1}}));
}

}  // namespace

// libxkbcommon, which Qt's X11 platform uses at start, hands strndup name buffers that hold no
// terminator within their allocation; the sanitizer's strndup with strict string checks reads up
// to a terminator and reports it. This strndup reads no more than the count, as the C library's.
extern "C" __attribute__((visibility("default"))) char* strndup(const char* text, size_t count)
{
    const size_t length = strnlen(text, count);
    char* copy = static_cast<char*>(malloc(length + 1));
    if (copy) {
        memcpy(copy, text, length);
        copy[length] = '\0';
    }
    return copy;
}
