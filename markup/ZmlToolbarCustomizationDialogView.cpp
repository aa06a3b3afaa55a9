#include "ZmlToolbarCustomizationDialogView.h"

#include "ZmlButtonView.h"
#include "ZmlFlowPanelModel.h"
#include "ZmlFlowPanelView.h"
#include "ZmlToolPalettePanelModel.h"
#include "ZmlToolbarCustomizationDialogModel.h"

ZmlToolbarCustomizationDialogView::ZmlToolbarCustomizationDialogView() = default;

ZmlToolbarCustomizationDialogView::~ZmlToolbarCustomizationDialogView() = default;

void ZmlToolbarCustomizationDialogView::SetVisible(bool visible)
{
    m_visible = visible;
}

bool ZmlToolbarCustomizationDialogView::GetVisible() const
{
    return m_visible;
}

bool ZmlToolbarCustomizationDialogView::PreparePaletteRows(ZmlPanelView& palette)
{
    const ZmlWidgetViewVector rows = *palette.WidgetViews();
    for (const boost::shared_ptr<ZmlWidgetView>& child : rows) {
        ZmlFlowPanelView* row = dynamic_cast<ZmlFlowPanelView*>(child.get());
        if (!row)
            return false;
        const ZmlWidgetViewVector tools = *row->WidgetViews();
        for (const boost::shared_ptr<ZmlWidgetView>& tool : tools) {
            if (!tool)
                return false;
            if (ZmlButtonView* button = dynamic_cast<ZmlButtonView*>(tool.get())) {
                button->SetViewMode(BUTTON_VIEW_ICON_AND_TEXT);
                button->EnableClick(false);
            }
        }
        row->RepackLayout();
    }
    return true;
}

void ZmlToolbarCustomizationDialogView::Initialize(const boost::shared_ptr<ZmlToolbarCustomizationDialogModel>& model,
                                                   const boost::shared_ptr<ZmlController>& controller,
                                                   ZmlWidgetView* parent)
{
    ZmlDialogView::Initialize(boost::shared_ptr<ZmlDialogModel>(model), controller, parent);
    m_customizationModel = model;
    if (!model || !model->GetToolPaletteModel())
        return;
    const boost::shared_ptr<ZmlFlowPanelView> palette =
        boost::dynamic_pointer_cast<ZmlFlowPanelView>(GetSubViewWithId(model->GetToolPaletteModel()->GetId()));
    if (!palette || !PreparePaletteRows(*palette))
        return;
    palette->SetWidth(0);
    palette->RepackLayout();

    const CAtlString id = GetId();
    const boost::shared_ptr<ZmlFlowPanelView> content = boost::dynamic_pointer_cast<ZmlFlowPanelView>(
        GetSubViewWithId(id + ZmlToolbarCustomizationDialogModel::csContentPanelId));
    float contentWidth = 0;
    if (content) {
        content->RepackLayout();
        const boost::shared_ptr<ZmlFlowPanelModel> flow = content->GetFlowPanelModel();
        contentWidth = content->GetWidth() - (flow ? 2 * flow->GetMargin() : 0);
    }
    if (const boost::shared_ptr<ZmlFlowPanelView> customRow = boost::dynamic_pointer_cast<ZmlFlowPanelView>(
            GetSubViewWithId(id + ZmlToolbarCustomizationDialogModel::csCustomRowId))) {
        customRow->SetWidth(contentWidth);
        customRow->RepackLayout();
    }
    if (content)
        content->RepackLayout();
    SetSize(0, 0);
    ZmlShowWindow(GetWidth(), GetHeight(), m_visible);
}
