// Version strings of the updater: how four numbers are written, how two strings compare, which
// image file is offered to a device, and which version field a kind reads.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "FirmwareVersions.h"

namespace versions_test {

using firmware::CompareVersionStrings;
using firmware::SearchLatestFirmware;

TEST(VersionsTest, StringsComparePartByPartAsNumbers)
{
    const struct {
        const char* a;
        const char* b;
        int result;
    } cases[] = {
        {"1.2.3.4", "1.2.3.4", 0},     {"1.2.3.4", "1.2.3.5", -1},     {"2.0.0.0", "1.99.99.99", 1},
        {"1.10.0.0", "1.9.0.0", 1},    {"1.2.3", "1.2.3.4", 0},        {"1.2.3.4.5", "1.0.0.0", 0},
        {"1.0.0.0", "1.2.3.4.5", 0},   {"1.x.0.0", "1.0.0.0", 0},      {"1..0.0", "1.1.0.0", -1},
        {"", "0.0.0.0", 0},            {"0.0.0.1", "0.0.0.0", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompareVersionStrings(c.a, c.b), c.result) << c.a << " against " << c.b;
}

TEST(VersionsTest, FourNumbersBecomeAStringAndTypeOneKeepsThreeParts)
{
    const struct {
        int major, minor, build, patch;
        bool threePart;
        const char* text;
    } cases[] = {
        {1, 5, 7, 9, true, "1.5.0.7"},  {0, 5, 7, 9, true, "0.5.0.7"},   {2, 5, 7, 9, true, "2.5.7.9"},
        {1, 5, 7, 9, false, "1.5.7.9"}, {0, 0, 0, 0, false, "0.0.0.0"},  {10, 0, 200, 3, false, "10.0.200.3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(firmware::VersionString(c.major, c.minor, c.build, c.patch, c.threePart).toStdString(), c.text);
}

class NewestFileTest : public ::testing::Test {
protected:
    CFirmwareObject* File(CFirmwareObject::FirmwareType kind, const char* version)
    {
        m_files.push_back(std::make_unique<CFirmwareObject>());
        m_files.back()->m_eFirmwareType = kind;
        m_files.back()->m_sVersion = version;
        return m_files.back().get();
    }
    std::vector<std::unique_ptr<CFirmwareObject>> m_files;
};

TEST_F(NewestFileTest, TheFirstOfTheNewestStrictlyNewerFileOfTheKindIsOffered)
{
    const auto APP = CFirmwareObject::APPLICATION;
    const auto BOOT = CFirmwareObject::BOOTLOADER;
    const QList<CFirmwareObject*> list = {File(BOOT, "9.0.0.0"), File(APP, "1.0.0.2"), File(APP, "1.0.0.9"),
                                          File(APP, "1.0.0.9"), File(APP, "1.0.0.5"), File(APP, "1.0.0")};
    const struct {
        const char* current;
        CFirmwareObject::FirmwareType kind;
        int index;
    } cases[] = {
        {"1.0.0.1", APP, 2},   // two files at 1.0.0.9: the first
        {"1.0.0.9", APP, -1},  // none newer
        {"2.0.0.0", APP, -1},
        {"1.0.0", APP, -1},    // a device version that is not four parts is never older
        {"0.0.0.0", BOOT, 0},
        {"1.0.0.0", CFirmwareObject::KERNEL, -2},
        {"1.0.0.0", CFirmwareObject::NONE, -2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SearchLatestFirmware(c.current, list, c.kind), c.index) << c.current << " kind " << c.kind;
    EXPECT_EQ(SearchLatestFirmware("1.0.0.0", {}, APP), -2);
    EXPECT_EQ(SearchLatestFirmware("0.0.0.0", {File(APP, "0.0.0.0")}, APP), -1) << "0.0.0.0 is never offered";
}

TEST(VersionsTest, EachKindReadsItsOwnVersionField)
{
    CDeviceInformation record;
    record.m_sBootloaderVersion = "1.0.0.0";
    record.m_sApplicationVersion = "2.0.0.0";
    record.m_sManufacturingVersion = "3.0.0.0";
    record.m_sKernelVersion = "4.0.0.0";
    record.m_sFileSystemVersion = "5.0.0.0";
    const char* expected[] = {"1.0.0.0", "2.0.0.0", "3.0.0.0", "4.0.0.0", "5.0.0.0", ""};
    for (int kind = 0; kind <= 5; ++kind)
        EXPECT_EQ(firmware::FirmwareTypeVersion(record, static_cast<CFirmwareObject::FirmwareType>(kind)).toStdString(),
                  expected[kind]);
}

}  // namespace versions_test
