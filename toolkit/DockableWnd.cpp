#include "DockableWnd.h"

#include <QWidget>

#include <algorithm>
#include <cstdlib>

#include "IScreenLayout.h"
#include "ScreenGrab.h"

namespace {

// How near an edge must come to catch a window.
constexpr int kCatchDistance = 15;
// How far the pointer must pull, plus the catch distance, to let go.
constexpr int kPullDistance = 16;
// How far a released window moves off its edge.
constexpr int kReleaseStep = 15;

enum EdgeIndex { kLeft, kRight, kTop, kBottom };

DockableWndState* StateOf(QWidget* window)
{
    return dynamic_cast<DockableWndState*>(window);
}

// Whether an edge at `distance` catches; when it does, adds its bit to `caught` and, when it is
// not among the remembered edges, remembers the edges caught so far and the anchor.
bool Catches(int distance, EdgeIndex edge, int& caught, DockableWndState* state, int pointerX, int pointerY)
{
    if (distance > kCatchDistance)
        return false;
    const int bit = 1 << edge;
    caught |= bit;
    if (state && !(state->m_edges & bit)) {
        state->m_edges = caught;
        state->m_anchorX = pointerX;
        state->m_anchorY = pointerY;
        state->m_catchDistance[edge] = distance;
    }
    return true;
}

}  // namespace

void HandleWindowBoundaries(const QWidget* window, int x, int y, int& outX, int& outY)
{
    outX = 0;
    outY = 0;
    if (!window)
        return;
    const QRect contents = window->contentsRect();
    const QRect all = GetAllDisplayGeometry();
    outX = std::max(x, all.left());
    if (outX + contents.width() > all.right())
        outX = all.right() - contents.width();
    outY = std::max(y, all.top());
    if (outY + contents.height() > all.bottom())
        outY = all.bottom() - contents.height();
}

void HandleWindowBoundaries(QWidget* window, int x, int y)
{
    if (!window)
        return;
    int outX = 0;
    int outY = 0;
    HandleWindowBoundaries(static_cast<const QWidget*>(window), x, y, outX, outY);
    window->move(outX, outY);
}

int HandleWindowPosChanging(QWidget* window, int x, int y, int pointerX, int pointerY)
{
    const IScreenLayout& layout = ScreenLayoutSeam::Current();
    if (!window || !layout.HasDesktop())
        return 0;
    const QRect screen = layout.ScreenGeometryOf(window);
    const QRect contents = window->contentsRect();
    const int w = contents.width();
    const int h = contents.height();
    DockableWndState* state = StateOf(window);
    int caught = 0;
    if (Catches(std::abs(x - screen.left()), kLeft, caught, state, pointerX, pointerY))
        x = screen.left();
    if (Catches(std::abs(x + w - screen.right()), kRight, caught, state, pointerX, pointerY))
        x = screen.right() - w;
    if (Catches(std::abs(y - screen.top()), kTop, caught, state, pointerX, pointerY))
        y = screen.top();
    if (Catches(std::abs(y + h - screen.bottom()), kBottom, caught, state, pointerX, pointerY))
        y = screen.bottom() - h;
    window->move(x, y);
    return caught;
}

void HandleWindowPosPullingApart(QWidget* window, int x, int y, int pointerX, int pointerY)
{
    DockableWndState* state = window ? StateOf(window) : nullptr;
    if (!state)
        return;
    // Per edge: how far the pointer has pulled away from it, and the window's step off it.
    const struct {
        EdgeIndex edge;
        int pulled;
        int dx;
        int dy;
    } edges[] = {
        {kLeft, pointerX - state->m_anchorX, kReleaseStep, 0},
        {kRight, state->m_anchorX - pointerX, -kReleaseStep, 0},
        {kTop, pointerY - state->m_anchorY, 0, kReleaseStep},
        {kBottom, state->m_anchorY - pointerY, 0, -kReleaseStep},
    };
    for (const auto& e : edges) {
        const int bit = 1 << e.edge;
        if (!(state->m_edges & bit) || e.pulled <= kPullDistance - state->m_catchDistance[e.edge])
            continue;
        x += e.dx;
        y += e.dy;
        window->move(x, y);
        state->m_edges &= ~bit;
    }
}
