#include "ZmlWidgetModel.h"

#include <boost/make_shared.hpp>

#include "ZmlAttributeCodec.h"

namespace {

constexpr unsigned int kWidgetMostOpaque = 255;

const ZmlAttributeTable<ZmlWidgetModel>& WidgetAttributes()
{
    typedef ZmlWidgetModel W;
    typedef ZmlAttributeTable<W> Table;
    static const Table table = {
        Table::StringFrom(W::ID_ATTR_NAME, &W::GetId, &W::SetId, Table::From(&W::GetDefaultId)),
        Table::String(W::LABEL_ATTR_NAME, &W::GetLabel, &W::SetLabel, W::LABEL_DEFAULT_VALUE),
        Table::Float(W::X_ATTR_NAME, &W::GetX, &W::SetX, W::X_DEFAULT_VALUE),
        Table::Float(W::Y_ATTR_NAME, &W::GetY, &W::SetY, W::Y_DEFAULT_VALUE),
        Table::Integer(W::ZORDER_ATTR_NAME, &W::GetZOrder, &W::SetZOrder, W::ZORDER_DEFAULT_VALUE),
        Table::Integer(W::TRANSPARENCY_ATTR_NAME, &W::GetTransparency, &W::SetTransparency,
                       W::TRANSPARENCY_DEFAULT_VALUE),
        Table::Bool(W::VISIBLE_ATTR_NAME, &W::IsVisible, &W::SetVisible, W::VISIBLE_DEFAULT_VALUE),
        Table::Float(W::WIDTH_ATTR_NAME, &W::GetWidth, &W::SetWidth, W::WIDTH_DEFAULT_VALUE),
        Table::Float(W::HEIGHT_ATTR_NAME, &W::GetHeight, &W::SetHeight, W::HEIGHT_DEFAULT_VALUE),
        Table::String(W::STYLE_ATTR_NAME, &W::GetStyle, &W::SetStyle, W::STYLE_DEFAULT_VALUE),
    };
    return table;
}

}  // namespace

ZmlWidgetModel::ZmlWidgetModel() : m_triggers(boost::make_shared<ZmlTriggerList>()) {}

ZmlWidgetModel::~ZmlWidgetModel() = default;

void ZmlWidgetModel::SaveAttributesToXmlElement(const boost::shared_ptr<TiXmlElement>& element)
{
    WidgetAttributes().Save(*this, element);
}

void ZmlWidgetModel::LoadAttributesFromXmlElement(const TiXmlElement* element, bool& ok)
{
    WidgetAttributes().Load(*this, element, ok);
}

void ZmlWidgetModel::SaveChildrenToXmlElement(const boost::shared_ptr<TiXmlElement>& element)
{
    SaveTriggersToXmlElement(element);
}

CAtlStringA ZmlWidgetModel::GetXmlElementName()
{
    return ELEMENT_NAME;
}

void ZmlWidgetModel::SaveTriggersToXmlElement(const boost::shared_ptr<TiXmlElement>& element)
{
    if (!element)
        return;
    for (const ZmlTriggerPtr& trigger : *m_triggers) {
        if (trigger && !trigger->IsPrivate())
            trigger->AppendXmlElementTo(*element);
    }
}

boost::shared_ptr<ZmlTrigger> ZmlWidgetModel::AddTrigger(TriggerType type, CAtlString target,
                                                         CAtlString command)
{
    const ZmlTriggerPtr trigger = boost::make_shared<ZmlTrigger>();
    trigger->Initialize(type, target, command);
    m_triggers->push_back(trigger);
    return trigger;
}

CAtlString ZmlWidgetModel::GetId() const
{
    return m_id;
}

void ZmlWidgetModel::SetId(const CAtlString& id)
{
    SetAndNotify(m_id, id, PROP_ID);
}

bool ZmlWidgetModel::IsId(CAtlString id)
{
    return m_id == id;
}

CAtlString ZmlWidgetModel::GetLabel() const
{
    return m_label;
}

void ZmlWidgetModel::SetLabel(const CAtlString& label)
{
    SetAndNotify(m_label, label, PROP_LABEL);
}

float ZmlWidgetModel::GetX() const
{
    return m_x;
}

void ZmlWidgetModel::SetX(float x)
{
    SetAndNotify(m_x, x, PROP_X);
}

