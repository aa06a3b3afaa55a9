#include "ToolXml.h"

#include <boost/make_shared.hpp>

#include "CXMLElementReader.h"
#include "TiXmlHelper.h"

namespace {

const char kToolMetaDataName[] = "tool_meta_data";

}  // namespace

namespace ToolXml {

boost::shared_ptr<TiXmlDocument> Parse(const CAtlStringA& toolXML)
{
    boost::shared_ptr<TiXmlDocument> document = boost::make_shared<TiXmlDocument>();
    if (FAILED(TiXmlHelper::InitializeTiXmlDocumentFromText(document, toolXML.GetString())))
        return boost::shared_ptr<TiXmlDocument>();
    return document;
}

TiXmlElement* Root(const boost::shared_ptr<TiXmlDocument>& document)
{
    return document ? document->FirstChildElement() : nullptr;
}

CAtlStringA RootName(const CAtlStringA& toolXML)
{
    CAtlStringA name;
    if (TiXmlElement* root = Root(Parse(toolXML)))
        CXMLElementReader::GetNodeName(root, name);
    return name;
}

bool SomeMetaDataHas(const CAtlStringA& toolXML, const char* name, const char* value)
{
    const boost::shared_ptr<TiXmlDocument> document = Parse(toolXML);
    for (TiXmlElement* meta = FirstMetaData(document); meta; meta = meta->NextSiblingElement(kToolMetaDataName)) {
        CAtlStringA text;
        if (SUCCEEDED(CXMLElementReader::GetTextAttributeFromNode(meta, name, text)) && text == value)
            return true;
    }
    return false;
}

TiXmlElement* FirstMetaData(const boost::shared_ptr<TiXmlDocument>& document)
{
    return document ? document->FirstChildElement(kToolMetaDataName) : nullptr;
}

}  // namespace ToolXml
