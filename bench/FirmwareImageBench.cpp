// Loading an Intel HEX firmware image of about 4 MB (records of 16 data bytes, an extended linear
// address every 64 KB) against the floor of any line-based reader: reading the same file, cutting
// its buffer into lines and summing their bytes. Prints the load time as a ratio to that floor for
// every repetition (--benchmark_repetitions). The load runs with a Qt application object, so the
// events it lets through on the way are part of the cost.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <string>

#include "CFirmwareObject.h"
#include "RatioReporter.h"

namespace {

constexpr int kImageTextBytes = 4 * 1024 * 1024;

std::string hexByte(unsigned value)
{
    static const char digits[] = "0123456789ABCDEF";
    return {digits[(value >> 4) & 0xF], digits[value & 0xF]};
}

std::string record(unsigned type, unsigned address, const unsigned char* data, unsigned count)
{
    unsigned sum = count + (address >> 8) + (address & 0xFF) + type;
    std::string line = ":" + hexByte(count) + hexByte(address >> 8) + hexByte(address) + hexByte(type);
    for (unsigned i = 0; i < count; ++i) {
        line += hexByte(data[i]);
        sum += data[i];
    }
    return line + hexByte((0x100 - (sum & 0xFF)) & 0xFF) + "\r\n";
}

std::string makeImage()
{
    std::string text;
    text.reserve(kImageTextBytes + 64);
    unsigned address = 0;
    while (text.size() < size_t(kImageTextBytes)) {
        if ((address & 0xFFFF) == 0) {
            const unsigned char upper[2] = {static_cast<unsigned char>(address >> 24),
                                            static_cast<unsigned char>(address >> 16)};
            text += record(4, 0, upper, 2);
        }
        unsigned char data[16];
        for (unsigned i = 0; i < 16; ++i)
            data[i] = static_cast<unsigned char>((address + i) * 31);
        text += record(0, address & 0xFFFF, data, 16);
        address += 16;
    }
    return text + ":00000001FF\r\n";
}

QString g_imagePath;

void Load(benchmark::State& state)
{
    for (auto _ : state) {
        CFirmwareObject image;
        if (!image.parse(g_imagePath) || !image.loadResource()) {
            state.SkipWithError("the image did not load");
            return;
        }
        benchmark::DoNotOptimize(image.m_nDataByteCount);
    }
}

void LinesAndSums(benchmark::State& state)
{
    for (auto _ : state) {
        QFile file(g_imagePath);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("the image cannot be read");
            return;
        }
        const QByteArray content = file.readAll();
        const char* at = content.constData();
        const char* const end = at + content.size();
        unsigned sum = 0;
        int lines = 0;
        while (at < end) {
            const void* found = std::memchr(at, '\n', size_t(end - at));
            const char* const lineEnd = found ? static_cast<const char*>(found) : end;
            for (const char* c = at; c < lineEnd; ++c)
                sum += static_cast<unsigned char>(*c);
            ++lines;
            at = lineEnd + 1;
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(lines);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    g_imagePath = folder.filePath(QStringLiteral("60-1.0.0.1-APP.hex"));
    {
        QFile file(g_imagePath);
        const std::string text = makeImage();
        if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) != qint64(text.size()))
            return 1;
    }
    benchmark::RegisterBenchmark("HexImage4MB/load", Load)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("HexImage4MB/lines", LinesAndSums)->Unit(benchmark::kMillisecond);
    RatioReporter reporter("load", "lines", "Intel HEX load time over reading, splitting and summing, each repetition "
                                             "(goal: at most 3):");
    return RunWithRatios(argc, argv, reporter);
}
