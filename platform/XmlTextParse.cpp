#include "XmlTextParse.h"

#include <string.h>

#include <string>

#include "XmlNesting.h"

bool ParseXmlText(TiXmlDocument& document, const char* text, size_t length, TiXmlEncoding encoding)
{
    const size_t read = text ? strnlen(text, length) : 0;
    if (XmlNestingDepth(text, read, kMaxXmlNesting) > kMaxXmlNesting || XmlEndsInsideCharacter(text, length))
        return false;
    // The text TinyXML reads ends at its first NUL byte. A lead byte stands for at most four
    // bytes: a step from one just before the end goes at most three bytes past it, into the padding.
    constexpr size_t kPadding = 4;
    std::string padded(text ? text : "", read);
    padded.append(kPadding, '\0');
    document.Parse(padded.c_str(), nullptr, encoding);
    return !document.Error();
}
