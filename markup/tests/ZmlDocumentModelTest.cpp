#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>

#include "FileSizeLimit.h"
#include "PathHelpers.h"
#include "TestSandbox.h"
#include "ZmlDocumentModel.h"
#include "ZmlPanelModel.h"
#include "ZmlTrigger.h"
#include "ZmlXmlTestSupport.h"

namespace {

const char kNewDocumentBytes[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<ZMLDocument version=\"2.0\" info=\"\" />\n";

// The names in a folder.
std::set<std::string> FolderEntries(const std::string& folder)
{
    std::set<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.insert(name);
        }
        closedir(dir);
    }
    return names;
}

class DocumentFileTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(mkdir(folder.c_str(), 0700), 0); }

    // A file in the test's folder holding the text.
    CZentaFilePath FileWith(const std::string& name, const std::string& text)
    {
        const std::string path = folder + "/" + name;
        EXPECT_TRUE(zbtest::WriteText(path, text));
        return PathOf(name);
    }
    CZentaFilePath PathOf(const std::string& name) const
    {
        return CZentaFilePath(CAtlString((folder + "/" + name).c_str()));
    }
    std::string Read(const std::string& name) const { return zbtest::ReadFile(folder + "/" + name); }

    // A document holding version "9", info "i" and two objects, to see what a load keeps.
    void Prefill()
    {
        document->SetVersion(L"9");
        document->SetInfo(L"i");
        document->Add(boost::make_shared<ZmlPanelModel>());
        document->Add(boost::make_shared<ZmlTrigger>());
    }
    void ExpectPrefilled()
    {
        EXPECT_EQ(document->GetVersion(), CAtlString(L"9"));
        EXPECT_EQ(document->GetInfo(), CAtlString(L"i"));
        EXPECT_EQ(document->Objects()->size(), 2u);
    }

    const std::string folder = zbtest::SandboxPath(
        std::string("documents.") + testing::UnitTest::GetInstance()->current_test_info()->name());
    boost::shared_ptr<ZmlDocumentModel> document = boost::make_shared<ZmlDocumentModel>();
};

TEST_F(DocumentFileTest, NewDocumentIsWrittenExactly)
{
    EXPECT_EQ(document->GetVersion(), CAtlString(L"2.0"));
    EXPECT_TRUE(document->Objects()->empty());
    ASSERT_TRUE(document->SaveToFile(PathOf("new.xml")));
    EXPECT_EQ(Read("new.xml"), kNewDocumentBytes);
    EXPECT_EQ(FolderEntries(folder), std::set<std::string>({"new.xml"}));
}

