#include "NumberText.h"

#include <charconv>
#include <clocale>
#include <cstdlib>
#include <cstddef>
#include <cstring>
#include <locale.h>
#include <string>
#include <type_traits>

namespace {

// The longest double in fixed notation: sign, 309 digits, point, 20 decimals.
constexpr int kMaxDecimals = 20;
constexpr int kNumberRoom = 1 + 309 + 1 + kMaxDecimals;

bool IsCSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f');
}

// Past the range strtod gives ±HUGE_VAL or the nearest small value; from_chars gives neither.
template <class T>
T ParseOutOfRange(const char* text, const char* last, const char** end)
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    const std::string bounded(text, last);
    char* stop = nullptr;
    const T value = std::is_same_v<T, float> ? strtof_l(bounded.c_str(), &stop, c) : strtod_l(bounded.c_str(), &stop, c);
    if (end)
        *end = text + (stop - bounded.c_str());
    return value;
}

}  // namespace

void AppendFixedNumber(CAtlStringA& text, double value, int decimals)
{
    char buffer[kNumberRoom];
    const int precision = decimals < 0 ? 0 : decimals > kMaxDecimals ? kMaxDecimals : decimals;
    const char* const stop =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision).ptr;
    text.Append(buffer, int(stop - buffer));
}

void AppendGeneralNumber(CAtlStringA& text, double value)
{
    char buffer[32];  // six significant digits, an exponent of three
    const char* const stop = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6).ptr;
    text.Append(buffer, int(stop - buffer));
}

CAtlStringA FixedNumber(double value, int decimals)
{
    CAtlStringA text;
    AppendFixedNumber(text, value, decimals);
    return text;
}

void AppendNumberList(CAtlStringA& text, std::initializer_list<double> values, int decimals)
{
    bool first = true;
    for (double value : values) {
        if (!first)
            text += ',';
        AppendFixedNumber(text, value, decimals);
        first = false;
    }
}

void AppendNumberAttributes(CAtlStringA& text, std::initializer_list<NumberAttribute> attributes, int decimals)
{
    for (const NumberAttribute& a : attributes) {
        text += ' ';
        text += a.name;
        text += "=\"";
        AppendFixedNumber(text, a.value, decimals);
        text += '"';
    }
}

namespace {

// strtod (double) or strtof (float) in the C locale.
template <class T>
T Parse(const char* text, const char* last, const char** end)
{
    const char* at = text;
    while (at < last && IsCSpace(*at))
        ++at;
    const bool negative = at < last && *at == '-';
    if (at < last && (*at == '-' || *at == '+'))
        ++at;
    T value = 0;
    std::from_chars_result read{at, std::errc::invalid_argument};
    // from_chars takes a minus of its own and no "0x": neither may follow strtod's one sign.
    if (at < last && *at != '-' && *at != '+') {
        if (last - at > 2 && at[0] == '0' && (at[1] | 0x20) == 'x' && (IsHexDigit(at[2]) || at[2] == '.')) {
            read = std::from_chars(at + 2, last, value, std::chars_format::hex);
            if (read.ec == std::errc::invalid_argument)  // "0x." reads as the zero alone
                read = {at + 1, std::errc()};
        } else {
            read = std::from_chars(at, last, value);
        }
    }
    if (read.ec == std::errc::result_out_of_range)
        return ParseOutOfRange<T>(text, last, end);
    if (read.ec != std::errc()) {
        if (end)
            *end = text;
        return 0;
    }
    if (end)
        *end = read.ptr;
    return negative ? -value : value;
}

}  // namespace

double ParseNumber(const char* text, const char** end)
{
    return Parse<double>(text, text + strlen(text), end);
}

double ParseNumber(const char* text, const char* last, const char** end)
{
    return Parse<double>(text, last, end);
}

namespace {

// The length of the text sscanf's "%f" takes (white space skipped before), which strtod then
// reads; -1 when sscanf fails there: a sign alone, "0x" alone, "nan" or "infinity" cut short.
std::ptrdiff_t ScannedLength(const char* text, const char* last)
{
    const char* at = text;
    const auto takes = [&](const char* letters) {
        for (; *letters; ++letters, ++at)
            if (at == last || (*at | 0x20) != *letters)
                return false;
        return true;
    };
    const std::ptrdiff_t sign = at < last && (*at == '-' || *at == '+');
    at += sign;
    if (at == last)
        return -1;
    if ((*at | 0x20) == 'n')
        return takes("nan") ? at - text : -1;
    if ((*at | 0x20) == 'i') {
        if (!takes("inf"))
            return -1;
        return at == last || (*at | 0x20) != 'i' || takes("inity") ? at - text : -1;
    }
    bool hex = false, digit = false, dot = false, exponent = false;
    if (*at == '0') {
        ++at;
        hex = at < last && (*at | 0x20) == 'x';
        at += hex;
        digit = !hex;
    }
    const char exponentChar = hex ? 'p' : 'e';
    for (; at < last; ++at) {
        const char c = *at;
        if ((c >= '0' && c <= '9') || (hex && !exponent && IsHexDigit(c)))
            digit = true;
        else if (exponent && (at[-1] | 0x20) == exponentChar && (c == '-' || c == '+'))
            continue;
        else if (digit && !exponent && (c | 0x20) == exponentChar)
            exponent = dot = true;
        else if (!dot && c == '.')
            dot = true;
        else
            break;
    }
    const std::ptrdiff_t length = at - text;
    return length == sign || (hex && length == 2 + sign) ? -1 : length;
}

// sscanf's "%f" (float) or "%lf" (double) at the text: true, with the value and its end, when it
// converts one.
template <class T>
bool Scan(const char* text, const char* last, T* value, const char** end)
{
    while (text < last && IsCSpace(*text))
        ++text;
    const std::ptrdiff_t length = ScannedLength(text, last);
    if (length < 0)
        return false;
    const char* read;
    const T scanned = Parse<T>(text, text + length, &read);
    if (read == text)
        return false;
    *value = scanned;
    *end = text + length;
    return true;
}

}  // namespace

int ScanNumbers(const char* text, const char* format, std::initializer_list<float*> into)
{
    const char* at = text;
    const char* const last = text + strlen(text);
    auto next = into.begin();
    int count = 0;
    for (const char* f = format; *f; ++f) {
        if (f[0] == '%' && f[1] == 'f') {
            if (next == into.end() || !Scan(at, last, *next, &at))
                break;
            ++next;
            ++count;
            ++f;
        } else if (IsCSpace(*f)) {
            while (IsCSpace(*at))
                ++at;
        } else if (*at == *f) {
            ++at;
        } else {
            break;
        }
    }
    return count;
}

bool ReadNumber(const char* text, double* value)
{
    const char* end;
    return text && Scan(text, text + strlen(text), value, &end);
}
