#include "ZmlStateModel.h"

#include "ZmlAttributeCodec.h"

namespace {

const ZmlAttributeTable<ZmlStateModel>& StateAttributes()
{
    typedef ZmlStateModel S;
    typedef ZmlAttributeTable<S> Table;
    static const Table table = {
        Table::Required(S::NEXT_STATE_ATTR_NAME, &S::GetNextStateId, &S::SetNextState),
    };
    return table;
}

}  // namespace

ZmlStateModel::ZmlStateModel() = default;

ZmlStateModel::~ZmlStateModel() = default;

void ZmlStateModel::SaveAttributesToXmlElement(const boost::shared_ptr<TiXmlElement>& element)
{
    ZmlPanelModel::SaveAttributesToXmlElement(element);
    StateAttributes().Save(*this, element);
}

void ZmlStateModel::LoadAttributesFromXmlElement(const TiXmlElement* element, bool& ok)
{
    ZmlPanelModel::LoadAttributesFromXmlElement(element, ok);
    StateAttributes().Load(*this, element, ok);
}

CAtlStringA ZmlStateModel::GetXmlElementName()
{
    return ELEMENT_NAME;
}

CAtlString ZmlStateModel::GetNextStateId() const
{
    return m_nextState;
}

void ZmlStateModel::SetNextState(const CAtlString& id)
{
    m_nextState = id;
}
