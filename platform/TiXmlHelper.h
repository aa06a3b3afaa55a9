#pragma once
// Loading TinyXML documents and reading and writing typed attributes with defaults. Booleans
// are written "true" / "false". Attribute values are UTF-8; wide values are converted.

#include <boost/shared_ptr.hpp>
#include <tinyxml.h>

#include "CAtlArray.h"
#include "CAtlString.h"
#include "CAtlStringA.h"
#include "CZentaFilePath.h"
#include "WinDefs.h"

// As the plain-pointer forms of TiXmlHelper (nothing for an empty pointer).
void SaveAttributeToXmlElementIfNotDefault(const boost::shared_ptr<TiXmlElement>& element,
                                           const CAtlStringA& name, double value,
                                           double defaultValue);
void SaveAttributeToXmlElementIfNotDefault(const boost::shared_ptr<TiXmlElement>& element,
                                           const CAtlStringA& name, unsigned int value,
                                           unsigned int defaultValue);
void SaveAttributeToXmlElementIfNotDefault(const boost::shared_ptr<TiXmlElement>& element,
                                           const CAtlStringA& name, bool value,
                                           bool defaultValue);
void SaveAttributeToXmlElementIfNotDefault(const boost::shared_ptr<TiXmlElement>& element,
                                           const CAtlStringA& name, const CAtlString& value,
                                           const CAtlString& defaultValue);

namespace TiXmlHelper {

// One pair per compilation unit that includes this header.
const CAtlStringA TRUE_STRING("true");
const CAtlStringA FALSE_STRING("false");

// Both switch TinyXML's (process-wide) white-space condensing off, then parse as UTF-8 into the
// caller's document. E_INVALIDARG when the file cannot be read or the document reports an error
// (what was parsed before the error stays in the document), and without parsing when the text
// nests deeper than kMaxXmlNesting (XmlNesting.h).
HRESULT InitializeTiXmlDocumentFromText(const boost::shared_ptr<TiXmlDocument>& document,
                                        const char* text);
HRESULT InitializeTiXmlDocumentFromFile(const boost::shared_ptr<TiXmlDocument>& document,
                                        const CZentaFilePath& path);

// The attribute decoded from UTF-8. When it is absent: an empty string and `present` set to
// false (it is never set to true).
CAtlString LoadStringAttributeFromXmlElement(const TiXmlElement* element, const CAtlStringA& name,
                                             bool& present);
// The readers below give the default when the element or the attribute is absent.
CAtlString LoadStringAttributeFromXmlElementWithDefault(const TiXmlElement* element,
                                                        const CAtlStringA& name,
                                                        const CAtlString& defaultValue);
// TinyXML's reading: text that is no number gives 0.
int LoadIntAttributeFromXmlElementWithDefault(const TiXmlElement* element,
                                              const CAtlStringA& name, int defaultValue);
float LoadFloatAttributeFromXmlElementWithDefault(const TiXmlElement* element,
                                                  const CAtlStringA& name, float defaultValue);
// "true" / "false" in any letter case; the default for any other text too.
bool LoadBoolAttributeFromXmlElementWithDefault(const TiXmlElement* element,
                                                const CAtlStringA& name, bool defaultValue);

// Set the attribute only when the value differs from the default; nothing for a null element.
// double: "%f", and a NaN always differs. long and unsigned int: "%d" of the value taken as a
// signed 32-bit number. bool: "true" / "false". Wide text: compared without regard to case,
// written as UTF-8.
void SaveAttributeToXmlElementIfNotDefault(TiXmlElement* element, const CAtlStringA& name,
                                           double value, double defaultValue);
void SaveAttributeToXmlElementIfNotDefault(TiXmlElement* element, const CAtlStringA& name,
                                           long value, long defaultValue);
void SaveAttributeToXmlElementIfNotDefault(TiXmlElement* element, const CAtlStringA& name,
                                           unsigned int value, unsigned int defaultValue);
void SaveAttributeToXmlElementIfNotDefault(TiXmlElement* element, const CAtlStringA& name,
                                           bool value, bool defaultValue);
void SaveAttributeToXmlElementIfNotDefault(TiXmlElement* element, const CAtlStringA& name,
                                           const CAtlString& value,
                                           const CAtlString& defaultValue);
// The shared-pointer forms above, under this namespace too.
using ::SaveAttributeToXmlElementIfNotDefault;

}  // namespace TiXmlHelper

// Appends every attribute of the element, in document order, to the array (not cleared first).
// S_OK.
HRESULT GetNodeAttributes(TiXmlElement* element, CAtlArray<TiXmlAttribute*>& attributes);
