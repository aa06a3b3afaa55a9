#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <clocale>
#include <cstdlib>
#include <cstddef>
#include <cstring>
#include <locale.h>
#include <string>
#include <type_traits>

namespace {

constexpr int kMaxDecimals = 20;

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

// Powers of ten up to the most decimals, exact as doubles and as integers.
constexpr uint64_t kTens[] = {1ULL,
                              10ULL,
                              100ULL,
                              1000ULL,
                              10000ULL,
                              100000ULL,
                              1000000ULL,
                              10000000ULL,
                              100000000ULL,
                              1000000000ULL,
                              10000000000ULL,
                              100000000000ULL,
                              1000000000000ULL,
                              10000000000000ULL,
                              100000000000000ULL,
                              1000000000000000ULL,
                              10000000000000000ULL,
                              100000000000000000ULL,
                              1000000000000000000ULL,
                              10000000000000000000ULL};
// Bits of 5^d: a significand of b bits times 10^d is exact when b plus these stays within 53.
constexpr int kFiveBits[] = {1, 3, 5, 7, 10, 12, 14, 17, 19, 21, 24, 26, 28, 31, 33, 35, 38, 40, 42, 45};
constexpr int kFastDecimals = int(std::size(kTens)) - 1;
constexpr double kIntegerLimit = 9223372036854775808.0;  // 2^63

// Significant bits of a finite non-zero double's significand.
int SignificandBits(double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const uint64_t fraction = bits & ((1ULL << 52) - 1);
    const bool normal = (bits >> 52 & 0x7FF) != 0;
    const uint64_t significand = normal ? fraction | (1ULL << 52) : fraction;
    return 64 - __builtin_clzll(significand) - __builtin_ctzll(significand);
}

// "%.<decimals>f" by integer arithmetic when value * 10^decimals is exact and below 2^63: that
// product rounded to an integer, ties to even, is the printed digits; null when it does not apply.
char* WriteExactFixed(char* at, char* end, double value, int decimals)
{
    if (decimals > kFastDecimals || !std::isfinite(value))
        return nullptr;
    const double magnitude = std::fabs(value);
    if (magnitude != 0 && SignificandBits(value) + kFiveBits[decimals] > 53)
        return nullptr;
    const double scaled = magnitude * double(kTens[decimals]);
    if (!(scaled < kIntegerLimit))
        return nullptr;
    uint64_t digits = uint64_t(scaled);
    const double rest = scaled - double(digits);
    if (rest > 0.5 || (rest == 0.5 && (digits & 1)))
        ++digits;
    if (end - at < 2 + 20 + kFastDecimals)
        return nullptr;
    if (std::signbit(value))
        *at++ = '-';
    at = std::to_chars(at, end, digits / kTens[decimals]).ptr;
    if (decimals > 0) {
        *at++ = '.';
        uint64_t fraction = digits % kTens[decimals];
        for (int i = decimals; i > 0; --i, fraction /= 10)
            at[i - 1] = char('0' + fraction % 10);
        at += decimals;
    }
    return at;
}

}  // namespace

char* WriteFixedNumber(char* at, char* end, double value, int decimals)
{
    const int precision = decimals < 0 ? 0 : decimals > kMaxDecimals ? kMaxDecimals : decimals;
    if (char* const written = WriteExactFixed(at, end, value, precision))
        return written;
    return std::to_chars(at, end, value, std::chars_format::fixed, precision).ptr;
}

void AppendFixedNumber(CAtlStringA& text, double value, int decimals)
{
    char buffer[kFixedNumberRoom];
    const char* const stop = WriteFixedNumber(buffer, buffer + sizeof buffer, value, decimals);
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

namespace {

template <class T>
int ScanInto(const char* text, const char* format, std::initializer_list<T*> into)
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

}  // namespace

int ScanNumbers(const char* text, const char* format, std::initializer_list<float*> into)
{
    return ScanInto(text, format, into);
}

int ScanNumbers(const char* text, const char* format, std::initializer_list<double*> into)
{
    return ScanInto(text, format, into);
}

bool ReadNumber(const char* text, double* value)
{
    const char* end;
    return text && Scan(text, text + strlen(text), value, &end);
}
