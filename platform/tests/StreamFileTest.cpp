#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "CStreamFactory.h"
#include "CWriteableBufferStream.h"
#include "StreamTestFiles.h"
#include "WinFile.h"

using namespace streamtest;

namespace {

_LARGE_INTEGER Move(int64_t value)
{
    _LARGE_INTEGER move;
    move.QuadPart = value;
    return move;
}

_ULARGE_INTEGER Count(uint64_t value)
{
    _ULARGE_INTEGER count;
    count.QuadPart = value;
    return count;
}

std::string ReadAll(IStream* stream, unsigned long chunk = 3)
{
    std::string out;
    char block[64];
    unsigned long done = 0;
    while (stream->Read(block, chunk, &done) == S_OK)
        out.append(block, done);
    EXPECT_EQ(done, 0u);
    return out;
}

class StreamReadableFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        file = Sandboxed("ten.bin");
        WriteBytes(file, "0123456789");
        stream = CStreamFactory::CreateReadableStreamOnFile(PathOf(file));
        ASSERT_TRUE(stream.p);
    }
    std::string file;
    CComPtr<IStream> stream;
};

}  // namespace

TEST_F(StreamReadableFile, ReadsToTheEndThenAnswersFalse)
{
    EXPECT_EQ(ReadAll(stream), "0123456789");
    char byte;
    unsigned long done = 7;
    EXPECT_EQ(stream->Read(&byte, 1, &done), S_FALSE);
    EXPECT_EQ(done, 0u);
}

TEST_F(StreamReadableFile, NullArgumentsFail)
{
    char byte;
    unsigned long done;
    EXPECT_EQ(stream->Read(nullptr, 1, &done), E_FAIL);
    EXPECT_EQ(stream->Read(&byte, 1, nullptr), E_FAIL);
}

TEST_F(StreamReadableFile, Seeks)
{
    struct Case {
        int64_t start;  // absolute position set first
        int64_t move;
        unsigned long origin;
        HRESULT result;
        int64_t position;  // where the next read starts
    };
    const Case cases[] = {
        {0, 0, STREAM_SEEK_END, S_OK, 10},
        {0, -3, STREAM_SEEK_END, S_OK, 7},  // from the end the move is added
        {0, 3, STREAM_SEEK_END, STG_E_INVALIDFUNCTION, 11},
        {0, 10, STREAM_SEEK_SET, S_OK, 10},  // the end itself is allowed
        {0, 11, STREAM_SEEK_SET, STG_E_INVALIDFUNCTION, 11},
        {0, -1, STREAM_SEEK_SET, STG_E_INVALIDFUNCTION, 11},
        {4, 2, STREAM_SEEK_CUR, S_OK, 6},
        {4, -5, STREAM_SEEK_CUR, STG_E_INVALIDFUNCTION, 11},
        {4, 0, 3, STG_E_INVALIDFUNCTION, 4},  // unknown origin: position kept
        {4, INT64_MAX, STREAM_SEEK_CUR, STG_E_INVALIDFUNCTION, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.move << " " << c.origin);
        ASSERT_EQ(stream->Seek(Move(c.start), STREAM_SEEK_SET, nullptr), S_OK);
        _ULARGE_INTEGER reported = Count(999);
        EXPECT_EQ(stream->Seek(Move(c.move), c.origin, &reported), c.result);
        if (c.result == S_OK) {
            EXPECT_EQ(reported.QuadPart, static_cast<uint64_t>(c.position));
        }
        const std::string rest = ReadAll(stream);
        EXPECT_EQ(rest, c.position > 10 ? "" : std::string("0123456789").substr(c.position));
    }
}

TEST_F(StreamReadableFile, HoldsNoFileOpenBetweenCalls)
{
    char byte;
    unsigned long done = 0;
    EXPECT_EQ(stream->Read(&byte, 1, &done), S_OK);
    ASSERT_EQ(remove(file.c_str()), 0);
    EXPECT_EQ(stream->Read(&byte, 1, &done), E_FAIL);
    EXPECT_EQ(stream->Seek(Move(1), STREAM_SEEK_SET, nullptr), E_UNEXPECTED);
}

