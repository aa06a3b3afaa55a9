// The system summary with the real board service and a board on a controller simulator: the
// program's header and three tables, then the service's own part and the closing tags, which the
// service writes and the program only waits for; a report named without a folder reaches the
// service as its full path.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "BoardOneServiceTest.h"
#include "CDiagnosticsReportLinux.h"
#include "CZBDiagTiming.h"
#include "ControllerProfiles.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "TestSandbox.h"

namespace reportservicetests {

constexpr int kNamespaceMs = 120000;
constexpr int kWaitMs = 30000;

size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class DiagReportService : public zbtest::BoardOneServiceTest {
protected:
    void TearDown() override { StopBoardOne(); }
};

TEST_F(DiagReportService, AllFlagsGiveTheProgramsHalfThenTheServicesPartAndItsClosingTags)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBoardOne(zbtest::QuickStandardProtocol2Profile(0x01)));
    // The program's own pauses, really waited for: the service has the time it would have.
    CZBDiagTiming::TestTiming timing(1, true);
    const std::string path = zbtest::SandboxPath("ReportLog.html");
    CDiagnosticsReportLinux report;
    ASSERT_TRUE(report.RunReport(CAtlString(path.c_str()), 15));
    // A loaded machine may need longer than the program waits; the outcome is the same.
    ASSERT_TRUE(zbtest::Eventually(
        [&] { return zbtest::ReadFile(path).find("</html>") != std::string::npos; }, kWaitMs))
        << zbtest::ReadFile(path) << Log();
    const std::string html = zbtest::ReadFile(path);

    size_t last = 0;
    for (const char* part : {"<title>System Summary Log</title>", ">System Hardware Summary</font></caption>",
                             ">System Software Summary</font></caption>", ">ZENTA Board Software</font></caption>",
                             "Connected ZENTA Board(1)", "</body></html>"}) {
        const size_t at = html.find(part);
        ASSERT_NE(at, std::string::npos) << part << "\n" << html;
        EXPECT_GT(at, last) << part << " out of order";
        last = at;
    }
    EXPECT_EQ(Occurrences(html, "</body></html>"), 1u) << "the service's footer only";
    EXPECT_EQ(html.substr(html.size() - 14), "</body></html>");
    EXPECT_NE(html.find(">ZENTA Board Service:</td><td"), std::string::npos);
    const size_t service = html.find(">ZENTA Board Service:</td>");
    EXPECT_NE(html.find(">running</td>", service), std::string::npos) << "the service answers";
    EXPECT_LT(html.find(">running</td>", service), html.find(">ZENTA Board Tools:</td>"));
    EXPECT_LE(timing.pauses().size(), 5u);

    // Without flag 8 the service is not asked: the program closes the file itself.
    timing.clearPauses();
    for (int flags : {7, 0}) {
        const std::string own = zbtest::SandboxPath("own-" + std::to_string(flags) + ".html");
        ASSERT_TRUE(report.RunReport(CAtlString(own.c_str()), flags)) << flags;
        const std::string file = zbtest::ReadFile(own);
        EXPECT_EQ(file.substr(file.size() - 14), "</body></html>") << flags;
        EXPECT_EQ(Occurrences(file, "</body></html>"), 1u) << flags;
        EXPECT_EQ(Occurrences(file, "</font></caption>"), flags == 7 ? 4u : 1u) << "header and tables: " << flags;
    }
    EXPECT_TRUE(timing.pauses().empty());
    // Had the service been asked, its part would come within the time it took above.
    const std::string seven = zbtest::SandboxPath("own-7.html");
    EXPECT_FALSE(zbtest::Eventually(
        [&] { return zbtest::ReadFile(seven).find("Connected ZENTA Board") != std::string::npos; }, 1500));
}

TEST_F(DiagReportService, AReportNamedWithoutAFolderReachesTheServiceAsItsFullPath)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBoardOne(zbtest::QuickStandardProtocol2Profile(0x01)));
    CZBDiagTiming::TestTiming timing(1, true);
    // The service runs in another folder than the one the name is relative to.
    const std::string folder = zbtest::SandboxPath("reports");
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(chdir(folder.c_str()), 0);
    CDiagnosticsReportLinux report;
    ASSERT_TRUE(report.RunReport(CAtlString("summary.html"), 15));
    const std::string path = folder + "/summary.html";
    ASSERT_TRUE(zbtest::Eventually(
        [&] { return zbtest::ReadFile(path).find("</html>") != std::string::npos; }, kWaitMs))
        << zbtest::ReadFile(path) << Log();
    const std::string html = zbtest::ReadFile(path);
    EXPECT_LT(html.find(">ZENTA Board Software</font></caption>"), html.find("Connected ZENTA Board(1)"));
    EXPECT_EQ(Occurrences(html, "</body></html>"), 1u);
}

}  // namespace reportservicetests
