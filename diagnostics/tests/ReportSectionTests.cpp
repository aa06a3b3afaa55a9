// The system summary without a board service: the rows of the three sections from a stand-in
// "/proc" and the settings store, which programs answer, the file a run writes for each set of
// flags, the five looks for the service's part when no service answers, escaping, the default
// file in the private temporary folder, a failed section, the one report object, and the
// browser the view opens.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <QMainWindow>

#include "Artwork.h"
#include "CDiagnosticsReportFactory.h"
#include "CDiagnosticsReportLinux.h"
#include "CZBDiagTiming.h"
#include "CZBDiagWorkbench.h"
#include "CZENTALanguageSettingsCache.h"
#include "DeviceTree.h"
#include "LauncherTestSupport.h"
#include "NetNamespace.h"
#include "QtTestApplication.h"
#include "RecordingIpcServer.h"
#include "SettingsStore.h"
#include "TestSandbox.h"
#include "TextConversion.h"

namespace reportsectiontests {

const wchar_t kInstall[] = L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\Install Information";
const char kFooter[] = "</body></html>";
const char* const kHeadings[] = {"System Hardware Summary", "System Software Summary", "ZENTA Board Software"};

std::string Utf8(const CAtlString& text)
{
    return AtlString2QString(text).toStdString();
}

CAtlString Wide(const std::string& text)
{
    return CAtlString(text.c_str());
}

// The rows as label and value.
std::vector<std::pair<std::string, std::string>> Cells(const std::vector<CReportEntry>& rows)
{
    std::vector<std::pair<std::string, std::string>> cells;
    for (const CReportEntry& row : rows) {
        EXPECT_EQ(row.m_cells.size(), 2u);
        EXPECT_EQ(row.m_status, CReportEntry::StatusNormal);
        cells.emplace_back(Utf8(row.m_cells.at(0)), Utf8(row.m_cells.at(1)));
    }
    return cells;
}

// The text of the cell after the label's cell in the report's HTML; "?" when the label is missing.
std::string CellAfter(const std::string& html, const std::string& label)
{
    const size_t at = html.find(">" + label + "</td>");
    if (at == std::string::npos)
        return "?";
    const size_t open = html.find("<td", at + label.size());
    const size_t start = html.find('>', open) + 1;
    return html.substr(start, html.find("</td>", start) - start);
}

size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Where the table of the heading begins; npos without one.
size_t HeadingAt(const std::string& html, const std::string& heading)
{
    return html.find(">" + heading + "</font></caption>");
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A report object over a stand-in "/proc", with the pauses recorded and no install information.
class DiagReportSections : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_tree = std::make_unique<zbtest::CDeviceTree>();
        m_path = zbtest::SandboxPath("report.html");
    }

    std::unique_ptr<CDiagnosticsReportLinux> Report() { return std::make_unique<CDiagnosticsReportLinux>(); }
    std::string File() const { return zbtest::ReadFile(m_path); }
    CZentaFilePath Path() const { return CZentaFilePath(Wide(m_path)); }
    size_t Pauses() const { return m_timing.pauses().size(); }

    CZBDiagTiming::TestTiming m_timing;
    std::unique_ptr<zbtest::CDeviceTree> m_tree;
    std::string m_path;
};

RUN_CASES_INSIDE_NET_NAMESPACE(DiagReportSections);

TEST_F(DiagReportSections, TheHardwareRowsShowTheLastProcessorsModelAndTheMemoryAsTheFileGivesIt)
{
    m_tree->AddFile("/proc/cpuinfo",
                    "processor\t: 0\nmodel name\t: Vendor One 3000\nflags\t\t: fpu: vme\n\n"
                    "processor\t: 1\nmodel name\t: Vendor Two 4000  \nno colon on this line\n");
    m_tree->AddFile("/proc/meminfo", "MemTotal:       16318712 kB\nMemFree:          812004 kB\nMemAvailable: 1 kB\n");
    std::vector<CReportEntry> rows;
    ASSERT_TRUE(Report()->GetHardwareSummary(rows));
    EXPECT_EQ(Cells(rows), (std::vector<std::pair<std::string, std::string>>{
                               {"Processor Type:", "Vendor Two 4000"},
                               {"Total Physical Memory:", "16318712 kB"},
                               {"Total Free Memory:", "812004 kB"},
                           }));

    // The maps are read once: a report object keeps the figures it was made with.
    std::unique_ptr<CDiagnosticsReportLinux> report = Report();
    m_tree->AddFile("/proc/meminfo", "MemTotal: 1 kB\nMemFree: 2 kB\n");
    rows.clear();
    ASSERT_TRUE(report->GetHardwareSummary(rows));
    EXPECT_EQ(Cells(rows)[1].second, "16318712 kB");
}

