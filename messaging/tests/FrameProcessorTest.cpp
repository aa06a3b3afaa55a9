#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <type_traits>
#include <vector>

#include "CBufferBudget.h"
#include "CMessageBuffer.h"
#include "CMessageBufferReader.h"
#include "CMessageBufferWriter.h"
#include "CSocketBase.h"
#include "CSocketLibException.h"
#include "COutgoingFrames.h"
#include "CReadChunk.h"
#include "MessagingTestDoubles.h"

namespace {

// One end of a local stream pair that moves at most `limit` bytes per call; the test holds the
// other end as a plain descriptor.
class ThrottledSocket : public CSocketBase {
public:
    explicit ThrottledSocket(int descriptor, size_t limit) : CSocketBase(descriptor), m_limit(limit)
    {
        SetNonBlockingMode();
    }
    int Read(char* data, int length) override
    {
        return CSocketBase::Read(data, static_cast<int>(std::min<size_t>(static_cast<size_t>(length), m_limit)));
    }
    int WriteParts(const iovec* parts, int count) override
    {
        std::vector<iovec> limited(static_cast<size_t>(count));
        size_t left = m_limit;
        int used = 0;
        for (int i = 0; i < count && left > 0; ++i, ++used) {
            limited[i] = parts[i];
            limited[i].iov_len = std::min(limited[i].iov_len, left);
            left -= limited[i].iov_len;
        }
        return CSocketBase::WriteParts(limited.data(), used);
    }

private:
    size_t m_limit;
};

class FrameProcessors : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, m_ends), 0); }
    void TearDown() override
    {
        if (m_ends[1] != -1)
            close(m_ends[1]);
    }
    ThrottledSocket* Ours(size_t limit) { return new ThrottledSocket(m_ends[0], limit); }
    // Ours on a new pair when the last one's socket has closed its end; the socket owns its end.
    std::unique_ptr<CSocketBase> OursAfresh(size_t limit)
    {
        if (m_ends[0] == -1) {
            close(m_ends[1]);
            EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, m_ends), 0);
        }
        std::unique_ptr<CSocketBase> socket(Ours(limit));
        m_ends[0] = -1;
        return socket;
    }
    // Writes everything in `queue` through a new writer; the bytes on the wire. `messages` (may be
    // null) gets the messages that left the queue.
    std::string WriteQueue(CSocketBase* socket, std::deque<CSmartPointer<MessageBufferIntf>>& queue,
                           size_t* messages = nullptr)
    {
        CSmartPointer<CMessageBufferWriter> writer;
        CMessageBufferWriter::Create(&writer);
        std::string wire;
        size_t counted = 0;
        for (int calls = 0; (!writer->HasMessageBeenProcessed() || !queue.empty()) && calls < 1000000; ++calls) {
            if (writer->HasMessageBeenProcessed()) {
                counted += CMessageBufferWriter::CountMessages(queue.front());
                writer->SetMessageBuffer(queue.front());
                queue.pop_front();
            }
            size_t taken = 0;
            const int result = writer->ProcessQueue(socket, &queue, nullptr, &taken);
            EXPECT_EQ(result, 2);
            if (result != 2)
                break;
            counted += taken;
            wire += Drain();
        }
        if (messages)
            *messages = counted;
        return wire;
    }
    void Feed(const std::string& bytes) { ASSERT_EQ(write(m_ends[1], bytes.data(), bytes.size()), ssize_t(bytes.size())); }
    std::string Drain()
    {
        char chunk[65536];
        ssize_t got = recv(m_ends[1], chunk, sizeof chunk, MSG_DONTWAIT);
        return got > 0 ? std::string(chunk, static_cast<size_t>(got)) : std::string();
    }
    void CloseTheirs()
    {
        close(m_ends[1]);
        m_ends[1] = -1;
    }

    int m_ends[2] = {-1, -1};
};

}  // namespace

TEST_F(FrameProcessors, WriterMovesAFrameOneByteAtATime)
{
    std::unique_ptr<CSocketBase> socket(Ours(1));
    CSmartPointer<CMessageBufferWriter> writer;
    CMessageBufferWriter::Create(&writer);
    writer->SetMessageBuffer(BufferOf("0123456789"));

    int calls = 0;
    while (!writer->HasMessageBeenProcessed()) {
        ASSERT_EQ(writer->Process(socket.get()), 2);
        ++calls;
    }
    EXPECT_EQ(calls, 14);
    EXPECT_EQ(Drain(), FromHex("0000000a") + "0123456789");
}

