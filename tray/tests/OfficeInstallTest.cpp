// Finding the office suite's folder through package tools on PATH (stubs that print fixed text).

#include <gtest/gtest.h>

#include <fstream>

#include "LauncherTestSupport.h"
#include "OfficeInstall.h"

namespace {

class OfficeInstall : public launchertest::LauncherTest {
protected:
    // A tool on PATH that prints `output` for the arguments `match` and nothing otherwise; its
    // arguments are recorded one per line in <log>/<name>.args.
    void Tool(const std::string& name, const std::string& script)
    {
        const std::string path = Stub("path/" + name);
        std::ofstream(path) << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$STUB_LOG/" << name << ".args\"\n" << script;
    }
    std::string Arguments(const std::string& name)
    {
        std::ifstream file(Log() + "/" + name + ".args");
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }
    std::string Marker()
    {
        const std::string path = Log() + "/debian_version";
        std::ofstream(path) << "12\n";
        return path;
    }
    std::string Missing() { return Log() + "/no_debian_version"; }
};

TEST_F(OfficeInstall, DebianTakesTheFolderOfSofficeBin)
{
    Tool("dpkg", "echo 'libreoffice-core: /usr/lib/libreoffice/program/soffice.bin'\n");
    CAtlString folder;
    ASSERT_TRUE(FindOOo2Install(folder, QString::fromStdString(Marker())));
    EXPECT_EQ(QString(folder), QString("/usr/lib/libreoffice/program/"));
    EXPECT_EQ(Arguments("dpkg"), "--search\nsoffice.bin\n");
}

TEST_F(OfficeInstall, NothingFoundIsNoFolder)
{
    const struct {
        const char* dpkg;
        const char* rpm;
        bool debian;
    } cases[] = {
        {"exit 1\n", "", true},
        {"echo 'dpkg-query: no path found matching pattern *soffice.bin*'\n", "", true},
        {"", "echo bash-5.1\n", false},
        {"", "exit 1\n", false},
    };
    for (const auto& c : cases) {
        Tool("dpkg", c.dpkg);
        Tool("rpm", c.rpm);
        CAtlString folder;
        EXPECT_FALSE(FindOOo2Install(folder, QString::fromStdString(c.debian ? Marker() : Missing()))) << c.dpkg << c.rpm;
    }
}

TEST_F(OfficeInstall, RedHatReadsTheRelocationsOfThePackageAsOneArgument)
{
    Tool("rpm", "case \"$1\" in\n"
                "-qa) echo 'kernel-5.14'; echo 'openoffice.org-base-2.4; touch /tmp/never';;\n"
                "-qi) echo 'Name : base'; echo 'Version : 2 Relocations: /opt/openoffice.org2.4 x';;\n"
                "esac\n");
    CAtlString folder;
    ASSERT_TRUE(FindOOo2Install(folder, QString::fromStdString(Missing())));
    EXPECT_EQ(QString(folder), QString("/opt/openoffice.org2.4/program"));
    EXPECT_EQ(Arguments("rpm"), "-qa\n-qi\nopenoffice.org-base-2.4; touch /tmp/never\n");
}

TEST_F(OfficeInstall, SuseTakesTheFolderOfLibsal)
{
    Tool("rpm", "case \"$1\" in\n"
                "-qa) echo 'OpenOffice_org-2.0';;\n"
                "-ql) echo '/usr/lib/ooo-2.0/program/soffice'; echo '/usr/lib/ooo-2.0/program/libsal.so';;\n"
                "esac\n");
    CAtlString folder;
    ASSERT_TRUE(FindOOo2Install(folder, QString::fromStdString(Missing())));
    // The line less its last 10 characters.
    EXPECT_EQ(QString(folder), QString("/usr/lib/ooo-2.0/program"));
    EXPECT_EQ(Arguments("rpm"), "-qa\n-ql\nOpenOffice_org\n");
}

}  // namespace
