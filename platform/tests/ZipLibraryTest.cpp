#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <string>

#include "CZipArchive.h"
#include "CZipHelper.h"
#include "CZipMemFile.h"
#include "QtMessageCheck.h"
#include "ZipLibrary.h"
#include "ZipTestSupport.h"

namespace {

using namespace ziptest;

// The file a function of the process comes from.
std::string LibraryOf(const void* function)
{
    Dl_info info{};
    return dladdr(function, &info) && info.dli_fname ? info.dli_fname : "";
}

TEST(ZipLibrary, TheZipLayerRunsOnLibzipOpenedAtItsFirstUse)
{
    const ZipFunctions* api = ZipLibrary::Shared();
    ASSERT_NE(api, nullptr);
    EXPECT_NE(LibraryOf(reinterpret_cast<const void*>(api->zip_open)).find("libzip.so.4"),
              std::string::npos);

    const std::string file = TestDir() + "/notes.txt";
    WriteText(file, "round trip");
    const std::string archive = TestDir() + "/notes.zip";
    ASSERT_TRUE(CZipHelper::ZipFileToFile(W(file), W(archive)));
    unsigned char* data = nullptr;
    size_t length = 0;
    ASSERT_TRUE(CZipHelper::UnzipToMemory(W(archive), W("notes.txt"), data, length));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), length), "round trip");
    std::free(data);
}

bool LibzipLoaded()
{
    void* handle = dlopen(ZipLibrary::kSoname, RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

TEST(ZipLibrary, LibzipIsLoadedAtTheFirstZipOperationNotWithTheProgram)
{
    // A fresh process: the earlier cases of this one have loaded it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string archive = TestDir() + "/none.zip";
    EXPECT_EXIT(
        {
            const bool atStart = LibzipLoaded();
            CZipArchive zip;
            zip.Open(W(archive), CZipArchive::zipOpenReadOnly);
            std::exit(!atStart && LibzipLoaded() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(ZipLibrary, ALibraryWithoutTheFunctionsIsNotUsed)
{
    const ZipLibrary zlib("libz.so.1");  // loaded (the compressed streams link it), but no libzip
    EXPECT_EQ(zlib.Functions(), nullptr);
    EXPECT_NE(zlib.Error().find("zip_"), std::string::npos) << zlib.Error();

    const ZipLibrary real(ZipLibrary::kSoname);
    EXPECT_NE(real.Functions(), nullptr);
    EXPECT_EQ(real.Error(), "");
}

// The zip layer while libzip cannot be loaded.
class ZipLibraryMissing : public ::testing::Test {
protected:
    const ZipLibrary m_missing{"libzip-missing.so.0"};
    const ZipLibrary::ScopedOverride m_override{m_missing};
    zbtest::ExpectQtWarnings m_logged{{"zip support unavailable: libzip-missing.so.0"}};
};

TEST_F(ZipLibraryMissing, EveryOperationFailsWithTheReasonLogged)
{
    ASSERT_EQ(m_missing.Functions(), nullptr);
    const std::string dir = TestDir();
    const std::string archive = dir + "/package.zip";
    BuildArchive(archive, {{Entry::kName, "sounds/a.wav", "a"}});
    WriteText(dir + "/file.txt", "x");

    CZipArchive zip;
    EXPECT_FALSE(zip.Open(W(archive), CZipArchive::zipOpenReadOnly));
    EXPECT_FALSE(zip.Open(W(archive), CZipArchive::zipOpen));
    EXPECT_FALSE(zip.Open(W(dir + "/new.zip"), CZipArchive::zipCreate));
    EXPECT_EQ(zip.GetCount(), 0);
    CZipFileHeader header;
    EXPECT_FALSE(zip.GetFileInfo(header, 0));
    EXPECT_EQ(zip.FindFile(W("sounds/a.wav")), CZipArchive::kFileNotFound);
    EXPECT_FALSE(zip.AddNewFile(CZipAddNewFileInfo(W(dir + "/file.txt"))));
    CZipMemFile memory;
    EXPECT_FALSE(zip.ExtractFile(0, memory));
    EXPECT_FALSE(zip.ExtractFile(0, W(dir + "/out")));
    EXPECT_FALSE(zip.Close());

    unsigned char buffer[4];
    unsigned char* data = nullptr;
    size_t length = 0;
    EXPECT_FALSE(CZipHelper::GetSingleFileFromZip(W(archive), W("a.wav"), W(dir + "/a"), true));
    EXPECT_FALSE(CZipHelper::GetSingleFileFromZipToBuffer(W(archive), W("sounds/a.wav"), buffer,
                                                          sizeof buffer));
    EXPECT_FALSE(CZipHelper::UnzipToMemory(W(archive), W("sounds/a.wav"), data, length));
    EXPECT_EQ(data, nullptr);
    EXPECT_FALSE(CZipHelper::GetFirstSoundFileFromZip(W(archive), W(dir + "/b")));
    EXPECT_FALSE(CZipHelper::UnzipToFolder(W(archive), W(dir + "/c")));
    EXPECT_FALSE(CZipHelper::ZipFolderToFile(W(dir), W(dir + "/d.zip")));
    EXPECT_FALSE(CZipHelper::ZipFileToFile(W(dir + "/file.txt"), W(dir + "/e.zip")));
    EXPECT_FALSE(CZipHelper::ReplaceFileInArchive(W(archive), W("sounds/a.wav"),
                                                  W(dir + "/file.txt")));
    EXPECT_FALSE(Exists(dir + "/d.zip") || Exists(dir + "/e.zip") || Exists(dir + "/out"));
    EXPECT_EQ(ListArchive(archive), "sounds/a.wav=a\n");
    EXPECT_GE(m_logged.Seen(), 9u);
}

}  // namespace
