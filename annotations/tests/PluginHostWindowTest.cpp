// The plug-in host window with the test plug-in: the instance it creates, the window it hands over
// and sizes, and its end.

#include "PluginHostTestSupport.h"
#include "SandboxLocale.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <dlfcn.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// The plug-in host, GTK and the Qt platform are set up once per process.
RUN_CASES_IN_PROCESSES_OF_THEIR_OWN(PluginHostWindow, PluginHostWithoutDisplay);

bool HasChild(unsigned long parent, unsigned long child)
{
    const std::vector<unsigned long> children = zbtest::ChildWindowsOf(parent);
    return std::find(children.begin(), children.end(), child) != children.end();
}

void RunPluginHostEventsFor(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

}  // namespace

using PluginHostWindow = zbtest::PluginHostWindowTest;

TEST_F(PluginHostWindow, CreatesInstanceWithSixArgumentsInTheSocket)
{
    NSPluginHostWnd& window = MakeWindow();
    const unsigned long container = window.getContainerWindowPointer();
    ASSERT_NE(0u, container);
    ASSERT_EQ(NPERR_NO_ERROR, window.CreatePluginInstance(QRect(10, 20, 100, 50)));

    ASSERT_EQ(1u, m_record->news.size());
    const zbtest::PluginNewCall& created = m_record->news[0];
    EXPECT_EQ("application/x-shockwave-flash", created.mimeType);
    EXPECT_EQ(NP_EMBED, created.mode);
    EXPECT_FALSE(created.savedData);
    const std::vector<std::pair<std::string, std::string>> arguments = {
        {"SRC", m_movie.toStdString()},
        {"WIDTH", "100%"},
        {"HEIGHT", "100%"},
        {"TYPE", "application/x-shockwave-flash"},
        {"allowScriptAccess", "always"},
        {"align", "middle"},
    };
    EXPECT_EQ(arguments, created.arguments);

    ASSERT_EQ(1u, m_record->windows.size()) << "one set-window for the new instance";
    const zbtest::PluginWindowCall& given = m_record->windows[0];
    EXPECT_EQ(10, given.x);
    EXPECT_EQ(20, given.y);
    EXPECT_EQ(100u, given.width);
    EXPECT_EQ(50u, given.height);
    EXPECT_EQ(NPWindowTypeWindow, given.type);
    EXPECT_EQ(0, given.informationType);
    EXPECT_TRUE(given.display);
    EXPECT_TRUE(given.visual);
    EXPECT_NE(0u, given.colormap);
    EXPECT_EQ(24u, given.depth);
    EXPECT_NE(container, given.window);
    EXPECT_TRUE(HasChild(container, given.window)) << "the plug-in gets the socket inside the toplevel";

    ASSERT_NE(0u, m_record->mappedWindow);
    EXPECT_TRUE(HasChild(given.window, m_record->mappedWindow));
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents(
        [&] { return zbtest::WindowPixel(m_record->mappedWindow, 5, 5) == 0xff0000; }, 5000))
        << std::hex << zbtest::WindowPixel(m_record->mappedWindow, 5, 5);
}

TEST_F(PluginHostWindow, SizesAreInclusiveRectangles)
{
    NSPluginHostWnd& window = MakeWindow();
    ASSERT_EQ(NPERR_NO_ERROR, window.CreatePluginInstance(QRect(QPoint(0, 0), QPoint(99, 49))));
    ASSERT_EQ(1u, m_record->windows.size());
    EXPECT_EQ(100u, m_record->windows.back().width);
    EXPECT_EQ(50u, m_record->windows.back().height);

    EXPECT_EQ(NPERR_NO_ERROR, window.SizeToFitPluginInstance(QRect(QPoint(5, 6), QPoint(5, 6))));
    ASSERT_EQ(2u, m_record->windows.size());
    EXPECT_EQ(5, m_record->windows.back().x);
    EXPECT_EQ(6, m_record->windows.back().y);
    EXPECT_EQ(1u, m_record->windows.back().width);
    EXPECT_EQ(1u, m_record->windows.back().height);

    window.ResizeInternalFlashControlToScreenPixels(7, QRect(0, 0, 200, 100));
    ASSERT_EQ(3u, m_record->windows.size()) << "one set-window per resize";
    EXPECT_EQ(0, m_record->windows.back().x);
    EXPECT_EQ(0, m_record->windows.back().y);
    EXPECT_EQ(200u, m_record->windows.back().width);
    EXPECT_EQ(100u, m_record->windows.back().height);
    EXPECT_EQ(m_record->windows[0].window, m_record->windows.back().window);
}

