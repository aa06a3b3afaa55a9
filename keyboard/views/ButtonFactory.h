#pragma once
// What a panel level gets for each of its tools, by the tool's type code: a button of the class
// the tool model asks for (its tool view goes to the level's row), a fixed space, or a visible
// placeholder for codes without a button class. GUI thread.

#include "CAtlArray.h"

class CBaseController;
class CButtonBase;
class CToolModel;
class CToolView;
class QBoxLayout;

class CButtonFactory {
public:
    // Icon number of the menu button.
    static constexpr int kMenuIcon = 105;
    // Drawing tool that starts pressed as the controller's default tool.
    static constexpr unsigned kDefaultDrawTool = 106;

    // The button for a tool of type 0, 1, 2, 3, 4, 6 or 9, without a parent; a key button is
    // `levelSize` high. Tool 106 becomes the controller's default and current annotation tool
    // view and is pressed. Null for other codes and for a null tool.
    static CButtonBase* CreateButton(CToolModel* tool, CBaseController* controller, int levelSize);

    // Adds what the tool gets to the level's box: its button (stretch 0, appended to `row`), a
    // fixed space of the tool's size for a space, or a push button labelled "hey". Returns the
    // button's tool view, or null when nothing went to the row.
    static CToolView* AddTool(CToolModel* tool, CBaseController* controller, int levelSize,
                              QBoxLayout* box, CAtlArray<CToolView*>& row);
};
