// What the main window does when another program it starts is missing, in process under the
// suite's X server without a service: one line on stderr names the program and the path looked
// for, the page and the navigation's mark stay, and the window goes idle. The language setup
// program is no part of the suite: without it the window's own language page is shown.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CBoardList.h"
#include "CComponentTreeControl.h"
#include "CComponentTreeItem.h"
#include "CNavigationControl.h"
#include "CPage.h"
#include "CZentaBoard.h"
#include "ClientServicePort.h"
#include "LanguagePage.h"
#include "LauncherTestSupport.h"
#include "MainWindowDialogs.h"
#include "NetNamespace.h"
#include "ProcStat.h"
#include "QClickableUrl.h"
#include "ServiceProcess.h"
#include "SettingsStore.h"
#include "StderrCapture.h"
#include "TestSourceDir.h"
#include "Tunewell.h"
#include "WindowInNamespaceTest.h"
#include "XvfbFixture.h"

namespace main_window_launch_test {

constexpr int kLaunchNamespaceMs = 120000;
constexpr int kIdleMs = 3000;
constexpr long kIdleCpuCeilingMs = 50;
const wchar_t kLanguageKey[] = L"Software\\ZENTA Technologies\\Language";

using window_in_namespace::g_exits;

// The CPU time this process spends while its event loop runs for `ms`.
long CpuMsWhileIdle(int ms)
{
    const unsigned long long before = zbtest::ReadProcStat(getpid())->cpuTicks;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    const unsigned long long after = zbtest::ReadProcStat(getpid())->cpuTicks;
    return static_cast<long>((after - before) * 1000 / static_cast<unsigned long long>(sysconf(_SC_CLK_TCK)));
}

// The shipped catalogues and language packs below the launcher's drivers folder.
void InstallShippedData(const std::string& drivers)
{
    const QDir data(QString::fromLatin1(zbtest::TestSourceDir()) + "/../data");
    const struct {
        QString from, to;
    } folders[] = {{data.path(), QString::fromStdString(drivers) + "/Default Profiles and Layouts"},
                   {data.filePath("Languages"), QString::fromStdString(drivers) + "/Languages"}};
    for (const auto& folder : folders) {
        QDir().mkpath(folder.to);
        for (const QString& name : QDir(folder.from).entryList({"*.xml"}, QDir::Files))
            QFile::copy(folder.from + "/" + name, folder.to + "/" + name);
    }
}

// Answers the questions and records the information boxes.
class Dialogs : public main_window_dialogs::Answering {
public:
    QMessageBox::StandardButton Information(QWidget*, const QString& title, const QString& text,
                                            QMessageBox::StandardButtons) override
    {
        informations << title + ": " + text;
        return QMessageBox::Ok;
    }
    QStringList informations;
};

class MainWindowLaunchTest : public window_in_namespace::WindowInNamespaceTest<QApplication> {
protected:
    void SetUpInside() override
    {
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        InstallShippedData(m_root + "/drivers");
    }

    // The application with the command line, then the window, shown.
    Tunewell& Start(const std::vector<std::string>& arguments = {})
    {
        m_arguments = {"Tunewell"};
        m_arguments.insert(m_arguments.end(), arguments.begin(), arguments.end());
        m_argv.clear();
        for (std::string& argument : m_arguments)
            m_argv.push_back(&argument[0]);
        m_argv.push_back(nullptr);
        m_argc = static_cast<int>(m_arguments.size());
        m_application = std::make_unique<QApplication>(m_argc, m_argv.data());
        m_window = std::make_unique<Tunewell>();
        m_window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        return *m_window;
    }

    CNavigationControl& Navigation() const { return *m_window->findChild<CNavigationControl*>(); }
    unsigned int Marked() const
    {
        const CComponentTreeControl::ItemPtr selection = Navigation().tree()->selection();
        return selection ? selection->resourceID() : 0;
    }
    boost::shared_ptr<CPage> Current() const
    {
        const int index = m_window->HistoryIndex();
        return index >= 0 && index < m_window->PageHistory().size() ? m_window->PageHistory()[index].page
                                                                  : boost::shared_ptr<CPage>();
    }
    // The visible link of `parent` with the text.
    static QClickableUrl* Link(QWidget* parent, const QString& text)
    {
        for (QClickableUrl* link : parent->findChildren<QClickableUrl*>())
            if (link->text() == text && link->isVisible())
                return link;
        return nullptr;
    }
    static void Click(QWidget* widget)
    {
        ASSERT_NE(nullptr, widget);
        ASSERT_TRUE(widget->isVisible()) << widget->objectName().toStdString();
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    }

