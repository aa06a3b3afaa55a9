#include "FlashPluginLocations.h"

#include <QDir>

namespace {

// Under the home folder, in search order.
const char* const kHomeFlashCandidates[] = {
    "/.mozilla/plugins/libflashplayer.so",
    "/.netscape/plugins/libflashplayer.so",
};

const char* const kSystemFlashCandidates[] = {
    "/usr/lib/browser/plugins/libflashplayer.so",
    "/etc/alternatives/firefox-flashplugin",
    "/usr/local/lib/mozilla/plugins/libflashplayer.so",
    "/usr/lib/firefox/plugins/libflashplayer.so",
    "/usr/lib64/browser-plugins/libflashplayer.so",
    "/usr/lib/mozilla/plugins/libflashplayer.so",
    "/usr/local/netscape/plugins/libflashplayer.so",
    "/opt/mozilla/plugins/libflashplayer.so",
    "/opt/mozilla/lib/plugins/libflashplayer.so",
    "/opt/netscape/plugins/libflashplayer.so",
    "/opt/netscape/communicator/plugins/libflashplayer.so",
    "/usr/lib/netscape/plugins/libflashplayer.so",
    "/usr/lib/netscape/plugins-libc5/libflashplayer.so",
    "/usr/lib/netscape/plugins-libc6/libflashplayer.so",
    "/usr/lib64/netscape/plugins/libflashplayer.so",
    "/usr/lib64/mozilla/plugins/libflashplayer.so",
    "/usr/lib/flashplugin-nonfree/libflashplayer.so",
    "/etc/alternatives/mozilla-flashplugin",
    "/etc/alternatives/midbrowser-flashplugin",
    "/etc/alternatives/xulrunner-flashplugin",
};

QString& FlashSystemRoot()
{
    static QString root;
    return root;
}

}  // namespace

QStringList FlashPluginLocations::Candidates()
{
    QStringList candidates;
    const QString home = QDir::homePath();
    for (const char* candidate : kHomeFlashCandidates)
        candidates << home + QLatin1String(candidate);
    for (const char* candidate : kSystemFlashCandidates)
        candidates << FlashSystemRoot() + QLatin1String(candidate);
    return candidates;
}

void FlashPluginLocations::SetSystemRoot(const QString& root)
{
    FlashSystemRoot() = root;
}
