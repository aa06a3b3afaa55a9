#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include <string>
#include <vector>

#include "CZipArchive.h"
#include "CZipHelper.h"
#include "CZipMemFile.h"
#include "ZipTestSupport.h"

namespace {

using namespace ziptest;

// The names in a folder, sorted.
std::vector<std::string> Listing(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* stream = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(stream))
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                names.push_back(entry->d_name);
        closedir(stream);
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ZipExtractSafety, NamesLeavingTheFolderAreRefusedAndTheRestExtracted)
{
    const std::string dir = TestDir();
    MakeFolder(dir + "/outside");
    const std::string hostile[] = {
        "../x.txt",
        "a/../../x.txt",
        "..\\x.txt",
        "b\\..\\..\\x.txt",
        dir + "/outside/x.txt",  // absolute
        "\\" + dir.substr(1) + "/outside/x.txt",
        "/",
        "./.",
    };
    std::vector<Entry> entries = {{Entry::kName, "good.txt", "good"}};
    for (const std::string& name : hostile)
        entries.push_back({Entry::kName, name, "bad"});
    entries.push_back({Entry::kName, "after.txt", "after"});
    const std::string archive = dir + "/hostile.zip";
    BuildArchive(archive, entries);
    const std::string folder = dir + "/outside/in";

    EXPECT_FALSE(CZipHelper::UnzipToFolder(W(archive), W(folder)));
    EXPECT_EQ(Listing(folder), (std::vector<std::string>{"after.txt", "good.txt"}));
    EXPECT_EQ(ReadText(folder + "/good.txt"), "good");
    EXPECT_EQ(ReadText(folder + "/after.txt"), "after");
    EXPECT_EQ(Listing(dir + "/outside"), std::vector<std::string>{"in"});
    EXPECT_FALSE(Exists(dir + "/x.txt"));
}

TEST(ZipExtractSafety, LinkEntriesAreNeverCreated)
{
    const std::string dir = TestDir();
    MakeFolder(dir + "/outside");
    const std::string archive = dir + "/links.zip";
    BuildArchive(archive, {{Entry::kLink, "escape", dir + "/outside"},
                           {Entry::kName, "escape/payload.txt", "payload"},
                           {Entry::kLink, "passwd", "/etc/passwd"}});
    const std::string folder = dir + "/in";

    EXPECT_FALSE(CZipHelper::UnzipToFolder(W(archive), W(folder)));
    EXPECT_FALSE(Exists(dir + "/outside/payload.txt"));
    EXPECT_EQ(ReadText(folder + "/escape/payload.txt"), "payload");  // a plain folder now
    EXPECT_TRUE(IsFolder(folder + "/escape"));
    EXPECT_FALSE(Exists(folder + "/passwd"));
    EXPECT_FALSE(CZipHelper::GetSingleFileFromZip(W(archive), W("passwd"), W(dir + "/p"), true));
    EXPECT_FALSE(Exists(dir + "/p"));
}

TEST(ZipExtractSafety, LinksAlreadyInTheFolderAreNotFollowed)
{
    const std::string dir = TestDir();
    MakeFolder(dir + "/outside");
    WriteText(dir + "/outside/secret.txt", "secret");
    const std::string folder = dir + "/in";
    MakeFolder(folder);
    ASSERT_EQ(symlink((dir + "/outside").c_str(), (folder + "/linked").c_str()), 0);
    ASSERT_EQ(symlink((dir + "/outside/secret.txt").c_str(), (folder + "/secret.txt").c_str()), 0);
    const std::string archive = dir + "/through.zip";
    BuildArchive(archive, {{Entry::kName, "linked/x.txt", "x"},
                           {Entry::kName, "secret.txt", "overwritten"},
                           {Entry::kName, "fine.txt", "fine"}});

    EXPECT_FALSE(CZipHelper::UnzipToFolder(W(archive), W(folder)));
    EXPECT_FALSE(Exists(dir + "/outside/x.txt"));
    EXPECT_EQ(ReadText(dir + "/outside/secret.txt"), "secret");
    EXPECT_EQ(ReadText(folder + "/fine.txt"), "fine");
}

TEST(ZipExtractSafety, AnArchiveOfTooManyEntriesIsNotOpened)
{
    const std::string archive = TestDir() + "/many.zip";
    BuildArchive(archive, {{Entry::kName, "1", "a"}, {Entry::kName, "2", "b"},
                           {Entry::kName, "3", "c"}});
    CZipArchive zip;
    zip.SetExtractLimits(2, 1000);
    EXPECT_FALSE(zip.Open(W(archive), CZipArchive::zipOpenReadOnly));
    zip.SetExtractLimits(3, 1000);
    EXPECT_TRUE(zip.Open(W(archive), CZipArchive::zipOpenReadOnly));
    EXPECT_EQ(zip.GetCount(), 3);
    EXPECT_TRUE(zip.Close());
}