TEST_F(FrameProcessors, WriterTakesFollowingFramesAlongAndResumesInsideOne)
{
    // 4 + 3 bytes of the current frame, then 7 + 7: the limit of 16 cuts the third frame.
    std::unique_ptr<CSocketBase> socket(Ours(16));
    CSmartPointer<CMessageBufferWriter> writer;
    CMessageBufferWriter::Create(&writer);
    std::deque<CSmartPointer<MessageBufferIntf>> queue;
    for (const char* text : {"abc", "def", "ghi"})
        queue.push_back(BufferOf(text));
    writer->SetMessageBuffer(queue.front());
    queue.pop_front();

    ASSERT_EQ(writer->ProcessQueue(socket.get(), &queue), 2);
    EXPECT_EQ(queue.size(), 0u);  // the second left, the third is the current one now
    EXPECT_FALSE(writer->HasMessageBeenProcessed());
    ASSERT_EQ(writer->ProcessQueue(socket.get(), &queue), 2);
    EXPECT_TRUE(writer->HasMessageBeenProcessed());
    EXPECT_EQ(Drain(), FromHex("00000003") + "abc" + FromHex("00000003") + "def" + FromHex("00000003") + "ghi");
}

TEST_F(FrameProcessors, WriterPutsMixedQueuesOnTheWireWholeAndInOrderHoweverTheSocketCutsThem)
{
    // Small frames are copied together, larger ones sent from their buffers: around the size
    // where that changes, more frames than one send takes, cut anywhere by the socket.
    const size_t small = CMessageBufferWriter::SMALL_FRAME;
    const std::vector<size_t> sizes = {1, 3, small, small + 1, 2000, 20, small - 1, 5};
    for (size_t limit : {size_t(1), size_t(7), size_t(29), size_t(1000000)}) {
        SCOPED_TRACE(limit);
        std::unique_ptr<CSocketBase> socket = OursAfresh(limit);
        std::deque<CSmartPointer<MessageBufferIntf>> queue;
        std::string expected;
        for (size_t i = 0; i < 3 * CMessageBufferWriter::MAX_FOLLOWERS; ++i) {
            const std::string content(sizes[i % sizes.size()], char('a' + i % 26));
            queue.push_back(BufferOf(content));
            const unsigned char length[4] = {0, 0, static_cast<unsigned char>(content.size() >> 8),
                                              static_cast<unsigned char>(content.size())};
            expected += std::string(reinterpret_cast<const char*>(length), 4) + content;
        }
        const std::string wire = WriteQueue(socket.get(), queue);
        EXPECT_TRUE(queue.empty());
        EXPECT_TRUE(wire == expected) << "wire " << wire.size() << " bytes, expected " << expected.size();
    }
}

namespace {

// The frame of `content`: its 4-byte length, then the bytes.
std::string FrameBytes(const std::string& content)
{
    const unsigned char length[4] = {0, static_cast<unsigned char>(content.size() >> 16),
                                      static_cast<unsigned char>(content.size() >> 8),
                                      static_cast<unsigned char>(content.size())};
    return std::string(reinterpret_cast<const char*>(length), 4) + content;
}

// A block holding the frames of `contents`.
CSmartPointer<MessageBufferIntf> BlockOf(const std::vector<std::string>& contents)
{
    CSmartPointer<COutgoingFrames> block(new COutgoingFrames);
    for (const std::string& content : contents) {
        std::copy(content.begin(), content.end(), block->NextFrame(content.size()));
        EXPECT_TRUE(block->Commit(content.size()));
    }
    return static_cast<COutgoingFrames*>(block);
}

}  // namespace