TEST_F(DocumentFileTest, SavedDocumentIsPrintedIndented)
{
    const boost::shared_ptr<ZmlPanelModel> panel = boost::make_shared<ZmlPanelModel>();
    panel->SetId(L"main");
    panel->AddWidget(boost::make_shared<ZmlPanelModel>());
    panel->AddTrigger(TRIGGER_BUTTON_CLICK, L"app", L"go");
    document->Add(panel);
    document->SetInfo(L"toolbar");
    ASSERT_TRUE(document->SaveToFile(PathOf("tree.xml")));
    EXPECT_EQ(Read("tree.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
              "<ZMLDocument version=\"2.0\" info=\"toolbar\">\n"
              "    <Panel id=\"main\">\n"
              "        <Trigger type=\"button.click\" target=\"app\" command=\"go\" />\n"
              "        <Panel />\n"
              "    </Panel>\n"
              "</ZMLDocument>\n");
}

TEST_F(DocumentFileTest, AnyRootNameIsTheDocument)
{
    Prefill();
    const CZentaFilePath path = FileWith(
        "window.xml", "<Window version=\"3.1\" id=\"ignored\"><Window id=\"w\"/><Panel id=\"p\"/></Window>");
    ASSERT_TRUE(document->InitializeFromFile(path));
    EXPECT_EQ(document->GetVersion(), CAtlString(L"3.1"));
    EXPECT_EQ(document->GetInfo(), CAtlString(L""));
    ASSERT_EQ(document->Objects()->size(), 2u);
    EXPECT_TRUE(document->GetWidgetWithId(L"w"));
    EXPECT_TRUE(document->GetWidgetWithId(L"p"));
    EXPECT_FALSE(document->GetWidgetWithId(L"ignored"));
}

TEST_F(DocumentFileTest, MissingVersionFailsButLoadsTheRest)
{
    Prefill();
    ASSERT_FALSE(document->InitializeFromFile(
        FileWith("noversion.xml", "<ZMLDocument info=\"x\"><Window id=\"w\"/></ZMLDocument>")));
    EXPECT_EQ(document->GetVersion(), CAtlString(L""));
    EXPECT_EQ(document->GetInfo(), CAtlString(L"x"));
    ASSERT_EQ(document->Objects()->size(), 1u);
}

TEST_F(DocumentFileTest, UnreadableFilesLeaveTheModelAsItWas)
{
    Prefill();
    const ZmlObjectModelListPtr objects = document->Objects();
    const CZentaFilePath files[] = {
        FileWith("malformed.xml", "<ZMLDocument version=\"2.0\"><Window id=\"w\"></ZMLDocument>"),
        FileWith("empty.xml", ""),
        FileWith("comment.xml", "<?xml version=\"1.0\"?>\n<!-- nothing here -->\n"),
        PathOf("missing.xml"),
        CZentaFilePath(CAtlString(folder.c_str())),
    };
    for (const CZentaFilePath& file : files) {
        EXPECT_FALSE(document->InitializeFromFile(file)) << file.GetFilePathStringA().GetString();
        ExpectPrefilled();
        EXPECT_EQ(document->Objects(), objects);
    }
}

TEST_F(DocumentFileTest, ThreeWindowsReplaceFiveObjects)
{
    for (int i = 0; i < 5; ++i)
        document->Add(boost::make_shared<ZmlPanelModel>());
    const ZmlObjectModelListPtr objects = document->Objects();
    testing::internal::CaptureStdout();
    ASSERT_TRUE(document->InitializeFromFile(FileWith(
        "three.xml", "<ZMLDocument version=\"2.0\" info=\"\">\n  <Window id=\"a\"/>\n"
                     "  <Unknown id=\"u\"/>\n  <WINDOW id=\"b\"/>\n  text\n  <window id=\"c\"/>\n"
                     "</ZMLDocument>\n")));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ZmlObjectModel::CreateZmlObect: Unknown not recognized\n");
    EXPECT_EQ(document->Objects(), objects);  // the same list, emptied and refilled
    ASSERT_EQ(objects->size(), 3u);
    const wchar_t* ids[] = {L"a", L"b", L"c"};
    for (int i = 0; i < 3; ++i) {
        const auto widget = boost::dynamic_pointer_cast<ZmlWidgetModel>(objects->at(i));
        ASSERT_TRUE(widget);
        EXPECT_TRUE(widget->IsId(ids[i]));
        EXPECT_EQ(std::string(widget->GetXmlElementName().GetString()), "Window");
    }
}

TEST_F(DocumentFileTest, ChildLoadFailureDoesNotFailTheDocument)
{
    testing::internal::CaptureStdout();
    EXPECT_TRUE(document->InitializeFromFile(FileWith(
        "child.xml", "<ZMLDocument version=\"2.0\"><Window id=\"w\"><Bogus/></Window>"
                     "<Trigger type=\"mouse.up\"/></ZMLDocument>")));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(document->Objects()->size(), 2u);
}

TEST_F(DocumentFileTest, TwoWindowsOfOneId)
{
    ASSERT_TRUE(document->InitializeFromFile(FileWith(
        "twice.xml", "<ZMLDocument version=\"2.0\"><Trigger type=\"mouse.up\" target=\"main\" command=\"c\"/>"
                     "<Window id=\"main\" label=\"first\"><Button id=\"inner\"/></Window>"
                     "<Window id=\"main\" label=\"second\"/></ZMLDocument>")));
    const ZmlWidgetModelPtr found = document->GetWidgetWithId(L"main");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->GetLabel(), CAtlString(L"first"));
    EXPECT_FALSE(document->GetWidgetWithId(L"Main"));
    EXPECT_FALSE(document->GetWidgetWithId(L"inner"));

    document->Remove(L"inner");
    document->Remove(L"Main");
    EXPECT_EQ(document->Objects()->size(), 3u);
    document->Remove(L"main");
    ASSERT_EQ(document->Objects()->size(), 2u);
    EXPECT_EQ(document->GetWidgetWithId(L"main")->GetLabel(), CAtlString(L"second"));
    EXPECT_TRUE(boost::dynamic_pointer_cast<ZmlTrigger>(document->Objects()->at(0)));
}

