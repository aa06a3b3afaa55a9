#include "ZmlWindowModel.h"

#include "ZmlAttributeCodec.h"

namespace {

const ZmlAttributeTable<ZmlWindowModel>& WindowAttributes()
{
    typedef ZmlWindowModel W;
    typedef ZmlAttributeTable<W> Table;
    static const Table table = {
        Table::Bool(W::NO_WINDOW_ATTR_NAME, &W::IsFrameLess, &W::SetNoWindow, W::NO_WINDOW_DEFAULT_VALUE),
        Table::Bool(W::TOPMOST_ATTR_NAME, &W::IsTopmost, &W::SetTopmost, W::TOPMOST_DEFAULT_VALUE),
        Table::Bool(W::CLOSE_BUTTON_ATTR_NAME, &W::CanClose, &W::SetCloseAbility, W::CLOSE_BUTTON_DEFAULT_VALUE),
        Table::Bool(W::MAXIMIZE_BUTTON_ATTR_NAME, &W::CanMaximize, &W::SetMaximizeAbility,
                    W::MAXIMIZE_BUTTON_DEFAULT_VALUE),
        Table::Bool(W::MINIMIZE_BUTTON_ATTR_NAME, &W::CanMinimize, &W::SetMinimizeAbility,
                    W::MINIMIZE_BUTTON_DEFAULT_VALUE),
    };
    return table;
}

}  // namespace

ZmlWindowModel::ZmlWindowModel() = default;

ZmlWindowModel::~ZmlWindowModel() = default;

void ZmlWindowModel::SaveAttributesToXmlElement(const boost::shared_ptr<TiXmlElement>& element)
{
    ZmlPanelModel::SaveAttributesToXmlElement(element);
    WindowAttributes().Save(*this, element);
}

void ZmlWindowModel::LoadAttributesFromXmlElement(const TiXmlElement* element, bool& ok)
{
    ZmlPanelModel::LoadAttributesFromXmlElement(element, ok);
    WindowAttributes().Load(*this, element, ok);
}

CAtlStringA ZmlWindowModel::GetXmlElementName()
{
    return ELEMENT_NAME;
}

bool ZmlWindowModel::IsFrameLess() const
{
    return m_noWindow;
}

bool ZmlWindowModel::CanMaximize() const
{
    return m_canMaximize;
}

bool ZmlWindowModel::CanMinimize() const
{
    return m_canMinimize;
}

bool ZmlWindowModel::CanClose() const
{
    return m_canClose;
}

bool ZmlWindowModel::IsTopmost() const
{
    return m_topmost;
}

void ZmlWindowModel::SetNoWindow(bool noWindow)
{
    m_noWindow = noWindow;
}

void ZmlWindowModel::SetMaximizeAbility(bool can)
{
    m_canMaximize = can;
}

void ZmlWindowModel::SetMinimizeAbility(bool can)
{
    m_canMinimize = can;
}

void ZmlWindowModel::SetCloseAbility(bool can)
{
    m_canClose = can;
}

void ZmlWindowModel::SetTopmost(bool topmost)
{
    m_topmost = topmost;
}