    // Clicks the target of a start whose program is missing: the line names it, the page and the
    // navigation's mark stay, the window goes idle.
    void ClickMissing(const std::function<QWidget*()>& target, const std::string& line)
    {
        QTest::qWait(50);
        const boost::shared_ptr<CPage> page = Current();
        ASSERT_TRUE(page);
        const int index = m_window->HistoryIndex();
        const unsigned int marked = Marked();
        zbtest::StderrCapture err(zbtest::SandboxPath("stderr.txt"));
        Click(target());
        EXPECT_LT(CpuMsWhileIdle(kIdleMs), kIdleCpuCeilingMs);
        EXPECT_NE(std::string::npos, err.Text().find("Tunewell: " + line)) << err.Text();
        EXPECT_EQ(1u, zbtest::Count(err.Text(), "Tunewell: ")) << err.Text();
        EXPECT_EQ(page, Current());
        EXPECT_EQ(index, m_window->HistoryIndex());
        EXPECT_EQ(marked, Marked());
        EXPECT_TRUE(page->isVisible());
    }

    Dialogs m_dialogs;
    zbtest::ClientServicePort m_noService;
    std::vector<std::string> m_arguments;
    std::vector<char*> m_argv;
    int m_argc = 0;
};


TEST_F(MainWindowLaunchTest, AMissingProgramIsNamedOnStderrAndLeavesThePageAndTheWindowIdle)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kLaunchNamespaceMs);
    const std::string wizard = "cannot start the connection wizard: " + Drivers() + "/Linkmedic is missing";
    const std::string diagnostics =
        "cannot start the diagnostics program: " + Drivers() + "/ZBDiagnostics is missing";
    Start();
    const auto openPage = [&](UINT id) { return [this, id] { m_window->onPageControlClicked(id); }; };
    const auto startPage = [&] { return Current().get(); };
    const struct {
        const char* name;
        std::function<void()> open;  // the page the click is made on
        std::function<QWidget*()> target;
        std::string line;
    } cases[] = {
        {"the tasks' connection wizard", openPage(4),
         [&] { return Link(&Navigation(), QStringLiteral("Connection Wizard")); }, wizard},
        {"the start page's connection wizard", openPage(1),
         [&] { return Link(startPage(), QStringLiteral("Connection Wizard")); }, wizard},
        {"the tools page's diagnostics button", openPage(9),
         [&] { return Current()->findChild<QPushButton*>(QStringLiteral("diagnosticsButton")); }, diagnostics},
        {"the tools page's diagnostics link", openPage(9),
         [&] { return Current()->findChild<QClickableUrl*>(QStringLiteral("diagnosticsLabel")); }, diagnostics},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        ClickMissing(c.target, c.line);
    }
    zbtest::StderrCapture err(zbtest::SandboxPath("stderr.txt"));
    EXPECT_FALSE(m_window->launchTableOrient());
    EXPECT_NE(std::string::npos,
              err.Text().find("Tunewell: cannot start the table orientation: not available on this platform"))
        << err.Text();
    EXPECT_TRUE(Calls(0).empty());
    EXPECT_TRUE(m_dialogs.informations.isEmpty()) << m_dialogs.informations.join('\n').toStdString();
    EXPECT_TRUE(g_exits.empty());
}

TEST_F(MainWindowLaunchTest, HelpWithoutTheDesktopsOpenerNamesItAndThePathLookedOn)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kLaunchNamespaceMs);
    const std::string path = m_root + "/path";  // no xdg-open there
    setenv("PATH", path.c_str(), 1);
    Start();
    // The start page, the language page, the tool configuration and a support page.
    for (const UINT page : {1u, 2u, 4u, 9u}) {
        SCOPED_TRACE(page);
        m_window->onPageControlClicked(page);
        ASSERT_EQ(int(page), Current()->ResourceID());
        ClickMissing([&] { return m_window->Form().helpButton; },
                     "cannot start the web browser for the help: xdg-open on PATH " + path + " is missing");
    }
}

