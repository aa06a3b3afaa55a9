#include "ZmlPanelModel.h"

#include <boost/make_shared.hpp>

#include "ZmlSeparatorModel.h"

namespace {

constexpr unsigned int kPanelNoPosition = 0xFFFFFFFF;

}  // namespace

ZmlPanelModel::ZmlPanelModel() : m_widgets(boost::make_shared<ZmlWidgetModelList>()) {}

ZmlPanelModel::~ZmlPanelModel() = default;

void ZmlPanelModel::SaveAttributesToXmlElement(const boost::shared_ptr<TiXmlElement>& element)
{
    ZmlWidgetModel::SaveAttributesToXmlElement(element);
}

void ZmlPanelModel::LoadAttributesFromXmlElement(const TiXmlElement* element, bool& ok)
{
    ZmlWidgetModel::LoadAttributesFromXmlElement(element, ok);
}

void ZmlPanelModel::SaveChildrenToXmlElement(const boost::shared_ptr<TiXmlElement>& element)
{
    if (!element)
        return;
    SaveTriggersToXmlElement(element);
    for (const ZmlWidgetModelPtr& child : *m_widgets) {
        if (child)
            child->AppendXmlElementTo(*element);
    }
}

void ZmlPanelModel::LoadChildrenFromXmlElement(const TiXmlElement* element, bool& ok)
{
    m_widgets = boost::make_shared<ZmlWidgetModelList>();
    if (!element)
        return;
    for (const TiXmlElement* child = element->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        const ZmlObjectModelPtr object = CreateZmlObject(child);
        if (const ZmlWidgetModelPtr widget = boost::dynamic_pointer_cast<ZmlWidgetModel>(object))
            m_widgets->push_back(widget);
        else if (const ZmlTriggerPtr trigger = boost::dynamic_pointer_cast<ZmlTrigger>(object))
            Triggers()->push_back(trigger);
        else
            ok = false;
    }
}

CAtlStringA ZmlPanelModel::GetXmlElementName()
{
    return ELEMENT_NAME;
}

void ZmlPanelModel::SetEnabled(bool enabled)
{
    // A copy: a handler may change the list while it is being walked.
    const ZmlWidgetModelList children = *m_widgets;
    for (const ZmlWidgetModelPtr& child : children) {
        if (child)
            child->SetEnabled(enabled);
    }
    ZmlWidgetModel::SetEnabled(enabled);
}

void ZmlPanelModel::AddWidget(const boost::shared_ptr<ZmlWidgetModel>& widget)
{
    if (!AllowsDuplicateWidgets())
        RemoveDuplicateWidgets(widget, nullptr);
    m_widgets->push_back(widget);
    NotifyWidgetChanged(widget, static_cast<unsigned int>(m_widgets->size()), CHANGE_ADDED);
}

void ZmlPanelModel::InsertWidget(unsigned int index, const boost::shared_ptr<ZmlWidgetModel>& widget)
{
    if (!AllowsDuplicateWidgets())
        RemoveDuplicateWidgets(widget, &index);
    if (index < m_widgets->size()) {
        m_widgets->insert(m_widgets->begin() + index, widget);
        NotifyWidgetChanged(widget, index, CHANGE_INSERTED);
    } else {
        m_widgets->push_back(widget);
    }
}

void ZmlPanelModel::RemoveSubWidget(const boost::shared_ptr<ZmlWidgetModel>& widget)
{
    for (std::size_t i = 0; i < m_widgets->size(); ++i) {
        if ((*m_widgets)[i] == widget) {
            RemoveChildAt(static_cast<unsigned int>(i));
            return;
        }
    }
}

void ZmlPanelModel::RemoveSubWidgetAtIndex(unsigned int index)
{
    if (index < m_widgets->size())
        RemoveChildAt(index);
}

void ZmlPanelModel::RemoveChildAt(unsigned int index)
{
    // Held here: the handlers see the child still in the list, and it lives past the erase.
    const ZmlWidgetModelPtr child = (*m_widgets)[index];
    const ZmlWidgetModelListPtr list = m_widgets;
    NotifyWidgetChanged(child, index, CHANGE_REMOVED);
    if (index < list->size() && (*list)[index] == child)
        list->erase(list->begin() + index);
}

void ZmlPanelModel::SetAllowsDuplicateWidgets(bool allows)
{
    m_allowsDuplicateWidgets = allows;
}

bool ZmlPanelModel::AllowsDuplicateWidgets()
{
    return m_allowsDuplicateWidgets;
}

void ZmlPanelModel::RemoveDuplicateWidgets(const boost::shared_ptr<ZmlWidgetModel>& widget,
                                           unsigned int* index)
{
    if (!widget || boost::dynamic_pointer_cast<ZmlSeparatorModel>(widget))
        return;
    const CAtlString id = widget->GetId();
    for (;;) {
        std::size_t found = m_widgets->size();
        for (std::size_t i = 0; i < m_widgets->size(); ++i) {
            const ZmlWidgetModelPtr& child = (*m_widgets)[i];
            if (child && child->IsId(id)) {
                found = i;
                break;
            }
        }
        if (found == m_widgets->size())
            return;
        const std::size_t before = m_widgets->size();
        RemoveSubWidget((*m_widgets)[found]);
        if (m_widgets->size() == before)
            return;  // a handler put it back: stop rather than loop
        if (index && found < *index)
            --*index;
    }
}

ZmlWidgetModelListPtr ZmlPanelModel::Widgets()
{
    return m_widgets;
}

void ZmlPanelModel::SetWidgets(const ZmlWidgetModelListPtr& widgets)
{
    if (widgets == m_widgets)
        return;
    m_widgets = widgets ? widgets : boost::make_shared<ZmlWidgetModelList>();
    NotifyWidgetChanged(NULL_ZmlWidgetModelPtr, static_cast<unsigned int>(m_widgets->size()),
                        CHANGE_REPLACED);
}

boost::shared_ptr<ZmlWidgetModel> ZmlPanelModel::GetWidgetWithId(CAtlString id)
{
    for (const ZmlWidgetModelPtr& child : *m_widgets) {
        if (child && child->IsId(id))
            return child;
    }
    for (const ZmlWidgetModelPtr& child : *m_widgets) {
        if (const ZmlPanelModelPtr panel = boost::dynamic_pointer_cast<ZmlPanelModel>(child)) {
            if (const ZmlWidgetModelPtr found = panel->GetWidgetWithId(id))
                return found;
        }
    }
    return NULL_ZmlWidgetModelPtr;
}

boost::shared_ptr<ZmlWidgetModel> ZmlPanelModel::GetParentOfWidgetWithId(CAtlString id,
                                                                          unsigned int& index)
{
    index = kPanelNoPosition;
    for (std::size_t i = 0; i < m_widgets->size(); ++i) {
        const ZmlWidgetModelPtr& child = (*m_widgets)[i];
        if (!child)
            continue;
        if (child->IsId(id)) {
            index = static_cast<unsigned int>(i);
            return SharedWidget();
        }
        if (const ZmlPanelModelPtr panel = boost::dynamic_pointer_cast<ZmlPanelModel>(child)) {
            if (const ZmlWidgetModelPtr found = panel->GetParentOfWidgetWithId(id, index))
                return found;
        }
    }
    index = kPanelNoPosition;
    return NULL_ZmlWidgetModelPtr;
}
