#include "ZmlImageModel.h"

#include "ZmlAttributeCodec.h"

namespace {

const ZmlAttributeTable<ZmlImageModel>& ImageAttributes()
{
    typedef ZmlImageModel I;
    typedef ZmlAttributeTable<I> Table;
    static const Table table = {
        Table::Required(I::SOURCE_ATTR_NAME, &I::GetSource, &I::SetSource),
    };
    return table;
}

}  // namespace

ZmlImageModel::ZmlImageModel() = default;

ZmlImageModel::~ZmlImageModel() = default;

void ZmlImageModel::SaveAttributesToXmlElement(const boost::shared_ptr<TiXmlElement>& element)
{
    ZmlWidgetModel::SaveAttributesToXmlElement(element);
    ImageAttributes().Save(*this, element);
}

void ZmlImageModel::LoadAttributesFromXmlElement(const TiXmlElement* element, bool& ok)
{
    ZmlWidgetModel::LoadAttributesFromXmlElement(element, ok);
    ImageAttributes().Load(*this, element, ok);
}

CAtlStringA ZmlImageModel::GetXmlElementName()
{
    return ELEMENT_NAME;
}

CAtlString ZmlImageModel::GetSource() const
{
    return m_source;
}

void ZmlImageModel::SetSource(const CAtlString& source)
{
    m_source = source;
}
