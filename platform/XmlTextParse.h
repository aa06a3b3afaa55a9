#pragma once
// Parsing an XML text from outside with TinyXML: the one door every reader of such text goes through.
// A text nested deeper than kMaxXmlNesting (XmlNesting.h) would overflow TinyXML's stack and one
// cut inside a UTF-8 sequence would make it read past the end; both are refused before TinyXML
// sees them. TinyXML steps over a UTF-8 sequence as far as its lead byte says, also when the
// text's terminator stands inside it, so the text is parsed from a copy with room for that step.
#include <cstddef>

#include <tinyxml.h>

// Parses the first `length` bytes of `text` (TinyXML stops at a NUL byte) into document with the
// encoding. False, with document left unparsed, for a text nested too deep or ending inside a
// character; otherwise true when TinyXML reports no error.
bool ParseXmlText(TiXmlDocument& document, const char* text, size_t length, TiXmlEncoding encoding);
