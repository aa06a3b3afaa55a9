#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <cstring>
#include <locale.h>
#include <random>
#include <string>

#include "NumberText.h"
#include "SandboxLocale.h"

namespace number_text_test {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The C library's own text and reading in the C locale, whatever the process's locale is.
class CLocaleReference {
public:
    CLocaleReference() : m_c(newlocale(LC_ALL_MASK, "C", nullptr)) {}
    ~CLocaleReference() { freelocale(m_c); }

    std::string Printf(const char* format, double value) const
    {
        const locale_t previous = uselocale(m_c);
        char text[400];
        std::snprintf(text, sizeof text, format, value);
        uselocale(previous);
        return text;
    }

    // sscanf's count.
    template <class... Into>
    int Scanf(const char* text, const char* format, Into*... into) const
    {
        const locale_t previous = uselocale(m_c);
        const int count = std::sscanf(text, format, into...);
        uselocale(previous);
        return count;
    }

    double Strtod(const char* text, size_t* used) const
    {
        char* end = nullptr;
        const double value = strtod_l(text, &end, m_c);
        *used = size_t(end - text);
        return value;
    }

private:
    locale_t m_c;
};

// Equal with the same sign; any two NaNs of one sign are the same (strtod keeps a payload).
bool Same(double a, double b)
{
    return std::signbit(a) == std::signbit(b) && (std::isnan(a) ? std::isnan(b) : a == b);
}

// Every test runs with a decimal comma in LC_NUMERIC, as under Qt with a German environment.
class NumberTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(zbtest::BuildSandboxLocale("de_DE.UTF-8", "LC_NUMERIC"), "");
        ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
        char text[16];
        std::snprintf(text, sizeof text, "%.2f", 1.5);
        ASSERT_STREQ(text, "1,50");  // the C library does follow it
    }
    void TearDown() override { std::setlocale(LC_NUMERIC, "C"); }

    CLocaleReference m_reference;
};

TEST_F(NumberTextTest, FormatsAsPrintfInTheCLocale)
{
    const double values[] = {0,      -0.0,    1.5,    -2.25,    0.005,   0.015,     0.125,  2.675, 1e-7, 0.5,
                             1.0005, 9.9999,  -0.001, 123.456f, 1e20,    3.4e38,    1e300,  -1e-300,
                             kInf,   -kInf,   std::numeric_limits<double>::quiet_NaN(), 255.0 / 255, 0.3 / 255};
    for (double value : values) {
        for (int decimals : {0, 1, 2, 3, 6}) {
            const std::string format = "%." + std::to_string(decimals) + "f";
            EXPECT_EQ(FixedNumber(value, decimals).GetString(), m_reference.Printf(format.c_str(), value))
                << format << " of " << value;
        }
        CAtlStringA general("g=");
        AppendGeneralNumber(general, value);
        EXPECT_EQ(general.GetString(), "g=" + m_reference.Printf("%g", value)) << value;
    }
}

TEST_F(NumberTextTest, ReadsWhatStrtodAndSscanfReadInTheCLocale)
{
    const char* const texts[] = {"1.5",    "  -2.25e1x", "+0.5",     "1,5",      "0x1.8p1", "0X1F",     "0x",
                                 "0x.",    "0xg",        "0x.8",     ".5",       "5.",      ".",        "-",
                                 "+-1",    "--1",        "-+1",      "e5",       "1e",      "1e+",      "1e-2,3",
                                 "inf",    "-Infinity",  "infx",     "nan",      "nan(12)", "1e400",    "-1e400",
                                 "1e-400", "4.9e-324",   "",         " ",        "\t\n7",   "00012.50", "1.5\xc2\xa0",
                                 "+.5e+1", "-0",         "0.1e-2 3", "12345678901234567890123", "infinit", "na",
                                 "-0x",    "0x1p+",      "1E+5",     "0X1P-2",   "1e+-2",   "nanx",     "-iNf"};
    for (const char* text : texts) {
        size_t used = 0;
        const double expected = m_reference.Strtod(text, &used);
        const char* end = nullptr;
        const double read = ParseNumber(text, &end);
        EXPECT_EQ(size_t(end - text), used) << '"' << text << '"';
        EXPECT_TRUE(Same(read, expected)) << '"' << text << "\" gives " << read << ", not " << expected;
        double value = -7, scanned = -7;
        EXPECT_EQ(ReadNumber(text, &value), m_reference.Scanf(text, "%lf", &scanned) == 1) << '"' << text << '"';
        EXPECT_TRUE(Same(value, scanned)) << '"' << text << '"';
    }
}

