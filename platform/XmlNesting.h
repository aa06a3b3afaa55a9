#pragma once
// How deep the elements of an XML text nest, counted before TinyXML reads it: TinyXML parses an
// element inside the parse of its parent, so a text nested deep enough overflows the stack.
//
// The count follows TinyXML's own reading: comments end at the first "-->", CDATA sections at
// the first "]]>", other "<!" and "<?" constructs at the first ">", the XML declaration reads its
// version, encoding and standalone values quoted and steps over any other word; start tags read
// quoted and unquoted attribute values; an end tag closes the element it stands in. Text inside
// an element and quoted values are read a character at a time as TinyXML reads them: a UTF-8
// first byte takes the bytes it names (a quote or '<' among them), a numeric entity "&#...;"
// runs to the next ';' when digits stand before it (markup between is hidden). Where the
// text holds something this reading does not expect (TinyXML reports an error there), every
// element start that follows is counted as one level deeper, so that the count is never below
// the depth TinyXML reaches. An element counts once its start tag is closed; an empty element
// ("<a/>") does not. Text of any size is counted in one pass, without allocation.

#include <cstddef>

// The depth that every reader of XML from outside refuses to go beyond.
constexpr int kMaxXmlNesting = 128;

// Is shown the quoted attribute values of the start tags the count reads, as they stand in the
// text (entities not decoded), until the count stops.
class XmlAttributeVisitor {
public:
    virtual void Attribute(const char* element, size_t elementLength, const char* name, size_t nameLength,
                           const char* value, size_t valueLength) = 0;

protected:
    ~XmlAttributeVisitor() = default;
};

// The deepest nesting of `text` (length `length`); the count stops once it passes `limit`, so
// the result is at most `limit` + 1.
int XmlNestingDepth(const char* text, size_t length, int limit, XmlAttributeVisitor* visitor = nullptr);
// The same for a NUL-terminated text (a null text nests 0 deep).
int XmlNestingDepth(const char* text, int limit);
// Whether `text` nests deeper than kMaxXmlNesting.
bool XmlNestsTooDeep(const char* text);
// Whether `text` (length `length`) ends inside a character as TinyXML reads UTF-8: a first byte
// near its end names more bytes than follow it. TinyXML steps over such a character, past the
// end of the text.
bool XmlEndsInsideCharacter(const char* text, size_t length);
