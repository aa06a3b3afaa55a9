
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdio>

#include "CAppLauncher.h"
#include "CBoardToolsLauncher.h"
#include "OnlineHelp.h"
#include "ProgramStart.h"

namespace zbsettings {

namespace {

void ReportNotStarted(const char* program, const QString& path)
{
    QByteArray line = QByteArrayLiteral("Tunewell: cannot start the ") + program + ": ";
    line += path.isEmpty() ? QByteArrayLiteral("not available on this platform")
                           : path.toLocal8Bit() + " is missing or not executable";
    line += '\n';
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    std::fflush(stderr);
}

}  // namespace

bool StartProgram(const char* program, const std::function<int(CBoardToolsLauncher&)>& start)
{
    CBoardToolsLauncher launcher;
    if (start(launcher) == 0)
        return true;
    ReportNotStarted(program, QString(launcher.LastStartPath()));
    return false;
}

bool ShowWebPage(const QString& address, const char* program)
{
    if (CAppLauncher::OpenDocument(CAtlString(address)))
        return true;
    ReportNotStarted(program, QStringLiteral("xdg-open on PATH ") + QString::fromLocal8Bit(qgetenv("PATH")));
    return false;
}

void ReportNoDocumentViewer()
{
    ReportNotStarted("document viewer", CAppLauncher::PDFViewerNames().join(QStringLiteral(", ")) +
                                            QStringLiteral(" on PATH ") + QString::fromLocal8Bit(qgetenv("PATH")));
}

void ShowOnlineHelp(const CAtlString& context)
{
    ShowWebPage(OnlineHelpAddress(context), "web browser for the help");
}

}  // namespace zbsettings
