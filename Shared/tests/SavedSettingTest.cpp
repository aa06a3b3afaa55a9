// Saved settings: what they read and write through their store, the changed flag, forced writing,
// fixed point, narrowing and composites assigned part by part.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "CFullScaleDataSavedSetting.h"
#include "CPortInfoSavedSetting.h"
#include "CRectSavedSetting.h"
#include "CSavedSetting.h"
#include "FloatSavedSetting.h"
#include "StringSavedSetting.h"

namespace {

// A store that keeps values by key and subsection and records every call.
class RecordingStore : public ISaveBoardSetting {
public:
    int writeStatus = 0;
    std::vector<std::wstring> writes;  // "board:subsection/key=value"
    int reads = 0;
    std::map<std::wstring, int> ints;
    std::map<std::wstring, std::wstring> strings;

    int SaveBoardInt(int board, CAtlString key, int value, CAtlString subsection) override
    {
        writes.push_back(Name(board, key, subsection) + L"=" + std::to_wstring(value));
        if (writeStatus == 0)
            ints[Name(board, key, subsection)] = value;
        return writeStatus;
    }
    int SaveBoardString(int board, CAtlString key, CAtlString value, CAtlString subsection) override
    {
        writes.push_back(Name(board, key, subsection) + L"=" + value.GetString());
        if (writeStatus == 0)
            strings[Name(board, key, subsection)] = value.GetString();
        return writeStatus;
    }
    int LoadBoardInt(int board, CAtlString key, int fallback, CAtlString subsection) override
    {
        ++reads;
        const auto found = ints.find(Name(board, key, subsection));
        return found == ints.end() ? fallback : found->second;
    }
    CAtlString LoadBoardString(int board, CAtlString key, CAtlString fallback, CAtlString subsection) override
    {
        ++reads;
        const auto found = strings.find(Name(board, key, subsection));
        return found == strings.end() ? fallback : CAtlString(found->second.c_str());
    }
    void GetDefaultToolXML(int, CAtlString& xml, CAtlString& key) override
    {
        xml = L"<no_tool />";
        key.Empty();
    }

