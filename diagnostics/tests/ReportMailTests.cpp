// Sending the report to technical support, against a stand-in service with the boards a test
// needs and stub programs that record how they were started: the camera pictures of this send
// only, the zip name of the day, the four questions answered in the real boxes (a sender that is
// not one address asked again, a cancelled or empty answer ending the send), the archive's and
// the mail script's arguments and the body on its standard input, and the box that tells the
// outcome.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QImage>
#include <QInputDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CDiagnosticsReportLinux.h"
#include "CZBDiagTiming.h"
#include "CZBSDK2.h"
#include "DiagWidgetTest.h"
#include "Eventually.h"
#include "LauncherTestSupport.h"
#include "NetNamespace.h"
#include "QtEventually.h"
#include "QtTestApplication.h"
#include "RecordingSdkServer.h"
#include "TestOutput.h"
#include "TestSandbox.h"
#include "TextConversion.h"
#include "XvfbFixture.h"

namespace reportmailtests {

constexpr int kWaitMs = 20000;

const char* const kQuestions[] = {
    "Please enter your email address, so that ZENTA Technical Services will be able to reply to your request.",
    "Please enter the name of the technical support person you have been working with.",
    "Please enter your Verrick call number.",
    "Please enter the serial number of the ZENTABoard.",
};

// A stub that records its start like the launcher's stubs, then does `action`.
std::string StubScript(const std::string& action)
{
    return "#!/bin/sh\n"
           "record=\"$STUB_LOG/call.$$\"\n"
           "printf '%s\\0' \"$0\" \"$@\" > \"$record\"\n" +
           action +
           "status=$?\n"
           ": > \"$record.done\"\n"
           "exit $status\n";
}

// The camera viewer saves the picture it is given on "-autosave", except for the boards listed
// in viewer-skips.
const char kViewerAction[] =
    "if [ \"$3\" = \"-autosave\" ] && ! grep -qx \"$1\" \"$STUB_LOG/viewer-skips\" 2>/dev/null; then\n"
    "  cp \"$STUB_LOG/../camera.png\" \"$2\"\n"
    "fi\n"
    "true\n";
// The scripts end as their exit files say (0 without one); the mail script keeps its input.
const char kArchiveAction[] = "(exit $(cat \"$STUB_LOG/archive-exit\" 2>/dev/null || echo 0))\n";
const char kMailAction[] =
    "cat > \"$STUB_LOG/mail-input\"\n"
    "(exit $(cat \"$STUB_LOG/mail-exit\" 2>/dev/null || echo 0))\n";

tagZBSDK_BOARD_SETTINGS Board(int number, int model)
{
    tagZBSDK_BOARD_SETTINGS record;
    record.boardNumber = number;
    record.modelNumber = static_cast<uint8_t>(model);
    record.status = ZB_BOARD_OPEN;
    return record;
}

std::string Utf8(const CAtlString& text)
{
    return AtlString2QString(text).toStdString();
}

CAtlString Wide(const std::string& text)
{
    return CAtlString(text.c_str());
}

std::string BaseName(const std::string& path)
{
    return path.substr(path.rfind('/') + 1);
}

// A message box the send showed.
struct Shown {
    QString title;
    QString text;
    QMessageBox::Icon icon;
    QWidget* parent;
};

// Answers the boxes of a send as a user would, each while it is the active modal widget: types
// the next answer into a question's line and presses OK (no answer: Cancel), presses OK on a
// message box. Leaves a picture of each box in the case's output folder.
class BoxAnswers : public QObject {
public:
    explicit BoxAnswers(std::vector<std::optional<QString>> answers) : m_answers(std::move(answers))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { Tick(); });
        m_timer.start(20);
    }

    QStringList m_questions;          // the label of every question asked, in order
    std::vector<Shown> m_messages;    // every message box, in order
    std::vector<QWidget*> m_questionParents;  // the window of every question

