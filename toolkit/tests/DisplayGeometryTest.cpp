// The extent of all screens (with cloned monitors) and the boundary helper that keeps a window in it.
#include <gtest/gtest.h>

#include <QWidget>

#include <vector>

#include "DockableWnd.h"
#include "FakeScreenLayout.h"
#include "QtTestApplication.h"
#include "ScreenGrab.h"

namespace {

TEST(AllDisplayGeometry, ClonesAddOnlyWhatLiesRightOfTheScreenTheyClone)
{
    const struct {
        const char* what;
        std::vector<QRect> screens;
        QRect expected;
    } cases[] = {
        {"one screen", {QRect(0, 0, 1280, 1024)}, QRect(0, 0, 1280, 1024)},
        {"equal clones give the first", {QRect(0, 0, 1280, 1024), QRect(0, 0, 1280, 1024)}, QRect(0, 0, 1280, 1024)},
        {"a narrower clone adds nothing", {QRect(0, 0, 1280, 1024), QRect(0, 0, 1024, 768)}, QRect(0, 0, 1280, 1024)},
        {"a wider clone adds its right part", {QRect(0, 0, 1024, 768), QRect(0, 0, 1280, 768)},
         QRect(0, 0, 1280, 768)},
        {"a taller wider clone adds its whole right part", {QRect(0, 0, 1024, 768), QRect(0, 0, 1280, 1024)},
         QRect(0, 0, 1280, 1024)},
        {"a taller clone of equal width adds nothing", {QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 1024)},
         QRect(0, 0, 1024, 768)},
        {"side by side", {QRect(0, 0, 1280, 1024), QRect(1280, 0, 1024, 768)}, QRect(0, 0, 2304, 1024)},
        {"a screen left and above", {QRect(0, 0, 1280, 1024), QRect(-800, -600, 800, 600)},
         QRect(-800, -600, 2080, 1624)},
        {"a clone of the second, not of the first", {QRect(0, 0, 800, 600), QRect(800, 0, 800, 600),
                                                     QRect(800, 0, 1000, 700)}, QRect(0, 0, 1800, 700)},
        {"at the first's corner after another: no clone", {QRect(0, 0, 800, 600), QRect(800, 0, 800, 600),
                                                           QRect(0, 0, 700, 900)}, QRect(0, 0, 1600, 900)},
        {"no screens", {}, QRect()},
    };
    for (const auto& c : cases) {
        FakeScreenLayout layout(c.screens);
        EXPECT_EQ(GetAllDisplayGeometry(), c.expected) << c.what;
    }
}

TEST(WindowBoundaries, AWindowIsKeptInsideAllScreens)
{
    QtTestApplication application;
    FakeScreenLayout layout({QRect(0, 0, 1280, 1024), QRect(1280, 0, 1280, 1024)});
    QWidget window;
    window.resize(300, 200);
    const struct {
        QPoint wanted;
        QPoint kept;
    } cases[] = {
        {{-50, 900}, {0, 823}},     {{2300, 100}, {2259, 100}},
        {{100, 100}, {100, 100}},   {{-10, -10}, {0, 0}},
        {{2259, 823}, {2259, 823}}, {{2260, 824}, {2259, 823}},  // one short of the last column and row
    };
    for (const auto& c : cases) {
        int x = -1;
        int y = -1;
        HandleWindowBoundaries(static_cast<const QWidget*>(&window), c.wanted.x(), c.wanted.y(), x, y);
        EXPECT_EQ(QPoint(x, y), c.kept) << c.wanted.x() << "," << c.wanted.y();
        window.move(7, 7);
        HandleWindowBoundaries(&window, c.wanted.x(), c.wanted.y());
        EXPECT_EQ(window.pos(), c.kept) << c.wanted.x() << "," << c.wanted.y();
    }
}

TEST(WindowBoundaries, TheContentsRectangleGivesTheSizeAndALargerWindowEndsLeftAndAbove)
{
    QtTestApplication application;
    FakeScreenLayout layout({QRect(0, 0, 1280, 1024)});
    QWidget window;
    window.resize(300, 200);
    window.setContentsMargins(10, 10, 10, 10);  // contents 280 by 180
    int x = 0;
    int y = 0;
    HandleWindowBoundaries(static_cast<const QWidget*>(&window), 2000, 2000, x, y);
    EXPECT_EQ(QPoint(x, y), QPoint(1279 - 280, 1023 - 180));

    window.setContentsMargins(0, 0, 0, 0);
    window.resize(1400, 1100);
    HandleWindowBoundaries(static_cast<const QWidget*>(&window), 50, 50, x, y);
    EXPECT_EQ(QPoint(x, y), QPoint(1279 - 1400, 1023 - 1100));
}

TEST(WindowBoundaries, ANullWindowGivesTheOriginAndMovesNothing)
{
    FakeScreenLayout layout({QRect(0, 0, 1280, 1024)});
    int x = 5;
    int y = 5;
    HandleWindowBoundaries(static_cast<const QWidget*>(nullptr), 2000, -40, x, y);
    EXPECT_EQ(QPoint(x, y), QPoint(0, 0));
    HandleWindowBoundaries(static_cast<QWidget*>(nullptr), 2000, -40);
}

}  // namespace