TEST_F(PluginHostWindow, PluginWithoutSetWindowGivesInvalidTable)
{
    m_record->setWindowEntry = false;
    NSPluginHostWnd& window = MakeWindow();
    EXPECT_EQ(NPERR_INVALID_FUNCTABLE_ERROR, window.CreatePluginInstance(QRect(0, 0, 100, 50)));
    EXPECT_EQ(1, m_record->Count("NPP_New"));
    EXPECT_EQ(NPERR_INVALID_FUNCTABLE_ERROR, window.SizeToFitPluginInstance(QRect(0, 0, 10, 10)));
}

TEST_F(PluginHostWindow, PluginWithoutNewInstanceGivesInvalidTable)
{
    m_record->fillTable = false;
    NSPluginHostWnd& window = MakeWindow();
    EXPECT_EQ(NPERR_INVALID_FUNCTABLE_ERROR, window.CreatePluginInstance(QRect(0, 0, 100, 50)));
    EXPECT_EQ(std::vector<std::string>{"NP_Initialize"}, m_record->calls);
    EXPECT_EQ(NPERR_NO_ERROR, window.DestroyPluginInstance());
}

// Starting GTK leaves the locale as the program set it: a program that writes numbers in the C
// locale goes on doing so after its first player.
TEST_F(PluginHostWindow, StartingGtkKeepsTheLocale)
{
    ASSERT_EQ("", zbtest::BuildSandboxLocale("de_DE.UTF-8", "LC_NUMERIC"));
    for (const char* category : {"LC_ALL", "LC_CTYPE", "LC_COLLATE", "LC_MESSAGES", "LC_MONETARY", "LC_TIME"})
        unsetenv(category);
    setenv("LANG", "C", 1);
    setenv("LC_NUMERIC", "de_DE.UTF-8", 1);
    ASSERT_NE(nullptr, std::setlocale(LC_ALL, ""));
    ASSERT_STREQ("de_DE.UTF-8", std::setlocale(LC_NUMERIC, nullptr)) << "the environment names another locale";
    ASSERT_NE(nullptr, std::setlocale(LC_NUMERIC, "C"));

    NSPluginHostWnd& window = MakeWindow();
    ASSERT_NE(0u, window.getContainerWindowPointer()) << "GTK started";
    EXPECT_STREQ("C", std::setlocale(LC_NUMERIC, nullptr));
}

// Saved data handed back on destroy is released with the host's memory functions (the leak check
// at the end of the case sees any that is not).
TEST_F(PluginHostWindow, DestroyReleasesSavedDataOnce)
{
    m_record->saveOnDestroy = true;
    NSPluginHostWnd& window = StartInstance();
    EXPECT_EQ(NPERR_NO_ERROR, window.DestroyPluginInstance());
    EXPECT_EQ(NPERR_NO_ERROR, window.DestroyPluginInstance());
    m_window.reset();
    EXPECT_EQ(1, m_record->Count("NPP_Destroy")) << "an instance is destroyed once";
}