private:
    void Tick()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto* question = qobject_cast<QInputDialog*>(modal))
            Answer(*question);
        else if (auto* box = qobject_cast<QMessageBox*>(modal))
            Acknowledge(*box);
    }

    void Answer(QInputDialog& question)
    {
        m_questions << question.labelText();
        m_questionParents.push_back(question.parentWidget());
        Save(question, "question");
        EXPECT_EQ(question.windowTitle(), "Diagnostics Report");
        EXPECT_TRUE(question.textValue().isEmpty()) << "each box starts empty";
        auto* buttons = question.findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        if (m_next >= m_answers.size() || !m_answers[m_next]) {
            EXPECT_LT(m_next, m_answers.size()) << "more questions than answers";
            ++m_next;
            buttons->button(QDialogButtonBox::Cancel)->click();
            return;
        }
        auto* line = question.findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr);
        QTest::keyClicks(line, *m_answers[m_next++]);
        buttons->button(QDialogButtonBox::Ok)->click();
    }

    void Acknowledge(QMessageBox& box)
    {
        m_messages.push_back({box.windowTitle(), box.text(), box.icon(), box.parentWidget()});
        Save(box, "message");
        ASSERT_NE(box.button(QMessageBox::Ok), nullptr);
        box.button(QMessageBox::Ok)->click();
    }

    void Save(QWidget& box, const char* kind)
    {
        SaveWidgetScreenshot(box, std::string(kind) + "-" + std::to_string(++m_pictures));
    }

    std::vector<std::optional<QString>> m_answers;
    size_t m_next = 0;
    int m_pictures = 0;
    QTimer m_timer;
};

// A stand-in service with the test's boards, the stub programs in the drivers' "bin" folder, a
// main window that is the active window, and the date of 5 March 2013.
class DiagReportMail : public zbtest::OnXvfb<launchertest::LauncherTest> {
protected:
    void SetUp() override
    {
        zbtest::OnXvfb<launchertest::LauncherTest>::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        m_timing.setToday({2013, 3, 5});
        Setting(launchertest::kInstallInformation, L"Support E-mail Address", "help@zenta.test");
        WriteStub("drivers/bin/KavioView", kViewerAction);
        WriteStub("drivers/bin/ArchiveLogs", kArchiveAction);
        WriteStub("drivers/bin/zentamail.pl", kMailAction);
        m_application = DiagApplication();
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        ASSERT_TRUE(picture.save(QString::fromStdString(m_root + "/camera.png")));
        m_window = std::make_unique<QMainWindow>();
        m_window->resize(640, 480);
        m_window->show();
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        m_temp = Utf8(CZentaDirectoryPath::GetTempDirectoryPath().GetDirectoryPathString());
        ASSERT_FALSE(m_temp.empty());
        m_zip = m_temp + "/ZENTASystemProfile_03-05-2013.zip";
    }

    void TearDown() override
    {
        m_core.reset();
        m_window.reset();
        m_server.reset();
        m_application.reset();
        launchertest::LauncherTest::TearDown();
    }

    void WriteStub(const std::string& relative, const std::string& action)
    {
        const std::string path = Stub(relative);
        std::ofstream(path) << StubScript(action);
    }

    // The stand-in serves the boards, and this process's client has them.
    void Serve(const std::list<tagZBSDK_BOARD_SETTINGS>& boards)
    {
        m_server = std::make_unique<RecordingSdkServer>();
        m_server->SetBoardList(boards);
        m_server->Start();
        m_core = std::make_unique<CZBSDK2>();
        ASSERT_TRUE(zbtest::Eventually([&] { return m_core->ZBSDKGetBoardCount() == int(boards.size()); }, kWaitMs));
    }

    // One send of the report at `report` (empty: the default file) with the answers.
    bool Send(std::vector<std::optional<QString>> answers, const std::string& report = std::string())
    {
        m_answers = std::make_unique<BoxAnswers>(std::move(answers));
        CDiagnosticsReportLinux mailer;
        const bool sent =
            mailer.SendReportMail(CZentaDirectoryPath(Wide(Drivers())), Wide(report), CDiagnosticsReport::AllSections);
        m_report = report.empty() ? Utf8(mailer.GetDefaultFileName().GetFilePathString()) : report;
        return sent;
    }

    // The starts of a program so far, by its file name.
    std::vector<launchertest::Call> Of(const std::vector<launchertest::Call>& calls, const std::string& name)
    {
        std::vector<launchertest::Call> found;
        for (const launchertest::Call& call : calls)
            if (BaseName(call.at(0)) == name)
                found.push_back(call);
        return found;
    }

    std::vector<launchertest::Call> AllCalls() { return Calls(Records().size()); }

