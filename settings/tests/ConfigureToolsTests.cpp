// The configurable tools: one row for each installed program of the file, started by its button or
// its link, or sent its message when it runs; the no-tools picture and text; the last row placed by
// hand; and the page's frameless white scroll area.

#include <QBoxLayout>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "CBoardToolsLauncher.h"
#include "CConfigureToolsWidget.h"
#include "CIPCClient.h"
#include "CConfigureZBSPage.h"
#include "CResourceManager.h"
#include "KnownWindowClass.h"
#include "LauncherTestSupport.h"
#include "StderrCapture.h"
#include "ProgramListener.h"
#include "QClickableUrl.h"
#include "QtTestApplication.h"
#include "WindowMessages.h"
#include "WidgetTest.h"
#include "TestSourceDir.h"
#include "XvfbFixture.h"

namespace configure_tools_test {

using program_listener::Message;
using program_listener::ProgramListener;

const uintptr_t kOrientClass = 8;  // "OrientUniqueClass"
const UINT kSentinel = 0xC0DE;

void Sort(std::vector<Message>& messages)
{
    std::sort(messages.begin(), messages.end(), [](const Message& a, const Message& b) { return a.number < b.number; });
}

// One entry of the configurable-tools file.
struct Entry {
    std::string executable;
    std::string attributes;  // further attributes, written as they are
};

class ToolsTest : public zbtest::OnXvfb<launchertest::LauncherTest> {
protected:
    void SetUp() override
    {
        zbtest::OnXvfb<launchertest::LauncherTest>::SetUp();
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        m_application = std::make_unique<QtTestApplication>("xcb", "zbsettings_tests");
        Setting(L"Software\\ZENTA Technologies\\Tools Test\\Install Information", L"Folder", m_root + "/tools");
    }
    void TearDown() override
    {
        m_application.reset();
        zbtest::OnXvfb<launchertest::LauncherTest>::TearDown();
    }

    // A program name of this test alone, of fixed width, so that no other name contains it.
    std::string Name(char letter) const
    {
        static int test = 0;
        char name[16];
        std::snprintf(name, sizeof name, "zt%07d%02d%c", static_cast<int>(getpid()) % 10000000, test++ % 100, letter);
        return name;
    }
    // Whether soon no process has the name, not even an ended one not yet reaped: the widget counts
    // processes by name.
    static bool Gone(const std::string& executable)
    {
        return zbtest::Eventually([&] { return GetProcessInstanceCount(executable.c_str()) == 0; }, 10000);
    }
    std::string Path(const std::string& executable) const { return m_root + "/tools/bin/" + executable; }

    void WriteTools(const std::vector<Entry>& entries)
    {
        std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ConfigurableTools>\n";
        for (const Entry& entry : entries)
            text += "  <Tool folder=\"Tools Test\\Install Information\" key=\"Folder\" executableName=\"" +
                    entry.executable + "\" " + entry.attributes + "/>\n";
        text += "</ConfigurableTools>\n";
        ASSERT_TRUE(zbtest::WriteText(m_root + "/drivers/Default Profiles and Layouts/ConfigurableTools-linux.xml", text));
    }

    // The widget of the page's size, filled from the file.
    std::unique_ptr<CConfigureToolsWidget> Widget(int width = 530, int height = 464)
    {
        auto widget = std::make_unique<CConfigureToolsWidget>(nullptr);
        widget->setGeometry(0, 0, width, height);
        widget->Initialize();
        widget->setDelay([this](int milliseconds) { m_waits.push_back(milliseconds); });
        return widget;
    }

    // The listener's messages once a sentinel posted after them has come too, sorted.
    static std::vector<Message> MessagesUpTo(ProgramListener& listener, uintptr_t classID, size_t before)
    {
        int arguments[2] = {0, 0};
        EXPECT_TRUE(CIPCClient::PostMessage(reinterpret_cast<HWND>(classID), kSentinel, arguments, 2));
        EXPECT_TRUE(listener.WaitFor(before + 1));
        std::vector<Message> messages = listener.Messages();
        Sort(messages);
        return messages;
    }