TEST_F(DocumentFileTest, TopLevelTriggerRoundTrips)
{
    const char text[] =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
        "<ZMLDocument version=\"2.0\" info=\"Hoverdeck \xE2\x80\x93 tools\">\n"
        "    <Trigger type=\"button.click\" target=\"com.korvix.hoverdeck\" command=\"pens\" />\n"
        "    <Panel id=\"p\" />\n"
        "</ZMLDocument>\n";
    ASSERT_TRUE(document->InitializeFromFile(FileWith("trigger.xml", text)));
    ASSERT_EQ(document->Objects()->size(), 2u);
    const auto trigger = boost::dynamic_pointer_cast<ZmlTrigger>(document->Objects()->at(0));
    ASSERT_TRUE(trigger);
    EXPECT_EQ(trigger->GetType(), TRIGGER_BUTTON_CLICK);
    EXPECT_EQ(document->GetWidgetWithId(L"p"), document->Objects()->at(1));
    ASSERT_TRUE(document->SaveToFile(PathOf("trigger.xml")));
    EXPECT_EQ(Read("trigger.xml"), text);
}

TEST_F(DocumentFileTest, TextIsUtf8InFileNamesValuesAndCharacterReferences)
{
    const std::string name = "Werkzeugleiste \xC3\xA4 \xE2\x9C\x8E.xml";
    const CZentaFilePath path(MakeWideStringFromUTF8String((folder + "/" + name).c_str()));
    const boost::shared_ptr<ZmlPanelModel> panel = boost::make_shared<ZmlPanelModel>();
    panel->SetLabel(MakeWideStringFromUTF8String("caf\xC3\xA9 \xE2\x9C\x8E"));
    document->Add(panel);
    ASSERT_TRUE(document->SaveToFile(path));
    EXPECT_NE(Read(name).find("label=\"caf\xC3\xA9 \xE2\x9C\x8E\""), std::string::npos);

    // A file without a declaration: character references still read as Unicode.
    ASSERT_TRUE(zbtest::WriteText(folder + "/" + name,
                                  "<ZMLDocument version=\"2.0\"><Panel label=\"caf&#233; &#x270E;\"/></ZMLDocument>"));
    ASSERT_TRUE(document->InitializeFromFile(path));
    ASSERT_EQ(document->Objects()->size(), 1u);
    const auto loaded = boost::dynamic_pointer_cast<ZmlWidgetModel>(document->Objects()->at(0));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetLabel(), MakeWideStringFromUTF8String("caf\xC3\xA9 \xE2\x9C\x8E"));
}

TEST_F(DocumentFileTest, AddIgnoresEmptyPointers)
{
    document->Add(ZmlObjectModelPtr());
    EXPECT_TRUE(document->Objects()->empty());
    document->Objects()->push_back(boost::make_shared<ZmlTrigger>());  // the list itself
    EXPECT_EQ(document->Objects()->size(), 1u);
}

TEST_F(DocumentFileTest, FailedSaveLeavesTheOldFileWhole)
{
    const std::string old = std::string(kNewDocumentBytes);
    const CZentaFilePath path = FileWith("full.xml", old);
    for (int i = 0; i < 50; ++i)
        document->Add(boost::make_shared<ZmlPanelModel>());
    {
        zbtest::FileSizeLimit full(old.size());
        ASSERT_TRUE(full.Applied());
        EXPECT_FALSE(document->SaveToFile(path));
    }
    EXPECT_EQ(Read("full.xml"), old);
    EXPECT_EQ(FolderEntries(folder), std::set<std::string>({"full.xml"}));
    EXPECT_TRUE(document->SaveToFile(path));
    EXPECT_NE(Read("full.xml"), old);
}

