// Parameter input streams: the ring growing while its unread bytes wrap, and a flash range that
// is fetched once.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CCorvexCameraExtensionUnit.h"
#include "CFakeCameraNodes.h"
#include "CInputStream.h"

namespace {

typedef std::vector<uint8_t> Bytes;

TEST(CorvexStreamRingTest, GrowingWhileTheUnreadBytesWrapKeepsTheirOrder)
{
    const unsigned char four[4] = {1, 2, 3, 4};
    CMemoryBufferInputStream ring(4, four);
    unsigned char two[2] = {};
    ASSERT_EQ(S_OK, ring.Read(2, two, nullptr));
    const unsigned char wrap[2] = {5, 6};
    ring.AddBuffer(2, wrap);  // unread 3 4 | 5 6, the last ones at the ring's start
    const unsigned char more[5] = {7, 8, 9, 10, 11};
    ring.AddBuffer(5, more);
    EXPECT_EQ(9u, ring.GetCapacity());
    unsigned char all[9] = {};
    uint32_t read = 0;
    EXPECT_EQ(S_OK, ring.Read(9, all, &read));
    EXPECT_EQ((Bytes{3, 4, 5, 6, 7, 8, 9, 10, 11}), Bytes(all, all + read));
}

TEST(CorvexStreamRingTest, FlashRangeIsFetchedOnceAndThenRunsOut)
{
    const char* node = "/dev/video9";
    CFakeV4L2Device device;
    device.AddNode(node);
    const int fd = device.Open(node, 0);
    {
        CCorvexCameraExtensionUnit unit(fd);
        device.SeedFlash(node, 2048, Bytes{0xA1, 0xA2, 0xA3});
        CCameraInputStream in(&unit, 2048, 2051);
        EXPECT_EQ(0xA1A2, in.ReadShort());
        const size_t transfers = device.Record(node).transfers.size();
        EXPECT_EQ(0xA3, in.ReadByte());
        EXPECT_EQ(transfers, device.Record(node).transfers.size());
        unsigned char byte = 0;
        uint32_t read = 9;
        EXPECT_EQ(kStreamShortRead, in.Read(1, &byte, &read));
        EXPECT_EQ(0u, read);
        EXPECT_EQ(transfers, device.Record(node).transfers.size());
    }
    device.Close(fd);
}

// What each input stream says it has left, before and after reads.
TEST(CorvexStreamRingTest, BytesLeftCountWhatReadsCanStillGive)
{
    const unsigned char five[5] = {1, 2, 3, 4, 5};
    CMemoryBufferInputStream memory(5, five);
    EXPECT_EQ(5u, memory.GetNumBytesLeft());
    memory.ReadShort();
    EXPECT_EQ(3u, memory.GetNumBytesLeft());
    unsigned char scrap[8] = {};
    memory.Read(8, scrap, nullptr);
    EXPECT_EQ(0u, memory.GetNumBytesLeft());

    const char* node = "/dev/video10";
    CFakeV4L2Device device;
    device.AddNode(node);
    const int fd = device.Open(node, 0);
    {
        CCorvexCameraExtensionUnit unit(fd);
        const struct {
            uint16_t start, end;
            uint32_t readFirst;
            uint32_t leftBefore, leftAfter;
        } cases[] = {
            {2048, 6143, 2, 4095, 4093},    // the first read fetches a kilobyte, most of it unread
            {2048, 2051, 3, 3, 0},          // a range smaller than a chunk
            {2048, 4000, 1500, 1952, 452},  // across two chunks
            {6143, 2048, 0, 0, 0},          // an end before the start holds nothing
        };
        for (const auto& c : cases) {
            CCameraInputStream in(&unit, c.start, c.end);
            const size_t transfers = device.Record(node).transfers.size();
            EXPECT_EQ(c.leftBefore, in.GetNumBytesLeft()) << c.start << ".." << c.end;
            EXPECT_EQ(transfers, device.Record(node).transfers.size()) << "asking reads no flash";
            std::vector<unsigned char> bytes(c.readFirst + 1);
            in.Read(c.readFirst, bytes.data(), nullptr);
            EXPECT_EQ(c.leftAfter, in.GetNumBytesLeft()) << c.start << ".." << c.end;
        }
    }
    device.Close(fd);
}

}  // namespace
