#pragma once
// All panels of a layout, side by side, and the rows of tool views their buttons carry. The rows
// (one per panel level, in creation order) are the window's tool list. GUI thread.

#include <QWidget>

#include "CAtlArray.h"

class CBaseController;
class CPanelModel;
class CSubPanelView;
class CToolView;

class CPanelView : public QWidget {
    Q_OBJECT
public:
    explicit CPanelView(QWidget* parent);
    // Deletes every button, then every sub-panel.
    ~CPanelView() override;

    // Stores a non-null controller; with panels, builds one sub-panel per panel into a
    // left-to-right box that replaces any layout the view had. Null or empty panels change
    // nothing else.
    void Create(CAtlArray<CPanelModel*>* panels, CBaseController* controller);
    // Hides (collapse) or shows the "collapsing" sub-panels and shrinks or grows the parent
    // window's minimum size by the room they take, then lets the window shrink to it.
    void OnCollapseView(bool collapse);
    // Deletes every tool view of every row; the rows stay, empty. The controllers' current,
    // default and mouse-state tool views that were among them are cleared.
    void RemoveAllButtons();

    // Hooks that do nothing here.
    void ClearToolSelections();
    void ShowToolViews(int show);
    int ShowWindow(int show);
    int ButtonCount();

    CAtlArray<CAtlArray<CToolView*>> m_rows;
    CBaseController* m_controller = nullptr;  // not owned
    CAtlArray<CSubPanelView*> m_subPanels;    // owned
};
