#include "ZmlScrollingToolbarModel.h"

#include <boost/make_shared.hpp>

#include "ZmlAttributeCodec.h"
#include "ZmlScrollButtonModel.h"
#include "ZmlToolbarModel.h"

namespace {

const ZmlAttributeTable<ZmlScrollingToolbarModel>& ScrollingToolbarAttributes()
{
    typedef ZmlScrollingToolbarModel S;
    typedef ZmlAttributeTable<S> Table;
    static const Table table = {
        Table::Bool(S::CLOSE_BUTTON_ATTR_NAME, &S::IsClosable, &S::SetClosable, S::CLOSE_BUTTON_DEFAULT_VALUE),
    };
    return table;
}

// The opposite direction; false for a value outside the four.
bool ScrollingOpposite(DirectionType direction, DirectionType& opposite)
{
    switch (direction) {
    case DIR_UP:
        opposite = DIR_DOWN;
        return true;
    case DIR_DOWN:
        opposite = DIR_UP;
        return true;
    case DIR_LEFT:
        opposite = DIR_RIGHT;
        return true;
    case DIR_RIGHT:
        opposite = DIR_LEFT;
        return true;
    }
    return false;
}

}  // namespace

ZmlScrollingToolbarModel::ZmlScrollingToolbarModel()
{
    Build();
}

ZmlScrollingToolbarModel::ZmlScrollingToolbarModel(const CAtlString& id)
{
    SetId(id);  // nothing observes a model under construction
    Build();
    AddScrollTriggers();
}

ZmlScrollingToolbarModel::~ZmlScrollingToolbarModel() = default;

void ZmlScrollingToolbarModel::Build()
{
    m_toolbar = boost::make_shared<ZmlToolbarModel>();
    m_button1 = boost::make_shared<ZmlScrollButtonModel>();
    m_button2 = boost::make_shared<ZmlScrollButtonModel>();
    SetDirection(DIR_RIGHT);
    SetClosable(false);
    m_toolbar->SetStyle(ZmlWidgetStyle::EMPTY);
    const ZmlWidgetModelListPtr children = Widgets();
    children->push_back(m_button1);
    children->push_back(m_toolbar);
    children->push_back(m_button2);
}

void ZmlScrollingToolbarModel::AddScrollTriggers()
{
    m_button1->AddTrigger(TRIGGER_BUTTON_CLICK, GetId(), SCROLL_BACK_COMMAND);
    m_button2->AddTrigger(TRIGGER_BUTTON_CLICK, GetId(), SCROLL_FORWARD_COMMAND);
}

void ZmlScrollingToolbarModel::SaveAttributesToXmlElement(const boost::shared_ptr<TiXmlElement>& element)
{
    ZmlFlowPanelModel::SaveAttributesToXmlElement(element);
    ScrollingToolbarAttributes().Save(*this, element);
}

void ZmlScrollingToolbarModel::LoadAttributesFromXmlElement(const TiXmlElement* element, bool& ok)
{
    ZmlFlowPanelModel::LoadAttributesFromXmlElement(element, ok);
    ScrollingToolbarAttributes().Load(*this, element, ok);
}

void ZmlScrollingToolbarModel::SaveChildrenToXmlElement(const boost::shared_ptr<TiXmlElement>& element)
{
    m_toolbar->SaveChildrenToXmlElement(element);
}

void ZmlScrollingToolbarModel::LoadChildrenFromXmlElement(const TiXmlElement* element, bool& ok)
{
    if (m_button1 && m_button2)
        AddScrollTriggers();
    m_toolbar->LoadChildrenFromXmlElement(element, ok);
}

CAtlStringA ZmlScrollingToolbarModel::GetXmlElementName()
{
    return ELEMENT_NAME;
}

void ZmlScrollingToolbarModel::AddWidget(const boost::shared_ptr<ZmlWidgetModel>& widget)
{
    m_toolbar->AddWidget(widget);
}

void ZmlScrollingToolbarModel::SetDirection(DirectionType direction)
{
    m_toolbar->SetDirection(direction);
    DirectionType opposite;
    if (ScrollingOpposite(direction, opposite))
        m_button1->SetDirection(opposite);
    m_button2->SetDirection(direction);
}

boost::shared_ptr<ZmlScrollButtonModel> ZmlScrollingToolbarModel::GetButton1() const
{
    return m_button1;
}

boost::shared_ptr<ZmlScrollButtonModel> ZmlScrollingToolbarModel::GetButton2() const
{
    return m_button2;
}

boost::shared_ptr<ZmlToolbarModel> ZmlScrollingToolbarModel::GetToolbar() const
{
    return m_toolbar;
}

void ZmlScrollingToolbarModel::SetClosable(bool closable)
{
    m_closable = closable;
}

bool ZmlScrollingToolbarModel::IsClosable() const
{
    return m_closable;
}