TEST_F(DocumentFileTest, SaveKeepsTheOldModeAndNewFilesFollowTheUmask)
{
    const CZentaFilePath path = FileWith("mode.xml", "old");
    ASSERT_EQ(chmod((folder + "/mode.xml").c_str(), 0640), 0);
    ASSERT_TRUE(document->SaveToFile(path));
    struct stat status {};
    ASSERT_EQ(stat((folder + "/mode.xml").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(Read("mode.xml"), kNewDocumentBytes);

    const mode_t mask = umask(027);
    const bool saved = document->SaveToFile(PathOf("fresh.xml"));
    umask(mask);
    ASSERT_TRUE(saved);
    ASSERT_EQ(stat((folder + "/fresh.xml").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

// Saves a new document over `file` as a user who owns the file and its folder; the answer of
// SaveToFile. Root switches to an unused user in a child first, since it may write any file.
bool SaveAsOwner(const std::string& folder, const std::string& file)
{
    const CZentaFilePath path(CAtlString(file.c_str()));
    if (geteuid() != 0)
        return boost::make_shared<ZmlDocumentModel>()->SaveToFile(path);
    const uid_t nobody = 65534;
    if (chown(folder.c_str(), nobody, nobody) != 0 || chown(file.c_str(), nobody, nobody) != 0)
        return true;  // reads as a failure of the test
    const pid_t child = fork();
    if (child == 0) {
        const bool switched = setresgid(nobody, nobody, nobody) == 0 &&
                              setresuid(nobody, nobody, nobody) == 0;
        _exit(!switched ? 2 : boost::make_shared<ZmlDocumentModel>()->SaveToFile(path) ? 1 : 0);
    }
    int status = 0;
    return child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
           WEXITSTATUS(status) != 0;
}

TEST(ZmlDocumentSaveTest, ReadOnlyFileIsNotReplaced)
{
    // A folder anyone may reach, for the user a root test switches to.
    const std::string folder = zbtest::MakeShortFolder();
    const std::string file = folder + "/locked.xml";
    ASSERT_TRUE(zbtest::WriteText(file, "locked"));
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    EXPECT_FALSE(SaveAsOwner(folder, file));
    EXPECT_EQ(zbtest::ReadFile(file), "locked");
    EXPECT_EQ(FolderEntries(folder), std::set<std::string>({"locked.xml"}));

    ASSERT_EQ(chmod(file.c_str(), 0644), 0);
    EXPECT_TRUE(SaveAsOwner(folder, file));
    EXPECT_EQ(zbtest::ReadFile(file), kNewDocumentBytes);
    EXPECT_TRUE(zbtest::RemoveTree(folder));
}

TEST_F(DocumentFileTest, SaveThroughALinkReplacesTheLinkedFile)
{
    FileWith("real.xml", "old");
    ASSERT_EQ(symlink("real.xml", (folder + "/link.xml").c_str()), 0);
    ASSERT_TRUE(document->SaveToFile(PathOf("link.xml")));
    struct stat status {};
    ASSERT_EQ(lstat((folder + "/link.xml").c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    EXPECT_EQ(Read("real.xml"), kNewDocumentBytes);
}

TEST_F(DocumentFileTest, SaveWhereNoFileCanBeMadeFails)
{
    EXPECT_FALSE(document->SaveToFile(PathOf("no/such/folder.xml")));
    EXPECT_FALSE(document->SaveToFile(CZentaFilePath(CAtlString(folder.c_str()))));
    EXPECT_FALSE(document->SaveToFile(CZentaFilePath()));
    EXPECT_EQ(FolderEntries(folder), std::set<std::string>());
}

TEST(ZmlDocumentModelTest, XmlDocumentHoldsDeclarationAndRoot)
{
    const boost::shared_ptr<ZmlDocumentModel> document = boost::make_shared<ZmlDocumentModel>();
    document->SetVersion(L"");
    const boost::shared_ptr<TiXmlDocument> xml = document->GetXmlDocument();
    ASSERT_TRUE(xml->FirstChild() && xml->FirstChild()->ToDeclaration());
    EXPECT_STREQ(xml->FirstChild()->ToDeclaration()->Version(), "1.0");
    EXPECT_STREQ(xml->FirstChild()->ToDeclaration()->Encoding(), "UTF-8");
    EXPECT_STREQ(xml->FirstChild()->ToDeclaration()->Standalone(), "");
    ASSERT_TRUE(xml->RootElement());
    EXPECT_EQ(ZmlPrinted(*xml->RootElement()), "<ZMLDocument version=\"\" info=\"\" />");
}

}  // namespace
