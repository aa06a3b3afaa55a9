// The firmware image folder under a given folder and the pieces of an image file name.
#include "FirmwareFiles.h"

#include <gtest/gtest.h>

namespace {

TEST(FirmwareImageFolderTest, OneSlashJoinsTheFolderAndTheImageFolder)
{
    const struct {
        const char* folder;
        const char* images;
    } cases[] = {
        {"/opt/zb", "/opt/zb/Firmware/SP2"},
        {"/opt/zb/", "/opt/zb/Firmware/SP2"},
        {"/opt/zb/bin", "/opt/zb/bin/Firmware/SP2"},
        {"relative", "relative/Firmware/SP2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.images, FirmwareFiles::ImageFolder(QString::fromUtf8(c.folder)).toStdString()) << c.folder;
}

TEST(FirmwareNameTest, TypeVersionAndKindComeOutInUpperCase)
{
    const struct {
        const char* name;
        unsigned short deviceType;
        const char* version;
        const char* kind;
    } cases[] = {
        {"60-1.2.3.4-APP.bin", 0x60, "1.2.3.4", "APP"},
        {"3b-2.0b-kernel-extra.hex", 0x3B, "2.0B", "KERNEL-EXTRA"},
        {"FFFF-1-boot", 0xFFFF, "1", "BOOT"},
        {"60-1.2-APP.hex.bak", 0x60, "1.2", "APP.HEX"},  // only the last extension goes
    };
    for (const auto& c : cases) {
        FirmwareFiles::NameParts parts;
        ASSERT_TRUE(FirmwareFiles::ParseName(QString::fromUtf8(c.name), parts)) << c.name;
        EXPECT_EQ(c.deviceType, parts.deviceType) << c.name;
        EXPECT_EQ(c.version, parts.version.toStdString()) << c.name;
        EXPECT_EQ(c.kind, parts.kind.toStdString()) << c.name;
    }
}

TEST(FirmwareNameTest, RejectedNamesLeaveThePartsAlone)
{
    const char* const rejected[] = {
        "-1.2-APP.hex", "52-1.2.hex", "52--APP.hex", "52-1.2-.hex", "5G-1.2-APP.hex",
        "12345-1.0-APP.hex", "0x52-1.0-APP.hex", "60-1.2.3.4-APP", "noname", "",
    };
    for (const char* name : rejected) {
        FirmwareFiles::NameParts parts;
        parts.deviceType = 7;
        parts.version = QStringLiteral("v");
        parts.kind = QStringLiteral("k");
        EXPECT_FALSE(FirmwareFiles::ParseName(QString::fromUtf8(name), parts)) << name;
        EXPECT_EQ(7, parts.deviceType) << name;
        EXPECT_EQ("v", parts.version.toStdString()) << name;
        EXPECT_EQ("k", parts.kind.toStdString()) << name;
    }
}

}  // namespace
