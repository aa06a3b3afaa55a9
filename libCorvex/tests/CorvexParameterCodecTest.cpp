#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CCorvexCamera.h"
#include "CCorvexCameraParameterCodec.h"
#include "CCorvexManager.h"
#include "CFakeCameraNodes.h"
#include "LogRecorder.h"
#include "SettingsStore.h"

namespace {

typedef std::vector<uint8_t> Bytes;
const float kLens[7] = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f};
const float kMatrix[6] = {1.5f, 0, 0, 0, 1.5f, 0};

CCorvexCameraParameters Sample()
{
    CCorvexCameraParameters p;
    p.SetCameraID(2);
    p.SetSerialNumber(L"AB12");
    p.SetPartNumber(0x01020304);
    p.SetLensParameters(kLens);
    p.SetCalibrationMatrix(kMatrix);
    p.SetFrameRate(60);
    p.SetVideoSubtype(0);
    p.SetStartRow(112);
    p.SetGain(64);
    p.SetExposure(15);
    return p;
}

Bytes Encoded(CCorvexCameraParameters p, uint8_t version, HRESULT expected = S_OK)
{
    CMemoryBufferOutputStream out;
    EXPECT_EQ(expected, CCorvexCameraParameterCodec::Encode(&out, &p, version));
    return Bytes(out.Data(), out.Data() + out.GetSize());
}

HRESULT Decoded(const Bytes& record, CCorvexCameraParameters& p)
{
    CMemoryBufferInputStream in(static_cast<uint32_t>(record.size()), record.data());
    return CCorvexCameraParameterCodec::Decode(&in, &p);
}

TEST(CorvexParameterCodecTest, FormatOneRecordLayout)
{
    const Bytes record = Encoded(Sample(), 255);
    ASSERT_EQ(80u, record.size());
    EXPECT_EQ((Bytes{0x00, 0x41, 0x41, 0x42, 0x31, 0x32, 0, 0, 0, 0, 0, 0, 0x01, 0x02, 0x03, 0x04, 0x00, 0x1C}),
              Bytes(record.begin(), record.begin() + 18));
    EXPECT_EQ((Bytes{0x00, 0x00, 0x3C, 0x00, 0x00, 0x70, 0x00, 0x40, 0x00, 0x0F}), Bytes(record.end() - 10, record.end()));
    EXPECT_EQ((Bytes{0x3F, 0x80, 0x00, 0x00}), Bytes(record.begin() + 18, record.begin() + 22)) << "l1 = 1.0";
    EXPECT_EQ(record, Encoded(Sample(), 1));

    CCorvexCameraParameters withPoints = Sample();
    const unsigned short columns[2] = {0x0102, 0x0304}, rows[2] = {0x0506, 0x0708};
    withPoints.SetBezelPoints(2, columns, rows);
    const Bytes longer = Encoded(withPoints, 255);
    ASSERT_EQ(88u, longer.size());
    EXPECT_EQ((Bytes{0x00, 0x02, 0x01, 0x02, 0x05, 0x06, 0x03, 0x04, 0x07, 0x08}),
              Bytes(longer.begin() + 70, longer.begin() + 80));
}

TEST(CorvexParameterCodecTest, VersionsAndIds)
{
    EXPECT_TRUE(Encoded(Sample(), 0, E_NOTIMPL).empty());
    EXPECT_TRUE(Encoded(Sample(), 7, static_cast<HRESULT>(0x8007000B)).empty());
    CCorvexCameraParameters nine = Sample();
    nine.SetCameraID(9);
    EXPECT_EQ(0x21, Encoded(nine, 255)[1]);
    CCorvexCameraParameters p;
    EXPECT_EQ(E_POINTER, CCorvexCameraParameterCodec::Encode(nullptr, &p, 255));
    EXPECT_EQ(E_POINTER, CCorvexCameraParameterCodec::Decode(nullptr, &p));
}

