#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "CZipHelper.h"
#include "ZipPlatform.h"
#include "ZipTestSupport.h"

namespace {

using namespace ziptest;

const std::string kNotes = "0123456789abcdefghijklmnopqrstuvwxyzABCD";  // 40 bytes

// A package as the gallery makes them, built by Python.
std::string BuildPackage()
{
    const std::string archive = TestDir() + "/package.zip";
    BuildArchive(archive, {
                              {Entry::kName, "images\\pic.png", "backslash"},
                              {Entry::kName, "images/pic.png", "slash"},
                              {Entry::kFolder, "sounds/", ""},
                              {Entry::kName, "Sounds/a.mp3", "wrong case"},
                              {Entry::kName, "sounds/a.mp3", "sound"},
                              {Entry::kName, "notes.txt", kNotes},
                              {Entry::kName, "empty.txt", ""},
                          });
    return archive;
}

TEST(ZipRead, OneEntryIsFoundByItsNameOrFileNameAndWrittenAsTheTarget)
{
    const std::string archive = BuildPackage();
    const struct
    {
        const char* name;
        bool nameOnly;
        const char* content;  // null: not found
    } cases[] = {
        {"PIC.PNG", true, "backslash"},  // the first entry whose file name matches
        {"PIC.PNG", false, nullptr},
        {"IMAGES/PIC.PNG", false, "slash"},
        {"images\\pic.png", false, "backslash"},
        {"a.mp3", true, "wrong case"},
        {"missing", true, nullptr},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string out = TestDir() + "/out" + std::to_string(n++);  // created on demand
        const std::string target = out + "/target.bin";
        EXPECT_EQ(CZipHelper::GetSingleFileFromZip(W(archive), W(c.name), W(target), c.nameOnly),
                  c.content != nullptr)
            << c.name;
        if (c.content) {
            EXPECT_EQ(ReadText(target), c.content) << c.name;
        }
        EXPECT_FALSE(Exists(out + "/images")) << c.name;  // never the stored path
    }
    EXPECT_FALSE(CZipHelper::GetSingleFileFromZip(W(TestDir() + "/none.zip"), W("notes.txt"),
                                                  W(TestDir() + "/t"), true));
}

TEST(ZipRead, TheBufferGetsTheFirstBytesOfANonEmptyEntry)
{
    const std::string archive = BuildPackage();
    unsigned char buffer[24] = {};
    EXPECT_TRUE(CZipHelper::GetSingleFileFromZipToBuffer(W(archive), W("NOTES.TXT"), buffer, 24));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 24), kNotes.substr(0, 24));

    unsigned char large[64] = {};
    EXPECT_TRUE(CZipHelper::GetSingleFileFromZipToBuffer(W(archive), W("notes.txt"), large, 64));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(large)), kNotes);

    EXPECT_FALSE(CZipHelper::GetSingleFileFromZipToBuffer(W(archive), W("empty.txt"), buffer, 24));
    EXPECT_FALSE(CZipHelper::GetSingleFileFromZipToBuffer(W(archive), W("pic.png"), buffer, 24));
}

TEST(ZipRead, MemoryCopiesAreHandedToTheCaller)
{
    const std::string archive = BuildPackage();
    unsigned char* data = reinterpret_cast<unsigned char*>(1);
    size_t length = 99;
    EXPECT_TRUE(CZipHelper::UnzipToMemory(W(archive), W("Notes.Txt"), data, length));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), length), kNotes);
    std::free(data);

    const struct
    {
        std::string archive;
        const char* name;
    } failures[] = {{TestDir() + "/missing.zip", "notes.txt"}, {archive, "nothing.txt"}};
    for (const auto& f : failures) {
        data = reinterpret_cast<unsigned char*>(1);
        length = 99;
        EXPECT_FALSE(CZipHelper::UnzipToMemory(W(f.archive), W(f.name), data, length)) << f.name;
        EXPECT_EQ(data, nullptr);
        EXPECT_EQ(length, 0u);
    }
}

TEST(ZipRead, TheFirstSoundIsTakenFromTheSoundsFolderOnly)
{
    const std::string target = TestDir() + "/sound.mp3";
    EXPECT_TRUE(CZipHelper::GetFirstSoundFileFromZip(W(BuildPackage()), W(target)));
    EXPECT_EQ(ReadText(target), "sound");

    const std::string silent = TestDir() + "/silent.zip";
    BuildArchive(silent, {{Entry::kFolder, "sounds/", ""}, {Entry::kName, "Sounds/a.mp3", "x"}});
    EXPECT_FALSE(CZipHelper::GetFirstSoundFileFromZip(W(silent), W(TestDir() + "/none.mp3")));
    EXPECT_FALSE(Exists(TestDir() + "/none.mp3"));
}

// Answers code page 866 for every name that is not UTF-8.
void RussianNames(void*, const char*, int, int* codePage)
{
    *codePage = 866;
}

TEST(ZipRead, AWholeArchiveIsExtractedWithNamesInTheirEncoding)
{
    const std::string archive = TestDir() + "/names.zip";
    BuildArchive(archive, {
                              {Entry::kName, "utf/Отчёт — café.txt", "utf-8 flag"},
                              {Entry::kRawName, "dos\\\x82t\x82.txt", "cp437"},
                              {Entry::kRawName, "\x8F\xE0\xA8\xA2\xA5\xE2.txt", "cp866"},
                              {Entry::kFolder, "empty/", ""},
                          });
    const std::string latin = TestDir() + "/latin";
    EXPECT_TRUE(CZipHelper::UnzipToFolder(W(archive), W(latin)));
    EXPECT_EQ(ReadText(latin + "/utf/Отчёт — café.txt"), "utf-8 flag");
    EXPECT_EQ(ReadText(latin + "/dos/été.txt"), "cp437");  // 437 and 850 agree on these
    EXPECT_TRUE(IsFolder(latin + "/empty"));

    ZipPlatform::OEMCPLookupProc procedure = &RussianNames;
    void* context = nullptr;
    ZipPlatform::SetOEMCPLookupProc(procedure, context);
    const std::string russian = TestDir() + "/russian";
    EXPECT_TRUE(CZipHelper::UnzipToFolder(W(archive), W(russian)));
    ZipPlatform::SetOEMCPLookupProc(procedure, context);
    EXPECT_EQ(ReadText(russian + "/Привет.txt"), "cp866");
    EXPECT_EQ(ReadText(russian + "/utf/Отчёт — café.txt"), "utf-8 flag");

    EXPECT_FALSE(CZipHelper::UnzipToFolder(W(TestDir() + "/missing.zip"), W(latin)));
}

TEST(ZipRead, ADamagedArchiveIsNoArchive)
{
    const std::string archive = TestDir() + "/damaged.zip";
    WriteText(archive, "PK\x03\x04 this is no archive at all");
    const std::string target = TestDir() + "/t.txt";
    EXPECT_FALSE(CZipHelper::GetSingleFileFromZip(W(archive), W("t.txt"), W(target), true));
    EXPECT_FALSE(CZipHelper::UnzipToFolder(W(archive), W(TestDir() + "/out")));
}

}  // namespace
