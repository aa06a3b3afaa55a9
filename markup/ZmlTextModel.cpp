#include "ZmlTextModel.h"

#include "ZmlAttributeCodec.h"

namespace {

const ZmlAttributeTable<ZmlTextModel>& TextAttributes()
{
    typedef ZmlTextModel T;
    typedef ZmlAttributeTable<T> Table;
    static const Table table = {
        Table::String(T::FONT_ATTR_NAME, &T::GetFont, &T::SetFont, T::FONT_DEFAULT_VALUE),
        Table::Integer(T::SIZE_ATTR_NAME, &T::GetFontSize, &T::SetFontSize, T::SIZE_DEFAULT_VALUE),
    };
    return table;
}

}  // namespace

ZmlTextModel::ZmlTextModel() = default;

ZmlTextModel::~ZmlTextModel() = default;

void ZmlTextModel::SaveChildrenToXmlElement(const boost::shared_ptr<TiXmlElement>& element)
{
    if (!element)
        return;
    TextAttributes().Save(*this, element);
    element->InsertEndChild(TiXmlText(m_text.GetString()));
}

void ZmlTextModel::LoadChildrenFromXmlElement(const TiXmlElement* element, bool& ok)
{
    if (!element)
        return;
    TextAttributes().Load(*this, element, ok);
    const TiXmlNode* first = element->FirstChild();
    if (const TiXmlText* text = first ? first->ToText() : nullptr)
        m_text = text->Value();
}

CAtlStringA ZmlTextModel::GetXmlElementName()
{
    return ELEMENT_NAME;
}

CAtlString ZmlTextModel::GetFont() const
{
    return m_font;
}

void ZmlTextModel::SetFont(const CAtlString& font)
{
    m_font = font;
}

int ZmlTextModel::GetFontSize() const
{
    return m_size;
}

void ZmlTextModel::SetFontSize(int size)
{
    m_size = size;
}

CAtlStringA ZmlTextModel::GetText() const
{
    return m_text;
}

void ZmlTextModel::SetText(const CAtlStringA& text)
{
    m_text = text;
}

CAtlString ZmlTextModel::GetColor() const
{
    return m_color;
}

bool ZmlTextModel::IsBold() const
{
    return m_bold;
}

bool ZmlTextModel::IsItalic() const
{
    return m_italic;
}

bool ZmlTextModel::IsUnderline() const
{
    return m_underline;
}
