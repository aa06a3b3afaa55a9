#include "XmlNesting.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

bool IsSpace(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// TinyXML takes every byte from 0x7F up as a letter.
bool StartsName(unsigned char c)
{
    return c >= 0x7F || c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool InName(unsigned char c)
{
    return StartsName(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':';
}

// The bytes TinyXML takes as one UTF-8 character from its first byte.
size_t Utf8Length(unsigned char c)
{
    return c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 1;
}

bool IsDigit(char c, bool hexadecimal)
{
    return (c >= '0' && c <= '9') || (hexadecimal && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
}

// Where TinyXML's reading of a numeric entity at `p` ("&#") ends: it runs to the next ';'
// however far, and is taken when the digits right before that ';' go back to an 'x' (or a
// '#'), whatever stands between; null where TinyXML reports an error.
const char* NumericEntityEnd(const char* p, const char* end)
{
    const bool hexadecimal = p[2] == 'x';
    const char* from = p + (hexadecimal ? 3 : 2);
    if (from >= end)
        return nullptr;
    const char* semicolon = static_cast<const char*>(std::memchr(from, ';', size_t(end - from)));
    if (!semicolon)
        return nullptr;
    const char stop = hexadecimal ? 'x' : '#';
    for (const char* q = semicolon - 1; *q != stop; --q)
        if (!IsDigit(*q, hexadecimal))
            return nullptr;
    return semicolon + 1;
}

// Where the character TinyXML reads at `p` in text and quoted values ends: a UTF-8 character
// takes the bytes its first byte names, whatever they are, and a numeric entity runs as above;
// null where TinyXML reports an error.
const char* NextCharacter(const char* p, const char* end)
{
    if (*p == '&' && end - p > 2 && p[1] == '#')
        return NumericEntityEnd(p, end);
    return p + std::min(Utf8Length(static_cast<unsigned char>(*p)), size_t(end - p));
}

// The first byte of [p, end) from 0x80 up, or end; eight bytes at a time.
const char* FirstHighByte(const char* p, const char* end)
{
    for (; end - p >= 8; p += 8) {
        uint64_t word;
        std::memcpy(&word, p, sizeof word);
        if (word & 0x8080808080808080ULL)
            break;
    }
    while (p < end && static_cast<unsigned char>(*p) < 0x80)
        ++p;
    return p;
}

// The first `stop` in [p, end) that TinyXML reads as one, stepping over characters as
// NextCharacter does; end when there is none, null where TinyXML reports an error.
const char* FindOutsideCharacters(const char* p, const char* end, char stop)
{
    while (p < end) {
        const void* found = std::memchr(p, stop, size_t(end - p));
        const char* const at = found ? static_cast<const char*>(found) : end;
        const void* entity = std::memchr(p, '&', size_t(at - p));
        const char* const special = std::min(entity ? static_cast<const char*>(entity) : at, FirstHighByte(p, at));
        if (special == at)
            return at;
        if (!(p = NextCharacter(special, end)))
            return nullptr;
    }
    return end;
}

class NestingCounter {
public:
    NestingCounter(const char* text, size_t length, int limit, XmlAttributeVisitor* visitor)
        : m_p(text), m_end(text + length), m_limit(limit), m_visitor(visitor)
    {
    }

    int Count()
    {
        while (m_deepest <= m_limit && FindMarkup()) {
            if (!Construct())
                return Unexpected();
        }
        return m_stopped ? Unexpected() : m_deepest;
    }

private:
    // Reads the construct at the '<' under the cursor; false where TinyXML would not read on.
    bool Construct()
    {
        if (At("</")) {
            m_depth = std::max(0, m_depth - 1);
            return SkipPast(">");
        }
        if (At("<!--"))
            return SkipPast("-->", 4);
        if (At("<![CDATA["))
            return SkipPast("]]>", 9);
        if (AtIgnoringCase("<?xml"))
            return Declaration();
        if (m_p + 1 < m_end && StartsName(static_cast<unsigned char>(m_p[1])))
            return StartTag();
        return SkipPast(">");
    }

    bool StartTag()
    {
        const char* q = SkipName(m_p + 1);
        m_element = m_p + 1;
        m_elementLength = size_t(q - m_element);
        for (;;) {
            q = SkipSpaces(q);
            if (q == m_end)
                return Ended();
            if (*q == '>') {
                m_p = q + 1;
                m_deepest = std::max(m_deepest, ++m_depth);
                return true;
            }
            if (*q == '/') {
                if (q + 1 < m_end && q[1] == '>') {
                    m_p = q + 2;
                    return true;
                }
                return Stop(q);
            }
            if (!StartsName(static_cast<unsigned char>(*q)) || !Attribute(q, m_visitor))
                return Stop(q);
            if (q == m_end)
                return Ended();
        }
    }

    // The declaration reads three named values as attributes and steps over every other word.
    bool Declaration()
    {
        const char* q = m_p + 5;
        for (;;) {
            if (q == m_end)
                return Ended();
            if (*q == '>') {
                m_p = q + 1;
                return true;
            }
            q = SkipSpaces(q);
            if (StartsIgnoringCase(q, "version") || StartsIgnoringCase(q, "encoding") ||
                StartsIgnoringCase(q, "standalone")) {
                if (!Attribute(q))
                    return Stop(q);
                continue;
            }
            while (q < m_end && *q != '>' && !IsSpace(static_cast<unsigned char>(*q)))
                ++q;
        }
    }

    // name = value, the value quoted or up to a space, '/' or '>'; `q` moves past it (to the end
    // of the text when a quote is left open).
    bool Attribute(const char*& q, XmlAttributeVisitor* visitor = nullptr)
    {
        const char* const name = q;
        const char* const nameEnd = SkipName(q);
        q = SkipSpaces(nameEnd);
        if (q == m_end || *q != '=')
            return false;
        q = SkipSpaces(q + 1);
        if (q < m_end && (*q == '"' || *q == '\'')) {
            const char* const value = q + 1;
            const char* const close = FindOutsideCharacters(value, m_end, *q);
            if (!close)
                return false;
            q = close < m_end ? close + 1 : m_end;
            if (visitor && close < m_end)
                visitor->Attribute(m_element, m_elementLength, name, size_t(nameEnd - name), value,
                                   size_t(close - value));
            return true;
        }
        for (; q < m_end && *q != '/' && *q != '>' && !IsSpace(static_cast<unsigned char>(*q)); ++q)
            if (*q == '"' || *q == '\'')
                return false;
        return true;
    }

    // Something TinyXML reports as an error: from here every element start counts one deeper.
    bool Stop(const char* at)
    {
        m_p = at;
        return false;
    }

    int Unexpected()
    {
        int depth = m_depth;
        for (const char* p = m_p; depth <= m_limit && p < m_end; ++p) {
            p = static_cast<const char*>(std::memchr(p, '<', size_t(m_end - p)));
            if (!p)
                break;
            if (p + 1 < m_end && StartsName(static_cast<unsigned char>(p[1])))
                ++depth;
        }
        return std::max(m_deepest, depth);
    }

    // The text ended inside a construct: TinyXML reads no further.
    bool Ended()
    {
        m_p = m_end;
        return true;
    }

    // The next '<' that TinyXML reads as markup: inside an element, text is read a character at a
    // time (see NextCharacter), outside one TinyXML reads nothing but markup. False at the end of
    // the text, and where TinyXML stops at an error (the cursor before it).
    bool FindMarkup()
    {
        if (m_depth == 0)
            return Find('<');
        const char* const markup = FindOutsideCharacters(m_p, m_end, '<');
        if (!markup) {
            m_stopped = true;
            return false;
        }
        m_p = markup;
        return m_p < m_end;
    }

    bool Find(char c)
    {
        const void* found = m_p < m_end ? std::memchr(m_p, c, size_t(m_end - m_p)) : nullptr;
        m_p = found ? static_cast<const char*>(found) : m_end;
        return found != nullptr;
    }

    bool SkipPast(const char* mark, size_t from = 1)
    {
        const size_t length = std::strlen(mark);
        for (const char* p = m_p + from; p + length <= m_end; ++p) {
            p = static_cast<const char*>(std::memchr(p, mark[0], size_t(m_end - p)));
            if (!p || p + length > m_end)
                break;
            if (std::memcmp(p, mark, length) == 0) {
                m_p = p + length;
                return true;
            }
        }
        return Ended();
    }

    bool At(const char* mark) const
    {
        const size_t length = std::strlen(mark);
        return size_t(m_end - m_p) >= length && std::memcmp(m_p, mark, length) == 0;
    }

    bool AtIgnoringCase(const char* mark) const { return StartsIgnoringCase(m_p, mark); }

    bool StartsIgnoringCase(const char* p, const char* mark) const
    {
        const size_t length = std::strlen(mark);
        if (size_t(m_end - p) < length)
            return false;
        for (size_t i = 0; i < length; ++i) {
            char c = p[i];
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
            if (c != mark[i])
                return false;
        }
        return true;
    }

    const char* SkipName(const char* q) const
    {
        while (q < m_end && InName(static_cast<unsigned char>(*q)))
            ++q;
        return q;
    }

    const char* SkipSpaces(const char* q) const
    {
        while (q < m_end && IsSpace(static_cast<unsigned char>(*q)))
            ++q;
        return q;
    }

    const char* m_p;
    const char* const m_end;
    const int m_limit;
    XmlAttributeVisitor* const m_visitor;
    const char* m_element = nullptr;
    size_t m_elementLength = 0;
    int m_depth = 0;
    int m_deepest = 0;
    bool m_stopped = false;  // TinyXML stops at an error in text
};

}  // namespace

int XmlNestingDepth(const char* text, size_t length, int limit, XmlAttributeVisitor* visitor)
{
    return text ? NestingCounter(text, length, limit, visitor).Count() : 0;
}

int XmlNestingDepth(const char* text, int limit)
{
    return text ? XmlNestingDepth(text, std::strlen(text), limit) : 0;
}

bool XmlNestsTooDeep(const char* text)
{
    return XmlNestingDepth(text, kMaxXmlNesting) > kMaxXmlNesting;
}

bool XmlEndsInsideCharacter(const char* text, size_t length)
{
    for (size_t back = 1; text && back <= 3 && back <= length; ++back)
        if (Utf8Length(static_cast<unsigned char>(text[length - back])) > back)
            return true;
    return false;
}
