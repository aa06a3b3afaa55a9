#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <unistd.h>

#include <memory>

#include "CFirmwareObject.h"
#include "HexImage.h"

using namespace hex_image;

namespace firmware_load_test {

// An image parsed from a file the test wrote.
std::unique_ptr<CFirmwareObject> imageFile(const std::string& name, const std::string& content)
{
    auto image = std::make_unique<CFirmwareObject>();
    const QString path = writeImage(name, content);
    EXPECT_FALSE(path.isEmpty()) << name;
    EXPECT_TRUE(image->parse(path)) << name;
    return image;
}

std::string lowerCase(std::string text)
{
    for (char& c : text)
        c = char(tolower(static_cast<unsigned char>(c)));
    return text;
}

void expectReset(const CFirmwareObject& image, const char* what)
{
    EXPECT_EQ(0, image.m_usDeviceType) << what;
    EXPECT_EQ(CFirmwareObject::NONE, image.m_eFirmwareType) << what;
    EXPECT_TRUE(image.m_sVersion.isEmpty()) << what;
    EXPECT_TRUE(image.m_segments.isEmpty()) << what;
    EXPECT_FALSE(image.m_file.isOpen()) << what;
}

TEST(FirmwareHexLoadTest, SeparateRunsBecomeSegmentsAndGetDataJumpsTheGap)
{
    auto image = imageFile("60-1.0-APP.hex", dataRun(0x0000, 0x100) + dataRun(0x1000, 0x100) + endRecord());
    ASSERT_TRUE(image->loadResource());
    ASSERT_EQ(2, image->m_segments.size());
    EXPECT_EQ(0x0000, image->m_segments[0].first);
    EXPECT_EQ(toQt(pattern(0x0000, 0x100)), image->m_segments[0].second);
    EXPECT_EQ(0x1000, image->m_segments[1].first);
    EXPECT_EQ(toQt(pattern(0x1000, 0x100)), image->m_segments[1].second);
    EXPECT_EQ(0x200, image->m_nDataByteCount);
    EXPECT_EQ(0, image->getInitialOffset());
    EXPECT_TRUE(image->m_file.isOpen());

    const struct {
        int address, count, next;
        unsigned from, copied;
    } reads[] = {
        {0x00, 0x40, 0x40, 0x00, 0x40},
        {0xF0, 0x10, 0x1000, 0xF0, 0x10},    // ends exactly at the first segment's end
        {0xF8, 0x40, 0x1000, 0xF8, 0x08},    // cut at the end, next block in the second segment
        {0x1080, 0x40, 0x10C0, 0x1080, 0x40},
        {0x10E0, 0x40, 0x1100, 0x10E0, 0x20}, // the last segment used up: its end
        {0x10FF, 1, 0x1100, 0x10FF, 1},
    };
    for (const auto& r : reads) {
        QByteArray out;
        EXPECT_EQ(r.next, image->getData(r.address, r.count, out)) << std::hex << r.address;
        EXPECT_EQ(toQt(pattern(r.from, r.copied)), out) << std::hex << r.address;
    }
    for (int outside : {0x100, 0x800, 0x1100, -1}) {
        QByteArray out("kept");
        EXPECT_EQ(-1, image->getData(outside, 16, out)) << std::hex << outside;
        EXPECT_EQ(QByteArray("kept"), out);
    }
}

TEST(FirmwareHexLoadTest, AddressUnitTwoCountsWords)
{
    auto image = imageFile("52-1.2-app.hex", dataRun(0x200, 0x200) + endRecord());
    ASSERT_EQ(2, image->m_nAddressUnit);
    ASSERT_TRUE(image->loadResource());
    EXPECT_EQ(0x100, image->getInitialOffset());
    QByteArray out;
    EXPECT_EQ(0x100 + 120, image->getData(0x100, 120, out));
    EXPECT_EQ(toQt(pattern(0x200, 240)), out);
    EXPECT_EQ(0x200, image->getData(0x1C0, 120, out));  // the last 0x80 bytes
    EXPECT_EQ(toQt(pattern(0x380, 0x80)), out);
}

TEST(FirmwareHexLoadTest, BaseAddressRecordsMoveTheFollowingData)
{
    const struct {
        const char* what;
        std::string base;
        qint32 start;
    } cases[] = {
        {"linear", linearBase(0x0001), 0x10000 + 0x20},
        {"segment", segmentBase(0x1234), 0x12340 + 0x20},
        {"linear high", linearBase(0x7FFF), qint32(0x7FFF0000 + 0x20)},
    };
    for (const auto& c : cases) {
        auto image = imageFile("60-1.0-APP.hex", dataRun(0x0000, 0x20) + c.base + dataRun(0x20, 0x20) + endRecord());
        ASSERT_TRUE(image->loadResource()) << c.what;
        ASSERT_EQ(2, image->m_segments.size()) << c.what;  // contiguous low addresses, other base
        EXPECT_EQ(c.start, image->m_segments[1].first) << c.what;
        EXPECT_EQ(toQt(pattern(0x20, 0x20)), image->m_segments[1].second) << c.what;
    }
}

TEST(FirmwareHexLoadTest, SegmentsKeepFileOrderUnsortedAndUnmerged)
{
    auto image = imageFile("60-1.0-APP.hex",
                           dataRun(0x100, 0x20) + dataRun(0x000, 0x20) + dataRun(0x020, 0x10) + dataRun(0x110, 0x10)
                               + endRecord());
    ASSERT_TRUE(image->loadResource());
    ASSERT_EQ(3, image->m_segments.size());
    EXPECT_EQ(0x100, image->m_segments[0].first);
    EXPECT_EQ(0x000, image->m_segments[1].first);
    EXPECT_EQ(0x30, image->m_segments[1].second.size());
    EXPECT_EQ(0x110, image->m_segments[2].first);  // overlaps the first, kept as it came
    EXPECT_EQ(0x100, image->getInitialOffset());
    QByteArray out;
    EXPECT_EQ(0x000, image->getData(0x110, 0x10, out));  // the first holding segment wins
}

TEST(FirmwareHexLoadTest, LinesThatAreNoRecordsAndRecordsWithoutDataAreSkipped)
{
    const struct {
        const char* what;
        std::string content;
    } cases[] = {
        {"empty data record", dataRun(0, 0x10) + dataRecord(0x500, {}) + dataRun(0x10, 0x10) + endRecord()},
        {"comment and short lines", "; image\n\n:0000\n" + dataRun(0, 0x20) + "0123456789ABCDEF\n" + endRecord()},
        {"white space and CR LF", "  " + dataRun(0, 0x10).substr(0, 43) + " \r\n\t" + dataRun(0x10, 0x10) + endRecord()},
        {"other record types", record(3, 0, {0, 0, 0, 0}) + dataRun(0, 0x20) + record(5, 0, {1, 2, 3, 4}) + endRecord()},
        {"lines after the end", dataRun(0, 0x20) + endRecord() + ":zz garbage that is long enough\n"},
        {"lower-case digits", lowerCase(dataRun(0, 0x20) + endRecord())},
    };
    for (const auto& c : cases) {
        auto image = imageFile("60-1.0-APP.hex", c.content);
        ASSERT_TRUE(image->loadResource()) << c.what;
        ASSERT_EQ(1, image->m_segments.size()) << c.what;
        EXPECT_EQ(0, image->m_segments[0].first) << c.what;
        EXPECT_EQ(toQt(pattern(0, 0x20)), image->m_segments[0].second) << c.what;
        EXPECT_EQ(0x20, image->m_nDataByteCount) << c.what;
    }
}

TEST(FirmwareHexLoadTest, OnlyAnEndRecordLoadsOneEmptySegmentAtMinusOne)
{
    auto image = imageFile("60-1.0-APP.hex", endRecord());
    ASSERT_TRUE(image->loadResource());
    ASSERT_EQ(1, image->m_segments.size());
    EXPECT_EQ(-1, image->m_segments[0].first);
    EXPECT_TRUE(image->m_segments[0].second.isEmpty());
    EXPECT_EQ(0, image->m_nDataByteCount);
    EXPECT_EQ(-1, image->getInitialOffset());
    QByteArray out;
    EXPECT_EQ(-1, image->getData(-1, 16, out));
}

TEST(FirmwareHexLoadTest, BadContentFailsTheWholeLoadAndResets)
{
    std::string badChecksum = dataRecord(0x40, pattern(0x40, 0x10));
    badChecksum[badChecksum.size() - 2] = badChecksum[badChecksum.size() - 2] == '0' ? '1' : '0';
    std::string badDataDigit = dataRecord(0x40, pattern(0x40, 0x10));
    badDataDigit[12] = 'G';
    const struct {
        const char* what;
        std::string content;
    } cases[] = {
        {"one bad checksum", dataRun(0, 0x40) + badChecksum + dataRun(0x50, 0x40) + endRecord()},
        {"line one digit long", dataRun(0, 0x20) + ":100040000" + dataRecord(0x40, pattern(0x40, 16)).substr(9) + endRecord()},
        {"line one digit short", dataRun(0, 0x20) + dataRecord(0x20, pattern(0x20, 16)).substr(0, 42) + "\n" + endRecord()},
        {"no end record", dataRun(0, 0x40)},
        {"unreadable data byte", dataRun(0, 0x40) + badDataDigit + endRecord()},
        {"unreadable count", ":G0000000" + std::string(32, '0') + "00\n" + endRecord()},
        {"unreadable address", ":00000X0000\n" + endRecord()},
        {"unreadable type", ":0000000X00\n" + endRecord()},
        {"base without digits", ":00000004FC\n" + dataRun(0, 0x10) + endRecord()},
        {"unreadable base", ":020000040X0000\n" + dataRun(0, 0x10) + endRecord()},
        {"empty file", ""},
    };
    for (const auto& c : cases) {
        auto image = imageFile("60-1.0-APP.hex", c.content);
        EXPECT_FALSE(image->loadResource()) << c.what;
        expectReset(*image, c.what);
    }
}

TEST(FirmwareHexLoadTest, ALoadedImageIsNotReadAgain)
{
    auto image = imageFile("60-1.0-APP.hex", dataRun(0, 0x40) + endRecord());
    ASSERT_TRUE(image->loadResource());
    ASSERT_TRUE(QFile::remove(image->m_file.fileName()));
    EXPECT_TRUE(image->loadResource());
    ASSERT_EQ(1, image->m_segments.size());
    EXPECT_EQ(toQt(pattern(0, 0x40)), image->m_segments[0].second);
}

TEST(FirmwareHexLoadTest, AMissingOrUnparsedFileFailsToLoad)
{
    auto image = imageFile("60-1.0-APP.hex", dataRun(0, 0x40) + endRecord());
    ASSERT_TRUE(QFile::remove(image->m_file.fileName()));
    EXPECT_FALSE(image->loadResource());
    expectReset(*image, "missing");
    CFirmwareObject unparsed;
    EXPECT_FALSE(unparsed.loadResource());
}

TEST(FirmwareHexLoadTest, ALargeImageLetsTheThreadsEventsRun)
{
    int argc = 1;
    char name[] = "firmware_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    bool ran = false;
    QTimer::singleShot(0, &application, [&ran] { ran = true; });
    auto image = imageFile("60-1.0-APP.hex", dataRun(0, 16 * 5000) + endRecord());
    ASSERT_TRUE(image->loadResource());
    EXPECT_TRUE(ran);
    EXPECT_EQ(16 * 5000, image->m_nDataByteCount);
}

TEST(FirmwareRawLoadTest, ARawImageIsTheWholeFileAtZero)
{
    std::string content;
    for (unsigned i = 0; i < 3000; ++i)
        content += char(i * 13);
    content += std::string(5, '\0');  // no text rules: zero bytes and ':' are data
    auto image = imageFile("58-3.0-BOOT.bin", content);
    ASSERT_TRUE(image->loadResource());
    ASSERT_EQ(1, image->m_segments.size());
    EXPECT_EQ(0, image->m_segments[0].first);
    EXPECT_EQ(QByteArray(content.data(), int(content.size())), image->m_segments[0].second);
    EXPECT_EQ(3005, image->m_nDataByteCount);
    EXPECT_EQ(0, image->getInitialOffset());
    QByteArray out;
    EXPECT_EQ(256, image->getData(0, 256, out));
    EXPECT_EQ(3005, image->getData(2900, 256, out));
    EXPECT_EQ(105, out.size());
}

TEST(FirmwareRawLoadTest, ContentThatDiffersFromTheFileSizeFails)
{
    // Kernel files whose stated size is not what a read hands out.
    const struct {
        const char* target;
        const char* what;
    } cases[] = {
        {"/proc/self/status", "longer than its size (0)"},
        {"/sys/devices/system/cpu/online", "shorter than its size (a page)"},
    };
    ASSERT_TRUE(zbtest::WriteText(zbtest::SandboxPath("images/placeholder"), ""));
    int index = 0;
    for (const auto& c : cases) {
        ASSERT_EQ(0, access(c.target, R_OK)) << c.target << " is needed to stand for a raw image";
        const std::string link = zbtest::SandboxPath("images/58-3." + std::to_string(index++) + "-APP.bin");
        ASSERT_EQ(0, symlink(c.target, link.c_str())) << link;
        CFirmwareObject image;
        ASSERT_TRUE(image.parse(QString::fromStdString(link))) << c.what;
        EXPECT_FALSE(image.loadResource()) << c.what;
        expectReset(image, c.what);
        EXPECT_EQ(0, image.m_nDataByteCount) << c.what;
    }
}

TEST(FirmwareRawLoadTest, AnEmptyRawFileIsOneEmptySegment)
{
    auto image = imageFile("58-3.0-BOOT.bin", "");
    ASSERT_TRUE(image->loadResource());
    ASSERT_EQ(1, image->m_segments.size());
    EXPECT_TRUE(image->m_segments[0].second.isEmpty());
    EXPECT_EQ(0, image->m_nDataByteCount);
}

TEST(FirmwareHexTextTest, FromHexReadsDigitsInsideTheLine)
{
    const QByteArray line(":10FFa0zz");
    const struct {
        int position, length;
        bool ok;
        unsigned value;
    } cases[] = {{1, 2, true, 0x10}, {3, 4, true, 0xFFA0}, {3, 3, true, 0xFFA}, {5, 2, true, 0xA0}, {0, 1, false, 0},
                 {7, 2, false, 0},   {8, 2, false, 0}, {-1, 2, false, 0},  {1, 0, false, 0},  {9, 1, false, 0}};
    for (const auto& c : cases) {
        unsigned out = 0xDEAD;
        EXPECT_EQ(c.ok, CFirmwareObject::fromHex(line, c.position, c.length, out)) << c.position << " " << c.length;
        EXPECT_EQ(c.ok ? c.value : 0xDEAD, out) << c.position << " " << c.length;
    }
}

TEST(FirmwareHexTextTest, CleanupKeepsCountUnitAndRawMark)
{
    auto image = imageFile("52-1.0-APPRAW.hex", dataRun(0, 0x20) + endRecord());
    ASSERT_TRUE(image->loadResource());
    image->cleanup();
    EXPECT_EQ(0, image->m_usDeviceType);
    EXPECT_EQ(CFirmwareObject::NONE, image->m_eFirmwareType);
    EXPECT_TRUE(image->m_sVersion.isEmpty());
    EXPECT_TRUE(image->m_segments.isEmpty());
    EXPECT_EQ(0x20, image->m_nDataByteCount);
    EXPECT_EQ(2, image->m_nAddressUnit);
    EXPECT_FALSE(image->m_bNormalImage);
}

}  // namespace firmware_load_test