    std::string Picture(int board, const std::string& folder = std::string()) const
    {
        return (folder.empty() ? m_temp : folder) + "/KavioView-" + std::to_string(board) + ".png";
    }
    std::string DefaultLog() const { return m_root + "/drivers/bin/ZENTABoardService.log"; }
    std::vector<std::string> MailArguments(const std::string& from) const
    {
        return {Drivers() + "/zentamail.pl", "-t", Utf8(CDiagnosticsReportLinux::SupportAddress()), "-f", from,
                "-s", "Diagnostics Report", "-z", m_zip};
    }
    std::string MailInput() const { return zbtest::ReadFile(Log() + "/mail-input"); }
    void ExitFile(const char* name, const std::string& status) { std::ofstream(Log() + "/" + name) << status; }

    CZBDiagTiming::TestTiming m_timing;
    std::unique_ptr<QtTestApplication> m_application;
    std::unique_ptr<QMainWindow> m_window;
    std::unique_ptr<RecordingSdkServer> m_server;
    std::unique_ptr<CZBSDK2> m_core;
    std::unique_ptr<BoxAnswers> m_answers;
    std::string m_temp;
    std::string m_zip;
    std::string m_report;
};

RUN_CASES_INSIDE_NET_NAMESPACE(DiagReportMail);

const std::vector<std::optional<QString>> kPlainAnswers = {QString("tech@example.com"), QString("Pat Smith"),
                                                           QString("C-1234"), QString("SN-0099")};
const char kPlainBody[] =
    "Automated DiagnosticsReport email from: tech@example.com\n"
    "Technical Services contact name: Pat Smith\n"
    "Verrick call number: C-1234\n"
    "ZENTABoard serial number: SN-0099\n";

TEST_F(DiagReportMail, CameraBoardsPicturesFollowTheLogAndTheMailGoesWithItsBody)
{
    ASSERT_NO_FATAL_FAILURE(Serve({Board(1, 139), Board(2, 157), Board(3, 139)}));
    ASSERT_TRUE(Send(kPlainAnswers));

    const std::vector<launchertest::Call> calls = AllCalls();
    EXPECT_EQ(Of(calls, "KavioView"),
              (std::vector<launchertest::Call>{{Drivers() + "/KavioView", "1", Picture(1), "-autosave"},
                                               {Drivers() + "/KavioView", "3", Picture(3), "-autosave"}}));
    EXPECT_EQ(Of(calls, "ArchiveLogs"), (std::vector<launchertest::Call>{{Drivers() + "/ArchiveLogs", m_zip, m_report,
                                                                         DefaultLog(), Picture(1), Picture(3)}}));
    EXPECT_EQ(Of(calls, "zentamail.pl"), (std::vector<launchertest::Call>{MailArguments("tech@example.com")}));
    EXPECT_EQ(calls.size(), 4u);
    EXPECT_EQ(MailInput(), kPlainBody);

    // The report was written, the questions asked in order on the active window, one box told.
    EXPECT_EQ(m_report, m_temp + "/ReportLog.html");
    EXPECT_NE(zbtest::ReadFile(m_report).find("System Hardware Summary"), std::string::npos);
    ASSERT_EQ(m_answers->m_questions.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m_answers->m_questions[i], kQuestions[i]);
    EXPECT_EQ(m_answers->m_questionParents, std::vector<QWidget*>(4, m_window.get())) << "all on the active window";
    ASSERT_EQ(m_answers->m_messages.size(), 1u);
    EXPECT_EQ(m_answers->m_messages[0].title, "Diagnostics Report");
    EXPECT_EQ(m_answers->m_messages[0].text, "Mail submitted successfully.");
    EXPECT_EQ(m_answers->m_messages[0].icon, QMessageBox::Information);
    EXPECT_EQ(m_answers->m_messages[0].parent, m_window.get());
}

