// The settings program Tunewell: one copy per user; a later start only raises the running copy.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QDBusConnection>
#include <QFont>
#include <QFontMetrics>

#include "Artwork.h"
#include "BuildStrings.h"
#include "CBoardStatusManager.h"
#include "CResourceManager.h"
#include "CSingleApplication.h"
#include "CZBSDK2.h"
#include "LanguageSetup.h"
#include "StartBeside.h"
#include "Tunewell.h"

namespace {

const char kUsage[] =
    "Usage: Tunewell [page [tab [board]]]\n"
    "       Tunewell --addUsbBoard <port>\n"
    "       Tunewell --help | -h | --version\n"
    "\n"
    "Opens the ZENTA Settings window; while a copy runs, a new start only raises its window.\n"
    "\n"
    "page opens, after the start page:\n"
    "  1   a board's settings: tab is the index of its settings tab, from 0 (default 7; past\n"
    "      the board's last tab, its first), board the board's number (default the first board)\n"
    "  2   the orientation program\n"
    "  3   the connection wizard\n"
    "  4   the hardware settings\n"
    "  5   the tool configuration\n"
    "  6   the language settings\n"
    "  7   the mobile and wireless devices\n"
    "  8   the support page\n"
    "  9   the tool configuration\n"
    "  10  the collaboration settings\n"
    "  Any other page opens only the start page.\n"
    "\n"
    "--addUsbBoard <port>  asks the board service to add the board on <port> and ends without a\n"
    "                      window; the port is the second argument wherever --addUsbBoard stands.\n"
    "--help, -h            prints this text and ends.\n"
    "--version             prints the program's version and ends.\n";

const char kAddUsbBoard[] = "--addUsbBoard";
const int kWindowIcon = 351;
// The pictures of the icon theme the first window shows: back, forward, help and the status
// line's error.
const int kThemePictures[] = {352, 353, 121, 260};

bool Contains(const std::vector<std::string>& arguments, const char* option)
{
    for (size_t i = 1; i < arguments.size(); ++i)
        if (arguments[i] == option)
            return true;
    return false;
}

bool IsNumber(const std::string& text)
{
    char* end = nullptr;
    std::strtol(text.c_str(), &end, 10);
    return !text.empty() && *end == '\0';
}

// Whether the command line asks for a board on a port (and no window).
bool AddsBoard(const std::vector<std::string>& arguments)
{
    return arguments.size() >= 3 && Contains(arguments, kAddUsbBoard);
}

// The arguments that look like options and are none of the program's: a negative number is a
// value, and so is the port that an add-board request takes from index 2.
std::vector<std::string> UnknownOptions(const std::vector<std::string>& arguments)
{
    const bool addsBoard = AddsBoard(arguments);
    std::vector<std::string> unknown;
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.size() < 2 || argument[0] != '-' || IsNumber(argument) || (addsBoard && i == 2))
            continue;
        if (argument != kAddUsbBoard)
            unknown.push_back(argument);
    }
    return unknown;
}

// Answers --help and --version, before the display or the running copy is asked anything; false
// when neither was given.
bool AnsweredInformation(const std::vector<std::string>& arguments)
{
    if (Contains(arguments, "--help") || Contains(arguments, "-h")) {
        std::fputs(kUsage, stdout);
        return true;
    }
    if (Contains(arguments, "--version")) {
        std::printf("Tunewell %s\n", buildVersionNumber());
        return true;
    }
    return false;
}

// The arguments the toolkit left, the program's name first.
std::vector<std::string> ProgramArguments()
{
    std::vector<std::string> arguments;
    for (const QString& argument : QCoreApplication::arguments())
        arguments.push_back(argument.toStdString());
    return arguments;
}

// Names on stderr each option the program does not know; the window opens all the same.
void ReportUnknownOptions(const std::vector<std::string>& arguments)
{
    for (const std::string& option : UnknownOptions(arguments))
        std::fprintf(stderr, "Tunewell: unknown option '%s' (Tunewell --help lists the command line)\n",
                     option.c_str());
}

// A piece of the start-up run on a thread of its own while the main thread goes on, waited for
// when it goes out of scope or by JoinAll. Nothing runs unless `wanted`: an add-board request
// shows no window and needs none of the pieces. Main thread only.
class StartedAhead {
public:
    StartedAhead(bool wanted, std::function<void()> job)
    {
        if (wanted) {
            auto done = std::make_shared<std::promise<void>>();
            m_done = done->get_future().share();
            m_thread = BesideThread([job = std::move(job), done] {
                job();
                done->set_value();
            });
        }
        Alive().push_back(this);
    }
    ~StartedAhead() { Alive().erase(std::find(Alive().begin(), Alive().end(), this)); }
    StartedAhead(const StartedAhead&) = delete;
    StartedAhead& operator=(const StartedAhead&) = delete;

    // For a job that needs this one done first: the job waits on its own copy.
    std::shared_future<void> Done() const { return m_done; }

