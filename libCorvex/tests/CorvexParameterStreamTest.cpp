// Parameter streams over memory, the settings store and the camera flash.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "CCorvexCameraExtensionUnit.h"
#include "CCorvexManager.h"
#include "CFakeExtensionUnit.h"
#include "CParameterStreams.h"
#include "LogRecorder.h"

namespace {

typedef std::vector<uint8_t> Bytes;

Bytes Written(const CMemoryBufferOutputStream& stream)
{
    return Bytes(stream.Data(), stream.Data() + stream.GetSize());
}

HRESULT RaisedBy(const std::function<void()>& action)
{
    try {
        action();
    } catch (const CStreamError& error) {
        return error.Code();
    }
    return S_OK;
}

TEST(MemoryStreamTest, IntegersAndFloatsTravelBigEndian)
{
    CMemoryBufferOutputStream out;
    out.WriteInt32(0x11223344u);
    out.WriteShort(0xA1B2);
    out.WriteFloat(1.0f);
    out.WriteByte(0x7F);
    out.WriteFloat(-2.5f);
    EXPECT_EQ((Bytes{0x11, 0x22, 0x33, 0x44, 0xA1, 0xB2, 0x3F, 0x80, 0x00, 0x00, 0x7F, 0xC0, 0x20, 0x00, 0x00}),
              Written(out));

    const Bytes bytes = Written(out);
    CMemoryBufferInputStream in(static_cast<unsigned long>(bytes.size()), bytes.data());
    EXPECT_EQ(0x11223344u, in.ReadInt32());
    EXPECT_EQ(0xA1B2, in.ReadShort());
    EXPECT_EQ(1.0f, in.ReadFloat());
    EXPECT_EQ(0x7F, in.ReadByte());
    EXPECT_EQ(-2.5f, in.ReadFloat());
    EXPECT_EQ(0u, in.GetNumBytesAvailable());
}

TEST(MemoryStreamTest, OutputGrowsByTheCountOrBy64)
{
    const Bytes hundred(100, 0x5A);
    CMemoryBufferOutputStream one;
    EXPECT_EQ(64u, one.GetCapacity());
    EXPECT_EQ(S_OK, one.Write(100, hundred.data()));
    EXPECT_EQ(164u, one.GetCapacity());
    EXPECT_EQ(hundred, Written(one));

    CMemoryBufferOutputStream two;
    two.Write(10, hundred.data());
    two.Write(60, hundred.data());
    EXPECT_EQ(128u, two.GetCapacity());
    EXPECT_EQ(70u, two.GetSize());
}

TEST(MemoryStreamTest, EmptyOutputHandsOutNothing)
{
    CMemoryBufferOutputStream out;
    unsigned char sentinel = 0;
    unsigned char* data = &sentinel;
    unsigned long count = 5;
    out.GetData(&data, count);
    EXPECT_EQ(0u, count);
    EXPECT_EQ(&sentinel, data);

    out.WriteShort(0x0102);
    out.GetData(&data, count);
    std::unique_ptr<unsigned char[]> owned(data);
    ASSERT_EQ(2u, count);
    EXPECT_EQ(0x02, owned[1]);
    out.Clear();
    EXPECT_EQ(0u, out.GetSize());
}

TEST(MemoryStreamTest, ShortReadGivesWhatIsThereAndPending)
{
    const Bytes four{1, 2, 3, 4};
    CMemoryBufferInputStream in(4, four.data());
    EXPECT_EQ(0x01020304u, in.ReadInt32());
    EXPECT_EQ(E_PENDING, RaisedBy([&] { in.ReadInt32(); }));

    CMemoryBufferInputStream partial(4, four.data());
    unsigned char target[8] = {};
    unsigned long read = 99;
    EXPECT_EQ(E_PENDING, partial.Read(8, target, &read));
    EXPECT_EQ(4u, read);
    EXPECT_EQ(4, target[3]);
}

TEST(MemoryStreamTest, RingKeepsOrderWhenItWrapsAndWhenItGrows)
{
    // Capacity 4, 3 unread after one read, 5 more: grows by the shortfall to 8.
    const Bytes first{1, 2, 3, 4};
    CMemoryBufferInputStream grows(4, first.data());
    EXPECT_EQ(1, grows.ReadByte());
    const Bytes more{5, 6, 7, 8, 9};
    grows.AddBuffer(5, more.data());
    EXPECT_EQ(8u, grows.GetCapacity());
    Bytes got(8);
    EXPECT_EQ(S_OK, grows.Read(8, got.data(), nullptr));
    EXPECT_EQ((Bytes{2, 3, 4, 5, 6, 7, 8, 9}), got);

    // Capacity 4, 2 read, 2 added: the new bytes wrap to the ring's start.
    CMemoryBufferInputStream wraps(4, first.data());
    EXPECT_EQ(0x0102, wraps.ReadShort());
    const Bytes two{5, 6};
    wraps.AddBuffer(2, two.data());
    EXPECT_EQ(4u, wraps.GetCapacity());
    Bytes wrapped(4);
    EXPECT_EQ(S_OK, wraps.Read(4, wrapped.data(), nullptr));
    EXPECT_EQ((Bytes{3, 4, 5, 6}), wrapped);

    // Growing while the unread bytes wrap.
    wraps.AddBuffer(3, more.data());
    const Bytes six{1, 2, 3, 4, 5, 6};
    wraps.AddBuffer(6, six.data());
    Bytes all(9);
    EXPECT_EQ(S_OK, wraps.Read(9, all.data(), nullptr));
    EXPECT_EQ((Bytes{5, 6, 7, 1, 2, 3, 4, 5, 6}), all);
}

TEST(SettingsStoreStreamTest, MissingValueRaisesFileNotFound)
{
    EXPECT_EQ(static_cast<HRESULT>(0x80070002u), RaisedBy([] { CRegistryInputStream in(L"NOT_THERE"); }));
}

TEST(SettingsStoreStreamTest, ClosedOutputIsReadBackAndReplacesTheFormerValue)
{
    {
        CRegistryOutputStream out(L"CAM_A");
        out.WriteInt32(0xDEADBEEF);
        out.WriteInt32(0x01020304);
        out.Close();
    }
    {
        CRegistryOutputStream out(L"CAM_A");
        out.WriteShort(0x0A0B);
        out.Close();
    }
    CRegistryInputStream in(L"CAM_A");
    EXPECT_EQ(2u, in.GetNumBytesLeft());
    EXPECT_EQ(0x0A0B, in.ReadShort());

    {
        CRegistryOutputStream unclosed(L"CAM_B");
        unclosed.WriteShort(1);
    }
    EXPECT_EQ(static_cast<HRESULT>(0x80070002u), RaisedBy([] { CRegistryInputStream in(L"CAM_B"); }));
}

// A unit over the fake's emulated flash.
class FlashStreamTest : public testing::Test {
protected:
    FlashStreamTest() : unit(fake.OpenUnit()) { fake.ClearRecord(); }