TEST_F(DiagReportMail, ANamedReportTheInstallationsLogAndSupportAddressAndModel142)
{
    Setting(launchertest::kInstallInformation, L"Support E-mail Address", "desk@zenta.test");
    Setting(L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\Machine", L"LogFile", m_root + "/logs/service.log");
    ASSERT_NO_FATAL_FAILURE(Serve({Board(1, 157), Board(2, 142)}));
    const std::string folder = m_root + "/saved reports";
    launchertest::MakeFolders(folder);
    ASSERT_TRUE(Send(kPlainAnswers, folder + "/summary.html"));

    const std::vector<launchertest::Call> calls = AllCalls();
    EXPECT_EQ(Of(calls, "KavioView"), (std::vector<launchertest::Call>{
                                          {Drivers() + "/KavioView", "2", Picture(2, folder), "-autosave"}}));
    EXPECT_EQ(Of(calls, "ArchiveLogs"),
              (std::vector<launchertest::Call>{{Drivers() + "/ArchiveLogs", m_zip, folder + "/summary.html",
                                                m_root + "/logs/service.log", Picture(2, folder)}}));
    ASSERT_EQ(Of(calls, "zentamail.pl").size(), 1u);
    EXPECT_EQ(Of(calls, "zentamail.pl")[0].at(2), "desk@zenta.test");
}

TEST_F(DiagReportMail, AReportNamedWithoutAFolderHasItsPicturesBesideIt)
{
    ASSERT_NO_FATAL_FAILURE(Serve({Board(1, 139)}));
    const std::string folder = m_root + "/work";
    launchertest::MakeFolders(folder);
    ASSERT_EQ(chdir(folder.c_str()), 0);
    ASSERT_TRUE(Send(kPlainAnswers, "summary.html"));
    const std::vector<launchertest::Call> calls = AllCalls();
    EXPECT_EQ(Of(calls, "KavioView"), (std::vector<launchertest::Call>{
                                          {Drivers() + "/KavioView", "1", Picture(1, folder), "-autosave"}}));
    EXPECT_EQ(Of(calls, "ArchiveLogs"),
              (std::vector<launchertest::Call>{
                  {Drivers() + "/ArchiveLogs", m_zip, "summary.html", DefaultLog(), Picture(1, folder)}}));
    EXPECT_TRUE(zbtest::Exists(folder + "/summary.html"));
}

TEST_F(DiagReportMail, WithoutCameraBoardsOldPicturesStayBehindAndTheArchiveGetsThreeArguments)
{
    ASSERT_NO_FATAL_FAILURE(Serve({Board(1, 157), Board(2, 150)}));
    for (int board : {1, 2, 7})
        std::ofstream(Picture(board)) << "an earlier send's picture";
    ASSERT_TRUE(Send(kPlainAnswers));
    const std::vector<launchertest::Call> calls = AllCalls();
    EXPECT_TRUE(Of(calls, "KavioView").empty());
    EXPECT_EQ(Of(calls, "ArchiveLogs"),
              (std::vector<launchertest::Call>{{Drivers() + "/ArchiveLogs", m_zip, m_report, DefaultLog()}}));
}

TEST_F(DiagReportMail, OnlyPicturesThisSendsViewerWroteAreSent)
{
    ASSERT_NO_FATAL_FAILURE(Serve({Board(1, 139), Board(2, 139), Board(3, 142)}));
    // Earlier pictures of boards 1 and 2; this time the viewer saves none for board 2, none at all
    // for board 3.
    for (int board : {1, 2})
        std::ofstream(Picture(board)) << "an earlier send's picture";
    std::ofstream(Log() + "/viewer-skips") << "2\n3\n";
    ASSERT_TRUE(Send(kPlainAnswers));
    const std::vector<launchertest::Call> calls = AllCalls();
    EXPECT_EQ(Of(calls, "KavioView").size(), 3u);
    EXPECT_EQ(Of(calls, "ArchiveLogs"), (std::vector<launchertest::Call>{{Drivers() + "/ArchiveLogs", m_zip,
                                                                         m_report, DefaultLog(), Picture(1)}}));
    EXPECT_FALSE(zbtest::Exists(Picture(3)));
}

TEST_F(DiagReportMail, ACancelledOrEmptyAnswerEndsTheSendQuietly)
{
    ASSERT_NO_FATAL_FAILURE(Serve({}));
    const QString a = "a@b.c";
    const struct {
        std::vector<std::optional<QString>> answers;
        int asked;
    } cases[] = {
        {{std::nullopt}, 1},
        {{a, std::nullopt}, 2},
        {{a, QString("b"), std::nullopt}, 3},
        {{a, QString("b"), QString("c"), std::nullopt}, 4},
        {{QString("")}, 1},
        {{a, QString("b"), QString("")}, 3},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Send(c.answers));
        EXPECT_EQ(m_answers->m_questions.size(), c.asked);
        EXPECT_TRUE(m_answers->m_messages.empty()) << "no message";
        EXPECT_TRUE(AllCalls().empty()) << "nothing packed or mailed after " << c.asked << " questions";
    }
}

