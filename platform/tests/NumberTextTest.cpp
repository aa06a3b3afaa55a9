#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>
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

TEST_F(NumberTextTest, ReadsWhatStrtodReadsInTheCLocale)
{
    const char* const texts[] = {"1.5",    "  -2.25e1x", "+0.5",     "1,5",      "0x1.8p1", "0X1F",     "0x",
                                 "0x.",    "0xg",        "0x.8",     ".5",       "5.",      ".",        "-",
                                 "+-1",    "--1",        "-+1",      "e5",       "1e",      "1e+",      "1e-2,3",
                                 "inf",    "-Infinity",  "infx",     "nan",      "nan(12)", "1e400",    "-1e400",
                                 "1e-400", "4.9e-324",   "",         " ",        "\t\n7",   "00012.50", "1.5\xc2\xa0",
                                 "+.5e+1", "-0",         "0.1e-2 3", "12345678901234567890123"};
    for (const char* text : texts) {
        size_t used = 0;
        const double expected = m_reference.Strtod(text, &used);
        const char* end = nullptr;
        const double read = ParseNumber(text, &end);
        EXPECT_EQ(size_t(end - text), used) << '"' << text << '"';
        EXPECT_TRUE(Same(read, expected)) << '"' << text << "\" gives " << read << ", not " << expected;
        double value = -7;
        EXPECT_EQ(ReadNumber(text, &value), used != 0) << '"' << text << '"';
        EXPECT_TRUE(Same(value, used ? expected : -7)) << '"' << text << '"';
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

}  // namespace number_text_test