    CFakeExtensionUnit fake;
    CCorvexCameraExtensionUnit unit;
};

TEST_F(FlashStreamTest, OutputRefusesBytesBeyondItsRange)
{
    CCameraOutputStream out(&unit, 2048, 6143);
    const Bytes page(4096, 0x11);
    EXPECT_EQ(S_OK, out.Write(4000, page.data()));
    EXPECT_EQ(S_OK, out.Write(96, page.data()));
    EXPECT_EQ(E_OUTOFMEMORY, out.Write(1, page.data()));
    EXPECT_TRUE(fake.Transfers().empty());
}

TEST_F(FlashStreamTest, RangeOfPartSectorsFailsBeforeAnyErase)
{
    const struct {
        unsigned short start, end;
    } ranges[] = {{2048, 6000}, {2049, 6143}, {6144, 6143}, {6144, 2047}};
    for (const auto& r : ranges) {
        CCameraOutputStream out(&unit, r.start, r.end);
        const unsigned char byte = 1;
        out.Write(1, &byte);
        EXPECT_EQ(E_FAIL, RaisedBy([&] { out.Close(); })) << r.start << ".." << r.end;
    }
    EXPECT_TRUE(fake.Transfers().empty());
}

TEST_F(FlashStreamTest, CloseErasesEachSectorInOrderThenWritesOnce)
{
    fake.SeedFlash(0, Bytes(6144, 0x00));
    CCameraOutputStream out(&unit, 0, 6143);
    const Bytes record{0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9};
    for (uint8_t b : record)
        out.WriteByte(b);
    EXPECT_TRUE(fake.Transfers().empty());
    out.Close();

    const auto erases = fake.FlashCommands(0x88);
    ASSERT_EQ(2u, erases.size());
    EXPECT_EQ((Bytes{0x00, 0x00, 0x88, 0, 0, 0, 0, 0, 0, 0, 0}), erases[0].bytes);
    EXPECT_EQ((Bytes{0x00, 0x08, 0x88, 0, 0, 0, 0, 0, 0, 0, 0}), erases[1].bytes);
    EXPECT_GE(erases[1].at - erases[0].at, std::chrono::milliseconds(100));
    const auto writes = fake.FlashCommands(0x04);
    ASSERT_EQ(2u, writes.size());
    EXPECT_EQ(0x00, writes[0].bytes[0]);
    EXPECT_EQ(0x00, writes[0].bytes[1]);
    EXPECT_GE(writes[0].at - erases[1].at, std::chrono::milliseconds(100));
    EXPECT_EQ(record, fake.Flash(0, 10));
    EXPECT_EQ(Bytes(6134, 0xFF), fake.Flash(10, 6134));
}

TEST_F(FlashStreamTest, FailedEraseStopsAndIsLogged)
{
    zbtest::CLogRecorder log(*CCorvexManager::GetLogProducer());
    fake.FailErase(0);
    CCameraOutputStream out(&unit, 0, 6143);
    out.WriteByte(1);
    EXPECT_EQ(E_FAIL, RaisedBy([&] { out.Close(); }));
    EXPECT_EQ(1u, fake.FlashCommands(0x88).size());
    EXPECT_TRUE(fake.FlashCommands(0x04).empty());
    const auto lines = log.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(L"libCorvex/release/Linux/CorvexParameterSerializer", lines.back().file);
    EXPECT_EQ(354u, lines.back().line);
    EXPECT_EQ(1, lines.back().level);
    EXPECT_NE(std::wstring::npos, lines.back().text.find(L"CCameraOutputStream: SFSectorErase Failed."));
}

TEST_F(FlashStreamTest, FailedOrEmptyWriteFailsAfterTheErase)
{
    zbtest::CLogRecorder log(*CCorvexManager::GetLogProducer());
    {
        CCameraOutputStream empty(&unit, 2048, 6143);
        EXPECT_EQ(E_FAIL, RaisedBy([&] { empty.Close(); }));
        EXPECT_EQ(1u, fake.FlashCommands(0x88).size());
    }
    fake.FailFlashFrom(2060);
    CCameraOutputStream out(&unit, 2048, 6143);
    for (int i = 0; i < 20; ++i)
        out.WriteByte(static_cast<uint8_t>(i));
    EXPECT_EQ(E_FAIL, RaisedBy([&] { out.Close(); }));
    EXPECT_EQ((Bytes{0, 1, 2, 3, 4, 5, 6, 7}), fake.Flash(2048, 8));
    const auto lines = log.Lines();
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(370u, lines[1].line);
    EXPECT_NE(std::wstring::npos, lines[1].text.find(L"CCameraOutputStream: SetCameraData Failed."));
}

TEST_F(FlashStreamTest, InputFetchesTheRangeInChunksOnce)
{
    Bytes content(4096);
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<uint8_t>(i * 7);
    fake.SeedFlash(2048, content);
    CCameraInputStream in(&unit, 2048, 6143);
    EXPECT_EQ(4095u, in.GetNumBytesLeft());
    EXPECT_EQ(content[0], in.ReadByte());
    EXPECT_EQ(128u, fake.FlashCommands(0x00).size());  // 1024 bytes, 8 a command

    Bytes rest(4094);
    EXPECT_EQ(S_OK, in.Read(4094, rest.data(), nullptr));
    EXPECT_EQ(Bytes(content.begin() + 1, content.begin() + 4095), rest);
    const auto reads = fake.FlashCommands(0x00);
    ASSERT_EQ(3u * 128 + 128, reads.size());
    EXPECT_EQ((Bytes{0xF8, 0x17, 0x70, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), reads.back().bytes);

    EXPECT_EQ(E_PENDING, RaisedBy([&] { in.ReadByte(); }));
    EXPECT_EQ(reads.size(), fake.FlashCommands(0x00).size());
}

TEST_F(FlashStreamTest, FailedFlashReadFailsTheRead)
{
    fake.FailFlashFrom(2100);
    CCameraInputStream in(&unit, 2048, 6143);
    unsigned char target[4];
    unsigned long read = 9;
    EXPECT_EQ(E_FAIL, in.Read(4, target, &read));
    EXPECT_EQ(0u, read);
}

}  // namespace
