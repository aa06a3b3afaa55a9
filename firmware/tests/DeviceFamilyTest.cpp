#include <gtest/gtest.h>

#include <set>

#include "DeviceFamily.h"

using namespace firmware;

namespace device_family_test {

struct ByteFamily {
    const char* name;
    bool (*predicate)(unsigned char);
    std::set<int> members;
};

TEST(DeviceFamilyTest, ByteFamiliesHoldExactlyTheirMembers)
{
    const ByteFamily families[] = {
        {"Pellion device", IsPellionFamilyBasedOnDeviceType, {0x60, 0x63, 0x64, 0x6B}},
        {"Pellion classic", IsPellionClassicFamilyBasedOnDeviceType, {0x60, 0x63}},
        {"Pellion camera", IsPellionFamilyBasedOnCameraType, {0x37, 0x39, 0x3B}},
        {"ACP", IsACPDevice, {0x58}},
        {"Tessaly", IsTessalyDevice, {0x68}},
        {"Tolvane or Quessa", IsTolvaneOrQuessa, {0x54, 0x55}},
        {"longer boot", IsDeviceRequiredLongerTimeToBootUp, {0x6B, 0x5C, 0x64}},
    };
    for (const ByteFamily& family : families)
        for (int value = 0; value < 256; ++value)
            EXPECT_EQ(family.members.count(value) == 1, family.predicate(static_cast<unsigned char>(value)))
                << family.name << " " << std::hex << value;
}

TEST(DeviceFamilyTest, ProductIdFamiliesTakeProductIdsAndDeviceTypes)
{
    const struct {
        const char* name;
        bool (*predicate)(unsigned short);
        std::set<int> members;
    } families[] = {
        {"Pellion", IsPellionFamilyBasedOnPID, {0x160, 0x60, 0x63, 0x64, 0x6B}},
        {"Pellion non-IFP", IsPellionNonIFPFamilyBasedOnPID, {0x160, 0x60}},
        {"Pellion XT", IsPellionXTFamilyBasedOnPID, {0x142, 0x42}},
    };
    for (const auto& family : families) {
        for (int value = 0; value < 0x400; ++value)
            EXPECT_EQ(family.members.count(value) == 1, family.predicate(static_cast<unsigned short>(value)))
                << family.name << " " << std::hex << value;
        // A product id whose low byte is a member's device type is another product.
        EXPECT_FALSE(family.predicate(0x1060)) << family.name;
        EXPECT_FALSE(family.predicate(0x1042)) << family.name;
    }
}

TEST(DeviceFamilyTest, MasterUnitAndCameraPairs)
{
    const std::set<std::pair<int, int>> pairs = {{0x60, 0x37}, {0x63, 0x39}, {0x64, 0x3B}, {0x6B, 0x3B}};
    const int types[] = {0x00, 0x37, 0x39, 0x3B, 0x42, 0x58, 0x60, 0x63, 0x64, 0x68, 0x6B, 0xFF};
    for (int device : types)
        for (int camera : types)
            EXPECT_EQ(pairs.count({device, camera}) == 1,
                      IsPellionFamilyBasedOnDeviceAndCameraType(static_cast<unsigned char>(device),
                                                                static_cast<unsigned char>(camera)))
                << std::hex << device << " " << camera;
}

TEST(DeviceFamilyTest, CameraAndMasterUnitMapsLeaveOtherValuesAlone)
{
    const struct {
        unsigned char from;
        bool mapped;
        unsigned char to;
    } cameraToDevice[] = {{0x37, true, 0x60}, {0x39, true, 0x63}, {0x3B, true, 0x64}, {0x60, false, 0}, {0x00, false, 0},
                          {0x3A, false, 0}},
      deviceToCamera[] = {{0x60, true, 0x37}, {0x63, true, 0x39}, {0x64, true, 0x3B}, {0x6B, true, 0x3B},
                          {0x37, false, 0}, {0x58, false, 0}, {0x68, false, 0}};
    for (const auto& c : cameraToDevice) {
        unsigned char out = 0xAA;
        EXPECT_EQ(c.mapped, GetPellionFamilyDeviceType(c.from, out)) << std::hex << int(c.from);
        EXPECT_EQ(c.mapped ? c.to : 0xAA, out) << std::hex << int(c.from);
    }
    for (const auto& c : deviceToCamera) {
        unsigned char out = 0xAA;
        EXPECT_EQ(c.mapped, GetPellionFamilyCameraType(c.from, out)) << std::hex << int(c.from);
        EXPECT_EQ(c.mapped ? c.to : 0xAA, out) << std::hex << int(c.from);
    }
}

TEST(DeviceFamilyTest, NibblesSplitAByte)
{
    const struct {
        unsigned char byte, low, high;
    } cases[] = {{0x00, 0x0, 0x0}, {0xF0, 0x0, 0xF}, {0x0F, 0xF, 0x0}, {0xC3, 0x3, 0xC}, {0xFF, 0xF, 0xF}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.low, lowNibble(c.byte)) << std::hex << int(c.byte);
        EXPECT_EQ(c.high, highNibble(c.byte)) << std::hex << int(c.byte);
    }
}

}  // namespace device_family_test
