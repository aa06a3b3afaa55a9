#pragma once
// Reading one tool XML string: its parsed copy and its top-level elements.

#include <boost/shared_ptr.hpp>
#include <tinyxml.h>

#include "CAtlStringA.h"
#include "WinDefs.h"

namespace ToolXml {

// A parsed copy of the text; empty when it does not parse.
boost::shared_ptr<TiXmlDocument> Parse(const CAtlStringA& toolXML);
// The first top-level element (the tool); null for an empty document.
TiXmlElement* Root(const boost::shared_ptr<TiXmlDocument>& document);
// The root's tag name; empty when the text does not parse or holds no element.
CAtlStringA RootName(const CAtlStringA& toolXML);
// Whether some top-level "tool_meta_data" element has the attribute with exactly that text.
bool SomeMetaDataHas(const CAtlStringA& toolXML, const char* name, const char* value);
// The first top-level "tool_meta_data" element; null when there is none.
TiXmlElement* FirstMetaData(const boost::shared_ptr<TiXmlDocument>& document);

}  // namespace ToolXml
