#include <gtest/gtest.h>

#include "CFirmwareObject.h"

namespace firmware_name_test {

const auto BOOT = CFirmwareObject::BOOTLOADER;
const auto APP = CFirmwareObject::APPLICATION;
const auto MAN = CFirmwareObject::MANUFACTURING;
const auto KERNEL = CFirmwareObject::KERNEL;
const auto FILESYS = CFirmwareObject::FILESYSTEM;

TEST(FirmwareNameTest, AcceptedNamesGiveTypeVersionKindAndUnit)
{
    const struct {
        const char* path;
        unsigned short deviceType;
        const char* version;
        CFirmwareObject::FirmwareType kind;
        int addressUnit;
        bool normalImage;
    } cases[] = {
        {"/opt/fw/52-1.2-app.hex", 0x52, "1.2", APP, 2, true},
        {"58-3.0-BOOT.bin", 0x58, "3.0", BOOT, 1, true},
        {"52-1.2-APPRAW.hex", 0x52, "1.2", APP, 2, false},
        {"52-1.2.3-APP.hex", 0x52, "1.2.3", APP, 2, true},
        {"02-7-boot", 0x02, "7", BOOT, 2, true},
        {"60-1.0.0.1-MAN.hex", 0x60, "1.0.0.1", MAN, 1, true},
        {"3b-2.0-kernel-extra.hex", 0x3B, "2.0", KERNEL, 1, true},
        {"63-4.1-FILESYS.HEX", 0x63, "4.1", FILESYS, 1, true},
        {"0052-1.0-BOOTRAW.hex", 0x52, "1.0", BOOT, 2, false},
        {"FFFF-1.0-APP.hex", 0xFFFF, "1.0", APP, 1, true},
        {"68-1.0b-APPLICATION.hex", 0x68, "1.0B", APP, 1, true},
        {"60-1.2-APP.hex.bak", 0x60, "1.2", APP, 1, true},  // only the last extension goes
    };
    for (const auto& c : cases) {
        CFirmwareObject image;
        ASSERT_TRUE(image.parse(QString::fromLatin1(c.path))) << c.path;
        EXPECT_EQ(c.deviceType, image.m_usDeviceType) << c.path;
        EXPECT_EQ(QString::fromLatin1(c.version), image.m_sVersion) << c.path;
        EXPECT_EQ(c.kind, image.m_eFirmwareType) << c.path;
        EXPECT_EQ(c.addressUnit, image.m_nAddressUnit) << c.path;
        EXPECT_EQ(c.normalImage, image.m_bNormalImage) << c.path;
        EXPECT_EQ(QString::fromLatin1(c.path), image.m_file.fileName()) << c.path;
    }
}

TEST(FirmwareNameTest, RejectedNamesLeaveTheObjectReset)
{
    const char* const rejected[] = {
        "-1.2-APP.hex",       // device type empty
        "52-1.2.hex",         // one "-" only
        "52--APP.hex",        // version empty
        "52-1.2-RAWAPP.hex",  // no known prefix
        "5G-1.2-APP.hex",     // not hexadecimal
        "52-1.2-.hex",        // kind empty
        "12345-1.0-APP.hex",  // more than 16 bits
        "0x52-1.0-APP.hex",   // digits only
        "noname",
    };
    for (const char* name : rejected) {
        CFirmwareObject image;
        ASSERT_TRUE(image.parse(QStringLiteral("60-9.9-BOOT.hex")));
        EXPECT_FALSE(image.parse(QString::fromLatin1(name))) << name;
        EXPECT_EQ(0, image.m_usDeviceType) << name;
        EXPECT_EQ(CFirmwareObject::NONE, image.m_eFirmwareType) << name;
        EXPECT_TRUE(image.m_sVersion.isEmpty()) << name;
    }
}

TEST(FirmwareNameTest, ANewNameReplacesTheRawMarkOfTheLastOne)
{
    CFirmwareObject image;
    ASSERT_TRUE(image.parse(QStringLiteral("52-1.0-APPRAW.hex")));
    EXPECT_FALSE(image.m_bNormalImage);
    ASSERT_TRUE(image.parse(QStringLiteral("60-1.0-APP.hex")));
    EXPECT_TRUE(image.m_bNormalImage);
    EXPECT_EQ(1, image.m_nAddressUnit);
}

TEST(FirmwareNameTest, KindsHaveTheirPrefixAndRequestBit)
{
    const struct {
        CFirmwareObject::FirmwareType kind;
        const char* prefix;
        int bit;
    } cases[] = {{BOOT, "BOOT", 1}, {APP, "APP", 2}, {MAN, "MAN", 4}, {KERNEL, "KERNEL", 8}, {FILESYS, "FILESYS", 16},
                 {CFirmwareObject::NONE, "", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(QString::fromLatin1(c.prefix), CFirmwareObject::kindPrefix(c.kind)) << c.prefix;
        EXPECT_EQ(c.bit, CFirmwareObject::kindBit(c.kind)) << c.prefix;
    }
}

TEST(FirmwareNameTest, ImagesAreEqualByTypeKindAndVersion)
{
    const struct {
        const char* other;
        bool equal;
    } cases[] = {
        {"/elsewhere/60-1.2-APP.hex", true},
        {"60-1.2-APPRAW.bin", true},  // the raw mark and the folder do not count
        {"60-1.20-APP.hex", false},   // versions compare as text
        {"63-1.2-APP.hex", false},
        {"60-1.2-BOOT.hex", false},
    };
    CFirmwareObject image;
    ASSERT_TRUE(image.parse(QStringLiteral("60-1.2-app.hex")));
    for (const auto& c : cases) {
        CFirmwareObject other;
        ASSERT_TRUE(other.parse(QString::fromLatin1(c.other))) << c.other;
        EXPECT_EQ(c.equal, image == other) << c.other;
        EXPECT_EQ(c.equal, image == &other) << c.other;
        EXPECT_EQ(!c.equal, image != other) << c.other;
    }
    EXPECT_FALSE(image == static_cast<const CFirmwareObject*>(nullptr));
}

TEST(FirmwareNameTest, AFreshObjectHoldsNothing)
{
    const CFirmwareObject image;
    EXPECT_EQ(0, image.m_usDeviceType);
    EXPECT_EQ(CFirmwareObject::NONE, image.m_eFirmwareType);
    EXPECT_EQ(1, image.m_nAddressUnit);
    EXPECT_TRUE(image.m_bNormalImage);
    EXPECT_EQ(0, image.m_nDataByteCount);
    EXPECT_EQ(-1, image.getInitialOffset());
    QByteArray out("untouched");
    EXPECT_EQ(-1, image.getData(0, 16, out));
    EXPECT_EQ(QByteArray("untouched"), out);
}

}  // namespace firmware_name_test
