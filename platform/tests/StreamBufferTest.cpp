#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "CStreamFactory.h"
#include "CWriteableBufferStream.h"

namespace {

// A buffer stream held for one test; the stream goes with the holder.
struct BufferStream {
    BufferStream() { stream = new CWriteableBufferStream(); }
    ~BufferStream() { stream->Release(); }
    HRESULT Write(const std::string& bytes)
    {
        unsigned long done = 0;
        const HRESULT result = stream->Write(bytes.data(), bytes.size(), &done);
        EXPECT_EQ(done, bytes.size());
        return result;
    }
    CWriteableBufferStream* stream;
};

}  // namespace

TEST(StreamBuffer, DetachAsStringReturnsWhatWasWritten)
{
    BufferStream buffer;
    EXPECT_EQ(buffer.Write("abc"), S_OK);
    EXPECT_EQ(buffer.stream->GetSize(), 3u);
    EXPECT_STREQ(buffer.stream->DetachBufferAsString(), "abc");
}

TEST(StreamBuffer, TextEndsAtFirstNulByte)
{
    BufferStream buffer;
    buffer.Write(std::string("ab\0cd", 5));
    EXPECT_STREQ(buffer.stream->DetachBufferAsString(), "ab");
}

TEST(StreamBuffer, GrowsByNeedPlus4000)
{
    BufferStream buffer;
    buffer.Write(std::string(5000, 'x'));
    EXPECT_EQ(buffer.stream->GetCapacity(), 9000u);
    buffer.Write(std::string(4000, 'y'));
    EXPECT_EQ(buffer.stream->GetCapacity(), 9000u);
    buffer.Write("z");
    EXPECT_EQ(buffer.stream->GetCapacity(), 9001u + 4000u);
    EXPECT_EQ(buffer.stream->GetSize(), 9001u);

    const boost::shared_array<BYTE> bytes = buffer.stream->DetachBufferPointer();
    EXPECT_EQ(bytes[0], 'x');
    EXPECT_EQ(bytes[4999], 'x');
    EXPECT_EQ(bytes[5000], 'y');
    EXPECT_EQ(bytes[9000], 'z');
}

TEST(StreamBuffer, DetachLeavesNoBufferAndLaterWritesStartAfresh)
{
    BufferStream buffer;
    buffer.Write("first");
    const boost::shared_array<BYTE> detached = buffer.stream->DetachBufferPointer();
    EXPECT_EQ(buffer.stream->GetSize(), 5u);
    EXPECT_FALSE(buffer.stream->DetachBufferPointer());

    buffer.Write("second");
    EXPECT_STREQ(buffer.stream->DetachBufferAsString(), "second");
    EXPECT_EQ(memcmp(detached.get(), "first", 5), 0);
}

TEST(StreamBuffer, FactoryHandsOutOneReference)
{
    IStreamOnBuffer* stream = nullptr;
    ASSERT_EQ(CStreamFactory::CreateWritableBufferStream(&stream), S_OK);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->AddRef(), 2u);
    EXPECT_EQ(stream->Release(), 1u);
    EXPECT_EQ(stream->Release(), 0u);
    EXPECT_EQ(CStreamFactory::CreateWritableBufferStream(nullptr), E_POINTER);
}

TEST(StreamBuffer, AnswersOnlyUnknownAndStream)
{
    BufferStream buffer;
    const _GUID other = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    for (const _GUID* iid : {&IID_IUnknown, &IID_IStream}) {
        void* out = nullptr;
        EXPECT_EQ(buffer.stream->QueryInterface(*iid, &out), S_OK);
        EXPECT_EQ(out, static_cast<IStream*>(buffer.stream));
        EXPECT_EQ(buffer.stream->Release(), 1u);
    }
    void* out = &buffer;
    EXPECT_EQ(buffer.stream->QueryInterface(other, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
}

TEST(StreamBuffer, OnlyWritingIsImplemented)
{
    BufferStream buffer;
    IStream* s = buffer.stream;
    char bytes[4];
    unsigned long done = 0;
    _LARGE_INTEGER move{};
    _ULARGE_INTEGER size{};
    tagSTATSTG stat{};
    IStream* clone = nullptr;
    EXPECT_EQ(s->Read(bytes, 4, &done), E_NOTIMPL);
    EXPECT_EQ(s->Seek(move, STREAM_SEEK_SET, nullptr), E_NOTIMPL);
    EXPECT_EQ(s->SetSize(size), E_NOTIMPL);
    EXPECT_EQ(s->CopyTo(s, size, nullptr, nullptr), E_NOTIMPL);
    EXPECT_EQ(s->Commit(0), E_NOTIMPL);
    EXPECT_EQ(s->Revert(), E_NOTIMPL);
    EXPECT_EQ(s->LockRegion(size, size, 0), E_NOTIMPL);
    EXPECT_EQ(s->UnlockRegion(size, size, 0), E_NOTIMPL);
    EXPECT_EQ(s->Stat(&stat, 0), E_NOTIMPL);
    EXPECT_EQ(s->Clone(&clone), E_NOTIMPL);
}
