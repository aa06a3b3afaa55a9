#include "ZmlButtonModel.h"

#include "ZmlAttributeCodec.h"

namespace {

const ZmlAttributeTable<ZmlButtonModel>& ButtonAttributes()
{
    typedef ZmlButtonModel B;
    typedef ZmlAttributeTable<B> Table;
    static const Table table = {
        Table::String(B::NORMAL_ATTR_NAME, &B::GetImageNormal, &B::SetImageNormal, B::NORMAL_DEFAULT_VALUE),
        Table::String(B::HOT_ATTR_NAME, &B::GetImageHot, &B::SetImageHot, B::HOT_DEFAULT_VALUE),
        Table::String(B::DOWN_ATTR_NAME, &B::GetImageDown, &B::SetImageDown, B::DOWN_DEFAULT_VALUE),
        Table::String(B::DISABLED_ATTR_NAME, &B::GetImageDisabled, &B::SetImageDisabled,
                      B::DISABLED_DEFAULT_VALUE),
        Table::String(B::CLICKED_ATTR_NAME, &B::GetImageClicked, &B::SetImageClicked,
                      B::CLICKED_DEFAULT_VALUE),
    };
    return table;
}

}  // namespace

ZmlButtonModel::ZmlButtonModel() = default;

ZmlButtonModel::~ZmlButtonModel() = default;

void ZmlButtonModel::SaveAttributesToXmlElement(const boost::shared_ptr<TiXmlElement>& element)
{
    ZmlPanelModel::SaveAttributesToXmlElement(element);
    ButtonAttributes().Save(*this, element);
}

void ZmlButtonModel::LoadAttributesFromXmlElement(const TiXmlElement* element, bool& ok)
{
    ZmlPanelModel::LoadAttributesFromXmlElement(element, ok);
    ButtonAttributes().Load(*this, element, ok);
}

CAtlStringA ZmlButtonModel::GetXmlElementName()
{
    return ELEMENT_NAME;
}

CAtlString ZmlButtonModel::GetImageNormal() const
{
    return m_imageNormal;
}

CAtlString ZmlButtonModel::GetImageHot() const
{
    return m_imageHot;
}

CAtlString ZmlButtonModel::GetImageDown() const
{
    return m_imageDown;
}

CAtlString ZmlButtonModel::GetImageDisabled() const
{
    return m_imageDisabled;
}

CAtlString ZmlButtonModel::GetImageClicked() const
{
    return m_imageClicked;
}

unsigned int ZmlButtonModel::GetButtonState() const
{
    return m_buttonState;
}

void ZmlButtonModel::SetImageNormal(const CAtlString& name)
{
    m_imageNormal = name;
}

void ZmlButtonModel::SetImageHot(const CAtlString& name)
{
    m_imageHot = name;
}

void ZmlButtonModel::SetImageDown(const CAtlString& name)
{
    m_imageDown = name;
}

void ZmlButtonModel::SetImageDisabled(const CAtlString& name)
{
    m_imageDisabled = name;
}

void ZmlButtonModel::SetImageClicked(const CAtlString& name)
{
    m_imageClicked = name;
}

void ZmlButtonModel::SetButtonState(const unsigned int& state)
{
    SetAndNotify(m_buttonState, state, PROP_BUTTON_STATE);
}

tag_enumButtonViewType ZmlButtonModel::GetViewType() const
{
    return m_viewType;
}

void ZmlButtonModel::SetViewType(tag_enumButtonViewType viewType)
{
    SetAndNotify(m_viewType, viewType, PROP_VIEW_TYPE);
}

bool ZmlButtonModel::IsDown() const
{
    return m_down;
}

void ZmlButtonModel::SetDown(bool down)
{
    SetAndNotify(m_down, down, PROP_DOWN);
}
