#include "ZmlAnnotationModel.h"

#include <cstring>

ZmlAnnotationModel::ZmlAnnotationModel() = default;

ZmlAnnotationModel::~ZmlAnnotationModel() = default;

void ZmlAnnotationModel::SaveChildrenToXmlElement(const boost::shared_ptr<TiXmlElement>& element)
{
    if (!element)
        return;
    SaveTriggersToXmlElement(element);
    CAtlStringA wrapped("<");
    wrapped += WRAPPER_ELEMENT_NAME;
    wrapped += ">";
    wrapped += m_xml;
    wrapped += "</";
    wrapped += WRAPPER_ELEMENT_NAME;
    wrapped += ">";
    TiXmlDocument document;
    document.Parse(wrapped.GetString(), nullptr, TIXML_ENCODING_UTF8);
    const TiXmlElement* wrapper = document.Error() ? nullptr : document.RootElement();
    if (!wrapper)
        return;
    for (const TiXmlNode* node = wrapper->FirstChild(); node; node = node->NextSibling())
        element->InsertEndChild(*node);
}

void ZmlAnnotationModel::LoadChildrenFromXmlElement(const TiXmlElement* element, bool&)
{
    if (!element)
        return;
    for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        TiXmlPrinter printer;
        printer.SetStreamPrinting();
        child->Accept(&printer);
        m_xml += printer.CStr();
    }
}

CAtlStringA ZmlAnnotationModel::GetXmlElementName()
{
    return ELEMENT_NAME;
}

CAtlStringA ZmlAnnotationModel::GetAnnotationXml() const
{
    return m_xml;
}

void ZmlAnnotationModel::SetAnnotation(const CAtlStringA& xml)
{
    const int length = xml.GetLength();
    if (m_xml.GetLength() == length && std::memcmp(m_xml.GetString(), xml.GetString(), length) == 0)
        return;
    m_xml = xml;
    NotifyPropertyChanged(PROP_ANNOTATION);
}