TEST_F(NumberTextTest, ReadsNoFurtherThanItsBound)
{
    const char text[] = "12.75,3.5";
    const char* end = nullptr;
    EXPECT_EQ(ParseNumber(text, text + 4, &end), 12.7);
    EXPECT_EQ(end, text + 4);
    EXPECT_EQ(ParseNumber(text, text, &end), 0);
    EXPECT_EQ(end, text);
    EXPECT_EQ(ParseNumber(text + 6, nullptr), 3.5);
}

// Values of every kind: any bit pattern (subnormals, NaNs, infinities, both zeros) and numbers
// near the size documents hold, with ties of a few decimals.
class NumberSource {
public:
    double Next()
    {
        switch (m_random() % 4) {
        case 0: {
            const uint64_t bits = m_random();
            double value;
            std::memcpy(&value, &bits, sizeof value);
            return value;
        }
        case 1: return std::ldexp(double(m_random() % 100000) + 0.5, -int(m_random() % 8)) * Sign();
        case 2: return double(int64_t(m_random() % 2000001) - 1000000) / 1000;
        default: return std::uniform_real_distribution<double>(-5000, 5000)(m_random);
        }
    }
    std::mt19937_64& Random() { return m_random; }

private:
    double Sign() { return m_random() % 2 ? -1 : 1; }
    std::mt19937_64 m_random{20261219};
};

TEST_F(NumberTextTest, FormatsManyValuesAsPrintfInTheCLocale)
{
    NumberSource source;
    for (int i = 0; i < 200000; ++i) {
        const double value = source.Next();
        const int decimals = int(source.Random()() % 21);
        const std::string format = "%." + std::to_string(decimals) + "f";
        ASSERT_EQ(FixedNumber(value, decimals).GetString(), m_reference.Printf(format.c_str(), value))
            << format << " of " << m_reference.Printf("%a", value);
        CAtlStringA general;
        AppendGeneralNumber(general, value);
        ASSERT_EQ(general.GetString(), m_reference.Printf("%g", value)) << m_reference.Printf("%a", value);
    }
}

