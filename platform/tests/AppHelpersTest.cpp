#include "AppHelpers.h"
#include "BuildStrings.h"
#include "CAppPathUtils.h"
#include "CBasicLayoutManager.h"
#include "CLinuxGUILangSettings.h"
#include "Crc32.h"
#include "GenUUID.h"
#include "PathTestSupport.h"
#include "UrlHelpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <set>
#include <string>

namespace {

using pathtest::U8;
using pathtest::W;

struct CrcCase {
    std::string bytes;
    uint32_t crc;
};

TEST(Crc32, KnownValues)
{
    const CrcCase cases[] = {
        {"", 0x00000000u},
        {"abc", 0x2C17398Cu},
        {"a", 0xA864DB20u},
        {"123456789", 0x89A1897Fu},
        {std::string("\0\0\0", 3), 0x00000000u},  // zeros keep a zero register
    };
    for (const CrcCase& c : cases)
        EXPECT_EQ(c.crc, CalculateCRC32(reinterpret_cast<const unsigned char*>(c.bytes.data()),
                                        c.bytes.size()))
            << '"' << c.bytes << '"';
}

TEST(BuildStrings, VersionAndStampForms)
{
    EXPECT_STREQ("11.0", applicationVersion());
    EXPECT_STREQ("11.0.379.1", buildVersionNumber());
    EXPECT_STREQ("[:ZENTA Technologies 11.0.379.1:]", buildVersion());
    const std::regex stamp(R"(\d\d:\d\d:\d\d [A-Z][a-z]{2} [ \d]\d \d{4})");
    EXPECT_TRUE(std::regex_match(buildDate(), stamp)) << buildDate();
    EXPECT_EQ(std::string("[:built ") + buildDate() + ":]", buildString());
}

TEST(AppVersion, PacksFourNumbersIntoTwoHalves)
{
    unsigned long high = 99;
    unsigned long low = 99;
    CAppPathUtils::GetAppVersion(high, low);
    EXPECT_EQ((11ul << 16) | 0ul, high);
    EXPECT_EQ((379ul << 16) | 1ul, low);
    EXPECT_EQ("11.0.379.1", U8(CAppPathUtils::GetAppVersionString()));
}

TEST(UrlProtocol, RecognisesSchemesIgnoringCase)
{
    const struct {
        const char* url;
        int code;
    } cases[] = {
        {"http://a", URLPROTOCOL_HTTP},     {"HTTPS://a", URLPROTOCOL_HTTPS},
        {"ftp://a", URLPROTOCOL_FTP},       {"File:///a", URLPROTOCOL_FILE},
        {"mailto:me", URLPROTOCOL_MAILTO},  {"gopher://a", URLPROTOCOL_GOPHER},
        {"nntp://a", URLPROTOCOL_NNTP},     {"telnet://a", URLPROTOCOL_TELNET},
        {"news:a", URLPROTOCOL_NEWS},       {"wais://a", URLPROTOCOL_WAIS},
        {"prospero://a", URLPROTOCOL_PROSPERO},
        {"www.zenta.com", URLPROTOCOL_UNKNOWN}, {"", URLPROTOCOL_UNKNOWN},
        {" http://a", URLPROTOCOL_UNKNOWN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.code, GetUrlProtocol(W(c.url))) << c.url;
}

TEST(UrlProtocol, SchemeTextOfEachCode)
{
    const char* expected[] = {"http://",   "file://",   "mailto://", "ftp://",
                              "gopher://", "nntp://",   "telnet://", "news:",
                              "wais://",   "http://",   "https://",  "prospero://"};
    for (int code = 0; code < 12; ++code)
        EXPECT_EQ(expected[code], U8(GetAppropriateProtocol(code))) << code;
    EXPECT_EQ("http://", U8(GetAppropriateProtocol(-1)));
    EXPECT_EQ("http://", U8(GetAppropriateProtocol(12)));
}

TEST(MakeValidHyperlink, RepairsOrRefuses)
{
    const struct {
        const char* in;
        const char* out;
        bool valid;
    } cases[] = {
        {"www.zenta.com", "http://www.zenta.com", true},
        {"zenta.com/help/index.html", "http://zenta.com/help/index.html", true},
        {"  HTTP://Zenta.com/A  ", "HTTP://Zenta.com/A", true},
        {"zenta.com\\help", "http://zenta.com/help", true},
        {"mailto:me@zenta.com", "mailto:me@zenta.com", true},
        {"word", "word", false},
        {"http://", "http://", false},
        {" FTP:// ", "FTP://", false},
        {"foo://bar", "foo://bar", false},
        {"", "", false},
    };
    for (const auto& c : cases) {
        CAtlString url = W(c.in);
        EXPECT_EQ(c.valid, MakeValidHyperlink(url)) << c.in;
        EXPECT_EQ(c.out, U8(url)) << c.in;
    }
}

TEST(IsValidURL, NeedsKnownSchemeAndMore)
{
    const struct {
        const char* url;
        bool valid;
    } cases[] = {
        {"mailto:", true},  // its scheme text is "mailto://"
        {"ftp://", false},  {"news:", false},     {"http://zenta.com", true},
        {"www.zenta.com", false}, {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.valid, IsValidURL(W(c.url))) << c.url;
}

TEST(GenUUID, EncodesFirst125BitsInExtendedHex)
{
    unsigned char counting[16];
    unsigned char ones[16];
    for (int i = 0; i < 16; ++i) {
        counting[i] = static_cast<unsigned char>(i);
        ones[i] = 0xFF;
    }
    EXPECT_EQ("000G40O40K30E209185GO38E1", U8(GenUUID::Encode(counting)));
    EXPECT_EQ(std::string(25, 'V'), U8(GenUUID::Encode(ones)));
}

TEST(GenUUID, NewIdsArePrefixedAndDistinct)
{
    const std::regex form("annotation\\.[0-9A-V]{25}");
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string id = U8(GenUUID::NewId(W("annotation.")));
        ASSERT_TRUE(std::regex_match(id, form)) << id;
        seen.insert(id);
    }
    EXPECT_EQ(1000u, seen.size());
}

class DesktopEnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : kVariables)
            unsetenv(name);
    }
    void TearDown() override { SetUp(); }

    static constexpr const char* kVariables[] = {"DESKTOP_SESSION", "GNOME_DESKTOP_SESSION_ID",
                                                 "KDE_FULL_SESSION"};
};