// Sizing and streams before an instance exists do not reach the plug-in.
TEST_F(PluginHostWindow, NothingReachesThePluginBeforeItsInstance)
{
    NSPluginHostWnd& window = MakeWindow();
    EXPECT_EQ(NPERR_INVALID_INSTANCE_ERROR, window.SizeToFitPluginInstance(QRect(0, 0, 10, 10)));
    window.ResizeInternalFlashControlToScreenPixels(0, QRect(0, 0, 10, 10));
    EXPECT_EQ(NPERR_INVALID_INSTANCE_ERROR, window.newStream(m_movie, nullptr));
    m_window.reset();
    EXPECT_EQ(std::vector<std::string>{"NP_Initialize"}, m_record->calls);
}

TEST_F(PluginHostWindow, DestroyingDropsPendingRequestsAndTheInstance)
{
    NSPluginHostWnd& window = StartInstance();
    int notify = 0;
    ASSERT_EQ(NPERR_NO_ERROR, m_record->browser->geturlnotify(m_record->instance, "movie.swf", nullptr, &notify));
    EXPECT_TRUE(m_record->streams.empty()) << "served from a timer, not inside the plug-in's call";
    const unsigned long container = window.getContainerWindowPointer();
    ASSERT_TRUE(zbtest::WindowExists(container));
    m_window.reset();
    EXPECT_EQ(1, m_record->Count("NPP_Destroy"));
    RunPluginHostEventsFor(50);
    EXPECT_TRUE(m_record->streams.empty());
    EXPECT_TRUE(m_record->notifications.empty());
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return !zbtest::WindowExists(container); }, 2000))
        << "the GTK windows are gone";
}

// GTK 2 beside GTK 3 ends a process: where GTK 3 is already loaded, GTK 2 is not, and the host
// window goes on without a GTK window or an instance.
TEST_F(PluginHostWindow, BesideGtk3MakesNoWindow)
{
    ASSERT_TRUE(zbtest::LoadGtk3Stand());
    void* gtk3 = dlopen("libgtk-3.so.0", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_TRUE(gtk3) << "the stand answers to GTK 3's name";
    dlclose(gtk3);

    NSPluginHostWnd& window = MakeWindow();
    EXPECT_EQ(0u, window.getContainerWindowPointer());
    EXPECT_EQ(NPERR_GENERIC_ERROR, window.CreatePluginInstance(QRect(0, 0, 100, 50)));
    window.ResizeInternalFlashControlToScreenPixels(0, QRect(0, 0, 10, 10));
    m_window.reset();
    EXPECT_EQ(std::vector<std::string>{"NP_Initialize"}, m_record->calls);
    EXPECT_EQ(nullptr, dlopen("libgtk-x11-2.0.so.0", RTLD_NOW | RTLD_NOLOAD)) << "GTK 2 stays out";
}

// Without a display GTK stays off: no window, no instance, and the process goes on.
TEST(PluginHostWithoutDisplay, MakesNoWindow)
{
    unsetenv("DISPLAY");
    static QtTestApplication* application = new QtTestApplication("offscreen", "annotations_tests");
    (void)application;
    const QString root = QString::fromStdString(zbtest::SandboxPath("system-root"));
    QDir().mkpath(root);
    FlashPluginLocations::SetSystemRoot(root);
    ASSERT_TRUE(zbtest::InstallTestFlashPlugin());
    zbtest::FlashPluginRecord* record = zbtest::TestFlashPluginRecord();
    ASSERT_TRUE(record);
    const QString folder = QString::fromStdString(zbtest::SandboxPath("movie"));
    auto window = std::make_unique<NSPluginHostWnd>(QRect(0, 0, 100, 50), folder, folder + "/movie.swf");
    EXPECT_EQ(0u, window->getContainerWindowPointer());
    EXPECT_EQ(NPERR_GENERIC_ERROR, window->CreatePluginInstance(QRect(0, 0, 100, 50)));
    window->ResizeInternalFlashControlToScreenPixels(0, QRect(0, 0, 10, 10));
    window.reset();
    EXPECT_EQ(std::vector<std::string>{"NP_Initialize"}, record->calls);
}
