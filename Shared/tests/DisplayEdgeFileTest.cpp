// The edge-orientation file of a board: its place in the user's home, its exact text, and reading
// it back.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "EdgeCorrectionFile.h"
#include "ServiceWideTestSupport.h"

namespace {

using svcwide::Text;

void Fill(CAtlArray<tagPOINT>& points, std::initializer_list<tagPOINT> values)
{
    points.RemoveAll();
    for (const tagPOINT& point : values)
        points.Add(point);
}

std::string Points(const CAtlArray<tagPOINT>& points)
{
    std::string text;
    for (unsigned i = 0; i < points.GetCount(); ++i)
        text += "(" + std::to_string(points[i].x) + "," + std::to_string(points[i].y) + ")";
    return text;
}

// The board's four edges as "left|bottom|right|top".
std::string Edges(CServiceSettings& settings, int board)
{
    CAtlArray<tagPOINT> left, bottom, right, top;
    settings.GetBoardEdgeOrientPoints(board, left, bottom, right, top);
    return Points(left) + "|" + Points(bottom) + "|" + Points(right) + "|" + Points(top);
}

// Sets HOME for the test and puts the previous value back afterwards.
class HomeOverride {
public:
    explicit HomeOverride(const char* home)
    {
        if (const char* previous = std::getenv("HOME"))
            m_previous = previous;
        if (home)
            setenv("HOME", home, 1);
        else
            unsetenv("HOME");
    }
    ~HomeOverride() { setenv("HOME", m_previous.c_str(), 1); }

private:
    std::string m_previous;
};

class DisplayEdgeFileTest : public svctest::ServiceSettingsTest {
protected:
    void SetUp() override
    {
        svctest::ServiceSettingsTest::SetUp();
        std::filesystem::create_directories(m_root + "/home");
        m_home = std::make_unique<HomeOverride>((m_root + "/home").c_str());
        CBoardSettingsStorage::SetStorage(&storage);
        svcwide::AddStoredBoard(settings, storage, 1);
        svcwide::AddStoredBoard(settings, storage, 2);
    }

    void TearDown() override
    {
        m_home.reset();
        svctest::ServiceSettingsTest::TearDown();
    }

    std::string FilePath(int board)
    {
        return m_root + "/home/.config/ZENTA Technologies/ServiceEdgeCorrectionBoard" + std::to_string(board) +
               ".pts";
    }

    std::unique_ptr<HomeOverride> m_home;
    svctest::MemoryBoardStorage storage;
    CServiceSettings settings;
};

TEST_F(DisplayEdgeFileTest, FileHoldsTheSerialAndTheFourEdges)
{
    CAtlArray<tagPOINT> left, bottom, right, top;
    Fill(left, {{5, 6}, {7, 8}});
    Fill(right, {{9, 10}});
    Fill(top, {{12, -3}});
    settings.SetBoardEdgeOrientPoints(2, left, bottom, right, top);
    settings.SetBoardEdgeOrientUSBSerialNumber(2, L"SN-42");
    settings.SaveBoardEdgeOrientPoints(2);

    EXPECT_EQ(svctest::ReadFile(FilePath(2)),
              "# v1\n\n# serial number: SN-42\n\n"
              "# left\n2\n5,6\n7,8\n"
              "# bottom\n0\n"
              "# right\n1\n9,10\n"
              "# top\n1\n12,-3\n");
    EXPECT_FALSE(std::filesystem::exists(FilePath(1)));

    CServiceSettings restarted;
    restarted.LoadBoardList();
    EXPECT_EQ(Edges(restarted, 2), "(5,6)(7,8)||(9,10)|(12,-3)");
}

TEST_F(DisplayEdgeFileTest, ReadingSkipsCommentsAndRepeatsUnreadablePoints)
{
    std::filesystem::create_directories(m_root + "/home/.config/ZENTA Technologies");
    std::ofstream(FilePath(1)) << "# v1\n\n# left\n2\n5,6\n\n# a remark\n7,8\n# bottom\n0\n"
                                  "# right\n3\n9,10\nnot a point\n-1,2\n# top\n0\n"
                                  "# fifth\n1\n100,100\n";
    settings.LoadBoardEdgeOrientPoints(1);
    EXPECT_EQ(Edges(settings, 1), "(5,6)(7,8)||(9,10)(9,10)(-1,2)|");
}

TEST_F(DisplayEdgeFileTest, MissingFileEmptiesTheEdges)
{
    CAtlArray<tagPOINT> left, bottom, right, top;
    Fill(bottom, {{1, 1}});
    settings.SetBoardEdgeOrientPoints(1, left, bottom, right, top);
    ASSERT_EQ(Edges(settings, 1), "|(1,1)||");
    settings.LoadBoardEdgeOrientPoints(1);
    EXPECT_EQ(Edges(settings, 1), "|||");
}

// A FIFO, or a link to a file of points, where the file should be reads as no file, at once.
TEST_F(DisplayEdgeFileTest, AFifoOrALinkAsTheFileEmptiesTheEdges)
{
    std::filesystem::create_directories(m_root + "/home/.config/ZENTA Technologies");
    ASSERT_EQ(0, mkfifo(FilePath(1).c_str(), 0600));
    settings.LoadBoardEdgeOrientPoints(1);
    EXPECT_EQ(Edges(settings, 1), "|||");
    const std::string points = m_root + "/points.pts";
    std::ofstream(points) << "# left\n1\n5,6\n";
    std::filesystem::create_symlink(points, FilePath(2));
    settings.LoadBoardEdgeOrientPoints(2);
    EXPECT_EQ(Edges(settings, 2), "|||");
}

TEST_F(DisplayEdgeFileTest, FileLivesInTheUsersHome)
{
    {
        HomeOverride home((m_root + "/home//").c_str());
        EXPECT_EQ(Text(GetEdgeCorrectionFilePath(3)),
                  m_root + "/home/.config/ZENTA Technologies/ServiceEdgeCorrectionBoard3.pts");
    }
    // Without HOME the password database names the home; the file is never put at the root.
    HomeOverride noHome(nullptr);
    const struct passwd* entry = getpwuid(getuid());
    ASSERT_NE(entry, nullptr);
    std::string home = entry->pw_dir;
    while (!home.empty() && home.back() == '/')
        home.pop_back();
    EXPECT_EQ(Text(GetEdgeCorrectionFilePath(3)), home + "/.config/ZENTA Technologies/ServiceEdgeCorrectionBoard3.pts");
    EXPECT_NE(Text(GetEdgeCorrectionFilePath(3)), "/ServiceEdgeCorrectionBoard3.pts");
}

}  // namespace