TEST_F(DesktopEnvironmentTest, FromSessionVariables)
{
    const struct {
        const char* session;  // null: unset
        const char* gnomeId;
        const char* kdeFull;
        int expected;
    } cases[] = {
        {nullptr, nullptr, nullptr, DESKTOP_NONE},
        {"kde-plasma", nullptr, nullptr, DESKTOP_KDE},
        {"KDE", "1", nullptr, DESKTOP_KDE},
        {"gnome", nullptr, nullptr, DESKTOP_GNOME},
        {"GNOME-classic", nullptr, "true", DESKTOP_GNOME},
        {"default", nullptr, "true", DESKTOP_KDE},
        {"default", "1", "true", DESKTOP_GNOME},
        {"DEFAULT", nullptr, nullptr, DESKTOP_OTHER},
        {"xfce", nullptr, "true", DESKTOP_OTHER},
        {"", nullptr, nullptr, DESKTOP_OTHER},
    };
    for (const auto& c : cases) {
        SetUp();
        if (c.session)
            setenv("DESKTOP_SESSION", c.session, 1);
        if (c.gnomeId)
            setenv("GNOME_DESKTOP_SESSION_ID", c.gnomeId, 1);
        if (c.kdeFull)
            setenv("KDE_FULL_SESSION", c.kdeFull, 1);
        EXPECT_EQ(c.expected, GetDesktopEnvironment()) << (c.session ? c.session : "(unset)");
    }
}

class RightToLeftLanguage : public CGenericGUILang {
public:
    bool IsUIRightToLeft() const override { return true; }
};

class LayoutManagerTest : public ::testing::Test {
protected:
    void TearDown() override { CBasicLayoutManager::m_pGUILang = nullptr; }
};

TEST_F(LayoutManagerTest, RightToLeftLanguageAddsStyleBits)
{
    RightToLeftLanguage language;
    CBasicLayoutManager::m_pGUILang = &language;
    EXPECT_EQ(0x400000u, CBasicLayoutManager::ReturnDialogStyleAccordingtoCurrentGUILang(0));
    EXPECT_EQ(0x400001u, CBasicLayoutManager::ReturnDialogStyleAccordingtoCurrentGUILang(1));
    EXPECT_EQ(0x180000u, CBasicLayoutManager::ReturnMessageBoxStyleAccordingtoCurrentGUILang(0));
}

TEST_F(LayoutManagerTest, FirstUseInstallsTheLinuxLanguageWhichKeepsStyles)
{
    CBasicLayoutManager::m_pGUILang = nullptr;
    EXPECT_EQ(0x10u, CBasicLayoutManager::ReturnDialogStyleAccordingtoCurrentGUILang(0x10));
    EXPECT_EQ(CLinuxGUILangSettings::GetInstance(), CBasicLayoutManager::m_pGUILang);
    EXPECT_EQ(0u, CBasicLayoutManager::ReturnMessageBoxStyleAccordingtoCurrentGUILang(0));

    RightToLeftLanguage ignored;
    CBasicLayoutManager::InitLayoutManager(&ignored);
    EXPECT_EQ(CLinuxGUILangSettings::GetInstance(), CBasicLayoutManager::m_pGUILang);
}

}  // namespace