TEST_F(FrameProcessors, WriterPutsBlocksOfFramesOnTheWireAsTheyAreAmongSingleFramesAndCountsTheirMessages)
{
    // Blocks between single frames of every kind, a nearly full block and a frame larger than a
    // send's slice among them, cut anywhere by the socket: the wire carries every frame once, in order, and the
    // messages that left the queue add up to all of them.
    const std::string large(70000, 'L');
    std::vector<std::string> bigBlock;
    for (int i = 0; bigBlock.size() * 200 < COutgoingFrames::CAPACITY - 400; ++i)
        bigBlock.push_back(std::string(196, char('a' + i % 26)));
    const std::vector<std::vector<std::string>> items = {
        {"abc"}, {}, {"one", "two", "three"}, {std::string(2000, 'm')}, {"x"}, bigBlock, {large}, {"tail"}, {"z"}};
    // Which items go as blocks (the rest as single buffers).
    const std::vector<bool> asBlock = {false, true, true, false, true, true, false, true, false};
    for (size_t limit : {size_t(1), size_t(7), size_t(29), size_t(1000000)}) {
        SCOPED_TRACE(limit);
        std::unique_ptr<CSocketBase> socket = OursAfresh(limit);
        std::deque<CSmartPointer<MessageBufferIntf>> queue;
        std::string expected;
        size_t messages = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            if (asBlock[i]) {
                queue.push_back(BlockOf(items[i]));
            } else {
                ASSERT_EQ(items[i].size(), 1u);
                queue.push_back(BufferOf(items[i][0]));
            }
            for (const std::string& content : items[i])
                expected += FrameBytes(content);
            messages += items[i].size();
        }
        size_t counted = 0;
        const std::string wire = WriteQueue(socket.get(), queue, &counted);
        EXPECT_TRUE(queue.empty());
        EXPECT_TRUE(wire == expected) << "wire " << wire.size() << " bytes, expected " << expected.size();
        EXPECT_EQ(counted, messages);
    }
}

TEST_F(FrameProcessors, AFrameSplitAcrossReadsHoldsItsBudgetWhileIncompleteAndOneWholeInTheStagingAreaNone)
{
    std::unique_ptr<CSocketBase> socket(Ours(1 << 20));
    CSmartPointer<CMessageBufferReader> reader;
    CMessageBufferReader::Create(&reader);
    const size_t before = CBufferBudget::GetUsed();
    const std::string content(1000, 'p');
    const std::string frame = FrameBytes(content);

    Feed(frame.substr(0, 500));
    EXPECT_EQ(reader->Process(socket.get()), 2);
    EXPECT_FALSE(reader->HasMessageBeenProcessed());
    EXPECT_EQ(CBufferBudget::GetUsed(), before + content.size());
    Feed(frame.substr(500) + frame);  // the rest, then a whole second one
    std::vector<std::string> frames;
    for (int i = 0; i < 10 && frames.size() < 2; ++i) {
        ASSERT_EQ(reader->Process(socket.get()), 2);
        if (!reader->HasMessageBeenProcessed())
            continue;
        // The second frame came whole in one read: it holds no share of its own.
        EXPECT_EQ(CBufferBudget::GetUsed(), frames.empty() ? before + content.size() : before);
        CSmartPointer<MessageBufferIntf> buffer;
        reader->TakeMessageBuffer(&buffer);
        ASSERT_TRUE(buffer);
        EXPECT_FALSE(reader->HasMessageBeenProcessed());  // taken: the reader starts the next frame
        char* data = nullptr;
        unsigned long size = 0;
        buffer->GetInternalBuffer(&data, &size);
        frames.emplace_back(data, size);
        EXPECT_EQ(CBufferBudget::GetUsed(), before);
    }
    EXPECT_EQ(frames, (std::vector<std::string>{content, content}));
}

TEST_F(FrameProcessors, ReaderDeliversFramesThatArriveTogetherOneByOne)
{
    std::unique_ptr<CSocketBase> socket(Ours(1 << 20));
    CSmartPointer<CMessageBufferReader> reader;
    CMessageBufferReader::Create(&reader);
    Feed(FromHex("00000002") + "ab" + FromHex("00000001") + "c" + FromHex("0000"));
    std::vector<std::string> frames;
    while (reader->Process(socket.get()) == 2) {
        if (reader->HasMessageBeenProcessed()) {
            CSmartPointer<MessageBufferIntf> buffer;
            reader->GetMessageBuffer(&buffer);
            char* data = nullptr;
            unsigned long size = 0;
            buffer->GetInternalBuffer(&data, &size);
            frames.emplace_back(data, size);
            reader->Reset();
        }
        if (reader->HasDrainedSocket())
            break;
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"ab", "c"}));
    EXPECT_FALSE(reader->HasMessageBeenProcessed());  // half a length field is kept
    Feed(FromHex("0001") + "d");
    EXPECT_EQ(reader->Process(socket.get()), 2);
    EXPECT_TRUE(reader->HasMessageBeenProcessed());
}

