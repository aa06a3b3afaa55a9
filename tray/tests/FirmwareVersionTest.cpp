// Firmware file names and the newer-version rule of the daily firmware check.

#include <gtest/gtest.h>

#include <vector>

#include "CLaunchdeckBalloons.h"

namespace {

struct NameCase {
    const wchar_t* name;
    int type;
    bool parses;
    FirmwareVersionInfo version;
};

TEST(FirmwareFileNameTest, TheTypePieceIsHexadecimalAndTheVersionHasFourDecimalPieces)
{
    const NameCase cases[] = {
        {L"60-1.2.3.4-APP.bin", 96, true, {1, 2, 3, 4}},
        {L"3-2.0.5.1-APP.bin", 3, true, {2, 0, 5, 1}},
        {L"62-7.1.0.9-APP.bin", 98, true, {7, 1, 0, 9}},
        {L"3-2.0.5.1-APP.bin", 98, false, {}},
        {L"1-4.2-APP.bin", 1, true, {4, 2, 0, 0}},
        {L"zz-1.2.3.4-APP.bin", 3, false, {}},
        {L"3", 3, false, {}},
        {L".", 3, false, {}},
        {L"60-1.2.3.4.bin", 96, false, {}},       // no kind: the updater would not take it
        {L"60-1.2.3.4-.bin", 96, false, {}},      // an empty kind
        {L"60--APP.bin", 96, false, {}},          // an empty version
        {L"0x60-1.2.3.4-APP.bin", 96, false, {}},  // the device type is hex digits only
        {L"10060-1.2.3.4-APP.bin", 0x10060, false, {}},  // more than 16 bits
        {L"3b-1.2.3.4-app.hex", 59, true, {1, 2, 3, 4}},  // either case
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(QString::fromWCharArray(c.name).toStdString() + " as type " + std::to_string(c.type));
        FirmwareVersionInfo v{-7, -7, -7, -7};
        EXPECT_EQ(c.parses, CLaunchdeckBalloons::GetFWVerFromFileName(c.name, c.type, v.major, v.minor, v.build,
                                                                      v.revision));
        if (c.parses) {
            EXPECT_EQ(c.version.major, v.major);
            EXPECT_EQ(c.version.minor, v.minor);
            EXPECT_EQ(c.version.build, v.build);
            EXPECT_EQ(c.version.revision, v.revision);
        }
    }
    int a = 0, b = 0, c = 0, d = 0;
    EXPECT_FALSE(CLaunchdeckBalloons::GetFWVerFromFileName(nullptr, 3, a, b, c, d));
}

struct NewerCase {
    const char* what;
    FirmwareVersionInfo current;
    std::vector<FirmwareVersionInfo> files;
    bool newer;
};

TEST(FirmwareNewerVersionTest, OneNewerFileIsEnoughAndMinusOneMatchesAnyField)
{
    const NewerCase cases[] = {
        {"both files past 2.0.4.0", {2, 0, 4, 0}, {{2, 0, 5, 1}, {2, 0, 4, 9}}, true},
        {"2.0.5.1 past 2.0.5.0 in the revision", {2, 0, 5, 0}, {{2, 0, 5, 1}, {2, 0, 4, 9}}, true},
        {"2.0.5.0 only: the same", {2, 0, 5, 0}, {{2, 0, 5, 0}}, false},
        {"older files only", {3, 1, 0, 0}, {{3, 0, 9, 9}, {2, 9, 9, 9}}, false},
        {"a newer major", {1, 9, 9, 9}, {{2, 0, 0, 0}}, true},
        {"a lower minor under a wildcard major", {2, 5, 0, 0}, {{-1, 4, 9, 9}}, false},
        {"a higher build under wildcards", {2, 5, 3, 0}, {{-1, -1, 4, 0}}, true},
        {"a higher revision under three wildcards", {2, 5, 3, 7}, {{-1, -1, -1, 8}}, true},
        {"all wildcards", {2, 5, 3, 7}, {{-1, -1, -1, -1}}, false},
        {"no file", {0, 0, 0, 0}, {}, false},
    };
    for (const NewerCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.newer, CLaunchdeckBalloons::IsNewerFirmwareVersion(c.current, c.files));
    }
}

TEST(FirmwareFolderTest, TheFolderSitsBesideTheProgramsFolder)
{
    const struct {
        const char* drivers;
        const char* folder;
    } cases[] = {
        {"/opt/zb/bin", "/opt/zb/Firmware/SP2"},
        {"/opt/zb/bin/", "/opt/zb/Firmware/SP2"},
        {"/opt/zb/bins", "/opt/zb/Firmware/SP2"},
        {"/opt/zb", "/opt/zb/Firmware/SP2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.folder, CLaunchdeckBalloons::FirmwareFolder(c.drivers).toStdString()) << c.drivers;
}

TEST(BalloonPencilNameTest, KnownPencilsByColourOthersByNumber)
{
    EXPECT_EQ("Black Pencil", CLaunchdeckBalloons::PencilName(0).toStdString());
    EXPECT_EQ("Red Pencil", CLaunchdeckBalloons::PencilName(1).toStdString());
    EXPECT_EQ("Green Pencil", CLaunchdeckBalloons::PencilName(2).toStdString());
    EXPECT_EQ("Blue Pencil", CLaunchdeckBalloons::PencilName(3).toStdString());
    EXPECT_EQ("Undefined Pencil 7", CLaunchdeckBalloons::PencilName(7).toStdString());
}

}  // namespace
