#include "ZmlCheckboxModel.h"

#include <boost/make_shared.hpp>

#include <algorithm>

#include "ZmlFlowPanelModel.h"
#include "ZmlTextModel.h"

namespace {

constexpr float kCheckboxBoxSide = 15.0f;
constexpr float kCheckboxMiddle = 0.5f;
constexpr float kCheckboxRowGap = 1.0f;

}  // namespace

ZmlCheckboxModel::ZmlCheckboxModel()
{
    SetViewType(BUTTON_VIEW_CHECKBOX);
    m_content = boost::make_shared<ZmlFlowPanelModel>();
    m_content->SetId(CONTENT_ID);
    m_text = boost::make_shared<ZmlTextModel>();
    m_text->SetY(kCheckboxMiddle);
    m_box = boost::make_shared<ZmlToggleButtonModel>();
    m_box->SetStyle(ZmlWidgetStyle::CHECKBOX);
    m_box->SetSize(kCheckboxBoxSide, kCheckboxBoxSide);
    m_box->SetY(kCheckboxMiddle);
    m_content->SetMargin(kCheckboxRowGap);
    m_content->SetSpacing(kCheckboxRowGap);
    Widgets()->push_back(m_content);
    m_content->AddWidget(m_box);
    m_content->AddWidget(m_text);
}

ZmlCheckboxModel::~ZmlCheckboxModel() = default;

bool ZmlCheckboxModel::Initialize(const TiXmlElement* element)
{
    return ZmlToggleButtonModel::Initialize(element);
}

void ZmlCheckboxModel::LoadAttributesFromXmlElement(const TiXmlElement* element, bool& ok)
{
    ZmlToggleButtonModel::LoadAttributesFromXmlElement(element, ok);
    SetLabel(GetLabel());
}

void ZmlCheckboxModel::LoadChildrenFromXmlElement(const TiXmlElement* element, bool& ok)
{
    ZmlToggleButtonModel::LoadChildrenFromXmlElement(element, ok);
    // SetLabel, SetChecked and SetDown act on the built box and text: they stay what is shown.
    const ZmlWidgetModelListPtr children = Widgets();
    const auto saved = std::find_if(children->begin(), children->end(), [](const ZmlWidgetModelPtr& child) {
        return boost::dynamic_pointer_cast<ZmlFlowPanelModel>(child) && child->IsId(CONTENT_ID);
    });
    if (saved != children->end())
        *saved = m_content;
    else
        children->insert(children->begin(), m_content);
}

CAtlStringA ZmlCheckboxModel::GetXmlElementName()
{
    return ELEMENT_NAME;
}

void ZmlCheckboxModel::SetLabel(const CAtlString& label)
{
    ZmlToggleButtonModel::SetLabel(label);
    m_text->SetText(CAtlStringA(label));
}

void ZmlCheckboxModel::SetChecked(bool checked)
{
    if (checked == IsChecked())
        return;
    m_box->SetChecked(checked);
    ZmlToggleButtonModel::SetChecked(checked);
}

void ZmlCheckboxModel::SetDown(bool down)
{
    m_box->SetDown(down);
    ZmlButtonModel::SetDown(down);
}

boost::shared_ptr<ZmlFlowPanelModel> ZmlCheckboxModel::GetContent() const
{
    return m_content;
}

boost::shared_ptr<ZmlToggleButtonModel> ZmlCheckboxModel::GetBox() const
{
    return m_box;
}

boost::shared_ptr<ZmlTextModel> ZmlCheckboxModel::GetText() const
{
    return m_text;
}
