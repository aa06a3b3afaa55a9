#pragma once
// The floating toolbar's command line: the options it takes, its usage text and the arguments it
// does not know.

#include <QStringList>

struct ToolbarCommandLine {
    // "-collapsed": "FT_CLOSE_COLLAPSED" closes the toolbar (it does not start collapsed).
    bool collapsed = false;
    // "-nopentray": no effect of its own.
    bool noPenTray = false;
    // "-launchOptions": customisation starts once the toolbar is first shown.
    bool launchOptions = false;
};

// Scans the arguments as the application left them, the program's name first, comparing each
// with the options exactly; the scan ends at the first "-collapsed" or "-nopentray", so an
// option behind either of them is not seen. Other arguments are ignored.
ToolbarCommandLine ScanToolbarCommandLine(const QStringList& arguments);

// Whether "--help" or "-h" is among the arguments after the program's name.
bool AsksForToolbarHelp(const QStringList& arguments);

// The arguments after the program's name that look like options and are none of the program's.
QStringList UnknownToolbarOptions(const QStringList& arguments);

// The usage text that "--help" prints.
extern const char* const kToolbarUsage;