float ZmlWidgetModel::GetY() const
{
    return m_y;
}

void ZmlWidgetModel::SetY(float y)
{
    SetAndNotify(m_y, y, PROP_Y);
}

unsigned int ZmlWidgetModel::GetZOrder() const
{
    return m_zOrder;
}

void ZmlWidgetModel::SetZOrder(unsigned int zOrder)
{
    SetAndNotify(m_zOrder, zOrder, PROP_ZORDER);
}

unsigned int ZmlWidgetModel::GetTransparency() const
{
    return m_transparency;
}

void ZmlWidgetModel::SetTransparency(unsigned int transparency)
{
    if (transparency == m_transparency)
        return;
    m_transparency = transparency > kWidgetMostOpaque ? kWidgetMostOpaque : transparency;
    NotifyPropertyChanged(PROP_TRANSPARENCY);
}

bool ZmlWidgetModel::IsVisible() const
{
    return m_visible;
}

void ZmlWidgetModel::SetVisible(bool visible)
{
    SetAndNotify(m_visible, visible, PROP_VISIBLE);
}

bool ZmlWidgetModel::IsEnabled() const
{
    return m_enabled;
}

void ZmlWidgetModel::SetEnabled(bool enabled)
{
    SetAndNotify(m_enabled, enabled, PROP_ENABLED);
}

ZmlTriggerListPtr ZmlWidgetModel::Triggers()
{
    return m_triggers;
}

void ZmlWidgetModel::SetWidth(float width)
{
    SetAndNotify(m_width, width, PROP_WIDTH);
}

float ZmlWidgetModel::GetWidth() const
{
    return m_width;
}

void ZmlWidgetModel::SetHeight(float height)
{
    SetAndNotify(m_height, height, PROP_HEIGHT);
}

float ZmlWidgetModel::GetHeight() const
{
    return m_height;
}

void ZmlWidgetModel::SetSize(float width, float height)
{
    SetWidth(width);
    SetHeight(height);
}

void ZmlWidgetModel::SetPosition(float x, float y)
{
    SetX(x);
    SetY(y);
}

void ZmlWidgetModel::SetRect(float x, float y, float width, float height)
{
    SetX(x);
    SetY(y);
    SetWidth(width);
    SetHeight(height);
}

CAtlString ZmlWidgetModel::GetStyle() const
{
    return m_style;
}

void ZmlWidgetModel::SetStyle(const CAtlString& style)
{
    SetAndNotify(m_style, style, PROP_STYLE);
}

ZmlPropChangeDelegate* ZmlWidgetModel::GetZmlPropChangeDelegate()
{
    return &m_propChangeDelegate;
}

ZmlWidgetChangeDelegate* ZmlWidgetModel::GetZmlWidgetChangeDelegate()
{
    return &m_widgetChangeDelegate;
}

CAtlString ZmlWidgetModel::GetDefaultId() const
{
    return ID_DEFAULT_VALUE;
}

unsigned long ZmlWidgetModel::GetFlags(unsigned long mask) const
{
    return m_flags & mask;
}

void ZmlWidgetModel::SetFlags(unsigned long mask, unsigned long value)
{
    m_flags = static_cast<unsigned int>((m_flags & ~mask) | (value & mask));
}

void ZmlWidgetModel::RemoveFlags(unsigned long mask)
{
    m_flags = static_cast<unsigned int>(m_flags & ~mask);
}

boost::shared_ptr<ZmlWidgetModel> ZmlWidgetModel::SharedWidget()
{
    return boost::static_pointer_cast<ZmlWidgetModel>(weak_from_this().lock());
}

void ZmlWidgetModel::NotifyPropertyChanged(ZmlWidgetProperty property)
{
    const boost::shared_ptr<ZmlWidgetModel> self = SharedWidget();
    if (self)
        m_propChangeDelegate.Emit(self, property);
}

void ZmlWidgetModel::NotifyWidgetChanged(const boost::shared_ptr<ZmlWidgetModel>& child,
                                         unsigned int number, ZmlWidgetChange change)
{
    const boost::shared_ptr<ZmlWidgetModel> self = SharedWidget();
    if (self)
        m_widgetChangeDelegate.Emit(self, child, number, change);
}