TEST_F(MainWindowLaunchTest, WebPagesOpenThroughTheDesktopsOpenerAndAMissingOneIsNamed)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kLaunchNamespaceMs);
    Setting(launchertest::kInstallInformation, L"Support Web Address", "https://support.example");
    const std::string path = m_root + "/path";
    setenv("PATH", path.c_str(), 1);
    Start();
    m_window->onPageControlClicked(7);
    const auto link = [&](const char* name) {
        return [this, name] { return Current()->findChild<QClickableUrl*>(QString::fromLatin1(name)); };
    };
    for (const char* name : {"trainingLabel", "onlineSupportLabel"}) {
        SCOPED_TRACE(name);
        ClickMissing(link(name), "cannot start the web browser: xdg-open on PATH " + path + " is missing");
    }
    const std::string opener = Stub("path/xdg-open");
    Click(link("trainingLabel")());
    EXPECT_EQ(std::vector<launchertest::Call>({{opener, "https://support.example/training"}}), Calls(1));
    EXPECT_TRUE(m_dialogs.informations.isEmpty()) << m_dialogs.informations.join('\n').toStdString();
}

// The tools page's updater and video-to-USB entries are hidden; their starts still name a missing program.
TEST_F(MainWindowLaunchTest, TheToolsPagesHiddenStartsNameAMissingProgram)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kLaunchNamespaceMs);
    Setting(L"Software\\ZENTA Technologies\\ZENTA Product Update", L"ExePath", m_root + "/update");
    Start();
    m_window->onPageControlClicked(9);
    const struct {
        const char* slot;
        std::string line;
    } cases[] = {
        {"on_updateButton_clicked",
         "cannot start the product updater: " + m_root + "/update/ZENTAProductUpdate is missing"},
        {"on_VideoToUSBMappingLabel_clicked", "cannot start the video-to-USB mapping program: " + Drivers() + "/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        zbtest::StderrCapture err(zbtest::SandboxPath("stderr.txt"));
        ASSERT_TRUE(QMetaObject::invokeMethod(Current().get(), c.slot));
        EXPECT_NE(std::string::npos, err.Text().find("Tunewell: " + c.line)) << err.Text();
        EXPECT_EQ(1u, zbtest::Count(err.Text(), "Tunewell: ")) << err.Text();
        EXPECT_EQ(9, Current()->ResourceID());
    }
    EXPECT_TRUE(Calls(0).empty());
}

// Within the first 10 s: the service watch then takes the board away.
TEST_F(MainWindowLaunchTest, TheBoardPagesOrientationButtonNamesAMissingOrientationProgram)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kLaunchNamespaceMs);
    Start();
    m_window->BoardList()->addObject(boost::shared_ptr<CZentaBoard>(new CZentaBoard(1)));
    m_window->onBoardSelected(1, 0);
    ClickMissing([&] { return Current()->findChild<QPushButton*>(QStringLiteral("orientButton")); },
                 "cannot start the orientation program: " + Drivers() + "/Veraze is missing");
    EXPECT_TRUE(m_dialogs.questions.isEmpty());
    EXPECT_TRUE(Calls(0).empty());
}

using MainWindowLaunchCommandLineTest = MainWindowLaunchTest;

TEST_F(MainWindowLaunchCommandLineTest, MissingProgramsAreNamedAndTheStartPageStays)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kLaunchNamespaceMs);
    const struct {
        const char* argument;
        std::string line;
    } cases[] = {
        {"2", "cannot start the orientation program: " + Drivers() + "/Veraze is missing"},
        {"3", "cannot start the connection wizard: " + Drivers() + "/Linkmedic is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        zbtest::StderrCapture err(zbtest::SandboxPath("stderr.txt"));
        Start({c.argument});
        EXPECT_LT(CpuMsWhileIdle(kIdleMs), kIdleCpuCeilingMs);
        EXPECT_NE(std::string::npos, err.Text().find("Tunewell: " + c.line)) << err.Text();
        ASSERT_TRUE(Current());
        EXPECT_EQ(1, Current()->ResourceID());
        EXPECT_EQ(1u, Marked());
        m_window.reset();
        m_application.reset();
    }
    EXPECT_TRUE(Calls(0).empty());
}

// The language setup's cases, apart so that they run beside the others.
using MainWindowLanguageSetupTest = MainWindowLaunchTest;