TEST_F(DiagReportMail, AnswersWithBlanksQuotesAndShellCharactersArriveUnchanged)
{
    ASSERT_NO_FATAL_FAILURE(Serve({}));
    const std::string pwned = m_root + "/pwned";
    const QString sender = "o'neil+\"x\";$(id)@example.com";
    const QString contact = QString::fromStdString("Jo \"Bob\" O'Neil; touch " + pwned + " && echo $HOME");
    const QString call = "`touch x` | 12 %2 & %1";
    const QString serial = "SN 1;2 \"3\" <x> \\n";
    ASSERT_TRUE(Send({sender, contact, call, serial}));
    const std::vector<launchertest::Call> mail = Of(AllCalls(), "zentamail.pl");
    EXPECT_EQ(mail, (std::vector<launchertest::Call>{MailArguments(sender.toStdString())}));
    EXPECT_EQ(MailInput(), "Automated DiagnosticsReport email from: " + sender.toStdString() +
                               "\nTechnical Services contact name: " + contact.toStdString() +
                               "\nVerrick call number: " + call.toStdString() +
                               "\nZENTABoard serial number: " + serial.toStdString() + "\n");
    EXPECT_FALSE(zbtest::Exists(pwned));
}

TEST_F(DiagReportMail, ASenderThatIsNotOneAddressIsAskedAgainWithANotice)
{
    ASSERT_NO_FATAL_FAILURE(Serve({}));
    ASSERT_TRUE(Send({QString("-x"), QString("a b@c"), QString("nobody"), QString("two@at@signs"),
                      QString("-f@evil.example"), QString("ok@example.com"), QString("Pat Smith"), QString("C-1234"),
                      QString("SN-0099")}));
    ASSERT_EQ(m_answers->m_questions.size(), 9);
    EXPECT_EQ(m_answers->m_questions[0], kQuestions[0]);
    for (int again = 1; again <= 5; ++again) {
        EXPECT_TRUE(m_answers->m_questions[again].endsWith(kQuestions[0])) << again;
        EXPECT_TRUE(m_answers->m_questions[again].contains("not one email address")) << again;
    }
    EXPECT_EQ(m_answers->m_questions[6], kQuestions[1]);
    EXPECT_EQ(Of(AllCalls(), "zentamail.pl"), (std::vector<launchertest::Call>{MailArguments("ok@example.com")}));
    EXPECT_EQ(MailInput(), "Automated DiagnosticsReport email from: ok@example.com\n"
                           "Technical Services contact name: Pat Smith\n"
                           "Verrick call number: C-1234\n"
                           "ZENTABoard serial number: SN-0099\n");
}