TEST_F(DiagReportSections, MissingFilesAndValuesGiveUnknownAndEmptyCells)
{
    unsetenv("USER");
    ASSERT_TRUE(Report()->RunReport(Path(), 7));
    const std::string html = File();
    EXPECT_EQ(CellAfter(html, "OS Name:"), "Unknown");
    for (const char* label : {"Processor Type:", "Total Physical Memory:", "Total Free Memory:", "User Name:",
                              "Version:", "Install Directory:"})
        EXPECT_EQ(CellAfter(html, label), "&nbsp;") << label;
}

TEST_F(DiagReportSections, TheSoftwareRowsNameTheSystemTheHostTheLocaleAndTheUser)
{
    m_tree->AddFile("/proc/version", "Linux version 6.1.0-test (builder@host) #1 SMP\nsecond line\n");
    setenv("USER", "technician", 1);
    char host[256] = {};
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    std::vector<CReportEntry> rows;
    ASSERT_TRUE(Report()->GetSoftwareSummary(rows));
    EXPECT_EQ(Cells(rows), (std::vector<std::pair<std::string, std::string>>{
                               {"OS Name:", "Linux version 6.1.0-test (builder@host) #1 SMP"},
                               {"System Name:", host},
                               {"Local Settings:", Utf8(CZENTALanguageSettingsCache::GetInstance(CAtlString())
                                                            ->GetCurrentUserLanguageLocaleCode())},
                               {"User Name:", "technician"},
                           }));
}

TEST_F(DiagReportSections, TheBoardSoftwareRowsTellWhichProgramsAnswerNow)
{
    WritePreferenceString(0, kInstall, L"Drivers Version", L"11.4.2", CAtlString());
    WritePreferenceString(0, kInstall, L"Drivers Directory", L"/opt/zenta drivers", CAtlString());
    std::unique_ptr<CDiagnosticsReportLinux> report = Report();
    const std::vector<std::pair<std::string, std::string>> nothingRuns = {
        {"Version:", "11.4.2"},
        {"Install Directory:", "/opt/zenta drivers"},
        {"ZENTA Board Service:", "stopped"},
        {"ZENTA Board Tools:", "stopped"},
        {"ZENTA Board HEEDRA:", "stopped"},
        {"Plexa Server:", "Off"},
        {"Tarnwell Server:", "Off"},
    };
    std::vector<CReportEntry> rows;
    ASSERT_TRUE(report->GetZentaSoftwareSummary(rows));
    EXPECT_EQ(Cells(rows), nothingRuns);

    // Two programs answer on their servers: they run, the others still do not.
    {
        RecordingIpcServer tools(L"ZENTABoardToolsUniqueClass");
        RecordingIpcServer tarnwell(L"TarnwellClass");
        std::vector<std::pair<std::string, std::string>> twoRun = nothingRuns;
        twoRun[3].second = "running";
        twoRun[6].second = "On";
        rows.clear();
        ASSERT_TRUE(report->GetZentaSoftwareSummary(rows));
        EXPECT_EQ(Cells(rows), twoRun);
    }
    // Gone again.
    rows.clear();
    ASSERT_TRUE(report->GetZentaSoftwareSummary(rows));
    EXPECT_EQ(Cells(rows), nothingRuns);
}

