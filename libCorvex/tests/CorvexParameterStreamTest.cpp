#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <vector>

#include "CCorvexCameraExtensionUnit.h"
#include "CFakeCameraNodes.h"
#include "CInputStream.h"
#include "COutputStream.h"
#include "IDeviceClock.h"
#include "LogRecorder.h"
#include "CCorvexManager.h"

namespace {

typedef std::vector<uint8_t> Bytes;
const char kNode[] = "/dev/video5";

Bytes Contents(const CMemoryBufferOutputStream& stream)
{
    return Bytes(stream.Data(), stream.Data() + stream.GetSize());
}

// Sleeps pass at once and are counted, with the flash erases seen before each.
class CCountingClock : public IDeviceClock {
public:
    explicit CCountingClock(CFakeV4L2Device& device) : m_device(device) {}
    uint64_t NowMs() override { return m_now; }
    void SleepMs(uint64_t ms) override
    {
        m_now += ms;
        sleeps.push_back({ms, m_device.Record(kNode).flashErases});
    }
    struct Sleep {
        uint64_t ms;
        int erasesBefore;
    };
    std::vector<Sleep> sleeps;

private:
    CFakeV4L2Device& m_device;
    uint64_t m_now = 0;
};

TEST(CorvexMemoryStreamTest, TypedValuesAreBigEndianAndReadBack)
{
    CMemoryBufferOutputStream out;
    out.WriteInt32(0x11223344);
    out.WriteShort(0xA1B2);
    out.WriteFloat(1.0f);
    out.WriteByte(0x7F);
    EXPECT_EQ((Bytes{0x11, 0x22, 0x33, 0x44, 0xA1, 0xB2, 0x3F, 0x80, 0x00, 0x00, 0x7F}), Contents(out));

    CMemoryBufferInputStream in(out.GetSize(), out.Data());
    EXPECT_EQ(0x11223344u, in.ReadInt32());
    EXPECT_EQ(0xA1B2, in.ReadShort());
    EXPECT_EQ(1.0f, in.ReadFloat());
    EXPECT_EQ(0x7F, in.ReadByte());
    EXPECT_EQ(0u, in.GetNumBytesAvailable());
}

TEST(CorvexMemoryStreamTest, OutputGrowsByTheShortfallOrSixtyFour)
{
    const struct {
        std::vector<uint32_t> writes;
        uint32_t capacity;
    } cases[] = {{{100}, 164}, {{10, 60}, 128}, {{64}, 64}, {{}, 64}};
    for (const auto& c : cases) {
        CMemoryBufferOutputStream out;
        uint32_t total = 0;
        for (uint32_t n : c.writes) {
            Bytes bytes(n);
            std::iota(bytes.begin(), bytes.end(), static_cast<uint8_t>(total));
            EXPECT_EQ(S_OK, out.Write(n, bytes.data()));
            total += n;
        }
        EXPECT_EQ(c.capacity, out.GetCapacity());
        Bytes expected(total);
        std::iota(expected.begin(), expected.end(), 0);
        EXPECT_EQ(expected, Contents(out)) << "the old bytes survive growing";
    }
    CMemoryBufferOutputStream empty;
    unsigned char marker = 0;
    unsigned char* data = &marker;
    uint32_t count = 9;
    empty.GetData(&data, count);
    EXPECT_EQ(0u, count);
    EXPECT_EQ(&marker, data);
}

TEST(CorvexMemoryStreamTest, ShortReadsRaiseAndRingsGrowInOrder)
{
    const unsigned char four[4] = {1, 2, 3, 4};
    CMemoryBufferInputStream in(4, four);
    EXPECT_EQ(0x01020304u, in.ReadInt32());
    try {
        in.ReadInt32();
        ADD_FAILURE() << "a read past the end must raise";
    } catch (HRESULT code) {
        EXPECT_EQ(static_cast<HRESULT>(0x8000000A), code);
    }

    CMemoryBufferInputStream ring(4, four);
    unsigned char byte = 0;
    ring.Read(1, &byte, nullptr);  // 3 unread, read position 1
    const unsigned char five[5] = {5, 6, 7, 8, 9};
    ring.AddBuffer(5, five);
    EXPECT_EQ(8u, ring.GetCapacity());
    unsigned char all[8] = {};
    uint32_t read = 0;
    EXPECT_EQ(S_OK, ring.Read(8, all, &read));
    EXPECT_EQ(8u, read);
    EXPECT_EQ((Bytes{2, 3, 4, 5, 6, 7, 8, 9}), Bytes(all, all + 8));

    // Wrapping inside the ring without growing.
    const unsigned char ab[2] = {0xA, 0xB};
    ring.AddBuffer(2, ab);
    ring.Read(1, &byte, nullptr);
    const unsigned char cdefgh[7] = {0xC, 0xD, 0xE, 0xF, 0x10, 0x11, 0x12};
    ring.AddBuffer(7, cdefgh);
    EXPECT_EQ(8u, ring.GetCapacity());
    EXPECT_EQ(kStreamShortRead, ring.Read(9, all, &read));
    EXPECT_EQ(8u, read);
    EXPECT_EQ((Bytes{0xB, 0xC, 0xD, 0xE, 0xF, 0x10, 0x11, 0x12}), Bytes(all, all + 8));
}

TEST(CorvexRegistryStreamTest, ValuesAreStoredAndAMissingOneRaises)
{
    try {
        CRegistryInputStream missing(L"NO_SUCH_CAMERA");
        ADD_FAILURE() << "a missing value must raise";
    } catch (HRESULT code) {
        EXPECT_EQ(static_cast<HRESULT>(0x80070002), code);
    }
    CRegistryOutputStream out(L"CAMERA_1");
    out.WriteInt32(0xCAFEF00D);
    EXPECT_EQ(S_OK, out.Close());
    CRegistryInputStream in(L"CAMERA_1");
    EXPECT_EQ(4u, in.GetNumBytesLeft());
    EXPECT_EQ(0xCAFEF00Du, in.ReadInt32());
    EXPECT_EQ(0u, in.GetNumBytesLeft());
}

class CorvexCameraStreamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        device.AddNode(kNode, setup);
        fd = device.Open(kNode, 0);
        unit = std::make_unique<CCorvexCameraExtensionUnit>(fd);
    }
    void TearDown() override
    {
        unit.reset();
        device.Close(fd);
    }

    CFakeV4L2Device device;
    CFakeV4L2NodeSetup setup;
    CCountingClock clock{device};
    DeviceClockSeam::CScopedOverride useClock{clock};
    int fd = -1;
    std::unique_ptr<CCorvexCameraExtensionUnit> unit;
};

