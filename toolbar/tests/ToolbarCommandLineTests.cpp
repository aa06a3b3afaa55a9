// The toolbar's command line: which options the scan sees, and which arguments are named as unknown.
#include <gtest/gtest.h>

#include "ToolbarCommandLine.h"

namespace toolbar_command_line_test {

struct ScanCase {
    QStringList arguments;
    bool collapsed;
    bool noPenTray;
    bool launchOptions;
};

TEST(ToolbarCommandLine, TheScanEndsAtTheFirstCollapsedOrNoPenTray)
{
    const ScanCase cases[] = {
        {{"Hoverdeck"}, false, false, false},
        {{"Hoverdeck", "-launchOptions", "-collapsed"}, true, false, true},
        {{"Hoverdeck", "-collapsed", "-launchOptions"}, true, false, false},
        {{"Hoverdeck", "-nopentray", "-collapsed"}, false, true, false},
        {{"Hoverdeck", "-nopentray", "-launchOptions"}, false, true, false},
        {{"Hoverdeck", "-launchOptions", "-nopentray", "-collapsed"}, false, true, true},
        {{"Hoverdeck", "extra", "-launchOptions"}, false, false, true},
        // Exact comparison, case included.
        {{"Hoverdeck", "-Collapsed", "-launchoptions", "-NOPENTRAY"}, false, false, false},
        {{"Hoverdeck", "--collapsed"}, false, false, false},
    };
    for (const ScanCase& c : cases) {
        const ToolbarCommandLine options = ScanToolbarCommandLine(c.arguments);
        const std::string shown = c.arguments.join(' ').toStdString();
        EXPECT_EQ(options.collapsed, c.collapsed) << shown;
        EXPECT_EQ(options.noPenTray, c.noPenTray) << shown;
        EXPECT_EQ(options.launchOptions, c.launchOptions) << shown;
    }
}

TEST(ToolbarCommandLine, TheProgramsOwnNameIsScannedToo)
{
    EXPECT_TRUE(ScanToolbarCommandLine({"-collapsed", "-launchOptions"}).collapsed);
    EXPECT_FALSE(ScanToolbarCommandLine({"-collapsed", "-launchOptions"}).launchOptions);
}

TEST(ToolbarCommandLine, HelpIsAskedForAfterTheProgramsName)
{
    EXPECT_TRUE(AsksForToolbarHelp({"Hoverdeck", "--help"}));
    EXPECT_TRUE(AsksForToolbarHelp({"Hoverdeck", "-collapsed", "-h"}));
    EXPECT_FALSE(AsksForToolbarHelp({"--help"}));
    EXPECT_FALSE(AsksForToolbarHelp({"Hoverdeck", "-help", "help"}));
}

TEST(ToolbarCommandLine, OnlyOptionLikeArgumentsOutsideTheProgramsAreUnknown)
{
    EXPECT_EQ(UnknownToolbarOptions({"-x", "-collapsed", "-nopentray", "-launchOptions", "--help", "-h", "-", "word",
                                     "-Collapsed", "--verbose"}),
              QStringList({"-Collapsed", "--verbose"}));
    EXPECT_TRUE(UnknownToolbarOptions({"Hoverdeck"}).isEmpty());
}

TEST(ToolbarCommandLine, TheUsageNamesEveryOption)
{
    const std::string usage = kToolbarUsage;
    for (const char* option : {"-launchOptions", "-collapsed", "-nopentray", "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace toolbar_command_line_test
