#include <gtest/gtest.h>

#include <sys/stat.h>
#include <zlib.h>

#include <string>

#include "CDecompressedFileWrapper.h"
#include "CStreamFactory.h"
#include "CWritableCompressedFileStream.h"
#include "StreamTestFiles.h"

using namespace streamtest;

namespace {

void WriteCompressed(const std::string& file, const std::string& bytes, size_t piece = 1000)
{
    CComPtr<IStream> stream = CStreamFactory::CreateWritableCompressedFileStream(PathOf(file));
    ASSERT_TRUE(stream.p);
    for (size_t at = 0; at < bytes.size(); at += piece) {
        const std::string part = bytes.substr(at, piece);
        unsigned long done = 0;
        ASSERT_EQ(stream->Write(part.data(), part.size(), &done), S_OK);
        ASSERT_EQ(done, part.size());
    }
}

std::string Text(size_t size)
{
    std::string text;
    while (text.size() < size)
        text += "<line number=\"" + std::to_string(text.size()) + "\">some text</line>\n";
    return text.substr(0, size);
}

}  // namespace

TEST(StreamCompressed, PythonRestoresWhatWasWritten)
{
    const std::string file = Sandboxed("doc.zml");
    for (const size_t size : {size_t{1}, size_t{5000}, size_t{300000}}) {
        const std::string plain = Text(size);
        WriteCompressed(file, plain);
        bool ok = false;
        EXPECT_EQ(PythonInflate(file, ok), plain) << size;
        EXPECT_TRUE(ok);
        EXPECT_LT(ReadBytes(file).size(), plain.size() / 2 + 20);
    }
}

TEST(StreamCompressed, FormatIsOneZlibStreamAtTheDefaultLevel)
{
    const std::string file = Sandboxed("level.zml");
    const std::string plain = Text(20000);
    WriteCompressed(file, plain);
    std::string expected(compressBound(plain.size()), '\0');
    uLongf size = expected.size();
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(expected.data()), &size,
                        reinterpret_cast<const Bytef*>(plain.data()), plain.size(), 6),
              Z_OK);
    expected.resize(size);
    EXPECT_EQ(ReadBytes(file), expected);
}

TEST(StreamCompressed, DestinationStaysEmptyUntilTheLastRelease)
{
    const std::string file = Sandboxed("late.zml");
    const int before = CountTempFiles(".rawstream");
    {
        CComPtr<IStream> stream = CStreamFactory::CreateWritableCompressedFileStream(PathOf(file));
        unsigned long done = 0;
        stream->Write("data", 4, &done);
        EXPECT_TRUE(Exists(file));
        EXPECT_EQ(ReadBytes(file), "");
        EXPECT_EQ(CountTempFiles(".rawstream"), before + 1);
    }
    EXPECT_EQ(CountTempFiles(".rawstream"), before);
    bool ok = false;
    EXPECT_EQ(PythonInflate(file, ok), "data");
}

TEST(StreamCompressed, NothingWrittenGivesTheStreamOfNoBytes)
{
    const std::string file = Sandboxed("empty.zml");
    { CStreamFactory::CreateWritableCompressedFileStream(PathOf(file)); }
    const std::string stored = ReadBytes(file);
    EXPECT_EQ(stored.size(), 8u);
    bool ok = false;
    EXPECT_EQ(PythonInflate(file, ok), "");
    EXPECT_TRUE(ok);
}

TEST(StreamCompressed, IncompressibleDataIsStoredPlain)
{
    const std::string file = Sandboxed("noise.zml");
    const std::string noise = NoiseBytes(1 << 20);  // stored blocks outgrow the 100 spare bytes
    WriteCompressed(file, noise, 70000);
    EXPECT_EQ(ReadBytes(file), noise);
    CDecompressedFileWrapper wrapper(PathOf(file));
    EXPECT_FALSE(wrapper.IsCompressed());
}

TEST(StreamCompressed, ReadOnlyDestinationGivesNoStreamAndStaysUntouched)
{
    const std::string file = Sandboxed("locked.zml");
    WriteBytes(file, "keep me");
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    EXPECT_FALSE(CStreamFactory::CreateWritableCompressedFileStream(PathOf(file)).p);
    EXPECT_EQ(ReadBytes(file), "keep me");
    EXPECT_FALSE(CStreamFactory::CreateWritableCompressedFileStream(CZentaFilePath()).p);
}

TEST(StreamCompressed, OnlyWritingIsImplemented)
{
    CComPtr<IStream> stream =
        CStreamFactory::CreateWritableCompressedFileStream(PathOf(Sandboxed("w.zml")));
    char byte;
    unsigned long done = 0;
    _LARGE_INTEGER move{};
    EXPECT_EQ(stream->Read(&byte, 1, &done), E_NOTIMPL);
    EXPECT_EQ(stream->Seek(move, STREAM_SEEK_SET, nullptr), E_NOTIMPL);
}

TEST(StreamDecompress, PlainFileIsReadAsItIs)
{
    const std::string file = Sandboxed("plain.txt");
    for (const std::string& content : {std::string("just text"), std::string()}) {
        WriteBytes(file, content);
        const int before = CountTempFiles(".expand");
        CDecompressedFileWrapper wrapper(PathOf(file));
        EXPECT_FALSE(wrapper.IsCompressed());
        EXPECT_STREQ(wrapper.GetFileName(), PathOf(file).GetFilePathString());
        EXPECT_EQ(CountTempFiles(".expand"), before);
    }
}

TEST(StreamDecompress, CompressedFileExpandsIntoATemporaryFile)
{
    const std::string file = Sandboxed("packed.zml");
    const std::string plain = Text(500000);
    PythonDeflate(plain, file);
    std::string expanded;
    {
        CDecompressedFileWrapper wrapper(PathOf(file));
        ASSERT_TRUE(wrapper.IsCompressed());
        expanded = CAtlStringA(wrapper.GetFileName()).GetString();
        EXPECT_EQ(expanded.substr(expanded.size() - 7), ".expand");
        EXPECT_EQ(ReadBytes(expanded), plain);
    }
    EXPECT_FALSE(Exists(expanded));
}

TEST(StreamDecompress, RefusesWhatIsNoCompleteZlibStream)
{
    const std::string packed = Sandboxed("full.z");
    PythonDeflate(Text(100000), packed);
    const std::string whole = ReadBytes(packed);
    const std::string source = Sandboxed("bad.z");
    const std::string target = Sandboxed("bad.out");
    for (const std::string& bytes : {whole.substr(0, whole.size() / 2), std::string("plain"),
                                     std::string()}) {
        WriteBytes(source, bytes);
        EXPECT_FALSE(CDecompressedFileWrapper::decompressFile(PathOf(source), PathOf(target)));
        EXPECT_FALSE(Exists(target));
    }
}

TEST(StreamDecompress, OutputIsCapped)
{
    const std::string source = Sandboxed("bomb.z");
    const std::string target = Sandboxed("bomb.out");
    PythonDeflate(std::string(1 << 20, '\0'), source);
    EXPECT_FALSE(
        CDecompressedFileWrapper::decompressFile(PathOf(source), PathOf(target), 100000));
    EXPECT_FALSE(Exists(target));
    EXPECT_TRUE(
        CDecompressedFileWrapper::decompressFile(PathOf(source), PathOf(target), 1 << 20));
    EXPECT_EQ(ReadBytes(target).size(), size_t{1} << 20);
}