TEST_F(StreamReadableFile, CopyToWritesFromThePositionWithoutMovingIt)
{
    stream->Seek(Move(2), STREAM_SEEK_SET, nullptr);
    IStreamOnBuffer* target = nullptr;
    CStreamFactory::CreateWritableBufferStream(&target);
    _ULARGE_INTEGER written = Count(0);
    EXPECT_EQ(stream->CopyTo(target, Count(4), nullptr, &written), S_OK);
    EXPECT_EQ(written.QuadPart, 4u);
    EXPECT_STREQ(target->DetachBufferAsString(), "2345");
    EXPECT_EQ(ReadAll(stream), "23456789");
    target->Release();
}

TEST_F(StreamReadableFile, CopyToPastTheEndCopiesTheRestAndFails)
{
    stream->Seek(Move(7), STREAM_SEEK_SET, nullptr);
    IStreamOnBuffer* target = nullptr;
    CStreamFactory::CreateWritableBufferStream(&target);
    _ULARGE_INTEGER written = Count(99);
    EXPECT_EQ(stream->CopyTo(target, Count(50), nullptr, &written), E_FAIL);
    EXPECT_EQ(written.QuadPart, 99u);
    EXPECT_STREQ(target->DetachBufferAsString(), "789");
    target->Release();
}

TEST_F(StreamReadableFile, CopyToMovesLargeFilesInBlocks)
{
    const std::string big = NoiseBytes(45000);
    WriteBytes(file, big);
    CComPtr<IStream> source = CStreamFactory::CreateReadableStreamOnFile(PathOf(file));
    const std::string copy = Sandboxed("copy.bin");
    {
        CComPtr<IStream> target = CStreamFactory::CreateWritableFileStream(PathOf(copy));
        _ULARGE_INTEGER written = Count(0);
        EXPECT_EQ(source->CopyTo(target, Count(big.size()), nullptr, &written), S_OK);
        EXPECT_EQ(written.QuadPart, big.size());
    }
    EXPECT_EQ(ReadBytes(copy), big);
}