TEST(DiagReportMailAddress, OneAddressHasOneAtSignNoBlankOrControlAndNoLeadingDash)
{
    const struct {
        const char* text;
        bool one;
    } cases[] = {
        {"tech@example.com", true},
        {"o'neil+\"x\";y@example.com", true},
        {"a@b", true},
        {"-x", false},
        {"-x@example.com", false},
        {"a b@c", false},
        {"a@b c", false},
        {"nobody", false},
        {"two@at@signs", false},
        {"tab\t@x", false},
        {"bell\a@x", false},
        {"line\n@x", false},
        {"del\x7f@x", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDiagnosticsReportLinux::IsOneMailAddress(QString::fromUtf8(c.text)), c.one) << c.text;
    EXPECT_FALSE(CDiagnosticsReportLinux::IsOneMailAddress(QString::fromUtf8("nb\xc2\xa0space@x")));
}

TEST_F(DiagReportMail, TheMailScriptsOutcomeDecidesTheBox)
{
    ASSERT_NO_FATAL_FAILURE(Serve({}));
    const std::string failed = "Failed to run cmd:\r\n" + Drivers() + "/zentamail.pl -t " +
                               Utf8(CDiagnosticsReportLinux::SupportAddress()) + " -f tech@example.com -s " +
                               "Diagnostics Report -z " + m_zip;

    ExitFile("mail-exit", "1");
    EXPECT_FALSE(Send(kPlainAnswers));
    ASSERT_EQ(m_answers->m_messages.size(), 1u);
    EXPECT_EQ(m_answers->m_messages[0].title, "Failed to send diagnostics report");
    EXPECT_EQ(m_answers->m_messages[0].text.toStdString(), failed);
    EXPECT_EQ(m_answers->m_messages[0].icon, QMessageBox::Warning);
    EXPECT_EQ(m_answers->m_messages[0].parent, m_window.get());
    EXPECT_EQ(Of(AllCalls(), "zentamail.pl").size(), 1u);
    EXPECT_EQ(MailInput(), kPlainBody) << "the body went in all the same";

    ExitFile("mail-exit", "0");
    EXPECT_TRUE(Send(kPlainAnswers));
    ASSERT_EQ(m_answers->m_messages.size(), 1u);
    EXPECT_EQ(m_answers->m_messages[0].text, "Mail submitted successfully.");
    AllCalls();

    // A mail script that is missing fails the same way.
    std::remove((Drivers() + "/zentamail.pl").c_str());
    EXPECT_FALSE(Send(kPlainAnswers));
    ASSERT_EQ(m_answers->m_messages.size(), 1u);
    EXPECT_EQ(m_answers->m_messages[0].text.toStdString(), failed);
    EXPECT_EQ(Of(AllCalls(), "ArchiveLogs").size(), 1u);
}

TEST_F(DiagReportMail, AFailedArchiveMailsNothingAndSaysNothing)
{
    ASSERT_NO_FATAL_FAILURE(Serve({}));
    ExitFile("archive-exit", "3");
    EXPECT_FALSE(Send(kPlainAnswers));
    EXPECT_TRUE(m_answers->m_messages.empty());
    std::vector<launchertest::Call> calls = AllCalls();
    EXPECT_EQ(Of(calls, "ArchiveLogs").size(), 1u);
    EXPECT_TRUE(Of(calls, "zentamail.pl").empty());

    std::remove((Drivers() + "/ArchiveLogs").c_str());
    EXPECT_FALSE(Send(kPlainAnswers));
    EXPECT_TRUE(m_answers->m_messages.empty());
    EXPECT_TRUE(AllCalls().empty());
}

TEST_F(DiagReportMail, AFailedReportRunAsksNothingAndStartsNothing)
{
    ASSERT_NO_FATAL_FAILURE(Serve({Board(1, 139)}));
    EXPECT_FALSE(Send({}, m_root + "/no such folder/report.html"));
    zbtest::EventuallyHandlingEvents([] { return false; }, 200);
    EXPECT_TRUE(m_answers->m_questions.isEmpty());
    EXPECT_TRUE(m_answers->m_messages.empty());
    EXPECT_TRUE(AllCalls().empty());
}

TEST_F(DiagReportMail, WithoutAPrivateTemporaryFolderForTheZipNothingIsAskedPackedOrMailed)
{
    ASSERT_NO_FATAL_FAILURE(Serve({}));
    // A folder that others may write is not the private temporary folder.
    const std::string open = m_root + "/open to all";
    launchertest::MakeFolders(open);
    ASSERT_EQ(chmod(open.c_str(), 0777), 0);
    setenv("XDG_RUNTIME_DIR", open.c_str(), 1);
    const std::string named = m_root + "/summary.html";
    EXPECT_FALSE(Send(kPlainAnswers, named));
    EXPECT_TRUE(zbtest::Exists(named)) << "the report itself is written";
    EXPECT_FALSE(Send(kPlainAnswers)) << "nor is there a default report file";
    EXPECT_TRUE(m_answers->m_questions.isEmpty());
    EXPECT_TRUE(m_answers->m_messages.empty());
    EXPECT_TRUE(AllCalls().empty());
}

TEST_F(DiagReportMail, WithoutAnInstalledSupportAddressNothingIsAskedPackedOrMailed)
{
    Setting(launchertest::kInstallInformation, L"Support E-mail Address", "");
    ASSERT_NO_FATAL_FAILURE(Serve({}));
    EXPECT_FALSE(Send(kPlainAnswers));
    EXPECT_TRUE(m_answers->m_questions.isEmpty());
    ASSERT_EQ(m_answers->m_messages.size(), 1u);
    EXPECT_EQ(m_answers->m_messages[0].title, "Failed to send diagnostics report");
    EXPECT_TRUE(m_answers->m_messages[0].text.startsWith("No technical-support mail address is installed"))
        << m_answers->m_messages[0].text.toStdString();
    EXPECT_TRUE(AllCalls().empty());
}

}  // namespace reportmailtests
