#pragma once
// One panel laid out level by level, with a widget for every tool of a level. A level's buttons
// append their tool views to the level's row of the shared rows array. GUI thread.

#include <QWidget>

#include "CAtlArray.h"

class CBaseController;
class CPanelModel;
class CToolView;

class CSubPanelView : public QWidget {
    Q_OBJECT
public:
    // Builds nothing; the index is -1.
    explicit CSubPanelView(QWidget* parent);
    // Stores the index and builds the panel (Create).
    CSubPanelView(CPanelModel* panel, int index, CBaseController* controller,
                  CAtlArray<CAtlArray<CToolView*>>& rows, QWidget* parent);

    // Lays the levels out as rows (direction 0) or columns (any other direction), appends one
    // row per level to `rows` and fills it with the tool views of the level's buttons. An empty
    // first level of the first panel is dropped; any other empty level gets a disabled square
    // placeholder of the level's size. Nothing for a null panel.
    void Create(CPanelModel* panel, int index, CBaseController* controller,
                CAtlArray<CAtlArray<CToolView*>>& rows);
    // True when the panel's name is "collapsing".
    bool IsCollapsable() const;

    int m_index = -1;
    CPanelModel* m_panelModel = nullptr;  // not owned
};
