// Cleaning the resource folder and emptying the drop folder remove links, never what they point to.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <tinyxml.h>

#include "FlashTestSupport.h"

namespace flash_folder_cleanup_test {
using namespace flash_test_support;

// Files outside the cleaned folders: a folder with one file, and a single file.
class FlashFolderCleanup : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_outside.isValid());
        ASSERT_TRUE(WriteBytes(OutsidePath("folder/keep.txt"), "keep"));
        ASSERT_TRUE(WriteBytes(OutsidePath("single.txt"), "keep"));
        ASSERT_TRUE(m_files.Write("m.swf", SwfBytes(20, 20)));
        TiXmlDocument document;
        document.Parse("<flash x='0' y='0' width='20' height='20' xlink:href='m.swf'/>");
        ASSERT_EQ(S_OK, m_flash->LoadFromXML(document.FirstChildElement()));
    }

    QString OutsidePath(const QString& relative) const { return m_outside.path() + "/" + relative; }

    // Links named "linked-folder" and "linked-file" in the folder to the outside files.
    void LinkOutsideFrom(const QString& folder)
    {
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(QFile::link(OutsidePath("folder"), folder + "/linked-folder"));
        ASSERT_TRUE(QFile::link(OutsidePath("single.txt"), folder + "/linked-file"));
    }

    void ExpectOutsideKept() const
    {
        EXPECT_TRUE(QFile::exists(OutsidePath("folder/keep.txt")));
        EXPECT_TRUE(QFile::exists(OutsidePath("single.txt")));
    }

    static bool LinkExists(const QString& path) { return QFileInfo(path).isSymLink(); }

    QTemporaryDir m_outside;
    SandboxFlashFiles m_files;
    FlashRef m_flash{ANNOTATION_FLASH, &m_files};
};

TEST_F(FlashFolderCleanup, TheDropFolderLosesItsLinksAndFoldersButNotWhatTheLinksReach)
{
    CZentaDirectoryPath folder = CZentaDirectoryPath::GetZENTADirectoryPath();
    folder.AddDirectoryToPath(L"FlashTemp");
    const QString drop = QString::fromStdString(Narrow(folder.GetDirectoryPathString()));
    ASSERT_TRUE(WriteBytes(drop + "/sub/waiting.png", "x"));
    LinkOutsideFrom(drop);

    m_flash->CleanupResourceFolder(L"");
    EXPECT_FALSE(LinkExists(drop + "/linked-folder"));
    EXPECT_FALSE(LinkExists(drop + "/linked-file"));
    EXPECT_FALSE(QFile::exists(drop + "/sub/waiting.png"));
    EXPECT_FALSE(QDir(drop + "/sub").exists());
    ExpectOutsideKept();
}

TEST_F(FlashFolderCleanup, AStrayLinkInTheResourceFolderGoesAndItsTargetStays)
{
    const QString resources = QString::fromStdString(m_files.Path("resources"));
    LinkOutsideFrom(resources);
    ASSERT_TRUE(m_files.Write("resources/kept.png", "x"));

    m_flash->CleanupResourceFolder(L"<resource id=\"k\" type=\"image\" xlink:href=\"resources/kept.png\"/>");
    EXPECT_TRUE(m_files.Exists("resources/kept.png"));
    EXPECT_FALSE(LinkExists(resources + "/linked-file"));
    ExpectOutsideKept();
    EXPECT_TRUE(m_files.Exists("m.swf"));
}

}  // namespace flash_folder_cleanup_test