TEST(ZipExtractSafety, TheHelpersKeepTheDefaultEntryCap)
{
    const std::string archive = TestDir() + "/crowd.zip";
    const PythonRun run = RunPython(
        "import sys, zipfile\n"
        "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
        "    for i in range(int(sys.argv[2])):\n"
        "        z.writestr(str(i), '')\n",
        {archive, std::to_string(CZipArchive::kDefaultMaxEntries + 1)});
    ASSERT_EQ(run.status, 0);
    const std::string folder = TestDir() + "/out";
    EXPECT_FALSE(CZipHelper::UnzipToFolder(W(archive), W(folder)));
    EXPECT_FALSE(Exists(folder + "/0"));
    unsigned char* data = nullptr;
    size_t length = 0;
    EXPECT_FALSE(CZipHelper::UnzipToMemory(W(archive), W("0"), data, length));
}

TEST(ZipExtractSafety, ExtractionStopsAtTheTotalSize)
{
    const std::string archive = TestDir() + "/sizes.zip";
    const std::string kilobyte(1000, 'z');
    BuildArchive(archive, {{Entry::kName, "a", kilobyte}, {Entry::kName, "b", kilobyte},
                           {Entry::kName, "c", kilobyte}});
    const std::string folder = TestDir() + "/out";

    CZipArchive zip;
    zip.SetExtractLimits(10, 2500);
    ASSERT_TRUE(zip.Open(W(archive), CZipArchive::zipOpenReadOnly));
    EXPECT_TRUE(zip.ExtractFile(0, W(folder)));
    CZipMemFile memory;
    EXPECT_TRUE(zip.ExtractFile(1, memory));
    EXPECT_EQ(memory.GetLength(), 1000u);
    EXPECT_FALSE(zip.ExtractFile(2, W(folder)));
    EXPECT_FALSE(Exists(folder + "/c"));
    CZipMemFile more;
    EXPECT_FALSE(zip.ExtractFile(2, more));
    EXPECT_TRUE(zip.Close());

    // A new opening has its full budget again.
    ASSERT_TRUE(zip.Open(W(archive), CZipArchive::zipOpenReadOnly));
    EXPECT_TRUE(zip.ExtractFile(2, W(folder)));
    EXPECT_EQ(ReadText(folder + "/c"), kilobyte);
    EXPECT_TRUE(zip.Close());
}

}  // namespace

namespace {

// An archive of a small file, a folder and `size` zero bytes in it; with `claimed`, the big
// entry's headers claim that many bytes instead.
void BuildBomb(const std::string& path, long size, long claimed = -1)
{
    const PythonRun run = RunPython(
        "import struct, sys, zipfile\n"
        "path, size, claimed = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])\n"
        "with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:\n"
        "    z.writestr('small.txt', 'small')\n"
        "    z.writestr('deep/er/big', b'\\0' * size)\n"
        "if claimed >= 0:\n"
        "    data = bytearray(open(path, 'rb').read())\n"
        "    for signature, offset in ((b'PK\\x03\\x04', 22), (b'PK\\x01\\x02', 24)):\n"
        "        at = data.find(signature, data.find(b'deep/er/big') - 60)\n"
        "        at = data.rfind(signature, 0, data.find(b'deep/er/big', at) + 1)\n"
        "        struct.pack_into('<I', data, at + offset, claimed)\n"
        "    open(path, 'wb').write(bytes(data))\n",
        {path, std::to_string(size), std::to_string(claimed)});
    ASSERT_EQ(run.status, 0) << run.out;
}

// An archive holding more than the cap, as its entries claim or as they turn out, is refused
// whole: the folder is as it was, whatever the call had made in it.
TEST(ZipExtractSafety, AnArchivePastTheTotalCapLeavesNothing)
{
    const std::string dir = TestDir();
    const std::string claimed = dir + "/claimed.zip";
    BuildBomb(claimed, 4 << 20);
    const std::string lying = dir + "/lying.zip";
    BuildBomb(lying, 4 << 20, 1000);
    for (const std::string& archive : {claimed, lying}) {
        SCOPED_TRACE(archive);
        const std::string fresh = dir + "/fresh";
        EXPECT_FALSE(CZipHelper::UnzipToFolder(W(archive), W(fresh), 1 << 20));
        EXPECT_FALSE(Exists(fresh));
        const std::string kept = dir + "/kept";
        MakeFolder(kept);
        MakeFolder(kept + "/deep");
        WriteText(kept + "/mine.txt", "mine");
        EXPECT_FALSE(CZipHelper::UnzipToFolder(W(archive), W(kept), 1 << 20));
        EXPECT_EQ(Listing(kept), (std::vector<std::string>{"deep", "mine.txt"}));
        EXPECT_EQ(Listing(kept + "/deep"), std::vector<std::string>{});
        EXPECT_EQ(ReadText(kept + "/mine.txt"), "mine");
    }
    // Within the cap it is extracted.
    const std::string folder = dir + "/whole";
    EXPECT_TRUE(CZipHelper::UnzipToFolder(W(claimed), W(folder), 8 << 20));
    EXPECT_EQ(ReadText(folder + "/small.txt"), "small");
    EXPECT_EQ(Listing(folder + "/deep/er"), std::vector<std::string>{"big"});
}

}  // namespace
