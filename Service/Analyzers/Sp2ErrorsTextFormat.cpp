#include "Sp2ErrorsTextFormat.h"

#include <cwchar>
#include <string>

namespace sp2text {
namespace {

struct Conversion {
    std::wstring spec;  // the whole conversion, '%' to letter
    wchar_t letter = 0;
    bool plain = true;  // no flags, width or precision
};

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

bool IsIn(wchar_t c, const wchar_t* set)
{
    return c != 0 && std::wcschr(set, c) != nullptr;
}

// Reads the conversion at `at` (just after its '%'); returns the index after it, or -1.
int ReadConversion(const wchar_t* text, int at, Conversion& conversion)
{
    const int start = at - 1;
    while (IsIn(text[at], L"-+ #0"))
        ++at;
    for (int digits = 0; IsDigit(text[at]); ++digits, ++at)
        if (digits == 2)
            return -1;
    if (text[at] == L'.') {
        ++at;
        for (int digits = 0; IsDigit(text[at]); ++digits, ++at)
            if (digits == 2)
                return -1;
    }
    if (!IsIn(text[at], L"sdiuxXofFeEgG"))
        return -1;
    conversion.letter = text[at];
    conversion.plain = at == start + 1;
    conversion.spec.assign(text + start, text + at + 1);
    return at + 1;
}

ArgKind KindOf(wchar_t letter)
{
    if (letter == L's')
        return ArgKind::Text;
    return IsIn(letter, L"diuxXo") ? ArgKind::Integer : ArgKind::Real;
}

// Walks the format; `each` gets every literal run and conversion in order. False when a
// conversion cannot be read or `each` refuses it.
template <class Each>
bool Walk(const CAtlString& format, Each each)
{
    const wchar_t* text = format.GetString();
    std::wstring literal;
    int index = 0;
    for (int at = 0; text[at];) {
        if (text[at] != L'%') {
            literal += text[at++];
            continue;
        }
        if (text[at + 1] == L'%') {
            literal += L'%';
            at += 2;
            continue;
        }
        Conversion conversion;
        at = ReadConversion(text, at + 1, conversion);
        if (at < 0 || (KindOf(conversion.letter) == ArgKind::Text && !conversion.plain))
            return false;
        if (!each(literal, &conversion, index++))
            return false;
        literal.clear();
    }
    return each(literal, nullptr, index);
}

}  // namespace

bool FitsArguments(const CAtlString& format, const std::vector<ArgKind>& kinds)
{
    return Walk(format, [&kinds](const std::wstring&, const Conversion* conversion, int index) {
        return !conversion ||
               (index < static_cast<int>(kinds.size()) && KindOf(conversion->letter) == kinds[index]);
    });
}

bool Render(const CAtlString& format, const std::vector<Arg>& args, CAtlString& out)
{
    std::wstring rendered;
    const bool fits = Walk(format, [&](const std::wstring& literal, const Conversion* conversion, int index) {
        rendered += literal;
        if (!conversion)
            return true;
        if (index >= static_cast<int>(args.size()) || KindOf(conversion->letter) != args[index].kind)
            return false;
        const Arg& arg = args[index];
        CAtlString piece;
        if (arg.kind == ArgKind::Text)
            piece = arg.text;
        else if (arg.kind == ArgKind::Real)
            piece.Format(conversion->spec.c_str(), arg.real);
        else if (IsIn(conversion->letter, L"di"))
            piece.Format(conversion->spec.c_str(), static_cast<int>(arg.integer));
        else
            piece.Format(conversion->spec.c_str(), static_cast<unsigned int>(arg.integer));
        rendered += piece.GetString();
        return true;
    });
    out = fits ? CAtlString(rendered.c_str()) : CAtlString();
    return fits;
}

}  // namespace sp2text
