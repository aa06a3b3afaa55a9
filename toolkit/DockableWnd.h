#pragma once
// Keeping small tool windows on the screens while the user drags them: a boundary helper that
// keeps a window inside the extent of all screens, and two snapping helpers that make the edges
// of the window's screen magnetic and let go of them again. Sizes are those of the window's
// contents rectangle; screens come from the screen layout (IScreenLayout.h). GUI thread.
//
// A drag with magnetic edges: on every pointer move, with the wanted position (the window's
// position at the previous move plus the pointer's movement since then) and the pointer in global
// coordinates, call HandleWindowPosChanging and then HandleWindowPosPullingApart with the same
// arguments; on the release, HandleWindowBoundaries with the final wanted position.

class QWidget;

// The edges that hold a window, as bits.
enum DockEdge { DOCK_EDGE_LEFT = 1, DOCK_EDGE_RIGHT = 2, DOCK_EDGE_TOP = 4, DOCK_EDGE_BOTTOM = 8 };

// The docking state a window carries for the snapping helpers: a window that takes part derives
// from it besides QWidget. A window without it snaps onto edges but keeps nothing, so it is never
// pulled apart.
class DockableWndState {
public:
    virtual ~DockableWndState() = default;

    // The pointer's global position when an edge last caught the window.
    int m_anchorX = 0;
    int m_anchorY = 0;
    // The DockEdge bits of the edges that hold the window.
    int m_edges = 0;
    // Per edge (left, right, top, bottom), the distance at which it caught the window (0 to 15);
    // meaningful while the edge's bit is set.
    int m_catchDistance[4] = {0, 0, 0, 0};
};

// Where a window wanted at (x, y) must stand to lie inside all screens: pushed right and down onto
// their left and top edges, then left and up so that position plus size does not pass their last
// column and row (so it ends one pixel short of them). (0, 0) for a null window.
void HandleWindowBoundaries(const QWidget* window, int x, int y, int& outX, int& outY);
// The same, and moves the window there; nothing for a null window.
void HandleWindowBoundaries(QWidget* window, int x, int y);

// Moves a window being dragged to (x, y), pulled onto each edge of its screen within 15 pixels,
// and returns the DockEdge bits of the edges that caught it. An edge that catches anew sets the
// remembered edges to those caught so far in this call, the anchor to the pointer and its catch
// distance. 0 for a null window or without a desktop.
int HandleWindowPosChanging(QWidget* window, int x, int y, int pointerX, int pointerY);

// Releases each remembered edge from which the pointer has moved more than 16 less its catch
// distance away from the anchor: the window moves 15 pixels off that edge from (x, y) and the
// edge is forgotten. Nothing for a null window.
void HandleWindowPosPullingApart(QWidget* window, int x, int y, int pointerX, int pointerY);
