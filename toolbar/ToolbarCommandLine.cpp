#include "ToolbarCommandLine.h"

namespace {
const QString kCollapsed = QStringLiteral("-collapsed");
const QString kNoPenTray = QStringLiteral("-nopentray");
const QString kLaunchOptions = QStringLiteral("-launchOptions");
const QString kHelp = QStringLiteral("--help");
const QString kShortHelp = QStringLiteral("-h");
}  // namespace

const char* const kToolbarUsage =
    "Usage: Hoverdeck [-launchOptions] [-collapsed | -nopentray]\n"
    "       Hoverdeck --help | -h\n"
    "\n"
    "Shows the ZENTA floating toolbar at the left edge of the screen; while a copy runs, a new\n"
    "start ends at once.\n"
    "\n"
    "-launchOptions  opens the toolbar's customisation once the toolbar is shown.\n"
    "-collapsed      lets the other programs close the toolbar with \"FT_CLOSE_COLLAPSED\".\n"
    "-nopentray      has no effect.\n"
    "The options are read up to the first -collapsed or -nopentray; the ones after it are not seen.\n"
    "--help, -h      prints this text and ends.\n";

ToolbarCommandLine ScanToolbarCommandLine(const QStringList& arguments)
{
    ToolbarCommandLine options;
    for (const QString& argument : arguments) {
        if (argument == kCollapsed) {
            options.collapsed = true;
            break;
        }
        if (argument == kNoPenTray) {
            options.noPenTray = true;
            break;
        }
        if (argument == kLaunchOptions)
            options.launchOptions = true;
    }
    return options;
}

bool AsksForToolbarHelp(const QStringList& arguments)
{
    return arguments.mid(1).contains(kHelp) || arguments.mid(1).contains(kShortHelp);
}

QStringList UnknownToolbarOptions(const QStringList& arguments)
{
    QStringList unknown;
    for (const QString& argument : arguments.mid(1)) {
        if (argument.size() < 2 || !argument.startsWith(QLatin1Char('-')))
            continue;
        if (argument != kCollapsed && argument != kNoPenTray && argument != kLaunchOptions && argument != kHelp &&
            argument != kShortHelp)
            unknown.append(argument);
    }
    return unknown;
}
