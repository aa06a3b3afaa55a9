#pragma once
// One tool XML string parsed: its root (the tool) and its top-level "tool_meta_data" elements.
// The elements belong to the object and die with it.

#include <boost/shared_ptr.hpp>
#include <tinyxml.h>

#include "CAtlStringA.h"

class CToolXmlDocument {
public:
    explicit CToolXmlDocument(const CAtlStringA& toolXML);

    // The first top-level element; null when the text does not parse or holds no element.
    TiXmlElement* Root() const;
    // The root's tag name; empty without a root.
    CAtlStringA RootName() const;
    // The first top-level "tool_meta_data" element; null when there is none.
    TiXmlElement* FirstMetaData() const;
    // Some top-level "tool_meta_data" element has the attribute with exactly that text.
    bool SomeMetaDataHas(const char* name, const char* value) const;

private:
    boost::shared_ptr<TiXmlDocument> m_document;  // empty when the text does not parse
};
