#include "XmlTextParse.h"

#include <string.h>

#include <string>

bool ParseXmlText(TiXmlDocument& document, const char* text, size_t length, TiXmlEncoding encoding)
{
    // The text TinyXML reads ends at its first NUL byte. A lead byte stands for at most four
    // bytes: a step from one just before the end goes at most three bytes past it, into the padding.
    constexpr size_t kPadding = 4;
    std::string padded(text ? text : "", text ? strnlen(text, length) : 0);
    padded.append(kPadding, '\0');
    document.Parse(padded.c_str(), nullptr, encoding);
    return !document.Error();
}