TEST(CorvexParameterCodecTest, RoundTripAndHeaderWords)
{
    CCorvexCameraParameters source = Sample();
    source.SetSerialNumber(L"ABCDEFGHIJKL");
    const unsigned short columns[1] = {10}, rows[1] = {20};
    source.SetBezelPoints(1, columns, rows);
    Bytes record = Encoded(source, 255);
    CCorvexCameraParameters back;
    ASSERT_EQ(S_OK, Decoded(record, back));
    EXPECT_EQ(CAtlString(L"ABCDEFGHIJ"), back.GetSerialNumber());
    EXPECT_EQ(2, back.GetCameraID());
    EXPECT_EQ(0x01020304u, back.GetPartNumber());
    EXPECT_EQ(1, back.GetBezelPointCount());
    EXPECT_EQ(60, back.GetFrameRate());
    EXPECT_EQ(112, back.GetStartRow());
    EXPECT_EQ(64, back.GetGain());
    EXPECT_EQ(15, back.GetExposure());
    float matrix[6] = {};
    EXPECT_TRUE(back.GetCalibrationMatrix(matrix));
    EXPECT_EQ(1.5f, matrix[4]);

    record[0] = 0xFF;
    record[1] = 0x21;  // format 1, camera 1, high byte ignored
    CCorvexCameraParameters high;
    EXPECT_EQ(S_OK, Decoded(record, high));
    EXPECT_EQ(1, high.GetCameraID());

    record[0] = 0x00;
    record[1] = 0x22;  // format 2
    CCorvexCameraParameters untouched;
    untouched.SetGain(5);
    EXPECT_EQ(static_cast<HRESULT>(0x8007000B), Decoded(record, untouched));
    EXPECT_EQ(5, untouched.GetGain());
    EXPECT_TRUE(untouched.GetSerialNumber().IsEmpty());
}

TEST(CorvexParameterCodecTest, LensBlocksOfOtherLengths)
{
    const Bytes record = Encoded(Sample(), 255);
    // A 32-byte block: the four extra bytes are skipped.
    Bytes longer(record.begin(), record.begin() + 16);
    longer.insert(longer.end(), {0x00, 0x20});
    longer.insert(longer.end(), record.begin() + 18, record.begin() + 46);
    longer.insert(longer.end(), {0xDE, 0xAD, 0xBE, 0xEF});
    longer.insert(longer.end(), record.begin() + 46, record.end());
    CCorvexCameraParameters back;
    ASSERT_EQ(S_OK, Decoded(longer, back));
    EXPECT_EQ(15, back.GetExposure());
    float lens[7] = {};
    ASSERT_TRUE(back.GetLensParameters(lens[0], lens[1], lens[2], lens[3], lens[4], lens[5], lens[6]));
    EXPECT_EQ(7.0f, lens[6]);

    Bytes shorter = record;
    shorter[17] = 0x18;  // 24 bytes
    CCorvexCameraParameters bad;
    EXPECT_EQ(static_cast<HRESULT>(0x8007000B), Decoded(shorter, bad));
    EXPECT_FALSE(bad.HasLensParameters());
}

TEST(CorvexParameterCodecTest, CutRecordsFailCleanlyKeepingWhatCameFirst)
{
    CCorvexCameraParameters source = Sample();
    const unsigned short columns[1] = {10}, rows[1] = {20};
    source.SetBezelPoints(1, columns, rows);
    const Bytes record = Encoded(source, 255);
    for (size_t cut : {size_t(0), size_t(1), size_t(12), size_t(30), size_t(76), record.size() - 1}) {
        CCorvexCameraParameters back;
        back.SetGain(9);
        EXPECT_EQ(static_cast<HRESULT>(0x8000000A), Decoded(Bytes(record.begin(), record.begin() + cut), back))
            << cut;
        if (cut == 76) {  // after the bezel points
            EXPECT_EQ(CAtlString(L"AB12"), back.GetSerialNumber());
            EXPECT_TRUE(back.HasCalibrationMatrix());
            EXPECT_EQ(1, back.GetBezelPointCount());
            EXPECT_EQ(9, back.GetGain());
        }
    }
}