TEST_F(FrameProcessors, WriterPutsNothingOnTheWireForAnEmptyBuffer)
{
    std::unique_ptr<CSocketBase> socket(Ours(1));
    CSmartPointer<CMessageBufferWriter> writer;
    CMessageBufferWriter::Create(&writer);
    writer->SetMessageBuffer(BufferOf(""));
    EXPECT_TRUE(writer->HasMessageBeenProcessed());
    EXPECT_EQ(writer->Process(socket.get()), 2);
    EXPECT_EQ(Drain(), "");
}

TEST_F(FrameProcessors, ReaderAllocatesOnlyOnceTheLengthIsComplete)
{
    std::unique_ptr<CSocketBase> socket(Ours(1 << 20));
    CSmartPointer<CMessageBufferReader> reader;
    CMessageBufferReader::Create(&reader);
    CSmartPointer<MessageBufferIntf> buffer;

    EXPECT_EQ(reader->Process(socket.get()), 1);  // nothing there: would block, no change
    Feed(FromHex("0000"));
    EXPECT_EQ(reader->Process(socket.get()), 2);
    reader->GetMessageBuffer(&buffer);
    EXPECT_FALSE(buffer);
    Feed(FromHex("0003"));
    EXPECT_EQ(reader->Process(socket.get()), 2);
    reader->GetMessageBuffer(&buffer);
    ASSERT_TRUE(buffer);
    EXPECT_EQ(buffer->GetBufferSize(), 3u);
    EXPECT_FALSE(reader->HasMessageBeenProcessed());
    Feed("abc");
    EXPECT_EQ(reader->Process(socket.get()), 2);
    EXPECT_TRUE(reader->HasMessageBeenProcessed());

    reader->Reset();
    Feed(FromHex("00000000"));
    EXPECT_EQ(reader->Process(socket.get()), 2);
    EXPECT_TRUE(reader->HasMessageBeenProcessed());
    reader->GetMessageBuffer(&buffer);
    ASSERT_TRUE(buffer);
    EXPECT_EQ(buffer->GetBufferSize(), 0u);
}

TEST_F(FrameProcessors, ReaderThrowsWhenThePeerHasClosed)
{
    std::unique_ptr<CSocketBase> socket(Ours(1 << 20));
    CSmartPointer<CMessageBufferReader> reader;
    CMessageBufferReader::Create(&reader);
    Feed(FromHex("000000"));
    CloseTheirs();
    EXPECT_EQ(reader->Process(socket.get()), 2);
    try {
        reader->Process(socket.get());
        FAIL() << "no exception";
    } catch (CSocketLibException& closed) {
        EXPECT_EQ(closed.GetErrorCode(), 0);
    }
}

TEST_F(FrameProcessors, FramesAboveTheCapCloseTheConnectionWithALogLine)
{
    CapturingLogger logger;
    std::unique_ptr<CSocketBase> socket(Ours(1 << 20));
    CSmartPointer<CMessageBufferReader> reader;
    CMessageBufferReader::Create(&reader);
    Feed(FromHex("01000001"));  // 16 MiB + 1
    EXPECT_THROW(reader->Process(socket.get()), CSocketLibException);
    CSmartPointer<MessageBufferIntf> buffer;
    reader->GetMessageBuffer(&buffer);
    EXPECT_FALSE(buffer);
    EXPECT_TRUE(logger.Contains("exceeds the limit of 16777216 bytes"));
}

namespace {

// Runs the reader until `count` frames are taken (or the socket has nothing more); the buffers,
// held.
// `count` frames read by `reader`, one by one, or (`together`) those whole in what was read at once
// and the rest one by one, as a messaging socket reads.
std::vector<CSmartPointer<MessageBufferIntf>> TakeFrames(CMessageBufferReader& reader, CSocketBase* socket,
                                                         size_t count, bool together = false)
{
    std::vector<CSmartPointer<MessageBufferIntf>> taken;
    for (int calls = 0; taken.size() < count && calls < 1000000; ++calls) {
        if (together && reader.TakeWholeFrames(taken, count - taken.size()) > 0)
            continue;
        if (reader.Process(socket) != 2)
            break;
        if (reader.HasMessageBeenProcessed()) {
            taken.emplace_back();
            reader.TakeMessageBuffer(&taken.back());
        }
    }
    return taken;
}

std::string BytesOf(MessageBufferIntf* buffer)
{
    char* data = nullptr;
    unsigned long size = 0;
    buffer->GetInternalBuffer(&data, &size);
    return std::string(data ? data : "", size);
}

bool IsChunkView(MessageBufferIntf* buffer)
{
    return dynamic_cast<CChunkMessage*>(buffer) != nullptr;
}

}  // namespace

