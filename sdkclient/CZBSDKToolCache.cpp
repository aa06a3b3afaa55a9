#include "CZBSDKToolCache.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include "TextConversion.h"

const wchar_t* const CZBSDKToolCache::NO_TOOL_XML = L"<no_tool />";

namespace {

int LowByte(int value)
{
    return value & 0xFF;
}

void TakeValues(tagZBSDK_TOOL& into, const tagZBSDK_TOOL& from)
{
    into.toolType = from.toolType;
    into.width = from.width;
    into.colour = from.colour;
    into.fillColour = from.fillColour;
    into.opacity = from.opacity;
    into.fillOpacity = from.fillOpacity;
}

// The UTF-8 form of a wide text (empty for null or one that does not convert).
std::string Utf8(const wchar_t* text)
{
    char* converted = nullptr;
    if (text)
        UnicodeToUTF8(text, &converted);
    std::string out = converted ? converted : "";
    delete[] converted;
    return out;
}

bool IsSeparator(char c)
{
    return c == ' ' || c == '=' || c == '<' || c == '>';
}

// A token that starts with a quoted decimal number, such as "513" or "513"/ (the slash of an
// empty element's end is no separator); false otherwise.
bool QuotedNumber(const std::string& token, int& value)
{
    if (token.size() < 3 || token[0] != '"')
        return false;
    const size_t close = token.find('"', 1);
    if (close == std::string::npos || close == 1)
        return false;
    const std::string digits = token.substr(1, close - 1);
    if (digits.size() > 9)  // beyond any pointer id, and beyond an int
        return false;
    for (char c : digits)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    value = static_cast<int>(std::strtol(digits.c_str(), nullptr, 10));
    return true;
}

}  // namespace

tagZBSDK_TOOL CZBSDKToolCache::Find(int board) const
{
    tagZBSDK_TOOL found;
    found.boardNumber = board;
    found.width = 1;
    found.opacity = 1.0f;
    for (const tagZBSDK_TOOL& tool : m_tools) {
        if (tool.boardNumber == LowByte(board)) {
            found = tool;
            found.boardNumber = LowByte(board);
        }
    }
    return found;
}

void CZBSDKToolCache::Update(const tagZBSDK_TOOL& tool)
{
    bool known = false;
    for (tagZBSDK_TOOL& cached : m_tools) {
        if (cached.boardNumber == tool.boardNumber) {
            TakeValues(cached, tool);
            known = true;
        }
    }
    if (!known)
        m_tools.push_back(tool);
}

void CZBSDKToolCache::Replace(const tagZBSDK_TOOL& tool)
{
    for (tagZBSDK_TOOL& cached : m_tools)
        if (cached.boardNumber == tool.boardNumber)
            TakeValues(cached, tool);
}

void CZBSDKToolCache::AddXMLW(int board, const wchar_t* xml)
{
    const int pointer = PointerIdFromXML(xml);
    int key = pointer;
    if (pointer < 1) {
        key = board;
        for (auto it = m_xml.begin(); it != m_xml.end();) {
            if (it->key != board && LowByte(it->key) == board)
                it = m_xml.erase(it);
            else
                ++it;
        }
    }
    bool stored = false;
    for (Entry& entry : m_xml) {
        if (entry.key == key) {
            entry.xml.CopyString(xml);
            stored = true;
        }
    }
    if (!stored) {
        m_xml.push_back({key, CZBSDKStringT<wchar_t>()});
        m_xml.back().xml.CopyString(xml);
    }
}

const wchar_t* CZBSDKToolCache::GetXMLW(int key)
{
    const auto textOf = [this](int wanted) -> const wchar_t* {
        for (const Entry& entry : m_xml)
            if (entry.key == wanted)
                return entry.xml.m_pszString;
        return nullptr;
    };
    if (const wchar_t* own = textOf(key))
        return own;
    if (const wchar_t* board = textOf(LowByte(key)))
        return board;
    AddXMLW(LowByte(key), NO_TOOL_XML);
    return textOf(LowByte(key));
}

int CZBSDKToolCache::PointerIdFromXML(const wchar_t* xml)
{
    const std::string text = Utf8(xml);
    bool inMetadata = false;
    bool numberNext = false;
    std::string token;
    for (size_t at = 0; at <= text.size(); ++at) {
        if (at < text.size() && !IsSeparator(text[at])) {
            token += text[at];
            continue;
        }
        if (token.empty())
            continue;
        if (numberNext) {
            int value = 0;
            return QuotedNumber(token, value) ? value : 0;
        }
        if (!inMetadata)
            inMetadata = strcasecmp(token.c_str(), "tool_meta_data") == 0;
        else
            numberNext = strcasecmp(token.c_str(), "pointer_id") == 0;
        token.clear();
    }
    return 0;
}
