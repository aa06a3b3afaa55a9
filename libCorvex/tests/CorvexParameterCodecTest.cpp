// The camera parameter record: its bytes, both formats read back, and damaged records.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "CCorvexCameraExtensionUnit.h"
#include "CCorvexCameraParameterCodec.h"
#include "CFakeCameraNodes.h"

namespace {

typedef std::vector<uint8_t> Bytes;

constexpr HRESULT kBadFormat = static_cast<HRESULT>(0x8007000Bu);

Bytes Float(float value)
{
    uint32_t pattern = 0;
    std::memcpy(&pattern, &value, 4);
    return Bytes{uint8_t(pattern >> 24), uint8_t(pattern >> 16), uint8_t(pattern >> 8), uint8_t(pattern)};
}

Bytes& operator<<(Bytes& bytes, const Bytes& more)
{
    bytes.insert(bytes.end(), more.begin(), more.end());
    return bytes;
}

Bytes Short(unsigned short value) { return Bytes{uint8_t(value >> 8), uint8_t(value)}; }

void SetExample(CCorvexCameraParameters& parameters)
{
    parameters.SetCameraID(2);
    parameters.SetSerialNumber(L"AB12");
    parameters.SetPartNumber(0x01020304);
    parameters.SetLensParameters(500.5f, 0.25f, 320.0f, 1.5f, -0.35f, 0.18f, -0.06f);
    const float matrix[6] = {1.5f, -2.0f, 300.0f, 0.001f, 0.002f, 1.0f};
    parameters.SetCalibrationMatrix(matrix);
    parameters.SetFrameRate(60);
    parameters.SetVideoSubtype(0);
    parameters.SetStartRow(112);
    parameters.SetGainValue(64);
    parameters.SetExposureValue(15);
}

Bytes Encoded(CCorvexCameraParameters& parameters, unsigned char version = 255, HRESULT* result = nullptr)
{
    CMemoryBufferOutputStream stream;
    const HRESULT encoded = CCorvexCameraParameterCodec::Encode(&stream, &parameters, version);
    if (result)
        *result = encoded;
    return Bytes(stream.Data(), stream.Data() + stream.GetSize());
}

HRESULT Decoded(const Bytes& bytes, CCorvexCameraParameters& parameters)
{
    CMemoryBufferInputStream stream(static_cast<unsigned long>(bytes.size()), bytes.data());
    return CCorvexCameraParameterCodec::Decode(&stream, &parameters);
}

std::vector<unsigned short> BezelColumns(const CCorvexCameraParameters& parameters)
{
    unsigned short count = 0;
    unsigned short *columns = nullptr, *rows = nullptr;
    parameters.GetBezelPoints(count, &columns, &rows);
    std::unique_ptr<unsigned short[]> ownedColumns(columns), ownedRows(rows);
    std::vector<unsigned short> both;
    for (unsigned short i = 0; i < count; ++i) {
        both.push_back(ownedColumns[i]);
        both.push_back(ownedRows[i]);
    }
    return both;
}

TEST(ParameterCodecTest, RecordBytesFollowTheLayout)
{
    CCorvexCameraParameters parameters;
    SetExample(parameters);
    const Bytes bytes = Encoded(parameters);
    ASSERT_EQ(80u, bytes.size());
    EXPECT_EQ((Bytes{0x00, 0x41, 0x41, 0x42, 0x31, 0x32, 0, 0, 0, 0, 0, 0, 0x01, 0x02, 0x03, 0x04, 0x00, 0x1C}),
              Bytes(bytes.begin(), bytes.begin() + 18));
    EXPECT_EQ(Float(500.5f), Bytes(bytes.begin() + 18, bytes.begin() + 22));
    EXPECT_EQ(Float(-0.06f), Bytes(bytes.begin() + 42, bytes.begin() + 46));
    EXPECT_EQ(Float(1.5f), Bytes(bytes.begin() + 46, bytes.begin() + 50));
    EXPECT_EQ((Bytes{0x00, 0x00, 0x3C, 0x00, 0x00, 0x70, 0x00, 0x40, 0x00, 0x0F}),
              Bytes(bytes.end() - 10, bytes.end()));

    const unsigned short columns[] = {0x0102, 7}, rows[] = {0x0304, 8};
    parameters.SetBezelPoints(2, columns, rows);
    const Bytes withPoints = Encoded(parameters);
    ASSERT_EQ(88u, withPoints.size());
    EXPECT_EQ((Bytes{0x00, 0x02, 0x01, 0x02, 0x03, 0x04, 0x00, 0x07, 0x00, 0x08, 0x3C}),
              Bytes(withPoints.begin() + 70, withPoints.begin() + 81));
}

TEST(ParameterCodecTest, VersionPicksTheFormat)
{
    CCorvexCameraParameters parameters;
    SetExample(parameters);
    const Bytes latest = Encoded(parameters, 255);
    const struct {
        unsigned char version;
        HRESULT result;
        bool writes;
    } cases[] = {{1, S_OK, true}, {255, S_OK, true}, {0, E_NOTIMPL, false}, {2, kBadFormat, false},
                 {7, kBadFormat, false}, {254, kBadFormat, false}};
    for (const auto& c : cases) {
        HRESULT result = S_OK;
        const Bytes bytes = Encoded(parameters, c.version, &result);
        EXPECT_EQ(c.result, result) << int(c.version);
        EXPECT_EQ(c.writes ? latest : Bytes(), bytes) << int(c.version);
    }
}

TEST(ParameterCodecTest, CameraIdKeepsThreeBitsAndHeaderHighByteIsIgnored)
{
    CCorvexCameraParameters parameters;
    SetExample(parameters);
    parameters.SetCameraID(9);
    Bytes bytes = Encoded(parameters);
    EXPECT_EQ(0x00, bytes[0]);
    EXPECT_EQ(0x21, bytes[1]);

    bytes[0] = 0xFF;
    CCorvexCameraParameters read;
    EXPECT_EQ(S_OK, Decoded(bytes, read));
    EXPECT_EQ(1, read.GetCameraID());
}

TEST(ParameterCodecTest, UnknownFormatLeavesTheRecordAlone)
{
    CCorvexCameraParameters parameters;
    SetExample(parameters);
    Bytes bytes = Encoded(parameters);
    bytes[1] = 0x22;
    CCorvexCameraParameters read;
    read.SetCameraID(5);
    read.SetSerialNumber(L"KEEP");
    EXPECT_EQ(kBadFormat, Decoded(bytes, read));
    EXPECT_EQ(5, read.GetCameraID());
    EXPECT_EQ(CAtlString(L"KEEP"), read.GetSerialNumber());
}

TEST(ParameterCodecTest, RecordReadsBackWhole)
{
    CCorvexCameraParameters parameters;
    SetExample(parameters);
    parameters.SetSerialNumber(L"ABCDEFGHIJKL");
    const unsigned short columns[] = {10, 20, 65535}, rows[] = {30, 40, 0};
    parameters.SetBezelPoints(3, columns, rows);
    parameters.SetVideoSubtype(1);
    parameters.SetFrameRate(30);
    const Bytes bytes = Encoded(parameters);
    EXPECT_EQ(0x4A, bytes[11]);  // "J", the tenth character

    CCorvexCameraParameters read;
    ASSERT_EQ(S_OK, Decoded(bytes, read));
    EXPECT_EQ(CAtlString(L"ABCDEFGHIJ"), read.GetSerialNumber());
    EXPECT_EQ(2, read.GetCameraID());
    EXPECT_EQ(0x01020304u, read.GetPartNumber());
    float l[7] = {};
    ASSERT_TRUE(read.GetLensParameters(l[0], l[1], l[2], l[3], l[4], l[5], l[6]));
    EXPECT_EQ(500.5f, l[0]);
    EXPECT_EQ(1.5f, l[3]);
    EXPECT_EQ(-0.06f, l[6]);
    float m[6] = {};
    ASSERT_TRUE(read.GetCalibrationMatrix(m));
    EXPECT_EQ(0.001f, m[3]);
    EXPECT_EQ((std::vector<unsigned short>{10, 30, 20, 40, 65535, 0}), BezelColumns(read));
    EXPECT_EQ(30, read.GetFrameRate());
    EXPECT_EQ(1, read.GetVideoSubtype());
    EXPECT_EQ(112, read.GetStartRow());
    EXPECT_EQ(64, read.GetGainValue());
    EXPECT_EQ(15, read.GetExposureValue());
    EXPECT_EQ(bytes, Encoded(read));
}

TEST(ParameterCodecTest, OldFormatLeavesTheCaptureSettingsAlone)
{
    Bytes record{0x00, 0x20, 'S', 'N', '0', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 0xAA, 0xBB, 0xCC, 0xDD};
    for (int i = 1; i <= 7; ++i)
        record << Float(static_cast<float>(i));
    for (int i = 1; i <= 6; ++i)
        record << Float(static_cast<float>(10 * i));
    record << Short(1) << Short(100) << Short(200) << Short(96);

    CCorvexCameraParameters read;
    read.SetFrameRate(50);
    read.SetVideoSubtype(1);
    read.SetGainValue(33);
    read.SetExposureValue(44);
    ASSERT_EQ(S_OK, Decoded(record, read));
    EXPECT_EQ(1, read.GetCameraID());
    EXPECT_EQ(CAtlString(L"SN0"), read.GetSerialNumber());
    EXPECT_EQ(9u, read.GetPartNumber());
    float l[7] = {};
    read.GetLensParameters(l[0], l[1], l[2], l[3], l[4], l[5], l[6]);
    EXPECT_EQ(7.0f, l[6]);
    float m[6] = {};
    read.GetCalibrationMatrix(m);
    EXPECT_EQ(60.0f, m[5]);
    EXPECT_EQ((std::vector<unsigned short>{100, 200}), BezelColumns(read));
    EXPECT_EQ(96, read.GetStartRow());
    EXPECT_EQ(50, read.GetFrameRate());
    EXPECT_EQ(1, read.GetVideoSubtype());
    EXPECT_EQ(33, read.GetGainValue());
    EXPECT_EQ(44, read.GetExposureValue());
}

TEST(ParameterCodecTest, TruncatedRecordsFailAndKeepWhatWasRead)
{
    CCorvexCameraParameters parameters;
    SetExample(parameters);
    const unsigned short columns[] = {10, 20}, rows[] = {30, 40};
    parameters.SetBezelPoints(2, columns, rows);
    const Bytes whole = Encoded(parameters);
    for (size_t length = 0; length < whole.size(); ++length) {
        CCorvexCameraParameters read;
        EXPECT_EQ(E_PENDING, Decoded(Bytes(whole.begin(), whole.begin() + length), read)) << length;
    }

    // Cut right after the bezel points.
    CCorvexCameraParameters read;
    EXPECT_EQ(E_PENDING, Decoded(Bytes(whole.begin(), whole.end() - 8), read));
    EXPECT_EQ(CAtlString(L"AB12"), read.GetSerialNumber());
    EXPECT_EQ(0x01020304u, read.GetPartNumber());
    EXPECT_TRUE(read.HasLensParameters());
    EXPECT_TRUE(read.HasCalibrationMatrix());
    EXPECT_EQ((std::vector<unsigned short>{10, 30, 20, 40}), BezelColumns(read));
    EXPECT_EQ(60, read.GetFrameRate());
    EXPECT_EQ(0, read.GetStartRow());
}

// The lens block: its length as stored, then what the rest of the record holds.
TEST(ParameterCodecTest, LensBlockLengthIsCheckedAndExtraBytesSkipped)
{
    CCorvexCameraParameters parameters;
    SetExample(parameters);
    const Bytes standard = Encoded(parameters);
    const Bytes head(standard.begin(), standard.begin() + 16);
    const Bytes lens(standard.begin() + 18, standard.begin() + 46);
    const Bytes tail(standard.begin() + 46, standard.end());

    const struct {
        unsigned short length;
        size_t extra;  // bytes after the seven values
        HRESULT result;
        bool lensRead;
    } cases[] = {
        {0, 0, kBadFormat, false},     {27, 0, kBadFormat, false}, {28, 0, S_OK, true},
        {29, 1, S_OK, true},           {40, 12, S_OK, true},       {60000, 0, E_PENDING, false},
        {0xFFFF, 20, E_PENDING, false},
    };
    for (const auto& c : cases) {
        Bytes record = head;
        record << Short(c.length) << lens << Bytes(c.extra, 0xEE) << tail;
        CCorvexCameraParameters read;
        EXPECT_EQ(c.result, Decoded(record, read)) << c.length;
        EXPECT_EQ(c.lensRead, read.HasLensParameters()) << c.length;
        if (c.result == S_OK) {
            EXPECT_EQ(standard, Encoded(read)) << c.length;
        }
    }
}

TEST(ParameterCodecTest, BezelCountBeyondTheBytesLeftFailsWithoutPoints)
{
    CCorvexCameraParameters parameters;
    SetExample(parameters);
    Bytes bytes = Encoded(parameters);
    bytes[70] = 0xFF;
    bytes[71] = 0xFF;
    CCorvexCameraParameters read;
    const unsigned short columns[] = {1}, rows[] = {2};
    read.SetBezelPoints(1, columns, rows);
    EXPECT_EQ(E_PENDING, Decoded(bytes, read));
    EXPECT_EQ((std::vector<unsigned short>{1, 2}), BezelColumns(read));
    EXPECT_TRUE(read.HasCalibrationMatrix());
}

TEST(ParameterCodecTest, NullArgumentsArePointerErrors)
{
    CCorvexCameraParameters parameters;
    CMemoryBufferOutputStream out;
    CMemoryBufferInputStream in;
    EXPECT_EQ(E_POINTER, CCorvexCameraParameterCodec::Encode(nullptr, &parameters, 255));
    EXPECT_EQ(E_POINTER, CCorvexCameraParameterCodec::Encode(&out, nullptr, 255));
    EXPECT_EQ(E_POINTER, CCorvexCameraParameterCodec::Decode(nullptr, &parameters));
    EXPECT_EQ(E_POINTER, CCorvexCameraParameterCodec::Decode(&in, nullptr));
}

// The record on the stores the camera keeps it in.
class ParameterCodecStoreTest : public testing::Test {
protected:
    static constexpr const char* kNode = "/dev/video7";