TEST_F(FrameProcessors, ReaderDeliversEveryFrameWholeAndInOrderWhileAllAreHeldWhateverTheReadsCut)
{
    // Small frames of many sizes, one larger than the staging area, one empty and a run of tiny
    // ones among them;
    // every buffer is held until the end, so later reads must not overwrite earlier messages.
    std::vector<std::string> contents;
    for (int i = 0; i < 600; ++i) {
        contents.push_back(std::string(1 + i % 57, static_cast<char>('a' + i % 26)) + std::to_string(i));
        if (i == 200)
            contents.push_back(std::string(CMessageBufferReader::STAGING_SIZE + 3000, 'L'));
        if (i == 300)
            contents.push_back("");
        if (i == 400)  // more tiny frames than a chunk has views
            for (uint32_t t = 0; t < CReadChunk::VIEWS * 3; ++t)
                contents.push_back(std::string(1, static_cast<char>('0' + t % 10)));
    }
    std::string wire;
    for (const std::string& content : contents)
        wire += FrameBytes(content);
    for (size_t limit : {size_t(1), size_t(43), size_t(CMessageBufferReader::MIN_READ + 1), size_t(1) << 20}) {
        for (bool together : {false, true}) {
            SCOPED_TRACE("reads of at most " + std::to_string(limit) + " bytes" +
                         (together ? ", whole frames together" : ""));
            std::unique_ptr<CSocketBase> socket = OursAfresh(limit);
            CSmartPointer<CMessageBufferReader> reader;
            CMessageBufferReader::Create(&reader);
            Feed(wire);
            std::vector<CSmartPointer<MessageBufferIntf>> taken =
                TakeFrames(*reader, socket.get(), contents.size(), together);
            reader = nullptr;  // the messages outlive their reader
            ASSERT_EQ(taken.size(), contents.size());
            size_t views = 0;
            for (size_t i = 0; i < contents.size(); ++i) {
                ASSERT_EQ(BytesOf(taken[i]), contents[i]) << "frame " << i;
                views += IsChunkView(taken[i]);
            }
            // Frames whole in a read share its chunk, up to its views; one cut by the reads, or past
            // the views, is a buffer of its own.
            if (limit == (size_t(1) << 20))
                EXPECT_GE(views, size_t(CReadChunk::VIEWS));
            if (limit == 1)
                EXPECT_EQ(views, 0u);
            CloseTheirs();
        }
    }
}

TEST_F(FrameProcessors, MessagesKeptPinAtMostTheReadersLimitOfChunksAndBeyondItAreCopiedOut)
{
    std::unique_ptr<CSocketBase> socket(Ours(1 << 20));
    CSmartPointer<CMessageBufferReader> reader;
    CMessageBufferReader::Create(&reader);
    // Each round fills most of a chunk; its first message is kept, the rest are let go.
    const std::string content(36, 'k');
    const size_t perRound = (CReadChunk::SIZE - CMessageBufferReader::MIN_READ / 2) / (content.size() + 4);
    std::vector<CSmartPointer<MessageBufferIntf>> kept;
    std::vector<std::string> keptContents;
    const int rounds = CReadChunk::LIVE_LIMIT + 4;
    for (int round = 0; round < rounds; ++round) {
        std::string wire;
        for (size_t i = 0; i < perRound; ++i)
            wire += FrameBytes(i == 0 ? "round " + std::to_string(round) : content);
        Feed(wire);
        std::vector<CSmartPointer<MessageBufferIntf>> taken = TakeFrames(*reader, socket.get(), perRound);
        ASSERT_EQ(taken.size(), perRound);
        for (size_t i = 1; i < perRound; ++i)
            ASSERT_EQ(BytesOf(taken[i]), content);
        kept.push_back(taken.front());
        keptContents.push_back(BytesOf(taken.front()));
        // Past the limit every chunk is pinned: the reader copies messages out instead.
        EXPECT_EQ(IsChunkView(taken.front()), round < CReadChunk::LIVE_LIMIT) << "round " << round;
    }
    for (int round = 0; round < rounds; ++round)
        EXPECT_EQ(keptContents[round], "round " + std::to_string(round));

    // Once the kept messages go, reads share chunks again.
    kept.clear();
    Feed(FrameBytes(content) + FrameBytes(content));
    std::vector<CSmartPointer<MessageBufferIntf>> taken = TakeFrames(*reader, socket.get(), 2);
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_TRUE(IsChunkView(taken[0]) && IsChunkView(taken[1]));
    reader = nullptr;
    EXPECT_EQ(BytesOf(taken[1]), content);
}