    std::unique_ptr<QtTestApplication> m_application;
    std::vector<int> m_waits;
};

TEST_F(ToolsTest, InstalledEntriesGiveRowsThatStartTheirProgramByButtonOrLink)
{
    const std::string a = Name('A'), b = Name('B'), c = Name('C');
    ASSERT_NO_FATAL_FAILURE(WriteTools({{a, "titleID=\"1080\""},
                                        {b, "titleID=\"1083\""},
                                        {c, "titleID=\"1084\" parameter=\"--page two\""}}));
    Stub("tools/bin/" + b);
    Stub("tools/bin/" + c);
    auto widget = Widget();
    const QList<tag_CONFIGURABLE_TOOL> tools = widget->tools();
    ASSERT_EQ(tools.size(), 2);
    EXPECT_EQ(tools[0].path.toStdString(), Path(b));
    EXPECT_EQ(tools[1].executableName.toStdString(), c);
    EXPECT_EQ(widget->buttonGroup()->id(static_cast<QAbstractButton*>(tools[0].button)), 0);
    EXPECT_EQ(widget->buttonGroup()->id(static_cast<QAbstractButton*>(tools[1].button)), 1);
    EXPECT_EQ(static_cast<QClickableUrl*>(tools[0].label)->uniqueID(), 1u) << "the place in the file";
    EXPECT_EQ(static_cast<QClickableUrl*>(tools[1].label)->uniqueID(), 2u);
    EXPECT_EQ(static_cast<QLabel*>(tools[0].label)->text(), CResourceManager::LoadStringFromID(1083));
    EXPECT_EQ(static_cast<QLabel*>(tools[1].label)->text(), CResourceManager::LoadStringFromID(1084));
    for (const tag_CONFIGURABLE_TOOL& tool : tools) {
        EXPECT_EQ(tool.button->size(), QSize(48, 48));
        EXPECT_EQ(static_cast<QPushButton*>(tool.button)->iconSize(), QSize(48, 48));
        EXPECT_TRUE(tool.label->font().underline());
    }
    EXPECT_EQ(widget->noToolsPicture(), nullptr);
    // 10 above, 5 after each entry (the missing one too), a row for each installed one, a stretch.
    QBoxLayout* column = qobject_cast<QBoxLayout*>(widget->layout());
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->count(), 1 + 3 + 2 + 1);
    EXPECT_EQ(column->itemAt(1)->spacerItem()->sizeHint().height(), 5) << "the missing entry's spacing";

    widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get(), 10000));
    const struct {
        const char* name;
        int tool;
        bool link;
        launchertest::Call call;
    } cases[] = {
        {"B's button", 0, false, {Path(b)}},
        {"B's link", 0, true, {Path(b)}},
        {"C's button", 1, false, {Path(c), "--page", "two"}},
        {"C's link", 1, true, {Path(c), "--page", "two"}},
    };
    for (const auto& k : cases) {
        QWidget* control = k.link ? tools[k.tool].label : tools[k.tool].button;
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(5, 5));
        const std::vector<launchertest::Call> calls = Calls(1);
        ASSERT_EQ(calls.size(), 1u) << k.name;
        EXPECT_EQ(calls[0], k.call) << k.name;
        ASSERT_TRUE(Gone(k.tool == 0 ? b : c)) << k.name;
    }
    EXPECT_TRUE(m_waits.empty()) << "no message to send";
}

TEST_F(ToolsTest, ItemsAreFoundByPlaceIndexAndLabelIdOrNotAtAll)
{
    const std::string b = Name('B'), c = Name('C');
    ASSERT_NO_FATAL_FAILURE(WriteTools({{b, ""}, {c, ""}}));
    Stub("tools/bin/" + b);
    Stub("tools/bin/" + c);
    auto widget = Widget();
    widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get(), 10000));
    const QList<tag_CONFIGURABLE_TOOL> tools = widget->tools();
    ASSERT_EQ(tools.size(), 2);
    EXPECT_EQ(widget->FindItem(tools[1].label->geometry().bottomRight()).button, tools[1].button);
    EXPECT_EQ(widget->FindItem(tools[0].button->geometry().topLeft()).button, tools[0].button);
    EXPECT_EQ(widget->FindItem(QPoint(0, 0)).button, nullptr);
    EXPECT_EQ(widget->FindItem(1).button, tools[1].button);
    EXPECT_EQ(widget->FindItem(1u).button, tools[1].button);
    EXPECT_EQ(widget->FindItem(0u).button, tools[0].button);
    for (int index : {-1, 2}) {
        const tag_CONFIGURABLE_TOOL none = widget->FindItem(index);
        EXPECT_EQ(none.button, nullptr) << index;
        EXPECT_EQ(none.label, nullptr) << index;
        EXPECT_TRUE(none.path.isEmpty()) << index;
        EXPECT_EQ(none.messageID, 0u) << index;
        EXPECT_FALSE(none.sendMessage) << index;
        widget->onItemSelected(index);
    }
    widget->onItemSelected(7u);
    // Only the start asked for now is recorded.
    widget->onItemSelected(0);
    const std::vector<launchertest::Call> calls = Calls(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], launchertest::Call{Path(b)});
}

