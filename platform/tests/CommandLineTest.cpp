#include <gtest/gtest.h>

#include <vector>

#include "CommandLine.h"

namespace {

struct HelpCase {
    std::vector<const char*> arguments;
    bool asks;
};

TEST(CommandLineTest, AsksForHelpWhereverTheOptionStandsAfterTheName)
{
    const HelpCase cases[] = {
        {{"Program"}, false},
        {{"--help"}, false},  // the program's own name
        {{"Program", "--help"}, true},
        {{"Program", "-h"}, true},
        {{"Program", "-x", "-h"}, true},
        {{"Program", "-H"}, false},
        {{"Program", "--helpme"}, false},
        {{"Program", "help"}, false},
    };
    for (const HelpCase& c : cases) {
        std::vector<char*> argv;
        for (const char* argument : c.arguments)
            argv.push_back(const_cast<char*>(argument));
        EXPECT_EQ(c.asks, AsksForHelp(static_cast<int>(argv.size()), argv.data())) << c.arguments.back();
    }
}

TEST(CommandLineTest, UnknownOptionsLeaveOutTheNameAndTheKnownWords)
{
    EXPECT_TRUE(UnknownOptions(QStringList()).isEmpty());
    EXPECT_TRUE(UnknownOptions(QStringList{"Program"}).isEmpty());
    EXPECT_EQ((QStringList{"-x", "word", "-x"}), UnknownOptions(QStringList{"Program", "-x", "word", "-x"}));
    EXPECT_EQ((QStringList{"-x"}), UnknownOptions(QStringList{"-config", "-config", "-x"}, QStringList{"-config"}));
}

}  // namespace
