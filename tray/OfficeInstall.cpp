#include "OfficeInstall.h"

#include <QFile>
#include <QProcess>
#include <QStringList>

namespace {

const int kLineBytes = 1024;
const int kToolWaitMs = 30000;

// The tool's output lines (each cut at 1024 bytes, line ends dropped); empty when it cannot run.
QStringList ToolLines(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::SeparateChannels);
    tool.setStandardInputFile(QProcess::nullDevice());
    tool.start(program, arguments, QIODevice::ReadOnly);
    if (!tool.waitForStarted(kToolWaitMs))
        return QStringList();
    tool.closeWriteChannel();
    if (!tool.waitForFinished(kToolWaitMs))
        tool.kill();
    tool.waitForFinished(1000);
    QStringList lines;
    for (QByteArray line : tool.readAllStandardOutput().split('\n')) {
        if (line.size() > kLineBytes - 1)
            line.truncate(kLineBytes - 1);
        if (line.endsWith('\r'))
            line.chop(1);
        lines << QString::fromLocal8Bit(line);
    }
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool FindDebian(CAtlString& folder)
{
    const QString name = QStringLiteral("soffice.bin");
    for (const QString& line : ToolLines(QStringLiteral("dpkg"), {QStringLiteral("--search"), name})) {
        const int end = line.indexOf(name);
        if (end < 0)
            continue;
        const int start = line.indexOf(QLatin1Char('/'));
        if (start < 0 || start > end)
            return false;
        folder = QString2AtlString(line.mid(start, end - start));
        return true;
    }
    return false;
}

}  // namespace

bool HandleRedHat(const QString& line, CAtlString& folder)
{
    const QString key = QStringLiteral("Relocations:");
    for (const QString& info : ToolLines(QStringLiteral("rpm"), {QStringLiteral("-qi"), line})) {
        const int at = info.indexOf(key);
        if (at < 0)
            continue;
        const int start = info.indexOf(QLatin1Char('/'), at + key.size());
        if (start < 0)
            return false;
        const QString rest = info.mid(start);
        folder = QString2AtlString(rest.left(qMax(0, rest.size() - 2)) + QStringLiteral("/program"));
        return true;
    }
    return false;
}

bool HandleSUSE(CAtlString& folder)
{
    for (const QString& line : ToolLines(QStringLiteral("rpm"), {QStringLiteral("-ql"), QStringLiteral("OpenOffice_org")})) {
        if (!line.contains(QLatin1String("libsal")))
            continue;
        folder = QString2AtlString(line.left(qMax(0, line.size() - 10)));
        return true;
    }
    return false;
}

bool FindOOo2Install(CAtlString& folder, const QString& debianMarker)
{
    QFile marker(debianMarker);
    if (marker.open(QIODevice::ReadOnly))
        return FindDebian(folder);
    for (const QString& line : ToolLines(QStringLiteral("rpm"), {QStringLiteral("-qa")})) {
        if (line.contains(QLatin1String("openoffice.org-base-2.")))
            return HandleRedHat(line, folder);
        if (line.contains(QLatin1String("OpenOffice_org")))
            return HandleSUSE(folder);
    }
    return false;
}