TEST_F(FrameProcessors, AMessageOfAChunkTakesOverDataGivenToItAndFreesItWithTheChunk)
{
    std::unique_ptr<CSocketBase> socket(Ours(1 << 20));
    CSmartPointer<CMessageBufferReader> reader;
    CMessageBufferReader::Create(&reader);
    Feed(FrameBytes("first") + FrameBytes("second"));
    std::vector<CSmartPointer<MessageBufferIntf>> taken = TakeFrames(*reader, socket.get(), 2);
    ASSERT_EQ(taken.size(), 2u);
    ASSERT_TRUE(IsChunkView(taken[0]));
    char* given = new char[3]{'x', 'y', 'z'};
    taken[0]->SetInternalBuffer(given, 3);
    EXPECT_EQ(BytesOf(taken[0]), "xyz");
    EXPECT_EQ(BytesOf(taken[1]), "second");
    // The chunk, alone with its reader again, is read into afresh: the given data goes then
    // (the leak check watches), and the new frame is whole.
    taken.clear();
    Feed(FrameBytes("third"));
    taken = TakeFrames(*reader, socket.get(), 1);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(BytesOf(taken[0]), "third");
}

TEST_F(FrameProcessors, DataGivenToAMessageOfAChunkBeforeOtherDataIsTheCallersAgain)
{
    std::unique_ptr<CSocketBase> socket(Ours(1 << 20));
    CSmartPointer<CMessageBufferReader> reader;
    CMessageBufferReader::Create(&reader);
    Feed(FrameBytes("first"));
    std::vector<CSmartPointer<MessageBufferIntf>> taken = TakeFrames(*reader, socket.get(), 1);
    ASSERT_EQ(taken.size(), 1u);
    ASSERT_TRUE(IsChunkView(taken[0]));
    std::unique_ptr<char[]> earlier(new char[3]{'a', 'b', 'c'});
    taken[0]->SetInternalBuffer(earlier.get(), 3);
    taken[0]->SetInternalBuffer(new char[2]{'d', 'e'}, 2);
    EXPECT_EQ(BytesOf(taken[0]), "de");
    // Still whole, and freed here once (the sanitizer watches both).
    EXPECT_EQ(std::string(earlier.get(), 3), "abc");
    taken.clear();
    reader = nullptr;
}

TEST(CMessageBuffer, HoldsEverySizeWholeWhetherMadeInsideOrAllocatedOrAdopted)
{
    // A copy or a move would point into the buffer it came from.
    static_assert(!std::is_copy_constructible<CMessageBuffer>::value &&
                      !std::is_move_constructible<CMessageBuffer>::value &&
                      !std::is_copy_assignable<CMessageBuffer>::value && !std::is_move_assignable<CMessageBuffer>::value,
                  "a buffer is neither copied nor moved");
    struct Case {
        unsigned long size;
        bool adopt;
    } cases[] = {{0, false},  {1, false}, {CMessageBuffer::INLINE_SIZE, false}, {CMessageBuffer::INLINE_SIZE + 1, false},
                 {70000, false}, {0, true}, {5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + (c.adopt ? " adopted" : ""));
        char* given = c.adopt ? new char[c.size ? c.size : 1] : nullptr;
        CSmartPointer<MessageBufferIntf> buffer;
        CMessageBuffer::Create(&buffer, c.size, given);
        if (c.size == 0 && given)
            delete[] given;  // an empty buffer ignores it
        char* data = nullptr;
        unsigned long size = 99;
        buffer->GetInternalBuffer(&data, &size);
        EXPECT_EQ(size, c.size);
        EXPECT_EQ(buffer->GetBufferSize(), c.size);
        EXPECT_EQ(data == nullptr, c.size == 0);
        if (c.adopt && c.size)
            EXPECT_EQ(data, given);
        std::string written;
        for (unsigned long i = 0; i < c.size; ++i) {  // every byte is the buffer's (the sanitizer watches)
            data[i] = static_cast<char>(i * 7);
            written += static_cast<char>(i * 7);
        }
        EXPECT_EQ(std::string(data ? data : "", c.size), written);
    }
}