TEST_F(ToolsTest, ARunningProgramGetsOnlyItsMessageAndAnUnknownClassNothing)
{
    const std::string number = Name('N'), name = Name('M'), absent = Name('Z'), unknown = Name('U');
    const std::string orient = " uniqueID=\"OrientUniqueClass\"";
    ASSERT_NO_FATAL_FAILURE(WriteTools({{number, "messageID=\"1025\"" + orient},
                                        {name, "messageID=\"ZENTA_ORIENT_SHOW\"" + orient},
                                        {absent, orient},
                                        {unknown, "messageID=\"1026\" uniqueID=\"ConfluoCommunicationWindow\""}}));
    for (const std::string& program : {number, name, absent, unknown})
        Stub("tools/bin/" + program);
    auto widget = Widget();
    ASSERT_EQ(widget->tools().size(), 4);
    ProgramListener generic(1);
    ProgramListener target(kOrientClass);

    Hold();
    for (int i = 0; i < 4; ++i)
        widget->LaunchTool(widget->FindItem(i));
    ASSERT_EQ(Calls(4).size(), 4u);
    // Running now: each gets its message and no second copy starts.
    for (int i = 0; i < 4; ++i)
        widget->LaunchTool(widget->FindItem(i));
    EXPECT_EQ(zbtest::ScriptsRunningBelow(m_root).size(), 4u);
    std::vector<Message> expected = {{1025, {0, 0}},
                                     {RegisterWindowMessage(L"ZENTA_ORIENT_SHOW"), {0, 0}},
                                     {RegisterWindowMessage(L""), {0, 0}},
                                     {kSentinel, {0, 0}}};
    Sort(expected);
    EXPECT_EQ(MessagesUpTo(target, kOrientClass, 3), expected);
    EXPECT_EQ(MessagesUpTo(generic, 1, 0), (std::vector<Message>{{kSentinel, {0, 0}}}))
        << "the unknown class posts to nobody";
    EXPECT_TRUE(m_waits.empty());
}

TEST_F(ToolsTest, WithSendMessageAProgramJustStartedGetsOneMessageAndOneThatNeverRunsNone)
{
    const std::string starts = Name('S'), never = Name('V');
    const std::string attributes = "sendMessage=\"1\" messageID=\"1030\" uniqueID=\"OrientUniqueClass\"";
    ASSERT_NO_FATAL_FAILURE(WriteTools({{starts, attributes}, {never, attributes}}));
    Stub("tools/bin/" + starts);
    // Offered, but its interpreter is missing: the launcher cannot start it.
    ASSERT_TRUE(zbtest::WriteText(Path(never), "#!/nonexistent/interpreter\n"));
    ASSERT_EQ(0, ::chmod(Path(never).c_str(), 0755));
    auto widget = Widget();
    ASSERT_EQ(widget->tools().size(), 2);
    ProgramListener target(kOrientClass);

    Hold();
    widget->setDelay([&](int milliseconds) {
        m_waits.push_back(milliseconds);
        EXPECT_TRUE(zbtest::Eventually([&] { return IsExecutableRunning(Path(starts).c_str()); }, 10000));
    });
    widget->LaunchTool(widget->FindItem(0));
    EXPECT_LT(m_waits.size(), 4u);
    ASSERT_EQ(Calls(1).size(), 1u);
    EXPECT_EQ(MessagesUpTo(target, kOrientClass, 1), (std::vector<Message>{{1030, {0, 0}}, {kSentinel, {0, 0}}}));

    m_waits.clear();
    widget->setDelay([&](int milliseconds) { m_waits.push_back(milliseconds); });
    {
        zbtest::StderrCapture err(zbtest::SandboxPath("stderr.txt"));
        widget->LaunchTool(widget->FindItem(1));
        EXPECT_NE(std::string::npos, err.Text().find("Tunewell: cannot start the " + never + ": " + Path(never) +
                                                     " is missing or not executable\n"))
            << err.Text();
    }
    EXPECT_EQ(m_waits, (std::vector<int>{500, 500, 500, 500}));
    EXPECT_EQ(MessagesUpTo(target, kOrientClass, 2),
              (std::vector<Message>{{1030, {0, 0}}, {kSentinel, {0, 0}}, {kSentinel, {0, 0}}}));
}

