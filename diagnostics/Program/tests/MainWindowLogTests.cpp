// The log view against the real service: a 300000-byte log shows its last 102400 bytes, scrolled
// to its end; lines appended later show after a tick at the bottom, a log the service clears
// empties the view; a service started after the window shows its whole log; a log growing
// through every tick shows each line once; saving copies the log, replacing the target, and
// saving onto the log keeps it.

#include <QFile>
#include <QScrollBar>
#include <QTextEdit>

#include <atomic>
#include <thread>

#include "CZBDiagWorkbench.h"
#include "CZBSDK2Diag.h"
#include "MainWindowTestSupport.h"
#include "NetNamespace.h"
#include "TestSandbox.h"

namespace diagmainwindowlog {

using diagmainwindowtest::AppendToFile;
using diagmainwindowtest::DiagServiceWindowTest;
using diagmainwindowtest::kNamespaceMs;
using diagmainwindowtest::kWaitMs;
using diagmainwindowtest::ShownText;

// Numbered lines of about 100 bytes, "<tag> 000042 ....\r\n", up to `bytes` in all.
std::string MarkedLines(const std::string& tag, size_t bytes)
{
    std::string lines;
    for (int number = 0; lines.size() < bytes; ++number) {
        char line[128];
        std::snprintf(line, sizeof line, "%s %06d %s\r\n", tag.c_str(), number, std::string(80, 'x').c_str());
        lines += line;
    }
    return lines;
}

bool Within(const std::function<bool()>& condition)
{
    return zbtest::EventuallyHandlingEvents(condition, kWaitMs);
}

class MainWindowLog : public DiagServiceWindowTest {
protected:
    QTextEdit& View() { return *m_window->workbench()->logEditor(); }
    QString Shown() { return View().toPlainText(); }
};

TEST_F(MainWindowLog, ShowsTheLastBytesThenFollowsAppendedLinesAndEmptiesWhenCleared)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    // The service cuts a long log back when it opens it: the test makes it long afterwards.
    const size_t early = LogBytes().size();
    AppendToFile(m_logPath, MarkedLines("early", 300000 - early));
    const std::string before = LogBytes();
    ASSERT_GE(before.size(), 300000u);

    MakeWindow();
    // The first fill leaves the view where appending the block put it, at its end: the scroll
    // bar is moved to its page step only when it stands above its end.
    const QScrollBar* bar = View().verticalScrollBar();
    EXPECT_GT(bar->maximum(), bar->pageStep());
    EXPECT_EQ(bar->value(), bar->maximum()) << "page step " << bar->pageStep();
    m_window->show();
    const std::string atFill = LogBytes();
    const QString shown = Shown();
    // The view is the file from 102400 bytes before its end, as the service may have added a line
    // of its own meanwhile.
    EXPECT_TRUE(ShownText(atFill).contains(shown));
    // Each line's carriage return is dropped: a hundredth fewer characters than bytes.
    EXPECT_LE(shown.size(), 102400 + int(atFill.size() - before.size()));
    EXPECT_GE(shown.size(), 102400 * 98 / 100);
    EXPECT_FALSE(shown.contains(QStringLiteral("early 000000"))) << "the beginning is left out";
    EXPECT_TRUE(shown.contains(ShownText(before).section('\n', -1))) << "the last line is shown";

    // Appended lines come after the next tick, at the bottom, scrolled to.
    AppendToFile(m_logPath, "appended line one\r\nappended line two\r\n");
    ASSERT_TRUE(Within([&] { return Shown().endsWith(QStringLiteral("appended line two")); })) << Log();
    EXPECT_EQ(Shown().count(QStringLiteral("appended line one")), 1);
    EXPECT_EQ(bar->value(), bar->maximum());

    // The service empties its log: the next tick finds a smaller file and starts again.
    ASSERT_EQ(m_window->workbench()->ZBSDK2Diag()->ZBSDKClearLogFile(), 0);
    ASSERT_TRUE(Within([&] { return !Shown().contains(QStringLiteral("appended line")); }));
    EXPECT_TRUE(Within([&] { return Shown() == ShownText(LogBytes()); })) << Shown().left(200).toStdString();
    EXPECT_FALSE(Shown().contains(QStringLiteral("early")));
}

TEST_F(MainWindowLog, AServiceStartedLaterShowsItsWholeLog)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(OpenDisplay());
    MakeWindow().show();
    zbtest::EventuallyHandlingEvents([] { return false; }, 500);
    EXPECT_TRUE(Shown().isEmpty()) << "no service, no log";

    ASSERT_NO_FATAL_FAILURE(StartService());
    // Longer than the first fill shows, written before the window's next tick.
    AppendToFile(m_logPath, MarkedLines("whole", 150000));
    ASSERT_TRUE(Within([&] { return Shown().contains(QStringLiteral("whole 000000")); })) << Log();
    EXPECT_TRUE(Within([&] { return Shown() == ShownText(LogBytes()); }));
    EXPECT_GT(Shown().size(), 102400) << "more than a first fill shows";
}

// A line that arrives between taking the file's size and reading to its end is read once: the
// next tick goes on from where the read stopped, not from the size taken before it.
TEST_F(MainWindowLog, ALogGrowingThroughEveryTickShowsEachLineOnce)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    MakeWindow().show();
    std::atomic<bool> writing{true};
    std::thread writer([&] {
        for (int number = 0; writing && number < 20000; ++number) {
            char line[64];
            std::snprintf(line, sizeof line, "growing %06d\r\n", number);
            AppendToFile(m_logPath, line);
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    });
    zbtest::EventuallyHandlingEvents([] { return false; }, 1500);
    writing = false;
    writer.join();
    ASSERT_TRUE(Within([&] { return Shown().contains(QStringLiteral("growing")); }));
    EXPECT_TRUE(Within([&] { return Shown() == ShownText(LogBytes()); }))
        << "shown " << Shown().size() << " characters, the log holds " << ShownText(LogBytes()).size();
}

TEST_F(MainWindowLog, SavingCopiesTheLogOverAnOldFileAndSavingOntoTheLogKeepsIt)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    AppendToFile(m_logPath, MarkedLines("saved", 5000));
    CZBDiagnosticsQt& window = MakeWindow();
    const std::string target = zbtest::SandboxPath("copy.log");
    AppendToFile(target, std::string(200000, 'o'));

    EXPECT_TRUE(window.saveLogFileAs(QString::fromStdString(target)));
    const std::string copy = shelltest::ReadFile(target);
    EXPECT_GT(copy.size(), 5000u);
    EXPECT_EQ(copy, LogBytes().substr(0, copy.size())) << "the log as it was, nothing of the old file";

    const std::string log = LogBytes();
    EXPECT_TRUE(window.saveLogFileAs(QString::fromStdString(m_logPath)));
    EXPECT_EQ(LogBytes().substr(0, log.size()), log) << "the log is kept";
}

}  // namespace diagmainwindowlog
