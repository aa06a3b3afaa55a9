// The error and statistics data files: the build's scrambler and the service's reading agree, the
// installed files load, only the machine-scope drivers folder is read, and a text whose
// placeholders do not fit its values is logged and never used as a format.

#include <sys/stat.h>
#include <unistd.h>

#include "RunProgram.h"
#include "SettingsStore.h"
#include "Sp2ErrorsScramble.h"
#include "Sp2ErrorsTextFormat.h"
#include "Sp2ServiceTestSupport.h"
#include "TestSourceDir.h"

namespace sp2service {
namespace {

using sp2text::ArgKind;

std::string Scrambled(const std::string& text)
{
    std::string bytes = text;
    for (char& c : bytes)
        c = static_cast<char>(sp2data::ScrambleByte(static_cast<unsigned char>(c)));
    return bytes;
}

TEST(Sp2ServiceTextFormatTest, PlaceholdersMustFitTheirValues)
{
    const std::vector<ArgKind> stat{ArgKind::Text, ArgKind::Integer, ArgKind::Real};
    const struct {
        const wchar_t* format;
        bool fits;
    } cases[] = {
        {L"%s: camera %d value %.3f", true},
        {L"%s: camera %02d value %-8.2e 100%%", true},
        {L"%s only", true},
        {L"no placeholder", true},
        {L"%s %d %f %s", false},  // one too many
        {L"%s %n %f", false},
        {L"%d %d %f", false},     // kinds in the wrong order
        {L"%s %d %ls", false},    // length modifier
        {L"%s %*d %f", false},
        {L"%1$s", false},
        {L"%10s %d %f", false},   // no width for texts
        {L"%s %123d %f", false},  // width of three digits
        {L"%s %d %p", false},
        {L"trailing %", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.fits, sp2text::FitsArguments(c.format, stat)) << CAtlStringToAscii(c.format);

    CAtlString out;
    EXPECT_TRUE(sp2text::Render(L"%s: cam %d = %.1f (100%%)",
                                {sp2text::Arg::Text(L"COM1"), sp2text::Arg::Integer(2), sp2text::Arg::Real(1.25)},
                                out));
    EXPECT_EQ(CAtlString(L"COM1: cam 2 = 1.2 (100%)"), out);
    EXPECT_TRUE(sp2text::Render(L"%s has %%s", {sp2text::Arg::Text(L"%n%s")}, out));
    EXPECT_EQ(CAtlString(L"%n%s has %s"), out) << "argument texts are copied, never read as formats";
    EXPECT_FALSE(sp2text::Render(L"%s %s", {sp2text::Arg::Text(L"a")}, out));
    EXPECT_TRUE(out.IsEmpty());
}

TEST(Sp2ServiceDataFilesTest, ScramblerAndServiceReadingAgree)
{
    const std::string source = zbtest::SandboxPath("any.xml");
    const std::string scrambled = zbtest::SandboxPath("any.zqe");
    std::string every;
    for (int c = 0; c < 256; ++c)
        every += static_cast<char>(c);
    WriteFile(source, every);
    ASSERT_EQ(0, zbtest::RunProgram({ProgramsFolder() + "/zqe-scramble", source, scrambled}, environ, 10000));
    EXPECT_NE(every, zbtest::ReadFile(scrambled));
    EXPECT_EQ(every, sp2test::CompleteAnalyzer::ElucidateData(CAtlString(scrambled.c_str())));

    for (const char* name : {"Errors", "Statistics"})
        EXPECT_EQ(zbtest::ReadFile(std::string(ZB_TEST_SOURCE_DIR) + "/../Analyzers/data/" + name + ".xml"),
                  sp2test::CompleteAnalyzer::ElucidateData(CAtlString((ProgramsFolder() + "/" + name + ".zqe").c_str())))
            << name;
    EXPECT_EQ("", sp2test::CompleteAnalyzer::ElucidateData(L"/nonexistent/Errors.zqe"));
}

// A FIFO, or a link to the real file, where a data file should be reads as no file, at once.
TEST(Sp2ServiceDataFilesTest, AFifoOrALinkAsADataFileIsNoFile)
{
    const std::string fifo = zbtest::SandboxPath("fifo.zqe");
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    EXPECT_EQ("", sp2test::CompleteAnalyzer::ElucidateData(CAtlString(fifo.c_str())));
    const std::string link = zbtest::SandboxPath("link.zqe");
    ASSERT_EQ(0, symlink((ProgramsFolder() + "/Errors.zqe").c_str(), link.c_str()));
    EXPECT_EQ("", sp2test::CompleteAnalyzer::ElucidateData(CAtlString(link.c_str())));
}

TEST(Sp2ServiceDataFilesTest, InstalledFilesLoadFromTheMachineDriversFolder)
{
    EXPECT_EQ(CAtlString(L"/bin/"), sp2test::CompleteAnalyzer::GetErrorStatsPath()) << "no drivers folder set";
    const std::string folder = InstallDataFiles();
    EXPECT_EQ(CAtlString(folder.c_str()), sp2test::CompleteAnalyzer::GetErrorStatsPath());
    sp2test::RecordingAnalyzer analyzer;
    EXPECT_EQ(CAtlString(L"(Controller EEPROM Checksum Error)"), analyzer.GetErrorString(0x60, 2));
    EXPECT_EQ(CAtlString(L"(Fan Failure)"), analyzer.GetErrorString(0x68, 3));
    EXPECT_EQ(CAtlString(), analyzer.GetErrorString(0x60, 200));
    EXPECT_EQ(CAtlString(), analyzer.GetErrorString(0x42, 0));
    EXPECT_EQ(10u, analyzer.GetDeviceTypeStats(0x60).size());
    EXPECT_EQ(CAtlString(L"float"), analyzer.GetDeviceTypeStats(0x37).at(8).type);

    // The user's own scope does not name the folder the data files come from.
    const CAtlString key = L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\Install Information";
    ASSERT_EQ(0u, DeletePreference(0, key, L"Drivers Directory", L""));
    WritePreferenceString(1, key, L"Drivers Directory", CAtlString(folder.substr(0, folder.size() - 5).c_str()),
                          CAtlString());
    sp2test::RecordingAnalyzer userScope;
    EXPECT_EQ(CAtlString(), userScope.GetErrorString(0x60, 2));
    EXPECT_TRUE(userScope.GetDeviceTypeStats(0x60).empty());
}

TEST(Sp2ServiceDataFilesTest, TextsThatDoNotFitAreLoggedAndNeverFormatted)
{
    legacytest::LogLines log(ZBLOG_SERVICE);
    const std::string folder = InstallDataFiles(false);
    WriteFile(folder + "Errors.zqe", Scrambled(R"(<E>
  <T deviceType="55"><e number="0">%n crash</e><e number="1">cam %d %s</e><e number="2">cam %d</e></T>
  <T deviceType="55"><e number="3">second table of an id is not read</e></T>
  <T deviceType="96"><e number="0">plain %n %s is never a format</e><e number="0">first wins</e></T>
</E>)"));
    WriteFile(folder + "Statistics.zqe", Scrambled(R"(<S>
  <T deviceType="96">
    <s number="0" size="2" type="uint16">%s: a %u %s</s>
    <s number="2" size="4" type="float">%s: b %.2f</s>
    <s number="6" size="2" type="uint16">Reserved</s>
    <s number="8" size="0" type="uint16">%s: empty %u</s>
  </T>
</S>)"));
    sp2test::RecordingAnalyzer analyzer;
    EXPECT_EQ(2u, LinesWith(log, "Errors.zqe").size());
    EXPECT_EQ(2u, LinesWith(log, "Statistics.zqe").size()) << "the extra %s and the size 0";
    EXPECT_EQ(CAtlString(), analyzer.GetPellionErrorString(0, 0x37, 0x01));
    EXPECT_EQ(CAtlString(), analyzer.GetPellionErrorString(1, 0x37, 0x01));
    EXPECT_EQ(CAtlString(L"cam 1"), analyzer.GetPellionErrorString(2, 0x37, 0x02));
    EXPECT_EQ(CAtlString(), analyzer.GetPellionErrorString(3, 0x37, 0x02));
    EXPECT_EQ(CAtlString(L"plain %n %s is never a format"), analyzer.GetPellionErrorString(0, 0x60, 0));

    analyzer.LogStatStrings({0x00, 0x07, 0x3F, 0xA0, 0x00, 0x00, 0xFF, 0xFF, 0x01, 0x02}, 0, 10, 0x60, 0);
    EXPECT_EQ((std::vector<std::string>{":  Stat - Invalid Statistic 0"}), LinesWith(log, "Stat - "));
    analyzer.LogStatStrings({0x3F, 0xA0, 0x00, 0x00, 0xFF, 0xFF, 0x01, 0x02}, 2, 8, 0x60, 0);
    const std::vector<std::string> lines = LinesWith(log, ": b ");
    ASSERT_EQ(1u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find(": b 1.25"));
    EXPECT_EQ(1, log.Count("Reserved"));
    EXPECT_EQ((std::vector<std::string>{":  Stat - Invalid Statistic 0", ":  Stat - Invalid Statistic 8"}),
              LinesWith(log, "Stat - ")) << "the entry of size 0 was dropped at load";
}

}  // namespace
}  // namespace sp2service