// A program other users may change, or one this user may not run, is not offered; one that became
// so after the list was made is not started.
TEST_F(ToolsTest, OnlyProgramsNoOtherUserCanChangeAreOfferedAndStarted)
{
    const std::string trusted = Name('T'), shared = Name('G'), plain = Name('P'), changed = Name('C');
    ASSERT_NO_FATAL_FAILURE(WriteTools({{trusted, ""}, {shared, ""}, {plain, ""}, {changed, ""}}));
    for (const std::string& program : {trusted, shared, plain, changed})
        Stub("tools/bin/" + program);
    ASSERT_EQ(0, ::chmod(Path(shared).c_str(), 0775));
    ASSERT_EQ(0, ::chmod(Path(plain).c_str(), 0644));
    auto widget = Widget();
    const QList<tag_CONFIGURABLE_TOOL> tools = widget->tools();
    ASSERT_EQ(tools.size(), 2);
    EXPECT_EQ(tools[0].executableName.toStdString(), trusted);
    EXPECT_EQ(tools[1].executableName.toStdString(), changed);

    ASSERT_EQ(0, ::chmod(Path(changed).c_str(), 0777));
    {
        zbtest::StderrCapture err(zbtest::SandboxPath("stderr.txt"));
        widget->LaunchTool(widget->FindItem(1));
        EXPECT_NE(std::string::npos, err.Text().find("Tunewell: cannot start the " + changed + ": " + Path(changed) +
                                                     " is missing or not executable\n"))
            << err.Text();
    }
    widget->LaunchTool(widget->FindItem(0));
    EXPECT_EQ(Calls(1), (std::vector<launchertest::Call>{{Path(trusted)}})) << "only the trusted one ran";
    EXPECT_TRUE(Gone(trusted));
}

TEST_F(ToolsTest, NoInstalledToolShowsThePictureAndTheTextCentred)
{
    ASSERT_NO_FATAL_FAILURE(WriteTools({{Name('A'), "titleID=\"1080\""}}));
    auto widget = Widget(400, 300);
    EXPECT_TRUE(widget->tools().isEmpty());
    EXPECT_EQ(widget->layout(), nullptr);
    QLabel* picture = widget->noToolsPicture();
    QLabel* text = widget->noToolsText();
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(picture->pixmap()->isNull());
    // The picture label's own size when it was placed: a new child's 100 x 30.
    EXPECT_EQ(picture->pos(), QPoint(200 - 50 + 20, 150 - 2 * 30));
    EXPECT_EQ(text->text(), CResourceManager::LoadStringFromID(2118));
    EXPECT_TRUE(text->font().bold());
    EXPECT_FALSE(text->font().underline());
    EXPECT_EQ(text->font().pixelSize(), 11);
    const QSize size = QFontMetrics(text->font()).boundingRect(QRect(0, 0, 100, 30), Qt::AlignLeft | Qt::AlignTop,
                                                                text->text()).size();
    EXPECT_EQ(text->size(), size);
    EXPECT_EQ(text->pos(), QPoint(200 - size.width() / 2, picture->geometry().bottom() + 40));
}

TEST_F(ToolsTest, TheLastItemIsPlacedBelowByHandInEitherDirection)
{
    const std::string b = Name('B');
    ASSERT_NO_FATAL_FAILURE(WriteTools({{b, ""}}));
    Stub("tools/bin/" + b);
    const struct {
        Qt::LayoutDirection direction;
        QRect button;
        QRect label;
    } cases[] = {
        {Qt::LeftToRight, QRect(20, 9, 48, 48), QRect(77, 9, 323, 48)},
        {Qt::RightToLeft, QRect(331, 9, 48, 48), QRect(0, 9, 321, 48)},
    };
    for (const auto& c : cases) {
        auto widget = Widget(400, 40);
        widget->setLayoutDirection(c.direction);
        ASSERT_EQ(widget->tools().size(), 1);
        widget->PositionLastItem();
        EXPECT_EQ(widget->tools()[0].button->geometry(), c.button) << c.direction;
        EXPECT_EQ(widget->tools()[0].label->geometry(), c.label) << c.direction;
        EXPECT_EQ(widget->size(), QSize(400, 56 + 10)) << "grown to hold the button, " << c.direction;
    }
}