TEST_F(MainWindowLanguageSetupTest, WithoutItTheLanguagePageIsShownAndItsChoiceStored)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kLaunchNamespaceMs);
    const SettingsNames program{QStringLiteral(ORGANIZATIONNAME), QStringLiteral(MAINAPPLICATIONNAME)};
    const SettingsNames lessonProgram{QStringLiteral("ZENTA Technologies"), QStringLiteral("ZENTA Quillon")};
    const auto stored = [&](const SettingsNames& names) {
        unsigned long status = 0;
        return QString(GetPreferenceString(names, 1, kLanguageKey, L"LanguageID", L"<none>", status));
    };
    // From the navigation, then from the command line.
    for (const bool commandLine : {false, true}) {
        SCOPED_TRACE(commandLine ? "command line 6" : "navigation entry");
        Start(commandLine ? std::vector<std::string>{"6"} : std::vector<std::string>{});
        if (!commandLine)
            Click(Link(&Navigation(), QStringLiteral("Language Settings")));
        EXPECT_LT(CpuMsWhileIdle(kIdleMs), kIdleCpuCeilingMs);
        ASSERT_TRUE(Current());
        Language* page = dynamic_cast<Language*>(Current().get());
        ASSERT_NE(nullptr, page);
        EXPECT_TRUE(page->isVisible());
        EXPECT_EQ(QPoint(200, 33), page->pos());
        EXPECT_EQ(2u, Marked());
        EXPECT_EQ(std::vector<int>({1, 2}),
                  std::vector<int>({m_window->PageHistory()[0].page->ResourceID(), Current()->ResourceID()}));
        EXPECT_TRUE(m_window->Form().previousNavButton->isEnabled());

        const QString code = commandLine ? QStringLiteral("fr_FR") : QStringLiteral("de_DE");
        QComboBox* choice = page->form().comboBox;
        const int item = choice->findData(code);
        ASSERT_GE(item, 0) << choice->count() << " languages offered";
        choice->setCurrentIndex(item);
        EXPECT_TRUE(m_window->Form().applyButton->isEnabled());
        Click(m_window->Form().applyButton);
        EXPECT_EQ(code, stored(program));
        EXPECT_EQ(code, stored(lessonProgram));
        ASSERT_EQ(1, m_dialogs.informations.size());
        EXPECT_TRUE(m_dialogs.informations[0].startsWith("Language Settings: ")) << m_dialogs.informations[0].toStdString();
        m_dialogs.informations.clear();
        EXPECT_FALSE(m_window->Form().applyButton->isEnabled());
        m_window.reset();
        m_application.reset();
    }
    EXPECT_TRUE(Calls(0).empty());
    EXPECT_TRUE(g_exits.empty());
}

TEST_F(MainWindowLanguageSetupTest, TheLanguagePageTakesBackForwardAndOK)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kLaunchNamespaceMs);
    Start();
    Click(Link(&Navigation(), QStringLiteral("Language Settings")));
    ASSERT_TRUE(Current());
    Language* page = dynamic_cast<Language*>(Current().get());
    ASSERT_NE(nullptr, page);
    Click(m_window->Form().previousNavButton);
    EXPECT_EQ(1, Current()->ResourceID());
    EXPECT_EQ(1u, Marked());
    EXPECT_FALSE(page->isVisible());
    Click(m_window->Form().forwardNavButton);
    EXPECT_EQ(page, Current().get());
    EXPECT_EQ(2u, Marked());
    EXPECT_TRUE(page->isVisible());

    QComboBox* choice = page->form().comboBox;
    choice->setCurrentIndex(choice->findData(QStringLiteral("fr_FR")));
    Click(m_window->Form().okButton);
    unsigned long status = 0;
    for (const SettingsNames& names : {SettingsNames{QStringLiteral(ORGANIZATIONNAME), QStringLiteral(MAINAPPLICATIONNAME)},
                                       SettingsNames{QStringLiteral("ZENTA Technologies"), QStringLiteral("ZENTA Quillon")}})
        EXPECT_EQ(QStringLiteral("fr_FR"),
                  QString(GetPreferenceString(names, 1, kLanguageKey, L"LanguageID", L"<none>", status)));
    EXPECT_EQ(1, m_dialogs.informations.size());
    EXPECT_EQ(std::vector<int>({1}), g_exits);
}

TEST_F(MainWindowLanguageSetupTest, AnInstalledOneIsStartedInsteadOfThePage)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kLaunchNamespaceMs);
    Setting(L"Software\\ZENTA Technologies\\Language Setup", L"Path", m_root + "/language/");
    const std::string setup = Stub("language/bin/languagesetup");
    Start();
    zbtest::StderrCapture err(zbtest::SandboxPath("stderr.txt"));
    Click(Link(&Navigation(), QStringLiteral("Language Settings")));
    const std::vector<launchertest::Call> calls = Calls(1);
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(setup, calls[0][0]);
    EXPECT_EQ(2u, calls[0].size()) << "the locale";
    ASSERT_TRUE(Current());
    EXPECT_EQ(1, Current()->ResourceID());
    EXPECT_EQ(1u, Marked());
    EXPECT_EQ(std::string::npos, err.Text().find("Tunewell: ")) << err.Text();
    EXPECT_LT(CpuMsWhileIdle(kIdleMs), kIdleCpuCeilingMs);
}

}  // namespace main_window_launch_test