    // Joins every piece in scope, the latest first: for an end of the process that leaves them in
    // scope (std::exit) while the toolkit's objects they use go.
    static void JoinAll()
    {
        for (auto piece = Alive().rbegin(); piece != Alive().rend(); ++piece)
            (*piece)->m_thread.Join();
    }

private:
    static std::vector<StartedAhead*>& Alive()
    {
        static std::vector<StartedAhead*> alive;
        return alive;
    }

    std::shared_future<void> m_done;
    BesideThread m_thread;  // after m_done: joined before it goes
};

// How the window's close (and an add-board request) ends the process: std::exit, once the start's
// pieces and the pictures drawn ahead are done.
void ExitAfterStart(int status)
{
    StartedAhead::JoinAll();
    artwork::WaitForDrawings();
    std::exit(status);
}

// Finds the application's font: the first look-up fills the toolkit's font database and finds the
// family's fallbacks, which all threads share (and which the window's other sizes and weights of
// that family use). One look-up only: the font itself is loaded again by each thread that draws
// with it, and a look-up here holds the database from the window's own.
void FindFonts()
{
    QFontMetrics(QApplication::font()).height();
}

}  // namespace

int main(int argc, char** argv)
{
    if (AnsweredInformation(std::vector<std::string>(argv, argv + argc)))
        return 0;
    const bool showsWindow = !AddsBoard(std::vector<std::string>(argv, argv + argc));
    // The font configuration is read while the application connects to the display, so that the
    // window's first text finds it read: fontconfig keeps one configuration, which threads share.
    StartedAhead fonts(showsWindow, [] { FcInit(); });
    CSingleApplication application(QStringLiteral("ZENTA Tunewell Instance"), argc, argv);
    // After the application took out the toolkit's own options (-reverse, -style ...).
    const std::vector<std::string> arguments = ProgramArguments();
    ReportUnknownOptions(arguments);
    if (application.isRunning()) {
        application.sendMessage(QStringLiteral("Do I exist"), 5000);
        return 0;
    }
    // After the font configuration is read: read twice at once, fontconfig would read it twice.
    StartedAhead fontLookUps(showsWindow, [configured = fonts.Done()] {
        configured.wait();
        FindFonts();
    });
    // The translations are read while the artwork and the window icon are set up, and installed
    // before the window's first text.
    bool translationsRead = false;
    StartedAhead translations(showsWindow, [&translationsRead] {
        translationsRead = ReadTranslator(ZENTA_APP_GROUP_DRIVERS, CAtlString(L"Tunewell"));
    });
    // The session bus is connected while the translations are read and the window is built: the
    // toolkit's accessibility waits for that connection when the window's first text is set, and
    // connecting takes longer than the reading. A second copy, which only raises the first, needs
    // neither.
    StartedAhead sessionBus(showsWindow, [] { QDBusConnection::sessionBus(); });
    if (showsWindow) {
        QStringList pictures;
        for (int id : kThemePictures)
            pictures << CResourceManager::LoadImageFromID(id);
        artwork::InitArtworkAhead(pictures);
    } else {
        InitSettingsResources();
    }
    Q_INIT_RESOURCE(libPropQt);
    application.initialize(true);
    // Drawn while the window is built: the icon at the sizes the toolkit hands the window manager
    // an icon in when the icon names none, and the start page's status line as it first shows.
    if (showsWindow) {
        artwork::DrawAhead({{{CResourceManager::LoadImageFromID(kWindowIcon)},
                             {QSize(16, 16), QSize(32, 32), QSize(64, 64), QSize(128, 128)}},
                            {{CResourceManager::LoadImageFromID(CBoardStatusManager::kWaitPicture)}, {QSize()}}});
    }
    application.setWindowIcon(ResourceIcon(kWindowIcon));
    // The window shows before the service is found; an add-board request needs the connection
    // before it asks and shows nothing.
    CZBSDK2::ZBSDKSetConnectLater(!AddsBoard(arguments));
    if (showsWindow) {
        translations.Done().wait();
        if (translationsRead)
            InstallLoadedTranslator(application);
    } else {
        LoadTranslator(ZENTA_APP_GROUP_DRIVERS, application, CAtlString(L"Tunewell"));
    }
    SetTunewellExit(&ExitAfterStart);
    // Never deleted: closing the window ends the process.
    Tunewell* window = new Tunewell(nullptr, Qt::WindowFlags());
    // The toolkit's image readers load while the window is shown: the first picture of the icon
    // theme the window paints would load all of them first. Not sooner: a thread started while
    // another loads a library waits for the loading.
    StartedAhead imageReaders(showsWindow, [] { artwork::LoadImageReaders(); });
    application.setActivationWindow(window);
    window->show();
    QObject::connect(&application, &QApplication::lastWindowClosed, &application, &QApplication::quit);
    return application.exec();
}