    static std::wstring Name(int board, const CAtlString& key, const CAtlString& subsection)
    {
        return std::to_wstring(board) + L":" + subsection.GetString() + L"/" + key.GetString();
    }
};

class SavedSettingTest : public ::testing::Test {
protected:
    void TearDown() override { CSavedSetting::SetForceWriteAllSettings(false); }
    RecordingStore store;
};

TEST_F(SavedSettingTest, WritesOnlyChangedValuesUnlessForced)
{
    CSavedSettingT<int> setting(&store, L"StepSize", 3);
    setting.Write(1);
    EXPECT_TRUE(store.writes.empty());

    setting = CSavedSettingT<int>(7);
    EXPECT_TRUE(setting.IsChanged());
    setting.Write(2);
    ASSERT_EQ(store.writes.size(), 1u);
    EXPECT_EQ(store.writes[0], L"2:/StepSize=7");
    EXPECT_FALSE(setting.IsChanged());

    setting.Write(2);
    EXPECT_EQ(store.writes.size(), 1u);
    CSavedSetting::SetForceWriteAllSettings(true);
    setting.Write(2);
    EXPECT_EQ(store.writes.size(), 2u);
}

TEST_F(SavedSettingTest, AssigningTheSameValueKeepsTheFlagAsItWas)
{
    CSavedSettingT<bool> setting(&store, L"IsProjected", true);
    setting = CSavedSettingT<bool>(true);
    EXPECT_FALSE(setting.IsChanged());
    setting.Set(false);
    setting.Set(false);
    EXPECT_TRUE(setting.IsChanged());
    setting.Set(true);  // back to the stored value: still marked
    EXPECT_TRUE(setting.IsChanged());
}

TEST_F(SavedSettingTest, ReadClearsTheFlagAndTakesTheDefaultWhenNothingIsStored)
{
    CSavedSettingT<int> setting(&store, L"StabDelay", 7, L"Sub");
    setting.Set(9);
    setting.Read(4);
    EXPECT_FALSE(setting.IsChanged());
    EXPECT_EQ(setting.Get(), 7);
    store.ints[L"4:Sub/StabDelay"] = 12;
    setting.Read(4);
    EXPECT_EQ(setting.Get(), 12);
    setting.Write(4);
    EXPECT_TRUE(store.writes.empty());
}

TEST_F(SavedSettingTest, EmptyKeyNeverReachesTheStore)
{
    CSavedSettingT<int> setting(&store, CAtlString(), 5);
    StringSavedSetting text(&store, CAtlString(), L"<no_tool />");
    CSavedSetting::SetForceWriteAllSettings(true);
    setting.Set(6);
    text.Set(L"<eraser_tool />");
    setting.Write(1);
    text.Write(1);
    setting.Read(1);
    text.Read(1);
    EXPECT_TRUE(store.writes.empty());
    EXPECT_EQ(store.reads, 0);
    EXPECT_EQ(setting.Get(), 6);
}

TEST_F(SavedSettingTest, FailedWriteKeepsTheValueMarkedForTheNextSave)
{
    CSavedSettingT<int> setting(&store, L"NoiseThreshold", 100);
    setting.Set(50);
    store.writeStatus = 2;
    setting.Write(1);
    EXPECT_TRUE(setting.IsChanged());
    store.writeStatus = 0;
    setting.Write(1);
    EXPECT_FALSE(setting.IsChanged());
    EXPECT_EQ(store.ints[L"1:/NoiseThreshold"], 50);
}

TEST_F(SavedSettingTest, StoredIntegersNarrowToTheSettingType)
{
    store.ints[L"1:/Byte"] = 300;
    store.ints[L"1:/Word"] = 0x12345;
    store.ints[L"1:/Flag"] = -1;
    store.ints[L"1:/Colour"] = -1;
    CSavedSettingT<unsigned char> byte(&store, L"Byte", 0);
    CSavedSettingT<unsigned short> word(&store, L"Word", 0);
    CSavedSettingT<bool> flag(&store, L"Flag", false);
    CSavedSettingT<unsigned long> colour(&store, L"Colour", 0);
    byte.Read(1);
    word.Read(1);
    flag.Read(1);
    colour.Read(1);
    EXPECT_EQ(byte.Get(), 44);
    EXPECT_EQ(word.Get(), 0x2345);
    EXPECT_TRUE(flag.Get());
    EXPECT_EQ(colour.Get(), 0xFFFFFFFFul);

    colour.Set(0xDDDDDBul);
    flag.Set(false);
    colour.Write(1);
    flag.Write(1);
    EXPECT_EQ(store.ints[L"1:/Colour"], 0xDDDDDB);
    EXPECT_EQ(store.ints[L"1:/Flag"], 0);
}

TEST_F(SavedSettingTest, FloatsAreStoredInFixedPointTruncated)
{
    const struct {
        float value;
        int stored;
        float readBack;
    } cases[] = {
        {0.65f, 166, 0.6484375f}, {1.999f, 511, 1.99609375f}, {-1.999f, -511, -1.99609375f},
        {55.7f, 14259, 55.69921875f}, {0.0f, 0, 0.0f},
    };
    for (const auto& c : cases) {
        RecordingStore fresh;
        FloatSavedSetting setting(&fresh, L"Weight", 0.5f);
        setting.Set(c.value);
        setting.Write(1);
        EXPECT_EQ(fresh.ints[L"1:/Weight"], c.stored) << c.value;
        setting.Read(1);
        EXPECT_FLOAT_EQ(setting.Get(), c.readBack) << c.value;
    }
}

TEST_F(SavedSettingTest, FloatDefaultReachesTheStoreInFixedPointAndNotANumberAlwaysDiffers)
{
    FloatSavedSetting setting(&store, L"Weight", 0.65f);
    setting.Read(1);
    EXPECT_FLOAT_EQ(setting.Get(), 0.6484375f);
    setting.Set(std::numeric_limits<float>::quiet_NaN());
    setting.Write(1);
    EXPECT_EQ(store.ints[L"1:/Weight"], 0);
    setting.Set(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(setting.IsChanged());
    EXPECT_EQ(FloatSavedSetting::ToFixedPoint(1e30f), std::numeric_limits<int>::max());
}

TEST_F(SavedSettingTest, RectangleMarksOnlyTheChangedEdge)
{
    CRectSavedSetting rect(&store, L"Left", L"Top", L"Right", L"Bottom", tagRECT{0, 0, 1920, 1080}, L"PenTrayStrip");
    rect = CRectSavedSetting(tagRECT{0, 0, 1280, 1080});
    rect.Write(3);
    ASSERT_EQ(store.writes.size(), 1u);
    EXPECT_EQ(store.writes[0], L"3:PenTrayStrip/Right=1280");
    const tagRECT value = rect;
    EXPECT_EQ(value.right, 1280);
    EXPECT_EQ(value.bottom, 1080);
}

TEST_F(SavedSettingTest, CompositesReadAndWriteEveryPartInOrder)
{
    CPortInfoSavedSetting port(&store, L"BaudRate", L"ByteSize", L"Parity", L"StopBits", L"FlowControl",
                               tagPORTINFO{9600, 8, 0, 0, 1});
    CFullScaleDataSavedSetting fullScale(&store, L"XOffset", L"YOffset", L"XSize", L"YSize",
                                         tagFULLSCALECALDATA{0, 0, 4096, 4096});
    CSavedSetting::SetForceWriteAllSettings(true);
    port.Write(1);
    fullScale.Write(1);
    const std::vector<std::wstring> expected = {L"1:/BaudRate=9600", L"1:/ByteSize=8", L"1:/Parity=0",
                                                L"1:/StopBits=0",   L"1:/FlowControl=1", L"1:/XOffset=0",
                                                L"1:/YOffset=0",    L"1:/XSize=4096",    L"1:/YSize=4096"};
    EXPECT_EQ(store.writes, expected);

    store.ints[L"1:/Parity"] = 2;
    store.ints[L"1:/YSize"] = 2048;
    port.Read(1);
    fullScale.Read(1);
    EXPECT_EQ(port.Get().Parity, 2);
    EXPECT_EQ(port.Get().BaudRate, 9600u);
    EXPECT_EQ(fullScale.Get().YSize, 2048);
}

TEST_F(SavedSettingTest, StringsAreStoredWithoutSubsection)
{
    StringSavedSetting path(&store, L"DevicePath", CAtlString());
    path.Set(L"001:004:0");
    path.Write(2);
    ASSERT_EQ(store.writes.size(), 1u);
    EXPECT_EQ(store.writes[0], L"2:/DevicePath=001:004:0");
    store.strings[L"2:/DevicePath"] = L"ttyS0";
    path.Read(2);
    EXPECT_EQ(std::wstring(path.Get().GetString()), L"ttyS0");
    EXPECT_FALSE(path.IsChanged());
}

}  // namespace
