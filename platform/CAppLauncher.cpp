#include "CAppLauncher.h"

#include "AppHelpers.h"
#include "ThreadName.h"

#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <errno.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

const char* const kKdeCalculators[] = {"kcalc", "xcalc", nullptr};
const char* const kGnomeCalculators[] = {"gnome-calculator", "xcalc", nullptr};
const char* const kOtherCalculators[] = {"xcalc", nullptr};
const char* const kBrowsers[] = {"firefox", "mozilla", "netscape", "opera", "konqueror", nullptr};
const char* const kPdfViewers[] = {"xpdf", "acroread", "kpdf", "evince", "gpdf", nullptr};

bool IsOptionLike(const QString& argument)
{
    return argument.startsWith(QLatin1Char('-'));
}

QStringList ArgumentList(const QString& argument)
{
    return argument.isEmpty() ? QStringList() : QStringList(argument);
}

void ReapWhenItEnds(pid_t child)
{
    try {
        std::thread([child] {
            SetCurrentThreadName("reap-child");
            int status = 0;
            while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // Without a thread the child stays a zombie until this process ends.
    }
}

// Starts the program in a session of its own, with exactly these arguments and no shell; a name
// without '/' is looked up on PATH. With a descriptor, the file open on it is run (through
// "/proc/self/fd/<n>", which the child keeps open for a script's interpreter) and `program` is
// only its name. posix_spawn rather than fork: a forked child of a threaded process may stop on a
// lock another thread held. False when the program could not be started.
// The process's environment with each "NAME=value" of `changes` in place of the variable of that
// name (added when it is not set); the texts live in `storage`.
std::vector<char*> ChangedEnvironment(const QStringList& changes, std::vector<QByteArray>& storage)
{
    for (const QString& change : changes)
        storage.push_back(change.toLocal8Bit());
    std::vector<char*> result;
    for (char** entry = environ; entry && *entry; ++entry) {
        const char* equals = std::strchr(*entry, '=');
        const size_t nameLength = equals ? size_t(equals - *entry) + 1 : std::strlen(*entry);
        bool replaced = false;
        for (const QByteArray& change : storage)
            replaced = replaced || (size_t(change.size()) >= nameLength && std::strncmp(change.constData(), *entry, nameLength) == 0);
        if (!replaced)
            result.push_back(*entry);
    }
    for (QByteArray& change : storage)
        result.push_back(change.data());
    result.push_back(nullptr);
    return result;
}

bool StartDetached(const QString& program, const QStringList& arguments, int descriptor = -1,
                   const QStringList& environment = QStringList())
{
    if (program.isEmpty())
        return false;
    std::vector<QByteArray> environmentTexts;
    std::vector<char*> changedEnvironment;
    if (!environment.isEmpty())
        changedEnvironment = ChangedEnvironment(environment, environmentTexts);
    char** envp = environment.isEmpty() ? environ : changedEnvironment.data();
    std::vector<QByteArray> words{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        words.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t mask;
    sigemptyset(&mask);
    posix_spawnattr_setsigmask(&attributes, &mask);
    sigaddset(&mask, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &mask);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t child = -1;
    int failed = 0;
    if (descriptor < 0) {
        failed = posix_spawnp(&child, argv.front(), nullptr, &attributes, argv.data(), envp);
    } else {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The same descriptor: the child keeps it across the exec (its close-on-exec is cleared).
        posix_spawn_file_actions_adddup2(&actions, descriptor, descriptor);
        const std::string file = "/proc/self/fd/" + std::to_string(descriptor);
        failed = posix_spawn(&child, file.c_str(), &actions, &attributes, argv.data(), envp);
        posix_spawn_file_actions_destroy(&actions);
    }
    posix_spawnattr_destroy(&attributes);
    if (failed)
        return false;
    ReapWhenItEnds(child);
    return true;
}

// The desktop's own opener for documents and URLs.
bool OpenWithDesktop(const CAtlString& target)
{
    const QString argument = target;
    if (argument.isEmpty() || IsOptionLike(argument))
        return false;
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    return !opener.isEmpty() && StartDetached(opener, QStringList(argument));
}

// The desktop's own way first; the generic one when that fails or on other desktops.
template <typename Kde, typename Gnome, typename Other>
bool DesktopFirst(Kde kde, Gnome gnome, Other other)
{
    switch (GetDesktopEnvironment()) {
    case DESKTOP_KDE:
        return kde() || other();
    case DESKTOP_GNOME:
        return gnome() || other();
    default:
        return other();
    }
}

}  // namespace

bool CAppLauncher::OpenCalculator()
{
    return DesktopFirst(OpenKDECalculator, OpenGnomeCalculator, OpenOtherCalculator);
}

bool CAppLauncher::OpenKDECalculator()
{
    return LaunchApp(kKdeCalculators, CAtlString());
}

bool CAppLauncher::OpenGnomeCalculator()
{
    return LaunchApp(kGnomeCalculators, CAtlString());
}

bool CAppLauncher::OpenOtherCalculator()
{
    return LaunchApp(kOtherCalculators, CAtlString());
}

bool CAppLauncher::OpenDefaultBrowser(const CAtlString& url)
{
    return DesktopFirst([&] { return OpenKDEBrowser(url); }, [&] { return OpenGnomeBrowser(url); },
                        [&] { return OpenOtherBrowser(url); });
}

bool CAppLauncher::OpenDefaultBrowserForHelp(const CAtlString& url)
{
    switch (GetDesktopEnvironment()) {
    case DESKTOP_KDE:
        return OpenOtherBrowser(url) || OpenKDEBrowser(url);
    case DESKTOP_GNOME:
        return OpenGnomeBrowser(url) || OpenOtherBrowser(url);
    default:
        return OpenOtherBrowser(url);
    }
}

bool CAppLauncher::OpenKDEBrowser(const CAtlString& url)
{
    return OpenWithDesktop(url);
}

bool CAppLauncher::OpenGnomeBrowser(const CAtlString& url)
{
    return OpenWithDesktop(url);
}

bool CAppLauncher::OpenOtherBrowser(const CAtlString& url)
{
    return LaunchApp(kBrowsers, url);
}

bool CAppLauncher::OpenPDFViewer(const CAtlString& file)
{
    if (!QFile::exists(QString(file)))
        return false;
    return DesktopFirst([&] { return OpenKDEPDF(file); }, [&] { return OpenGnomePDF(file); },
                        [&] { return OpenOtherPDF(file); });
}

bool CAppLauncher::OpenKDEPDF(const CAtlString& file)
{
    return OpenWithDesktop(file);
}

bool CAppLauncher::OpenGnomePDF(const CAtlString& file)
{
    return OpenWithDesktop(file);
}

bool CAppLauncher::OpenOtherPDF(const CAtlString& file)
{
    return LaunchApp(kPdfViewers, file);
}

QStringList CAppLauncher::PDFViewerNames()
{
    QStringList names;
    const int desktop = GetDesktopEnvironment();
    if (desktop == DESKTOP_KDE || desktop == DESKTOP_GNOME)
        names << QStringLiteral("xdg-open");
    for (const char* const* name = kPdfViewers; *name; ++name)
        names << QString::fromLatin1(*name);
    return names;
}

bool CAppLauncher::LaunchApp(const char* const* programs, const CAtlString& argument)
{
    const QString text = argument;
    const char* path = std::getenv("PATH");
    if (!path || !programs || IsOptionLike(text))
        return false;
    const QStringList folders =
        QString::fromLocal8Bit(path).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& folder : folders) {
        for (const char* const* name = programs; *name; ++name) {
            const QString candidate = folder + QLatin1Char('/') + QString::fromLocal8Bit(*name);
            if (QFile::exists(candidate)) {
                StartDetached(candidate, ArgumentList(text));
                return true;
            }
        }
    }
    return false;
}

bool CAppLauncher::StartProgram(const CAtlString& path, const QStringList& arguments)
{
    return StartProgram(path, arguments, QStringList());
}

bool CAppLauncher::StartProgram(const CAtlString& path, const QStringList& arguments, const QStringList& environment)
{
    return StartDetached(QString(path), arguments, -1, environment);
}

bool CAppLauncher::StartProgramFile(int descriptor, const CAtlString& path, const QStringList& arguments)
{
    return descriptor >= 0 && StartDetached(QString(path), arguments, descriptor);
}

bool CAppLauncher::OpenDocument(const CAtlString& target)
{
    return OpenWithDesktop(target);
}