TEST(CorvexParameterCodecTest, FormatZeroLeavesTheNewerValues)
{
    Bytes record = {0x00, 0x20, 'S', 'N', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 0xAA, 0xAA, 0xAA, 0xAA};
    for (int i = 0; i < 7 + 6; ++i)
        record.insert(record.end(), {0x3F, 0x80, 0x00, 0x00});
    record.insert(record.end(), {0x00, 0x00, 0x00, 0x50});  // no points, start row 80
    CCorvexCameraParameters back;
    back.SetFrameRate(30);
    back.SetGain(8);
    back.SetExposure(9);
    back.SetVideoSubtype(1);
    ASSERT_EQ(S_OK, Decoded(record, back));
    EXPECT_EQ(1, back.GetCameraID());
    EXPECT_EQ(7u, back.GetPartNumber());
    EXPECT_EQ(80, back.GetStartRow());
    EXPECT_EQ(30, back.GetFrameRate());
    EXPECT_EQ(8, back.GetGain());
    EXPECT_EQ(9, back.GetExposure());
    EXPECT_EQ(1, back.GetVideoSubtype());
}

// The camera's load and save over the emulated flash and the settings store.
class CorvexCameraParameterStoreTest : public ::testing::Test {
protected:
    const char* kNode = "/dev/video6";
    CFakeV4L2Device device;
};

TEST_F(CorvexCameraParameterStoreTest, SaveWritesTheFlashAndLoadReadsItBackWithOneBackup)
{
    device.AddNode(kNode);
    CCorvexCamera camera(kNode, "0b8c_b000_77", "hub");
    camera.GetCameraParameters() = Sample();
    ASSERT_EQ(S_OK, camera.SaveParameters());
    EXPECT_EQ(1, device.Record(kNode).flashErases);
    const Bytes flash = device.Flash(kNode);
    EXPECT_EQ(Encoded(Sample(), 255), Bytes(flash.begin() + 2048, flash.begin() + 2048 + 80));

    camera.GetCameraParameters() = CCorvexCameraParameters();
    ASSERT_EQ(S_OK, camera.LoadParameters());
    EXPECT_EQ(CAtlString(L"AB12"), camera.GetCameraParameters().GetSerialNumber());
    unsigned long size = 0;
    BYTE* stored = nullptr;
    ASSERT_EQ(0u, GetPreferenceBinaryData(0, kCorvexSettingsKey, L"0B8C_B000_77", size, &stored,
                                          kCorvexSettingsOrganisation));
    std::unique_ptr<BYTE[]> owned(stored);
    EXPECT_EQ(Encoded(Sample(), 255), Bytes(stored, stored + size));

    // A later load finds the backup and leaves it as it was.
    CCorvexCameraParameters changed = Sample();
    changed.SetGain(99);
    camera.GetCameraParameters() = changed;
    ASSERT_EQ(S_OK, camera.SaveParameters());
    ASSERT_EQ(S_OK, camera.LoadParameters());
    EXPECT_EQ(99, camera.GetCameraParameters().GetGain());
    BYTE* again = nullptr;
    ASSERT_EQ(0u, GetPreferenceBinaryData(0, kCorvexSettingsKey, L"0B8C_B000_77", size, &again,
                                          kCorvexSettingsOrganisation));
    std::unique_ptr<BYTE[]> ownedAgain(again);
    EXPECT_EQ(Encoded(Sample(), 255), Bytes(again, again + size));
}

TEST_F(CorvexCameraParameterStoreTest, LoadAndSaveFailures)
{
    const struct {
        const char* name;
        bool seedRecord;
        bool failControls;
        HRESULT load;
    } cases[] = {
        {"erased flash", false, false, static_cast<HRESULT>(0x8007000B)},  // header word FFFF
        {"controls fail", true, true, E_FAIL},
    };
    for (const auto& c : cases) {
        CFakeV4L2Device local;
        CFakeV4L2NodeSetup setup;
        setup.failControls = c.failControls;
        local.AddNode(kNode, setup);
        if (c.seedRecord)
            local.SeedFlash(kNode, 2048, Encoded(Sample(), 255));
        CCorvexCamera camera(kNode, "0b8c_b000_1", "hub");
        EXPECT_EQ(c.load, camera.LoadParameters()) << c.name;
        unsigned long size = 0;
        BYTE* stored = nullptr;
        EXPECT_EQ(2u, GetPreferenceBinaryData(0, kCorvexSettingsKey, L"0B8C_B000_1", size, &stored,
                                              kCorvexSettingsOrganisation))
            << c.name << ": no backup of a failed load";
    }
    CCorvexCamera withoutUnit("/dev/video-none", "p", "h");
    EXPECT_LT(withoutUnit.SaveParameters(), 0);
    EXPECT_LT(withoutUnit.LoadParameters(), 0);
}

}  // namespace
