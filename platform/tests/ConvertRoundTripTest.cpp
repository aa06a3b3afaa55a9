// Random texts from every plane through every conversion, checked against ICU's encoders.
#include <gtest/gtest.h>

#include "CAtlString.h"
#include "ConvertUTF.h"
#include "TextConversion.h"

#include <unicode/ustring.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

// The same text in the three encodings, the UTF-8 and UTF-16 forms made by ICU.
struct Sample {
    std::wstring utf32;
    std::string utf8;
    std::u16string utf16;
};

std::wstring RandomText(std::mt19937& random)
{
    std::uniform_int_distribution<int> length(0, 40);
    std::uniform_int_distribution<int> plane(0, 16);
    std::uniform_int_distribution<int> offset(0, 0xFFFF);
    std::uniform_int_distribution<int> ascii(1, 0x7F);
    std::wstring text;
    for (int n = length(random); static_cast<int>(text.size()) < n;) {
        // Half of the characters from the first plane, where all UTF-8 lengths but four live.
        const int value = offset(random) % 4 == 0 ? ascii(random)
                                                  : (offset(random) % 2 ? 0 : plane(random) << 16) | offset(random);
        if (value == 0 || (value >= 0xD800 && value <= 0xDFFF))
            continue;
        text += static_cast<wchar_t>(value);
    }
    return text;
}

Sample Encode(const std::wstring& text)
{
    Sample sample{text, {}, {}};
    UErrorCode status = U_ZERO_ERROR;
    int32_t units = 0;
    std::u16string utf16(text.size() * 2 + 1, u'\0');
    u_strFromUTF32(reinterpret_cast<UChar*>(utf16.data()), static_cast<int32_t>(utf16.size()), &units,
                   reinterpret_cast<const UChar32*>(text.data()), static_cast<int32_t>(text.size()), &status);
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    utf16.resize(units);
    std::string utf8(text.size() * 4 + 1, '\0');
    int32_t bytes = 0;
    u_strToUTF8(utf8.data(), static_cast<int32_t>(utf8.size()), &bytes,
                reinterpret_cast<const UChar*>(utf16.data()), units, &status);
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    utf8.resize(bytes);
    sample.utf8 = utf8;
    sample.utf16 = utf16;
    return sample;
}

std::vector<Sample> Samples()
{
    std::mt19937 random(20240611);
    std::vector<Sample> samples;
    for (int i = 0; i < 3000; ++i)
        samples.push_back(Encode(RandomText(random)));
    return samples;
}

const std::vector<Sample>& AllSamples()
{
    static const std::vector<Sample> samples = Samples();
    return samples;
}

template <typename From, typename To, typename Routine>
std::basic_string<To> ConvertWith(const std::basic_string<From>& in, size_t room, Routine convert)
{
    std::basic_string<To> out(room, To(0));
    const From* source = in.data();
    To* target = out.data();
    const ConversionResult result = convert(&source, in.data() + in.size(), &target, out.data() + out.size(), strictConversion);
    EXPECT_EQ(result, conversionOK);
    EXPECT_EQ(source, in.data() + in.size());
    out.resize(target - out.data());
    return out;
}

std::basic_string<UTF8> U8(const std::string& s)
{
    return std::basic_string<UTF8>(s.begin(), s.end());
}

std::basic_string<UTF16> U16(const std::u16string& s)
{
    return std::basic_string<UTF16>(s.begin(), s.end());
}

TEST(ConvertRoundTrip, SamplesCoverEveryPlaneAndLength)
{
    bool lengths[5] = {};
    bool planes[17] = {};
    for (const Sample& s : AllSamples())
        for (wchar_t c : s.utf32) {
            planes[c >> 16] = true;
            lengths[c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4] = true;
        }
    for (int p = 0; p < 17; ++p)
        EXPECT_TRUE(planes[p]) << "plane " << p;
    for (int n = 1; n <= 4; ++n)
        EXPECT_TRUE(lengths[n]) << n << "-byte characters";
}

TEST(ConvertRoundTrip, ReferenceRoutinesMatchIcu)
{
    for (const Sample& s : AllSamples()) {
        const auto utf8 = U8(s.utf8);
        const auto utf16 = U16(s.utf16);
        ASSERT_EQ((ConvertWith<UTF32, UTF8>(s.utf32, s.utf8.size() + 1, ConvertUTF32toUTF8)), utf8);
        ASSERT_EQ((ConvertWith<UTF8, UTF32>(utf8, s.utf32.size() + 1, ConvertUTF8toUTF32)), s.utf32);
        ASSERT_EQ((ConvertWith<UTF32, UTF16>(s.utf32, utf16.size() + 1, ConvertUTF32toUTF16)), utf16);
        ASSERT_EQ((ConvertWith<UTF16, UTF32>(utf16, s.utf32.size() + 1, ConvertUTF16toUTF32)), s.utf32);
        ASSERT_EQ((ConvertWith<UTF8, UTF16>(utf8, utf16.size() + 1, ConvertUTF8toUTF16)), utf16);
        ASSERT_EQ((ConvertWith<UTF16, UTF8>(utf16, utf8.size() + 1, ConvertUTF16toUTF8)), utf8);
    }
}

TEST(ConvertRoundTrip, WrappersMatchIcu)
{
    for (const Sample& s : AllSamples()) {
        ASSERT_EQ(MultiByteLength(s.utf32.c_str()), static_cast<int>(s.utf8.size()));
        char* utf8 = makeCAfromWCA32(s.utf32.c_str());
        ASSERT_EQ(std::string(utf8), s.utf8);
        std::free(utf8);
        wchar_t* wide = makeWCA32fromCA(s.utf8.c_str());
        ASSERT_EQ(std::wstring(wide), s.utf32);
        std::free(wide);
        unsigned short* utf16 = makeUTF16fromUTF32(s.utf32.c_str());
        ASSERT_EQ(std::u16string(reinterpret_cast<char16_t*>(utf16)), s.utf16);
        wchar_t* fromUtf16 = makeWCA32fromUTF16(utf16);
        ASSERT_EQ(fromUtf16 ? std::wstring(fromUtf16) : std::wstring(), s.utf32);
        std::free(fromUtf16);
        std::free(utf16);
    }
}

TEST(ConvertRoundTrip, StringClassesMatchIcu)
{
    for (const Sample& s : AllSamples()) {
        const CAtlString wide(s.utf32.c_str());
        const CAtlStringA narrow(wide);
        ASSERT_EQ(std::string(narrow.GetString(), narrow.GetLength()), s.utf8);
        const CAtlString back(CAtlStringA(s.utf8.c_str()));
        ASSERT_EQ(std::wstring(back.GetString(), back.GetLength()), s.utf32);

        const QString q = wide;
        ASSERT_EQ(std::u16string(reinterpret_cast<const char16_t*>(q.utf16()), q.size()), s.utf16);
        const QString fromIcu(reinterpret_cast<const QChar*>(s.utf16.data()), static_cast<int>(s.utf16.size()));
        const CAtlString fromQt(fromIcu);
        ASSERT_EQ(std::wstring(fromQt.GetString(), fromQt.GetLength()), s.utf32);
        const CAtlStringA narrowFromQt(fromIcu);
        ASSERT_EQ(std::string(narrowFromQt.GetString(), narrowFromQt.GetLength()), s.utf8);
    }
}

}  // namespace
