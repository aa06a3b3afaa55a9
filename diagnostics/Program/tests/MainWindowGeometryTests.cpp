// Where the main window opens: the saved position and size on a screen 1280 wide (the first
// start's defaults, a position left of the screen, one beyond its right edge, one on view), the
// small window on a screen 800 wide whatever was saved, and what closing saves.

#include <QTest>

#include "MainWindowTestSupport.h"

namespace diagmainwindowgeometry {

using diagmainwindowtest::BoxAnswerer;
using diagmainwindowtest::DiagWindowTest;
using diagmainwindowtest::ProgramSettingsCleared;
using diagmainwindowtest::StoredValue;
using diagmainwindowtest::StoreGeometry;

struct Placement {
    const char* name;
    bool saved;
    QPoint savedPosition;
    QSize savedSize;
    QPoint position;
    QSize size;
};

class PlacedMainWindow : public DiagWindowTest {
protected:
    // The window of a start after the placement's settings (none when not saved), shown, checked
    // at the placement's position; null when it was never exposed.
    CZBDiagnosticsQt* OpenAfter(const Placement& placement)
    {
        ProgramSettingsCleared();
        if (placement.saved)
            StoreGeometry(placement.savedPosition, placement.savedSize);
        CZBDiagnosticsQt& window = MakeWindow();
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return nullptr;
        EXPECT_EQ(window.pos(), placement.position);
        return &window;
    }
};

class WideScreenMainWindow : public PlacedMainWindow {
public:
    static void SetUpTestSuite() { zbtest::XvfbTest::SetUpTestSuite(zbtest::XvfbScreens{{"1280x1024"}, false}); }
};

class NarrowScreenMainWindow : public PlacedMainWindow {
public:
    static void SetUpTestSuite() { zbtest::XvfbTest::SetUpTestSuite(zbtest::XvfbScreens{{"800x600"}, false}); }
};

TEST_F(WideScreenMainWindow, OpensWhereItWasOrCorrectedOntoTheScreen)
{
    // Screen 0's available area is the whole 1280 x 1024 screen: its right coordinate is 1279.
    const Placement placements[] = {
        {"first start", false, {}, {}, {0, 22}, {980, 600}},
        {"left of the screen", true, {-50, 100}, {980, 600}, {0, 100}, {980, 600}},
        {"beyond the right edge", true, {5000, 100}, {980, 600}, {1279 - 980, 100}, {980, 600}},
        {"above the screen", true, {100, -40}, {1000, 500}, {100, 0}, {1000, 500}},
        {"on view", true, {200, 300}, {1050, 500}, {200, 300}, {1050, 500}},
    };
    for (const Placement& placement : placements) {
        SCOPED_TRACE(placement.name);
        CZBDiagnosticsQt* shown = OpenAfter(placement);
        ASSERT_NE(shown, nullptr) << "the window is exposed";
        CZBDiagnosticsQt& window = *shown;
        EXPECT_EQ(window.size(), placement.size);
        EXPECT_NE(window.minimumSize(), QSize(400, 300)) << "no small window on a wide screen";
        if (!placement.saved)
            window.grab().save(QString::fromStdString(zbtest::TestOutputFolder() + "/main-window-first-start.png"));
        m_window.reset();
    }
}

TEST_F(NarrowScreenMainWindow, OpensSmallAtTheDefaultPositionWhateverWasSaved)
{
    const Placement placements[] = {
        {"first start", false, {}, {}, {0, 22}, {}},
        {"saved on a wide screen", true, {300, 200}, {980, 600}, {0, 22}, {}},
        {"saved larger", true, {10, 10}, {1100, 700}, {0, 22}, {}},
    };
    for (const Placement& placement : placements) {
        SCOPED_TRACE(placement.name);
        CZBDiagnosticsQt* shown = OpenAfter(placement);
        ASSERT_NE(shown, nullptr) << "the window is exposed";
        CZBDiagnosticsQt& window = *shown;
        EXPECT_EQ(window.minimumSize(), QSize(400, 300));
        if (placement.saved)
            EXPECT_NE(window.size(), placement.savedSize) << "the saved size is not used";
        EXPECT_LE(window.frameGeometry().right(), 799) << "the window fits the screen";
        m_window.reset();
    }
}

// Closing saves where the window stands and how large it is; the next start opens there. Without
// a service the flags were never read (0), so closing asks; No sends nothing.
TEST_F(WideScreenMainWindow, ClosingSavesPositionAndSizeForTheNextStart)
{
    CZBDiagnosticsQt& window = MakeWindow();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.resize(1050, 540);
    window.move(150, 120);
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return window.pos() == QPoint(150, 120); }, 10000));
    {
        BoxAnswerer answerer(QMessageBox::No);
        EXPECT_TRUE(window.close());
        ASSERT_EQ(answerer.Boxes().size(), 1u);
    }
    EXPECT_EQ(StoredValue("/Position").toPoint(), QPoint(150, 120));
    EXPECT_EQ(StoredValue("/Size").toSize(), QSize(1050, 540));
    m_window.reset();

    CZBDiagnosticsQt& next = MakeWindow();
    EXPECT_EQ(next.pos(), QPoint(150, 120));
    EXPECT_EQ(next.size(), QSize(1050, 540));
}

}  // namespace diagmainwindowgeometry
