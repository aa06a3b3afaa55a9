#include "CAppLauncher.h"

#include "AppHelpers.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <cstdlib>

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

// The desktop's own opener for documents and URLs.
bool OpenWithDesktop(const CAtlString& target)
{
    const QString argument = target;
    if (argument.isEmpty() || IsOptionLike(argument))
        return false;
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    return !opener.isEmpty() && QProcess::startDetached(opener, QStringList(argument));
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
                QProcess::startDetached(candidate, ArgumentList(text));
                return true;
            }
        }
    }
    return false;
}

bool CAppLauncher::StartProgram(const CAtlString& path, const QStringList& arguments)
{
    const QString program = path;
    return !program.isEmpty() && QProcess::startDetached(program, arguments);
}

bool CAppLauncher::OpenDocument(const CAtlString& target)
{
    return OpenWithDesktop(target);
}
