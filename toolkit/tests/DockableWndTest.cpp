// The magnetic screen edges of a dragged tool window: catching, remembering and letting go.
#include <gtest/gtest.h>

#include <QWidget>

#include <memory>

#include "DockableWnd.h"
#include "FakeScreenLayout.h"
#include "QtTestApplication.h"

namespace {

class DockedWindow : public QWidget, public DockableWndState {};

// One pointer move of a drag, called in the drag's order.
struct Move {
    QPoint wanted;
    QPoint pointer;
    int caught;      // HandleWindowPosChanging's result
    QPoint placed;   // where the window stands after both helpers
    int edges;       // remembered afterwards
    QPoint anchor;
};

class DockingTest : public ::testing::Test {
protected:
    void SetUp() override { NewWindow(); }

    void NewWindow()
    {
        m_window = std::make_unique<DockedWindow>();
        m_window->resize(200, 100);
    }
    void Drag(const Move& m, const char* what)
    {
        EXPECT_EQ(HandleWindowPosChanging(m_window.get(), m.wanted.x(), m.wanted.y(), m.pointer.x(), m.pointer.y()),
                  m.caught)
            << what;
        HandleWindowPosPullingApart(m_window.get(), m.wanted.x(), m.wanted.y(), m.pointer.x(), m.pointer.y());
        EXPECT_EQ(m_window->pos(), m.placed) << what;
        EXPECT_EQ(m_window->m_edges, m.edges) << what;
        EXPECT_EQ(QPoint(m_window->m_anchorX, m_window->m_anchorY), m.anchor) << what;
    }