TEST_F(StreamReadableFile, StatDescribesTheStream)
{
    tagSTATSTG stat;
    ASSERT_EQ(stream->Stat(&stat, 0), S_OK);
    EXPECT_EQ(stat.type, STGTY_STREAM);
    EXPECT_EQ(stat.cbSize.QuadPart, 10u);
    EXPECT_EQ(stat.clsid, (_GUID{}));
    EXPECT_EQ(stat.mtime.dwLowDateTime, 0u);
    ASSERT_NE(stat.pwcsName, nullptr);
    EXPECT_EQ(stat.pwcsName[0], L'\0');
    CoTaskMemFree(stat.pwcsName);

    ASSERT_EQ(stream->Stat(&stat, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(stat.pwcsName, nullptr);
}

TEST_F(StreamReadableFile, CloneStartsAtTheCurrentPosition)
{
    stream->Seek(Move(6), STREAM_SEEK_SET, nullptr);
    IStream* clone = nullptr;
    ASSERT_EQ(stream->Clone(&clone), S_OK);
    EXPECT_EQ(ReadAll(clone), "6789");
    EXPECT_EQ(ReadAll(stream), "6789");
    clone->Release();
}

TEST(StreamReadableFileCreation, MissingFileGivesNoStream)
{
    EXPECT_FALSE(CStreamFactory::CreateReadableStreamOnFile(PathOf(Sandboxed("none.bin"))).p);
}

TEST(StreamReadableFileCreation, StartsAtTheGivenOffset)
{
    const std::string file = Sandboxed("offset.bin");
    WriteBytes(file, "abcdef");
    CComPtr<IStream> stream = CStreamFactory::CreateReadableStreamOnFile(PathOf(file), 4);
    EXPECT_EQ(ReadAll(stream), "ef");
}

namespace {

HRESULT WriteToStream(IStream* stream, const std::string& text)
{
    unsigned long done = 0;
    const HRESULT result = stream->Write(text.data(), text.size(), &done);
    EXPECT_EQ(done, text.size());
    return result;
}

}  // namespace

TEST(StreamWritableFile, StartZeroTruncatesAndWrites)
{
    const std::string file = Sandboxed("w0.bin");
    WriteBytes(file, "old content that is long");
    {
        CComPtr<IStream> stream = CStreamFactory::CreateWritableFileStream(PathOf(file));
        ASSERT_TRUE(stream.p);
        EXPECT_EQ(ReadBytes(file), "");
        EXPECT_EQ(WriteToStream(stream, "new"), S_OK);
    }
    EXPECT_EQ(ReadBytes(file), "new");
}

TEST(StreamWritableFile, StartOffsetKeepsTheFileAndWritesThere)
{
    const std::string file = Sandboxed("woffset.bin");
    WriteBytes(file, "0123456789");
    {
        CComPtr<IStream> stream = CStreamFactory::CreateWritableFileStream(PathOf(file), 4);
        ASSERT_TRUE(stream.p);
        EXPECT_EQ(WriteToStream(stream, "ab"), S_OK);
        _ULARGE_INTEGER position;
        EXPECT_EQ(stream->Seek(Move(0), STREAM_SEEK_CUR, &position), S_OK);
        EXPECT_EQ(position.QuadPart, 6u);
    }
    EXPECT_EQ(ReadBytes(file), "0123ab6789");
}

TEST(StreamWritableFile, StartOffsetCreatesAMissingFile)
{
    const std::string file = Sandboxed("wnew.bin");
    {
        CComPtr<IStream> stream = CStreamFactory::CreateWritableFileStream(PathOf(file), 2);
        ASSERT_TRUE(stream.p);
        WriteToStream(stream, "x");
    }
    EXPECT_EQ(ReadBytes(file), std::string("\0\0x", 3));
}

TEST(StreamWritableFile, ReadsBackWhatItWroteAfterSeeking)
{
    CComPtr<IStream> stream = CStreamFactory::CreateWritableFileStream(PathOf(Sandboxed("rw.bin")));
    WriteToStream(stream, "hello world");
    _ULARGE_INTEGER position;
    ASSERT_EQ(stream->Seek(Move(-5), STREAM_SEEK_END, &position), S_OK);
    EXPECT_EQ(position.QuadPart, 6u);
    EXPECT_EQ(ReadAll(stream), "world");
    ASSERT_EQ(stream->Seek(Move(0), 7, &position), S_OK);  // unknown origin: from the start
    EXPECT_EQ(position.QuadPart, 0u);
    EXPECT_EQ(ReadAll(stream, 5), "hello world");
    WriteToStream(stream, "!");  // a write right after reading lands at the end
    stream->Seek(Move(0), STREAM_SEEK_SET, nullptr);
    EXPECT_EQ(ReadAll(stream), "hello world!");
    EXPECT_EQ(stream->Seek(Move(-1), STREAM_SEEK_SET, nullptr), E_FAIL);
}

TEST(StreamWritableFile, NewFileTakesTheUmask)
{
    const mode_t old = umask(027);
    const std::string file = Sandboxed("mode.bin");
    { CStreamFactory::CreateWritableFileStream(PathOf(file)); }
    umask(old);
    struct stat st;
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(StreamWritableFile, NoStreamForAnEmptyOrUnreachablePath)
{
    EXPECT_FALSE(CStreamFactory::CreateWritableFileStream(CZentaFilePath()).p);
    EXPECT_FALSE(CStreamFactory::CreateWritableFileStream(PathOf(Sandboxed("no/such/dir/f"))).p);
}
