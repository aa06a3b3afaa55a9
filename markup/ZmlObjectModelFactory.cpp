// The element factory's table: one row per kind, in matching order. The full order:
// Trigger, Image, ToggleButton, Button, Annotation, Text, Separator, Window, Toolbar,
// ScrollingToolbar, ZMLDocument, Panel, FlowPanel, ButtonGroup, State, StateGroup, Menu,
// ToolPalettePanel, ToolbarCustomizationDialog, Dialog, Checkbox.
#include "ZmlAnnotationModel.h"
#include "ZmlButtonGroupModel.h"
#include "ZmlButtonModel.h"
#include "ZmlCheckboxModel.h"
#include "ZmlDialogModel.h"
#include "ZmlDocumentModel.h"
#include "ZmlFlowPanelModel.h"
#include "ZmlImageModel.h"
#include "ZmlMenuModel.h"
#include "ZmlObjectModel.h"
#include "ZmlPanelModel.h"
#include "ZmlScrollingToolbarModel.h"
#include "ZmlSeparatorModel.h"
#include "ZmlStateGroupModel.h"
#include "ZmlStateModel.h"
#include "ZmlTextModel.h"
#include "ZmlToggleButtonModel.h"
#include "ZmlToolPalettePanelModel.h"
#include "ZmlToolbarCustomizationDialogModel.h"
#include "ZmlToolbarModel.h"
#include "ZmlTrigger.h"
#include "ZmlWindowModel.h"

const std::vector<ZmlFactoryRow>& ZmlFactoryRows()
{
    static const std::vector<ZmlFactoryRow> rows = {
        ZmlFactoryRow::Of<ZmlTrigger>(),
        ZmlFactoryRow::Of<ZmlImageModel>(),
        ZmlFactoryRow::Of<ZmlToggleButtonModel>(),
        ZmlFactoryRow::Of<ZmlButtonModel>(),
        ZmlFactoryRow::Of<ZmlAnnotationModel>(),
        ZmlFactoryRow::Of<ZmlTextModel>(),
        ZmlFactoryRow::Of<ZmlSeparatorModel>(),
        ZmlFactoryRow::Of<ZmlWindowModel>(),
        ZmlFactoryRow::Of<ZmlToolbarModel>(),
        ZmlFactoryRow::Of<ZmlScrollingToolbarModel>(),
        ZmlFactoryRow::Of<ZmlDocumentModel>(),
        ZmlFactoryRow::Of<ZmlPanelModel>(),
        ZmlFactoryRow::Of<ZmlFlowPanelModel>(),
        ZmlFactoryRow::Of<ZmlButtonGroupModel>(),
        ZmlFactoryRow::Of<ZmlStateModel>(),
        ZmlFactoryRow::Of<ZmlStateGroupModel>(),
        ZmlFactoryRow::Of<ZmlMenuModel>(),
        ZmlFactoryRow::Of<ZmlToolPalettePanelModel>(),
        ZmlFactoryRow::Of<ZmlToolbarCustomizationDialogModel>(),
        ZmlFactoryRow::Of<ZmlDialogModel>(),
        ZmlFactoryRow::Of<ZmlCheckboxModel>(),
    };
    return rows;
}
