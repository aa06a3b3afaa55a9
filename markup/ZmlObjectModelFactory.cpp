// The element factory's table: one row per kind, in matching order. The full order:
// Trigger, Image, ToggleButton, Button, Annotation, Text, Separator, Window, Toolbar,
// ScrollingToolbar, ZMLDocument, Panel, FlowPanel, ButtonGroup, State, StateGroup, Menu,
// ToolPalettePanel, ToolbarCustomizationDialog, Dialog, Checkbox.
#include "ZmlDocumentModel.h"
#include "ZmlObjectModel.h"
#include "ZmlPanelModel.h"
#include "ZmlSeparatorModel.h"
#include "ZmlTrigger.h"

const std::vector<ZmlFactoryRow>& ZmlFactoryRows()
{
    static const std::vector<ZmlFactoryRow> rows = {
        ZmlFactoryRow::Of<ZmlTrigger>(),
        ZmlFactoryRow::Of<ZmlSeparatorModel>(),
        ZmlFactoryRow::Of<ZmlDocumentModel>(),
        ZmlFactoryRow::Of<ZmlPanelModel>(),
    };
    return rows;
}
