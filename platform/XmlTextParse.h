#pragma once
// Parsing a text with TinyXML. TinyXML steps over a UTF-8 sequence as far as its lead byte says,
// also when the text's terminator stands inside it, and then reads on past the end of the text;
// a text cut inside such a sequence is therefore parsed from a copy with room for that step.
#include <cstddef>

#include <tinyxml.h>

// Parses the first `length` bytes of `text` (TinyXML stops at a NUL byte) into document with the
// encoding. True when TinyXML reports no error.
bool ParseXmlText(TiXmlDocument& document, const char* text, size_t length, TiXmlEncoding encoding);