    QtTestApplication m_application;
    FakeScreenLayout m_layout{{QRect(0, 0, 1280, 1024)}};
    std::unique_ptr<DockedWindow> m_window;
};

TEST_F(DockingTest, TheLeftEdgeCatchesWithin15AndLetsGoAfterAPullOfMoreThan16LessTheCatchDistance)
{
    Drag({{10, 500}, {110, 550}, DOCK_EDGE_LEFT, {0, 500}, DOCK_EDGE_LEFT, {110, 550}}, "caught at 10");
    EXPECT_EQ(m_window->m_catchDistance[0], 10);
    Drag({{6, 500}, {116, 550}, DOCK_EDGE_LEFT, {0, 500}, DOCK_EDGE_LEFT, {110, 550}}, "pulled 6: held");
    Drag({{1, 500}, {117, 550}, DOCK_EDGE_LEFT, {16, 500}, 0, {110, 550}}, "pulled 7: let go, wanted x + 15");
}

TEST_F(DockingTest, EachEdgeCatchesOnItsOwnAndCornersCatchTwo)
{
    const struct {
        const char* what;
        Move move;
        int edge;  // index of the catch distance checked, -1 for none
        int distance;
    } cases[] = {
        {"right edge", {{1075, 500}, {1100, 550}, DOCK_EDGE_RIGHT, {1079, 500}, DOCK_EDGE_RIGHT, {1100, 550}}, 1, 4},
        {"16 is too far", {{16, 500}, {100, 550}, 0, {16, 500}, 0, {0, 0}}, -1, 0},
        {"15 still catches", {{15, 500}, {100, 550}, DOCK_EDGE_LEFT, {0, 500}, DOCK_EDGE_LEFT, {100, 550}}, 0, 15},
        {"left of the screen", {{-12, 500}, {100, 550}, DOCK_EDGE_LEFT, {0, 500}, DOCK_EDGE_LEFT, {100, 550}}, 0, 12},
        {"top and left", {{5, 5}, {50, 50}, DOCK_EDGE_LEFT | DOCK_EDGE_TOP, {0, 0}, 5, {50, 50}}, 2, 5},
        {"bottom", {{400, 930}, {450, 950}, DOCK_EDGE_BOTTOM, {400, 923}, DOCK_EDGE_BOTTOM, {450, 950}}, 3, 7},
        {"bottom and right", {{1080, 920}, {1100, 950}, DOCK_EDGE_RIGHT | DOCK_EDGE_BOTTOM, {1079, 923}, 10,
                              {1100, 950}}, 3, 3},
    };
    for (const auto& c : cases) {
        NewWindow();
        Drag(c.move, c.what);
        if (c.edge >= 0)
            EXPECT_EQ(m_window->m_catchDistance[c.edge], c.distance) << c.what;
    }
}

TEST_F(DockingTest, ANewlyCaughtEdgeRenewsTheOneAnchorAndKeepsTheOtherEdgesDistance)
{
    Drag({{10, 500}, {110, 550}, DOCK_EDGE_LEFT, {0, 500}, DOCK_EDGE_LEFT, {110, 550}}, "left");
    Drag({{5, 3}, {112, 53}, DOCK_EDGE_LEFT | DOCK_EDGE_TOP, {0, 0}, DOCK_EDGE_LEFT | DOCK_EDGE_TOP, {112, 53}},
         "then top");
    EXPECT_EQ(m_window->m_catchDistance[0], 10);
    EXPECT_EQ(m_window->m_catchDistance[2], 3);
}

TEST_F(DockingTest, AnEdgeCaughtAnewForgetsTheEdgesThatNoLongerHold)
{
    Drag({{400, 8}, {450, 20}, DOCK_EDGE_TOP, {400, 0}, DOCK_EDGE_TOP, {450, 20}}, "top");
    Drag({{9, 300}, {60, 320}, DOCK_EDGE_LEFT, {0, 300}, DOCK_EDGE_LEFT, {60, 320}}, "then left only");
}

TEST_F(DockingTest, EachEdgeLetsGoWhenThePointerPullsAwayFromIt)
{
    // Per edge: caught from `wanted` at distance d; a pull of 16 - d holds, one more lets go and
    // the window steps 15 pixels off the edge from where it is wanted.
    const struct {
        const char* what;
        QPoint wanted;
        int bit;
        int distance;
        QPoint away;  // the pointer's direction away from the edge
        QPoint step;
    } cases[] = {
        {"left", {3, 500}, DOCK_EDGE_LEFT, 3, {1, 0}, {15, 0}},
        {"right", {1079, 500}, DOCK_EDGE_RIGHT, 0, {-1, 0}, {-15, 0}},
        {"top", {500, 11}, DOCK_EDGE_TOP, 11, {0, 1}, {0, 15}},
        {"bottom", {500, 1023 - 100 - 15}, DOCK_EDGE_BOTTOM, 15, {0, -1}, {0, -15}},
    };
    const QPoint anchor(600, 600);
    for (const auto& c : cases) {
        NewWindow();
        ASSERT_EQ(HandleWindowPosChanging(m_window.get(), c.wanted.x(), c.wanted.y(), anchor.x(), anchor.y()), c.bit)
            << c.what;
        ASSERT_EQ(m_window->m_catchDistance[__builtin_ctz(static_cast<unsigned>(c.bit))], c.distance) << c.what;
        const QPoint held = m_window->pos();
        const QPoint justHeld = anchor + c.away * (16 - c.distance);
        HandleWindowPosPullingApart(m_window.get(), c.wanted.x(), c.wanted.y(), justHeld.x(), justHeld.y());
        EXPECT_EQ(m_window->pos(), held) << c.what;
        EXPECT_EQ(m_window->m_edges, c.bit) << c.what;
        const QPoint released = anchor + c.away * (17 - c.distance);
        HandleWindowPosPullingApart(m_window.get(), c.wanted.x(), c.wanted.y(), released.x(), released.y());
        EXPECT_EQ(m_window->pos(), c.wanted + c.step) << c.what;
        EXPECT_EQ(m_window->m_edges, 0) << c.what;
    }
}

TEST_F(DockingTest, AWindowHeldInACornerStepsOffBothEdgesWhenPulledFromBoth)
{
    Drag({{5, 5}, {50, 50}, DOCK_EDGE_LEFT | DOCK_EDGE_TOP, {0, 0}, 5, {50, 50}}, "caught in the corner");
    // Each release moves on from where the one before left the window.
    Drag({{3, 4}, {70, 70}, DOCK_EDGE_LEFT | DOCK_EDGE_TOP, {18, 19}, 0, {50, 50}}, "pulled 20 from both");
}

TEST_F(DockingTest, TheScreenThatHoldsTheWindowGivesTheEdges)
{
    FakeScreenLayout twoScreens({QRect(0, 0, 1280, 1024), QRect(1280, 0, 1024, 768)});
    m_window->move(1500, 300);
    EXPECT_EQ(HandleWindowPosChanging(m_window.get(), 1290, 300, 0, 0), DOCK_EDGE_LEFT);
    EXPECT_EQ(m_window->pos(), QPoint(1280, 300));
    EXPECT_EQ(HandleWindowPosChanging(m_window.get(), 1300, 660, 0, 0), DOCK_EDGE_BOTTOM);
    EXPECT_EQ(m_window->pos(), QPoint(1300, 767 - 100));
}

TEST_F(DockingTest, WithoutStateOrDesktopOrWindow)
{
    QWidget plain;
    plain.resize(200, 100);
    EXPECT_EQ(HandleWindowPosChanging(&plain, 10, 500, 110, 550), DOCK_EDGE_LEFT);
    EXPECT_EQ(plain.pos(), QPoint(0, 500));
    HandleWindowPosPullingApart(&plain, 10, 500, 300, 550);
    EXPECT_EQ(plain.pos(), QPoint(0, 500)) << "nothing remembered, nothing let go";

    EXPECT_EQ(HandleWindowPosChanging(nullptr, 10, 500, 110, 550), 0);
    HandleWindowPosPullingApart(nullptr, 10, 500, 110, 550);

    FakeScreenLayout noDesktop({});
    m_window->move(40, 40);
    EXPECT_EQ(HandleWindowPosChanging(m_window.get(), 10, 500, 110, 550), 0);
    EXPECT_EQ(m_window->pos(), QPoint(40, 40));
    EXPECT_EQ(m_window->m_edges, 0);
}

}  // namespace