TEST_F(CorvexCameraStreamTest, OutputTakesWhatTheRangeHolds)
{
    CCameraOutputStream out(unit.get(), 2048, 6143);
    Bytes sector(4096, 0x42);
    EXPECT_EQ(S_OK, out.Write(4096, sector.data()));
    EXPECT_EQ(E_OUTOFMEMORY, out.Write(1, sector.data()));
    EXPECT_EQ(S_OK, out.Close());
    const Bytes flash = device.Flash(kNode);
    EXPECT_EQ(sector, Bytes(flash.begin() + 2048, flash.begin() + 6144));
    EXPECT_EQ(0xFF, flash[6144]);
}

TEST_F(CorvexCameraStreamTest, RangesMustBeWholeSectors)
{
    const struct {
        uint16_t start, end;
    } cases[] = {{2048, 6000}, {2049, 6143}, {6144, 6143}, {6144, 2047}};
    for (const auto& c : cases) {
        CCameraOutputStream out(unit.get(), c.start, c.end);
        const unsigned char byte = 1;
        out.Write(1, &byte);
        EXPECT_EQ(E_FAIL, out.Close()) << c.start << ".." << c.end;
    }
    EXPECT_EQ(0, device.Record(kNode).flashErases);
    EXPECT_TRUE(clock.sleeps.empty());
}

TEST_F(CorvexCameraStreamTest, ClosingErasesEachSectorThenWrites)
{
    CCameraOutputStream out(unit.get(), 0, 6143);
    out.WriteInt32(0x01020304);
    EXPECT_EQ(S_OK, out.Close());
    std::vector<Bytes> commands;
    for (const auto& transfer : device.Record(kNode).transfers) {
        if (transfer.set)
            commands.push_back(Bytes(transfer.bytes.begin(), transfer.bytes.begin() + 3));
    }
    EXPECT_EQ((std::vector<Bytes>{{0x00, 0x00, 0x88}, {0x00, 0x08, 0x88}, {0x00, 0x00, 0x44}}), commands);
    ASSERT_EQ(2u, clock.sleeps.size());
    EXPECT_EQ(100u, clock.sleeps[0].ms);
    EXPECT_EQ(1, clock.sleeps[0].erasesBefore);
    EXPECT_EQ(2, clock.sleeps[1].erasesBefore);
}

TEST_F(CorvexCameraStreamTest, FailuresOfTheFlashAreLogged)
{
    zbtest::CLogRecorder log(*CCorvexManager::GetLogProducer());
    CCameraOutputStream empty(unit.get(), 2048, 6143);
    EXPECT_EQ(E_FAIL, empty.Close()) << "no bytes: the write fails after the erase";
    EXPECT_EQ(1, device.Record(kNode).flashErases);
    EXPECT_TRUE(log.Contains(L"Error: (0x80004005). CCameraOutputStream: SetCameraData Failed."));

    CFakeV4L2Device broken;
    CFakeV4L2NodeSetup failing;
    failing.failControls = true;
    broken.AddNode(kNode, failing);
    const int brokenFd = broken.Open(kNode, 0);
    CCorvexCameraExtensionUnit brokenUnit(brokenFd);
    CCameraOutputStream out(&brokenUnit, 2048, 6143);
    out.WriteByte(1);
    EXPECT_EQ(E_FAIL, out.Close());
    EXPECT_TRUE(log.Contains(L"Error: (0x80004005). CCameraOutputStream: SFSectorErase Failed."));
    CCameraInputStream in(&brokenUnit, 2048, 6143);
    unsigned char byte = 0;
    EXPECT_EQ(E_FAIL, in.Read(1, &byte, nullptr));
    broken.Close(brokenFd);
}

TEST_F(CorvexCameraStreamTest, InputFetchesTheRangeInChunksOfAKilobyte)
{
    Bytes seeded(4096);
    for (size_t i = 0; i < seeded.size(); ++i)
        seeded[i] = static_cast<uint8_t>(i * 13);
    device.SeedFlash(kNode, 2048, seeded);
    CCameraInputStream in(unit.get(), 2048, 6143);
    Bytes all(4096);
    uint32_t read = 0;
    EXPECT_EQ(kStreamShortRead, in.Read(4096, all.data(), &read));
    EXPECT_EQ(4095u, read);
    EXPECT_EQ(Bytes(seeded.begin(), seeded.begin() + 4095), Bytes(all.begin(), all.begin() + 4095));
    // 1024 + 1024 + 1024 + 1023 bytes in pieces of eight: one write and one read-back per piece.
    int reads = 0;
    for (const auto& transfer : device.Record(kNode).transfers)
        reads += transfer.set ? 1 : 0;
    EXPECT_EQ(128 + 128 + 128 + 128, reads);
}

}  // namespace