TEST_F(DiagReportSections, EachFlagWritesItsSectionInOrderAndTheProgramsOwnFooter)
{
    for (int flags : {0, 1, 2, 4, 5, 6, 7}) {
        ASSERT_TRUE(Report()->RunReport(Path(), flags)) << flags;
        const std::string html = File();
        EXPECT_EQ(html.find("<!DOCTYPE html"), 0u) << flags;
        EXPECT_NE(html.find("<title>System Summary Log</title>"), std::string::npos) << flags;
        EXPECT_NE(html.find("ZENTA Board Software System Summary Log"), std::string::npos) << flags;
        size_t last = 0;
        for (int bit = 0; bit < 3; ++bit) {
            const size_t at = HeadingAt(html, kHeadings[bit]);
            EXPECT_EQ(at != std::string::npos, (flags & (1 << bit)) != 0) << flags << " " << kHeadings[bit];
            if (at != std::string::npos) {
                EXPECT_GT(at, last) << flags << ": in the order hardware, software, board software";
                last = at;
            }
        }
        EXPECT_TRUE(EndsWith(html, kFooter)) << flags;
        EXPECT_EQ(Count(html, kFooter), 1u) << flags;
    }
    EXPECT_EQ(Pauses(), 0u) << "without flag 8 the service is never waited for";
}

TEST_F(DiagReportSections, WithoutAServiceARunStillSucceedsAfterFiveLooks)
{
    ASSERT_TRUE(Report()->RunReport(Path(), 15));
    const std::vector<CZBDiagTiming::RecordedPause> pauses = m_timing.pauses();
    ASSERT_EQ(pauses.size(), 5u);
    for (const CZBDiagTiming::RecordedPause& pause : pauses) {
        EXPECT_EQ(pause.pause, CZBDiagTiming::ReportRetry);
        EXPECT_EQ(pause.ms, 1000);
    }
    const std::string html = File();
    for (const char* heading : kHeadings)
        EXPECT_NE(HeadingAt(html, heading), std::string::npos) << heading;
    EXPECT_EQ(html.find("</html>"), std::string::npos) << "no footer of the program's own";
    EXPECT_GT(html.find("Tarnwell Server:"), HeadingAt(html, kHeadings[2]));
    EXPECT_TRUE(EndsWith(html, "</table><br>")) << "the file ends after the board software table: "
                                                << html.substr(html.size() > 80 ? html.size() - 80 : 0);
    EXPECT_EQ(CellAfter(html, "ZENTA Board Service:"), "stopped");
}

TEST_F(DiagReportSections, OutsideTextIsEscaped)
{
    m_tree->AddFile("/proc/cpuinfo", "model name : Fast <&> \"Chip\"\n");
    setenv("USER", "<b>me&you</b>", 1);
    ASSERT_TRUE(Report()->RunReport(Path(), 3));
    const std::string html = File();
    EXPECT_EQ(CellAfter(html, "Processor Type:"), "Fast &lt;&amp;&gt; &quot;Chip&quot;");
    EXPECT_EQ(CellAfter(html, "User Name:"), "&lt;b&gt;me&amp;you&lt;/b&gt;");
    EXPECT_EQ(html.find("<&"), std::string::npos);
    EXPECT_EQ(html.find("<b>"), std::string::npos);
}

