#include "CToolXmlDocument.h"

#include <boost/make_shared.hpp>

#include "CXMLElementReader.h"
#include "TiXmlHelper.h"

namespace {

const char kToolMetaDataName[] = "tool_meta_data";

}  // namespace

CToolXmlDocument::CToolXmlDocument(const CAtlStringA& toolXML)
{
    boost::shared_ptr<TiXmlDocument> document = boost::make_shared<TiXmlDocument>();
    if (SUCCEEDED(TiXmlHelper::InitializeTiXmlDocumentFromText(document, toolXML.GetString())))
        m_document = document;
}

TiXmlElement* CToolXmlDocument::Root() const
{
    return m_document ? m_document->FirstChildElement() : nullptr;
}

CAtlStringA CToolXmlDocument::RootName() const
{
    CAtlStringA name;
    if (TiXmlElement* root = Root())
        CXMLElementReader::GetNodeName(root, name);
    return name;
}

TiXmlElement* CToolXmlDocument::FirstMetaData() const
{
    return m_document ? m_document->FirstChildElement(kToolMetaDataName) : nullptr;
}

bool CToolXmlDocument::SomeMetaDataHas(const char* name, const char* value) const
{
    for (TiXmlElement* meta = FirstMetaData(); meta; meta = meta->NextSiblingElement(kToolMetaDataName)) {
        CAtlStringA text;
        if (SUCCEEDED(CXMLElementReader::GetTextAttributeFromNode(meta, name, text)) && text == value)
            return true;
    }
    return false;
}
