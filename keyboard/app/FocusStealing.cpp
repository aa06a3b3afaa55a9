// KDE's configuration reader, started without a shell: the path is ours, never a text the shell
// would read again.

#include "FocusStealing.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include <QByteArray>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include "AppHelpers.h"

namespace {

const char kReader[] = "kreadconfig";
// How long the reader may take before its answer counts as none.
const int kReaderTimeoutMs = 5000;
// The reader's output is read no further than this.
const int kReadLimit = 16;

QStringList ReaderArguments()
{
    return {QStringLiteral("--file"), QDir::homePath() + QStringLiteral("/.kde/share/config/kwinrc"),
            QStringLiteral("--group"), QStringLiteral("Windows"), QStringLiteral("--key"),
            QStringLiteral("FocusStealingPreventionLevel")};
}

void LogMissingReader()
{
    std::fprintf(stderr, "Keyglass: cannot start %s (looked for it on PATH: %s)\n", kReader,
                 qgetenv("PATH").constData());
}

// The level the reader's first bytes give: 1 when they start with no digit.
int LevelOf(const QByteArray& output)
{
    if (output.at(0) < '0' || output.at(0) > '9')
        return 1;
    long long level = 0;
    for (int i = 0; i < output.size() && output.at(i) >= '0' && output.at(i) <= '9'; ++i)
        level = std::min<long long>(level * 10 + (output.at(i) - '0'), INT_MAX);
    return static_cast<int>(level);
}

}  // namespace

int GetFocusStealing()
{
    if (GetDesktopEnvironment() != DESKTOP_KDE)
        return -1;
    if (QStandardPaths::findExecutable(QString::fromLatin1(kReader)).isEmpty()) {
        LogMissingReader();
        return -1;
    }
    QProcess reader;
    reader.setStandardErrorFile(QProcess::nullDevice());
    reader.start(QString::fromLatin1(kReader), ReaderArguments(), QIODevice::ReadOnly);
    if (!reader.waitForStarted(kReaderTimeoutMs)) {
        LogMissingReader();
        return -1;
    }
    if (!reader.waitForFinished(kReaderTimeoutMs)) {
        reader.kill();
        reader.waitForFinished(kReaderTimeoutMs);
    }
    const QByteArray output = reader.read(kReadLimit);
    if (output.isEmpty())
        return -1;
    return LevelOf(output);
}