    void SetUp() override
    {
        device.AddNode(kNode, setup);
        fd = device.Open(kNode, 0);
        unit = std::make_unique<CCorvexCameraExtensionUnit>(fd);
        SetExample(parameters);
        const unsigned short columns[] = {11, 22, 33}, rows[] = {44, 55, 66};
        parameters.SetBezelPoints(3, columns, rows);
    }
    void TearDown() override
    {
        unit.reset();
        device.Close(fd);
    }

    CFakeV4L2Device device;
    CFakeV4L2NodeSetup setup;
    int fd = -1;
    std::unique_ptr<CCorvexCameraExtensionUnit> unit;
    CCorvexCameraParameters parameters;
};

TEST_F(ParameterCodecStoreTest, RecordGoesThroughTheCameraFlashAndBack)
{
    CCameraOutputStream out(unit.get(), 2048, 6143);
    ASSERT_EQ(S_OK, CCorvexCameraParameterCodec::Encode(&out, &parameters, 255));
    ASSERT_EQ(S_OK, out.Close());
    const Bytes expected = Encoded(parameters);
    const Bytes flash = device.Flash(kNode);
    EXPECT_EQ(expected, Bytes(flash.begin() + 2048, flash.begin() + 2048 + expected.size()));

    CCameraInputStream in(unit.get(), 2048, 6143);
    CCorvexCameraParameters read;
    ASSERT_EQ(S_OK, CCorvexCameraParameterCodec::Decode(&in, &read));
    EXPECT_EQ(expected, Encoded(read));
}

TEST_F(ParameterCodecStoreTest, BlankOrUnreadableFlashGivesNoRecord)
{
    CCorvexCameraParameters read;
    read.SetSerialNumber(L"KEEP");
    {
        CCameraInputStream blank(unit.get(), 2048, 6143);
        EXPECT_EQ(kBadFormat, CCorvexCameraParameterCodec::Decode(&blank, &read));
    }
    device.SeedFlash(kNode, 2048, Encoded(parameters));
    CFakeV4L2NodeSetup failing = setup;
    failing.failControls = true;
    device.AddNode("/dev/video8", failing);
    const int other = device.Open("/dev/video8", 0);
    {
        CCorvexCameraExtensionUnit failingUnit(other);
        CCameraInputStream unreadable(&failingUnit, 2048, 6143);
        EXPECT_EQ(E_FAIL, CCorvexCameraParameterCodec::Decode(&unreadable, &read));
    }
    device.Close(other);
    EXPECT_EQ(CAtlString(L"KEEP"), read.GetSerialNumber());
}

// A count that claims more than the flash range holds fails on the bytes already fetched,
// without reading the rest of the range piece by piece.
TEST_F(ParameterCodecStoreTest, OversizedCountsFailWithoutFetchingTheRange)
{
    Bytes record = Encoded(parameters);
    const struct {
        const char* name;
        size_t offset;  // of the count
        bool lensRead;
    } cases[] = {
        {"lens block length", 16, false},
        {"bezel point count", 70, true},
    };
    for (const auto& c : cases) {
        Bytes damaged = record;
        damaged[c.offset] = 0xFF;
        damaged[c.offset + 1] = 0xFF;
        device.SeedFlash(kNode, 2048, damaged);
        const size_t before = device.Record(kNode).transfers.size();
        CCameraInputStream in(unit.get(), 2048, 6143);
        CCorvexCameraParameters read;
        EXPECT_EQ(E_PENDING, CCorvexCameraParameterCodec::Decode(&in, &read)) << c.name;
        EXPECT_EQ(c.lensRead, read.HasLensParameters()) << c.name;
        EXPECT_EQ(0, read.GetBezelPointCount()) << c.name;
        // The first kilobyte only: 128 pieces of eight, each a command and its read-back.
        EXPECT_EQ(before + 2 * 128, device.Record(kNode).transfers.size()) << c.name;
    }
}

TEST_F(ParameterCodecStoreTest, RecordGoesThroughTheSettingsStoreAndBack)
{
    CRegistryOutputStream out(L"ABCD_B000_12");
    ASSERT_EQ(S_OK, CCorvexCameraParameterCodec::Encode(&out, &parameters, 255));
    ASSERT_EQ(S_OK, out.Close());
    CRegistryInputStream in(L"ABCD_B000_12");
    CCorvexCameraParameters read;
    ASSERT_EQ(S_OK, CCorvexCameraParameterCodec::Decode(&in, &read));
    EXPECT_EQ(Encoded(parameters), Encoded(read));
}

}  // namespace
