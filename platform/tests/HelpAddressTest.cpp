// Help addresses reach a fake "xdg-open" on PATH, which records its arguments.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "Eventually.h"
#include "OnlineHelp.h"
#include "TestSandbox.h"

namespace {

const std::string kServer = std::string("http://") + kOnlineHelpHost;

// Puts a recording "xdg-open" first on PATH for the life of the object.
class FakeOpener {
public:
    FakeOpener()
    {
        static int counter = 0;
        m_folder = zbtest::SandboxPath("fake-opener-" + std::to_string(++counter));
        std::filesystem::create_directories(m_folder);
        const std::string script = m_folder + "/xdg-open";
        std::ofstream(script) << "#!/bin/sh\n"
                                 "out=\"$(dirname \"$0\")/args\"\n"
                                 "printf '%s\\0' \"$@\" > \"$out.part\"\n"
                                 "mv \"$out.part\" \"$out\"\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        const char* path = std::getenv("PATH");
        m_previousPath = path ? path : "";
        setenv("PATH", (m_folder + ":" + m_previousPath).c_str(), 1);
    }
    ~FakeOpener() { setenv("PATH", m_previousPath.c_str(), 1); }

    // The arguments of the one run, waiting for it to finish (empty after a time-out).
    std::vector<std::string> Arguments() const
    {
        const std::string file = m_folder + "/args";
        zbtest::Eventually([&] { return std::filesystem::exists(file); }, 10000);
        std::ifstream in(file, std::ios::binary);
        std::vector<std::string> arguments;
        for (std::string argument; std::getline(in, argument, '\0');)
            arguments.push_back(argument);
        return arguments;
    }

private:
    std::string m_folder;
    std::string m_previousPath;
};

struct RedirectCase {
    const char* name;
    const wchar_t* context;
    const wchar_t* project;
    const wchar_t* version;
    const wchar_t* language;
    std::string address;
};

template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

void PrintTo(const RedirectCase& c, std::ostream* out)
{
    *out << c.name;
}

class HelpRedirect : public ::testing::TestWithParam<RedirectCase> {};

TEST_P(HelpRedirect, OpensTheRedirectAddressAsOneArgument)
{
    const RedirectCase& c = GetParam();
    FakeOpener opener;
    EXPECT_EQ(DisplayOnlineHelp(c.context, c.project, c.version, c.language), E_FAIL);
    EXPECT_EQ(opener.Arguments(), std::vector<std::string>{kServer + c.address});
}

INSTANTIATE_TEST_SUITE_P(
    Topics, HelpRedirect,
    ::testing::Values(
        RedirectCase{"PageTopic", L"Calibrate.htm", L"quillon", L"11_0_0", L"en_US",
                     "/redirect/?lang=en_US&project=quillon&version=11_0_0&system=linux&context=Calibrate"},
        RedirectCase{"NoTopic", L"", L"quillon", L"11_0_0", L"de_DE",
                     "/redirect/?lang=de_DE&project=quillon&version=11_0_0&system=linux"},
        RedirectCase{"TopicStartingWithHtm", L".htm_intro", L"quillon", L"11_0_0", L"en_US",
                     "/redirect/?lang=en_US&project=quillon&version=11_0_0&system=linux&context=.htm_intro"},
        RedirectCase{"TopicCutBeforeHtm", L"Pen Tools.html#top", L"quillon", L"11_0_0", L"fr_FR",
                     "/redirect/?lang=fr_FR&project=quillon&version=11_0_0&system=linux&context=Pen%20Tools"},
        RedirectCase{"PartsPercentEncoded", L"a&b=c;$(x)", L"p q", L"1/2", L"\u00e9&x",
                     "/redirect/?lang=%C3%A9%26x&project=p%20q&version=1%2F2&system=linux&context=a%26b%3Dc%3B%24%28x%29"}),
    CaseName<RedirectCase>);

struct StaticCase {
    const char* name;
    const wchar_t* context;
    std::string address;
};

void PrintTo(const StaticCase& c, std::ostream* out)
{
    *out << c.name;
}

class HelpStaticPage : public ::testing::TestWithParam<StaticCase> {};

TEST_P(HelpStaticPage, OpensTheStaticPageAsOneArgument)
{
    const StaticCase& c = GetParam();
    FakeOpener opener;
    EXPECT_TRUE(DisplayHelp(c.context, 0, 0, L""));
    EXPECT_EQ(opener.Arguments(), std::vector<std::string>{kServer + c.address});
}

INSTANTIATE_TEST_SUITE_P(
    Topics, HelpStaticPage,
    ::testing::Values(StaticCase{"PageTopic", L"Pens.htm", "/english/linux/help/quillon/11_0_0/index.htm#Pens.htm"},
                      StaticCase{"NoTopic", L"", "/english/linux/help/quillon/11_0_0/index.htm"},
                      StaticCase{"TopicPercentEncoded", L"a b#c", "/english/linux/help/quillon/11_0_0/index.htm#a%20b%23c"}),
                         CaseName<StaticCase>);

// Without an opener both forms fail, and each says so in one line naming the opener and PATH.
TEST(HelpOpener, WithoutAnOpenerEachFormFailsAndSaysWhatIsMissing)
{
    const std::string empty = zbtest::SandboxPath("no-opener");
    std::filesystem::create_directories(empty);
    const std::string previous = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", empty.c_str(), 1);
    testing::internal::CaptureStderr();
    const bool opened = DisplayHelp(L"Pens.htm", 0, 0, L"");
    const std::string staticLog = testing::internal::GetCapturedStderr();
    testing::internal::CaptureStderr();
    DisplayOnlineHelp(L"Pens.htm", L"quillon", L"11_0_0", L"en_US");
    const std::string redirectLog = testing::internal::GetCapturedStderr();
    setenv("PATH", previous.c_str(), 1);
    EXPECT_FALSE(opened);
    for (const std::string& log : {staticLog, redirectLog}) {
        EXPECT_EQ(1, std::count(log.begin(), log.end(), '\n')) << log;
        EXPECT_NE(std::string::npos, log.find("cannot open the help page " + kServer + "/")) << log;
        EXPECT_NE(std::string::npos, log.find("xdg-open is missing or not executable on PATH " + empty)) << log;
    }
}

// With an opener nothing is written.
TEST(HelpOpener, AStartedOpenerWritesNothing)
{
    FakeOpener opener;
    testing::internal::CaptureStderr();
    const bool opened = DisplayHelp(L"Pens.htm", 0, 0, L"");
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    EXPECT_TRUE(opened);
    EXPECT_FALSE(opener.Arguments().empty());
}

}  // namespace
