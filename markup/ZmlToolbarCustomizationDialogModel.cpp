#include "ZmlToolbarCustomizationDialogModel.h"

#include <boost/make_shared.hpp>

#include "ZmlButtonModel.h"
#include "ZmlCommand.h"
#include "ZmlFlowPanelModel.h"
#include "ZmlTextModel.h"
#include "ZmlToolPalettePanelModel.h"

namespace {

constexpr float kCustomizationContentSpacing = 32.0f;
constexpr float kCustomizationContentMargin = 20.0f;
// Read by the flow view as a fraction of the row's width: the button stands at the right end.
constexpr float kCustomizationDoneX = 0.999f;
constexpr float kCustomizationDoneWidth = 5.0f;
constexpr float kCustomizationDoneHeight = 22.0f;

boost::shared_ptr<ZmlTextModel> CustomizationText(const wchar_t* text)
{
    const boost::shared_ptr<ZmlTextModel> model = boost::make_shared<ZmlTextModel>();
    model->SetText(CAtlStringA(text));
    return model;
}

}  // namespace

ZmlToolbarCustomizationDialogModel::ZmlToolbarCustomizationDialogModel() = default;

ZmlToolbarCustomizationDialogModel::~ZmlToolbarCustomizationDialogModel() = default;

void ZmlToolbarCustomizationDialogModel::SaveChildrenToXmlElement(const boost::shared_ptr<TiXmlElement>& element)
{
    if (!element)
        return;
    if (m_toolPalette)
        m_toolPalette->AppendXmlElementTo(*element);
    if (m_customPanel)
        m_customPanel->AppendXmlElementTo(*element);
}

void ZmlToolbarCustomizationDialogModel::LoadChildrenFromXmlElement(const TiXmlElement* element, bool& ok)
{
    const TiXmlElement* first = element ? element->FirstChildElement() : nullptr;
    const boost::shared_ptr<ZmlToolPalettePanelModel> palette =
        first ? boost::dynamic_pointer_cast<ZmlToolPalettePanelModel>(CreateZmlObject(first)) : nullptr;
    if (!palette) {
        ok = false;
        return;
    }
    SetToolPalette(palette);
    if (const TiXmlElement* second = first->NextSiblingElement())
        SetCustomPanel(boost::dynamic_pointer_cast<ZmlPanelModel>(CreateZmlObject(second)));
    RepackModel();
}

CAtlStringA ZmlToolbarCustomizationDialogModel::GetXmlElementName()
{
    return ELEMENT_NAME;
}

CAtlString ZmlToolbarCustomizationDialogModel::GetDefaultId() const
{
    return ID_DEFAULT_VALUE;
}

boost::shared_ptr<ZmlToolPalettePanelModel> ZmlToolbarCustomizationDialogModel::GetToolPaletteModel() const
{
    return m_toolPalette;
}

void ZmlToolbarCustomizationDialogModel::SetToolPalette(const boost::shared_ptr<ZmlToolPalettePanelModel>& palette)
{
    m_toolPalette = palette;
    RepackModel();
}

void ZmlToolbarCustomizationDialogModel::SetCustomPanel(const boost::shared_ptr<ZmlPanelModel>& panel)
{
    m_customPanel = panel;
    RepackModel();
}

boost::shared_ptr<ZmlPanelModel> ZmlToolbarCustomizationDialogModel::GetCustomPanel() const
{
    return m_customPanel;
}

void ZmlToolbarCustomizationDialogModel::AddTool(const boost::shared_ptr<ZmlWidgetModel>& tool)
{
    if (!m_toolPalette) {
        m_toolPalette = boost::make_shared<ZmlToolPalettePanelModel>();
        m_toolPalette->SetId(GetId() + csToolPaletteId);
    }
    m_toolPalette->AddTool(tool);
}

void ZmlToolbarCustomizationDialogModel::InitContentModel()
{
    Widgets()->clear();
    m_content = boost::make_shared<ZmlFlowPanelModel>();
    m_content->SetId(GetId() + csContentPanelId);
    m_content->SetDirection(DIR_DOWN);
    m_content->SetSpacing(kCustomizationContentSpacing);
    m_content->SetMargin(kCustomizationContentMargin);
}

void ZmlToolbarCustomizationDialogModel::RepackModel()
{
    InitContentModel();
    m_description = CustomizationText(csDescription);
    m_content->AddWidget(m_description);
    if (m_toolPalette)
        m_content->AddWidget(m_toolPalette);

    m_customRow = boost::make_shared<ZmlFlowPanelModel>();
    m_customRow->SetId(GetId() + csCustomRowId);
    if (m_customPanel)
        m_customRow->AddWidget(m_customPanel);

    const boost::shared_ptr<ZmlButtonModel> done = boost::make_shared<ZmlButtonModel>();
    done->SetStyle(ZmlWidgetStyle::GetStyle(STYLE_NEBULO));
    done->SetX(kCustomizationDoneX);
    done->SetSize(kCustomizationDoneWidth, kCustomizationDoneHeight);
    done->AddTrigger(TRIGGER_BUTTON_CLICK, GetId(), ZmlCommand::csDialogClose);
    m_customRow->AddWidget(done);
    done->AddWidget(CustomizationText(csDoneText));

    m_content->AddWidget(m_customRow);
    AddWidget(m_content);
}