TEST_F(DiagReportSections, EveryFormOfARunWritesTheFileItNames)
{
    const std::string folder = std::getenv("XDG_RUNTIME_DIR");
    const std::string defaultFile = (folder.back() == '/' ? folder : folder + "/") + "ReportLog.html";
    std::unique_ptr<CDiagnosticsReportLinux> report = Report();
    EXPECT_EQ(Utf8(report->GetDefaultFileName().GetFilePathString()), defaultFile);

    const std::string named = zbtest::SandboxPath("named report.html");
    CReportWriter writer(CZentaFilePath(Wide(named)));
    const struct {
        const char* form;
        std::function<bool()> run;
        std::string file;
    } cases[] = {
        {"null writer", [&] { return report->RunReport(static_cast<CReportWriter*>(nullptr), 1); }, defaultFile},
        {"empty file path", [&] { return report->RunReport(CZentaFilePath(), 1); }, defaultFile},
        {"empty text", [&] { return report->RunReport(CAtlString(), 1); }, defaultFile},
        {"writer", [&] { return report->RunReport(&writer, 1); }, named},
        {"file path", [&] { return report->RunReport(CZentaFilePath(Wide(named)), 1); }, named},
        {"text", [&] { return report->RunReport(Wide(named), 1); }, named},
    };
    for (const auto& c : cases) {
        std::remove(c.file.c_str());
        ASSERT_TRUE(c.run()) << c.form;
        const std::string html = zbtest::ReadFile(c.file);
        EXPECT_NE(HeadingAt(html, kHeadings[0]), std::string::npos) << c.form;
        EXPECT_TRUE(EndsWith(html, kFooter)) << c.form;
    }
    // A second run to the same file replaces the first.
    ASSERT_TRUE(report->RunReport(Wide(named), 2));
    EXPECT_EQ(HeadingAt(zbtest::ReadFile(named), kHeadings[0]), std::string::npos);
    EXPECT_FALSE(writer.IsFileOpen()) << "the run closes the file it opened";
}

TEST_F(DiagReportSections, WithoutASafeTemporaryFolderTheDefaultFileIsNotWritten)
{
    // A folder that others may write is not the private temporary folder.
    const std::string open = zbtest::SandboxPath("open to all");
    ASSERT_EQ(mkdir(open.c_str(), 0777), 0);
    ASSERT_EQ(chmod(open.c_str(), 0777), 0);
    setenv("XDG_RUNTIME_DIR", open.c_str(), 1);
    struct stat before;
    const bool rootHadOne = stat("/ReportLog.html", &before) == 0;
    std::unique_ptr<CDiagnosticsReportLinux> report = Report();
    EXPECT_TRUE(report->GetDefaultFileName().IsEmptyPath());
    EXPECT_FALSE(report->RunReport(CZentaFilePath(), 7));
    EXPECT_FALSE(report->OpenReportInBrowser(CZentaFilePath(), 7));
    EXPECT_FALSE(zbtest::Exists(open + "/ReportLog.html"));
    if (!rootHadOne)
        EXPECT_FALSE(zbtest::Exists("/ReportLog.html")) << "never the file system's root instead";
    // A file the user named is still written.
    EXPECT_TRUE(report->RunReport(Path(), 7));
}

// A report whose software section cannot be given.
class NoSoftwareReport : public CDiagnosticsReportLinux {
public:
    bool GetSoftwareSummary(std::vector<CReportEntry>& rows) override
    {
        rows.emplace_back(L"Half:", L"written", CReportEntry::StatusNormal);
        return false;
    }
};

// Only the platform-independent sequence: no section can be given.
class BareReport : public CDiagnosticsReport {
public:
    CZentaFilePath GetDefaultFileName() const override { return CZentaFilePath(); }
    int execProcess(const QString&, const QStringList&, const QByteArray&) override { return -1; }
};

TEST_F(DiagReportSections, AFailedSectionSkipsTheRestAndTheServiceButNotTheFooter)
{
    NoSoftwareReport report;
    EXPECT_FALSE(report.RunReport(Path(), 15));
    const std::string html = File();
    EXPECT_NE(HeadingAt(html, kHeadings[0]), std::string::npos);
    EXPECT_EQ(HeadingAt(html, kHeadings[1]), std::string::npos);
    EXPECT_EQ(html.find("Half:"), std::string::npos);
    EXPECT_EQ(HeadingAt(html, kHeadings[2]), std::string::npos);
    EXPECT_TRUE(EndsWith(html, kFooter));
    EXPECT_EQ(Pauses(), 0u) << "the service is not asked after a failure";

    BareReport bare;
    EXPECT_FALSE(bare.RunReport(Path(), 1));
    EXPECT_TRUE(EndsWith(File(), kFooter));
    EXPECT_TRUE(bare.RunReport(Path(), 0)) << "no section asked, none fails";
    EXPECT_FALSE(bare.ViewReport(Path()));
    EXPECT_FALSE(bare.SendMail(CZentaDirectoryPath(), Path()));
    EXPECT_FALSE(bare.RunReport(CZentaFilePath(), 0)) << "no default file";
}

