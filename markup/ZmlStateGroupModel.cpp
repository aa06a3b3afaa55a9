#include "ZmlStateGroupModel.h"

#include "ZmlAttributeCodec.h"
#include "ZmlStateModel.h"

namespace {

const ZmlAttributeTable<ZmlStateGroupModel>& StateGroupAttributes()
{
    typedef ZmlStateGroupModel G;
    typedef ZmlAttributeTable<G> Table;
    static const Table table = {
        Table::Required(G::START_ATTR_NAME, &G::GetStart, &G::SetStart),
    };
    return table;
}

}  // namespace

ZmlStateGroupModel::ZmlStateGroupModel() = default;

ZmlStateGroupModel::~ZmlStateGroupModel() = default;

void ZmlStateGroupModel::SaveAttributesToXmlElement(const boost::shared_ptr<TiXmlElement>& element)
{
    ZmlPanelModel::SaveAttributesToXmlElement(element);
    StateGroupAttributes().Save(*this, element);
}

void ZmlStateGroupModel::LoadAttributesFromXmlElement(const TiXmlElement* element, bool& ok)
{
    ZmlPanelModel::LoadAttributesFromXmlElement(element, ok);
    StateGroupAttributes().Load(*this, element, ok);
}

void ZmlStateGroupModel::LoadChildrenFromXmlElement(const TiXmlElement* element, bool& ok)
{
    ZmlPanelModel::LoadChildrenFromXmlElement(element, ok);
}

CAtlStringA ZmlStateGroupModel::GetXmlElementName()
{
    return ELEMENT_NAME;
}

CAtlString ZmlStateGroupModel::GetStart() const
{
    return m_start;
}

void ZmlStateGroupModel::SetStart(const CAtlString& id)
{
    m_start = id;
}

void ZmlStateGroupModel::AddState(const boost::shared_ptr<ZmlStateModel>& state)
{
    AddWidget(state);
}