// Values of few significant bits (floats, eighths, page coordinates) at every number of
// decimals, with ties, both zeros, a subnormal, values beside 2^63 once scaled and significands
// about as long as exact scaling allows; also written into a bounded buffer.
TEST_F(NumberTextTest, FormatsShortValuesAsPrintfInTheCLocale)
{
    // Empty when both forms give printf's text.
    const auto mismatch = [&](double value, int decimals) -> std::string {
        const std::string format = "%." + std::to_string(decimals) + "f";
        const std::string expected = m_reference.Printf(format.c_str(), value);
        char buffer[kFixedNumberRoom];
        char* end = WriteFixedNumber(buffer, buffer + sizeof buffer, value, decimals);
        if (FixedNumber(value, decimals).GetString() == expected && std::string(buffer, size_t(end - buffer)) == expected)
            return std::string();
        return format + " of " + m_reference.Printf("%a", value) + ": " + std::string(buffer, size_t(end - buffer));
    };
    const double edges[] = {0.25, -0.25, 0.75, 2.5, 3.5, -0.05, -0.04, 1.0 / 1024, 4.9e-324, -0.0,
                            9223372036854775807.0, 922337203685477580.75, 92233720368547758.125,
                            std::ldexp(1.0, 62) + 512, 1e18 + 0.5, 16777215.5f, 1e-20, 3.4e38f};
    for (double value : edges)
        for (int decimals = 0; decimals <= 20; ++decimals)
            ASSERT_EQ(mismatch(value, decimals), "");
    std::mt19937_64 random(20261220);
    for (int i = 0; i < 100000; ++i) {
        double value;
        switch (random() % 3) {
        case 0: value = std::uniform_real_distribution<float>(-4000, 4000)(random); break;
        case 1: value = double(int64_t(random() % 400001) - 200000) / 8; break;
        default: value = std::ldexp(double(random() % (1ULL << 30)), -int(random() % 60)) * (random() % 2 ? 1 : -1);
        }
        ASSERT_EQ(mismatch(value, int(random() % 21)), "");
    }
    // Odd significands on both sides of the length past which value * 10^decimals is no longer
    // exact in a double, a few bits below the last decimal: where a product rounded twice shows.
    uint64_t five = 1;
    for (int decimals = 0; decimals <= 20; ++decimals, five *= 5) {
        const int exactBits = 53 - (64 - __builtin_clzll(five));
        for (int bits = exactBits - 1; bits <= exactBits + 3; ++bits)
            for (int below = 1; below <= 4; ++below)
                for (int i = 0; i < 50 && bits >= 1 && bits <= 53; ++i) {
                    const uint64_t top = 1ULL << (bits - 1);
                    const double value = std::ldexp(double((random() & (top - 1)) | top | 1), -(decimals + below));
                    ASSERT_EQ(mismatch(value, decimals), "");
                    ASSERT_EQ(mismatch(-value, decimals), "");
                }
    }
}

TEST_F(NumberTextTest, ReadsManyTextsAsStrtodAndSscanfInTheCLocale)
{
    const char* const forms[] = {"%.17g", "%a", "%e", "%.3f", "%g", "%.0f", "%.40g"};
    const char* const before[] = {"", "", "+", " ", "\t-", "0", "+-", "."};
    const char* const after[] = {"", "", "x", "e", "e+", "e-5", ",1", "p3", ".", " 2", "(", "nan"};
    NumberSource source;
    std::mt19937_64& random = source.Random();
    for (int i = 0; i < 200000; ++i) {
        std::string text = before[random() % std::size(before)];
        text += m_reference.Printf(forms[random() % std::size(forms)], source.Next());
        if (random() % 4 == 0)
            text.resize(random() % (text.size() + 1));  // cut anywhere: "1e", "0x", "-", ""
        text += after[random() % std::size(after)];
        size_t used = 0;
        const double expected = m_reference.Strtod(text.c_str(), &used);
        const char* end = nullptr;
        const double read = ParseNumber(text.c_str(), &end);
        ASSERT_EQ(size_t(end - text.c_str()), used) << '"' << text << '"';
        ASSERT_TRUE(Same(read, expected)) << '"' << text << "\" gives " << read << ", not " << expected;

        double value = -7, scannedValue = -7;
        ASSERT_EQ(ReadNumber(text.c_str(), &value), m_reference.Scanf(text.c_str(), "%lf", &scannedValue) == 1)
            << '"' << text << '"';
        ASSERT_TRUE(Same(value, scannedValue)) << '"' << text << "\" gives " << value << ", not " << scannedValue;

        // A second number after the text shows where sscanf stopped reading the first.
        const std::string pair = text + ", 2.5";
        float scanned[2] = {-7, -7}, reference[2] = {-7, -7};
        const int count = m_reference.Scanf(pair.c_str(), "%f ,%f", &reference[0], &reference[1]);
        ASSERT_EQ(ScanNumbers(pair.c_str(), "%f ,%f", {&scanned[0], &scanned[1]}), count < 0 ? 0 : count)
            << '"' << pair << '"';
        for (int n : {0, 1})
            ASSERT_TRUE(Same(scanned[n], reference[n])) << '"' << pair << "\" gives " << scanned[n] << ", not " << reference[n];
    }
}

}  // namespace number_text_test