TEST_F(DiagReportSections, AReportFileThatCannotBeCreatedGivesFalse)
{
    const std::string missing = zbtest::SandboxPath("no such folder/report.html");
    std::unique_ptr<CDiagnosticsReportLinux> report = Report();
    EXPECT_FALSE(report->RunReport(Wide(missing), 15));
    EXPECT_FALSE(report->OpenReportInBrowser(Wide(missing), 15));
    EXPECT_FALSE(zbtest::Exists(missing));
    EXPECT_EQ(Pauses(), 0u);
}

TEST_F(DiagReportSections, TheFactoryKeepsOneReportUntilItIsFreed)
{
    WritePreferenceString(0, kInstall, L"Drivers Directory", L"/first", CAtlString());
    CDiagnosticsReport* first = CDiagnosticsReportFactory::GetReport();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(dynamic_cast<CDiagnosticsReportLinux*>(first), nullptr);
    EXPECT_EQ(CDiagnosticsReportFactory::GetReport(), first);
    EXPECT_EQ(Utf8(first->GetInstallDir()), "/first");
    EXPECT_EQ(Utf8(first->GetApplicationDir()), "/first/bin");
    WritePreferenceString(0, kInstall, L"Drivers Directory", L"/second", CAtlString());
    EXPECT_EQ(Utf8(CDiagnosticsReportFactory::GetReport()->GetInstallDir()), "/first") << "read once";
    CDiagnosticsReportFactory::FreeReport();
    CDiagnosticsReportFactory::FreeReport();  // nothing left to free
    EXPECT_EQ(Utf8(CDiagnosticsReportFactory::GetReport()->GetInstallDir()), "/second");
    CDiagnosticsReportFactory::FreeReport();
}

TEST(DiagReportWorkbench, TheWorkbenchReleasesTheReportWhenItGoes)
{
    RUN_INSIDE_NET_NAMESPACE();
    QtTestApplication application("minimal", "zbdiagnostics_tests");
    artwork::InitArtwork();
    WritePreferenceString(0, kInstall, L"Drivers Directory", L"/before", CAtlString());
    {
        QMainWindow window;
        CZBDiagWorkbench workbench(&window);
        EXPECT_EQ(Utf8(CDiagnosticsReportFactory::GetReport()->GetInstallDir()), "/before");
        WritePreferenceString(0, kInstall, L"Drivers Directory", L"/after", CAtlString());
    }
    EXPECT_EQ(Utf8(CDiagnosticsReportFactory::GetReport()->GetInstallDir()), "/after") << "made anew";
    CDiagnosticsReportFactory::FreeReport();
}

// The browser the view opens: the desktop's opener with the report's path.
class DiagReportView : public launchertest::LauncherTest {};

TEST_F(DiagReportView, ViewingOpensTheWrittenReportInTheDesktopsBrowser)
{
    Stub("path/xdg-open");
    setenv("DESKTOP_SESSION", "gnome", 1);
    const std::string named = zbtest::SandboxPath("my report.html");
    CDiagnosticsReportLinux report;
    EXPECT_TRUE(report.OpenReportInBrowser(Wide(named), 7));
    EXPECT_TRUE(report.OpenReportInBrowser(CAtlString(), 7));
    const std::string defaultFile = Utf8(report.GetDefaultFileName().GetFilePathString());
    const std::vector<launchertest::Call> calls = Calls(2);
    std::vector<launchertest::Call> expected{{m_root + "/path/xdg-open", named},
                                             {m_root + "/path/xdg-open", defaultFile}};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(calls, expected);
    EXPECT_TRUE(EndsWith(zbtest::ReadFile(named), kFooter)) << "the report is written before it is shown";

    // No report, no browser.
    EXPECT_FALSE(report.OpenReportInBrowser(Wide(zbtest::SandboxPath("gone/report.html")), 7));
    EXPECT_TRUE(Calls(0).empty());
}

}  // namespace reportsectiontests