TEST_F(ToolsTest, TheShippedToolsAreTheProgramsTheLauncherStartsUnderTheirWindowClasses)
{
    QFile shipped(QString::fromUtf8(ZB_TEST_SOURCE_DIR) + "/../data/ConfigurableTools-linux.xml");
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    ASSERT_TRUE(zbtest::WriteText(m_root + "/drivers/Default Profiles and Layouts/ConfigurableTools-linux.xml",
                                  shipped.readAll().toStdString()));
    Setting(L"Software\\ZENTA Technologies\\Quillon Software\\Install Information", L"QuillonExePath",
            m_root + "/editor");
    const std::string hoverdeck = Stub("drivers/bin/Hoverdeck");
    const std::string keyboard = Stub("drivers/bin/Keyglass");
    const std::string quillon = Stub("editor/bin/quillon");
    CBoardToolsLauncher launcher;
    ASSERT_TRUE(launcher.IsHoverdeckInstalled() && launcher.IsKeyboardInstalled() && launcher.IsQuillonInstalled());

    auto widget = Widget();
    const QList<tag_CONFIGURABLE_TOOL> tools = widget->tools();
    ASSERT_EQ(tools.size(), 3);
    const struct {
        std::string path;
        const wchar_t* windowClass;
        int title;
    } expected[] = {{hoverdeck, L"ZENTA_FTOOL_6", 1084}, {keyboard, L"ZENTAScreenKeyboard", 1083},
                    {quillon, L"QuillonUniqueClass", 1080}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(QDir::cleanPath(tools[i].path).toStdString(), expected[i].path);
        EXPECT_EQ(tools[i].uniqueID, QString::fromWCharArray(expected[i].windowClass));
        EXPECT_NE(KnownWindowClass(CAtlString(tools[i].uniqueID)), nullptr);
        EXPECT_EQ(static_cast<QLabel*>(tools[i].label)->text(), CResourceManager::LoadStringFromID(expected[i].title));
    }
}

class ToolsPageTest : public ToolsTest, public ::testing::WithParamInterface<Qt::LayoutDirection> {};

TEST_P(ToolsPageTest, TheListSitsInAFramelessWhiteScrollAreaMovedByTheDirection)
{
    ASSERT_NO_FATAL_FAILURE(WriteTools({}));
    QWidget parent;
    parent.setLayoutDirection(GetParam());
    CConfigureZBSPage page(&parent);
    EXPECT_EQ(page.ResourceID(), 4);
    EXPECT_FALSE(page.IsModal());
    EXPECT_EQ(page.objectName(), "CConfigureZBSPageClass");
    EXPECT_EQ(page.windowTitle(), "CConfigureZBSPage");
    EXPECT_EQ(page.geometry(), QRect(0, 0, 550, 484));
    QScrollArea* area = page.scrollArea();
    EXPECT_EQ(area->geometry(),
              GetParam() == Qt::LeftToRight ? QRect(1, 0, 549, 484) : QRect(-1, 0, 550, 484));
    EXPECT_EQ(area->widget(), page.toolsWidget());
    EXPECT_EQ(page.toolsWidget()->size(), QSize(530, 464));
    EXPECT_EQ(area->frameStyle(), 0);
    EXPECT_EQ(area->focusPolicy(), Qt::NoFocus);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        EXPECT_EQ(area->palette().color(group, QPalette::Window), QColor(Qt::white)) << group;
    ASSERT_NE(page.toolsWidget()->noToolsText(), nullptr);

    QSignalSpy close(&page, &CPage::CloseApplication);
    QTest::keyClick(&page, Qt::Key_Escape);
    EXPECT_EQ(close.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Directions, ToolsPageTest, ::testing::Values(Qt::LeftToRight, Qt::RightToLeft),
                         WidgetTest::DirectionName);

}  // namespace configure_tools_test
