// Edge correction of orientation points and the alignment points a protocol-2 controller is
// given: the corners of the stored grid as a 2 × 2 corrector grid, or the full corrector grid.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "CBoardRouter.h"
#include "CCorrector.h"
#include "CZENTABoard.h"
#include "PointerRoadFixture.h"
#include "SdkRegistryTestSupport.h"
#include "Sp2TestSupport.h"

namespace {

using boardtest::Router;
using boardtest::Settings;

// A display point and the raw point a slightly skewed board reports there.
tagCORRECTINFO SkewedRecord(int x, int y)
{
    return {x, y, 150 + x * 9 / 10 + y / 20, 200 + y * 8 / 10 - x / 25};
}

// A stored grid of `width` × `height` records, x-major, over the 0..4095 display space.
std::vector<tagCORRECTINFO> StoredGrid(int width, int height)
{
    std::vector<tagCORRECTINFO> records;
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            records.push_back(SkewedRecord(300 + x * 3400 / (width - 1), 300 + y * 3400 / (height - 1)));
    return records;
}

bool Same(const tagCORRECTINFO& a, const tagCORRECTINFO& b)
{
    return a.x == b.x && a.y == b.y && a.rx == b.rx && a.ry == b.ry;
}

class AlignmentPointsTest : public pointertest::PointerRoadFixture {
protected:
    // A protocol-2 board whose display 0 holds the stored grid (oriented).
    std::unique_ptr<CZENTABoard> BoardWithGrid(const wchar_t* path, const std::vector<tagCORRECTINFO>& grid, int width,
                                               int height)
    {
        return MakeBoard(path, kDisplay, [&](CServiceSettings& s, int number) {
            s.SetBoardIsSerialProtocol2(number, true);
            s.SetBoardOrientationPoints(number, width, height, grid.data(), 0);
            s.SetBoardDisplayIsOriented(number, 0, true);
        });
    }

    static std::vector<tagCORRECTINFO> Chosen(CZENTABoard& board)
    {
        tagCORRECTINFO* points = nullptr;
        const int count = board.GetHardwareAlignmentPoints(&points);
        return count > 0 ? std::vector<tagCORRECTINFO>(points, points + count) : std::vector<tagCORRECTINFO>{};
    }
};

TEST_F(AlignmentPointsTest, WithoutControllerSupportTheStoredGridsCornersMakeA2x2Grid)
{
    const struct {
        const char* name;
        int width, height;  // x-major: width columns of height records
        int corners[4];     // top left, bottom left, top right, bottom right
    } cases[] = {
        {"3 x 3", 3, 3, {0, 2, 6, 8}},
        {"3 rows, 4 columns", 4, 3, {0, 2, 9, 11}},
        {"4 rows, 5 columns", 5, 4, {0, 3, 16, 19}},
        {"8 rows, 10 columns", 10, 8, {0, 7, 72, 79}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const std::vector<tagCORRECTINFO> grid = StoredGrid(test.width, test.height);
        auto board = BoardWithGrid(L"/dev/alignment-corners", grid, test.width, test.height);
        board->ChooseHardwareAlignmentPoints();
        const std::vector<tagCORRECTINFO> chosen = Chosen(*board);
        // A 2 × 2 grid with its extrapolated ring: its four inner nodes are the corners.
        ASSERT_EQ(chosen.size(), 16u);
        const int inner[4] = {5, 6, 9, 10};
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(Same(chosen[inner[i]], grid[test.corners[i]])) << "corner " << i;
        // The ring lies outside: the first node above and left of the top left corner.
        EXPECT_LT(chosen[0].x, grid[0].x);
        EXPECT_LT(chosen[0].y, grid[0].y);

        // A corrector of those points maps each raw corner onto its target corner.
        CCorrector corrector;
        tagCORRECTINFO corners[4];
        for (int i = 0; i < 4; ++i)
            corners[i] = chosen[inner[i]];
        corrector.SetCorrectInfo(2, 2, corners);
        for (const tagCORRECTINFO& corner : corners) {
            tagPOINT display{};
            ASSERT_TRUE(corrector.CorrectRawPoint({corner.rx, corner.ry}, &display, nullptr, false));
            EXPECT_NEAR(display.x, corner.x, 1);
            EXPECT_NEAR(display.y, corner.y, 1);
        }
    }
}

// The controller answers the alignment capability query with its two bytes; for the stored
// grid's precision they decide whether it aligns by itself.
TEST_F(AlignmentPointsTest, AControllerThatAlignsTheStoredGridGetsTheFullCorrectorGrid)
{
    const struct {
        const char* name;
        int width, height;
        unsigned char capability;
        bool full;  // else the 2 × 2 grid of the corners
    } cases[] = {
        {"3 x 3, nine points aligned", 3, 3, 0x04, true},
        {"3 rows, 4 columns, twelve points aligned", 4, 3, 0x21, true},
        {"4 rows, 5 columns, twenty points aligned", 5, 4, 0x08, true},
        {"3 x 3, only four points aligned", 3, 3, 0x02, false},
        {"3 x 3, no alignment in the controller", 3, 3, 0x00, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto board =
            BoardWithGrid(L"/dev/alignment-capable", StoredGrid(test.width, test.height), test.width, test.height);
        sp2test::Bytes answer = sp2test::Frame(0x0E, {test.capability, 0x00});
        board->CSerialProtocol2StreamAnalyzer::DataIn(answer.data(), static_cast<unsigned int>(answer.size()));
        board->ProcessDataSP2();
        board->ChooseHardwareAlignmentPoints();
        const std::vector<tagCORRECTINFO> chosen = Chosen(*board);
        if (!test.full) {
            EXPECT_EQ(chosen.size(), 16u);
            continue;
        }
        const tagCORRECTINFO* cells = board->OnGetCorrectorInfo();
        ASSERT_NE(cells, nullptr);
        const int count = board->OnGetCorrectorInfoWidth() * board->OnGetCorrectorInfoHeight();
        EXPECT_EQ(count, (test.width + 2) * (test.height + 2)) << "the grid with its ring";
        ASSERT_EQ(static_cast<int>(chosen.size()), count);
        for (int i = 0; i < count; ++i)
            EXPECT_TRUE(Same(chosen[i], cells[i])) << i;
    }
}

TEST_F(AlignmentPointsTest, AStored2x2GridGivesTheFullCorrectorGrid)
{
    const std::vector<tagCORRECTINFO> grid = StoredGrid(2, 2);
    auto board = BoardWithGrid(L"/dev/alignment-full", grid, 2, 2);
    board->ChooseHardwareAlignmentPoints();
    const std::vector<tagCORRECTINFO> chosen = Chosen(*board);
    const tagCORRECTINFO* cells = board->OnGetCorrectorInfo();
    ASSERT_NE(cells, nullptr);
    const int count = board->OnGetCorrectorInfoWidth() * board->OnGetCorrectorInfoHeight();
    ASSERT_EQ(static_cast<int>(chosen.size()), count);
    for (int i = 0; i < count; ++i)
        EXPECT_TRUE(Same(chosen[i], cells[i])) << i;
}

TEST_F(AlignmentPointsTest, PointsAreReplacedOnlyByPointsGiven)
{
    auto board = BoardWithGrid(L"/dev/alignment-set", StoredGrid(2, 2), 2, 2);
    const tagCORRECTINFO given[2] = {SkewedRecord(1, 2), SkewedRecord(3, 4)};
    board->SetHardwareAlignmentPoints(given, 2);
    board->SetHardwareAlignmentPoints(nullptr, 5);
    const std::vector<tagCORRECTINFO> kept = Chosen(*board);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_TRUE(Same(kept[1], given[1]));
    EXPECT_EQ(board->GetHardwareAlignmentPoints(nullptr), 2);
}

// On close a protocol-2 board whose orient point correction is on tells the controller to stop
// suppressing its own correction; other boards send nothing of the kind.
TEST_F(AlignmentPointsTest, ClosingLetsTheControllerCorrectAgainOnlyAfterOrientPointCorrection)
{
    sp2test::RecordingAnalyzer reference;
    reference.TakeSent();
    reference.SendDeviceControlXYAlignmentCorrectionSuppression(false);
    const std::vector<unsigned char> stopSuppressing = reference.TakeSent().at(0);
    const struct {
        const char* name;
        bool protocol2;
        bool orientCorrection;
        bool sent;
    } cases[] = {
        {"protocol 2, orient point correction on", true, true, true},
        {"protocol 2, orient point correction off", true, false, false},
        {"legacy board", false, true, false},
    };
    int index = 0;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const std::wstring path = L"/dev/alignment-close-" + std::to_wstring(index++);
        auto* line = new boardtest::FakeConnection(boardtest::ConnectionInfo(path.c_str()));
        const int number = boardtest::AddBoard(line);
        Settings().SetBoardIsSerialProtocol2(number, test.protocol2);
        Settings().SetBoardOrientPointCorrectionEnabled(number, test.orientCorrection);
        line->Open();
        CZENTABoard board(number);
        const size_t from = line->Written().size();
        board.ResetXYAlignmentCorrectionSuppression();
        const auto written = line->Written();
        const bool sent = std::any_of(written.begin() + static_cast<std::ptrdiff_t>(from), written.end(),
                                      [&](const std::vector<unsigned char>& packet) {
                                          return std::search(packet.begin(), packet.end(), stopSuppressing.begin(),
                                                             stopSuppressing.end()) != packet.end();
                                      });
        EXPECT_EQ(sent, test.sent);
    }
}

// --- edge correction ---

class EdgeCorrectionTest : public AlignmentPointsTest {
protected:
    // A board on line whose left edge was measured slanting: x 100 + y / 100.
    CZENTABoard* ListBoardWithLeftEdge()
    {
        CZENTABoard* board = MakeBoard(L"/dev/alignment-edge", kDisplay, [](CServiceSettings& s, int number) {
                                 CAtlArray<tagPOINT> left, none;
                                 for (LONG y = 0; y <= 4000; y += 100)
                                     left.Add(tagPOINT{100 + y / 100, y});
                                 s.SetBoardEdgeOrientPoints(number, left, none, none, none);
                                 s.SetBoardEdgeOrientEnable(number, true);
                                 s.SetBoardOrientPointCorrectionEnabled(number, false);
                             }).release();
        Settings().SetBoardCZENTABoardPtr(board->GetBoardNumber(), board);
        return board;
    }
};

TEST_F(EdgeCorrectionTest, RawPointsNearAMeasuredEdgeAreCorrectedWhileEnabled)
{
    CZENTABoard* board = ListBoardWithLeftEdge();
    const int number = board->GetBoardNumber();
    const tagCORRECTINFO in[2] = {{500, 2000, 120, 2000}, {3000, 2000, 3000, 2000}};
    tagCORRECTINFO out[2] = {};
    board->EdgeCorrectPoints(in, 2, out);
    EXPECT_TRUE(Same(out[0], {500, 2000, 101, 2000})) << out[0].rx;
    EXPECT_TRUE(Same(out[1], in[1])) << "far from the measured edge";
    EXPECT_TRUE(board->GetSuppressHardwareAlignmentCorrection()) << "edge data in use";

    // Turned off through the setting: the raw points come back unchanged, in place.
    Settings().SetBoardEdgeOrientEnable(number, false);
    Router().HandleSettingChange(number, 55, false);
    tagCORRECTINFO same[1] = {in[0]};
    board->EdgeCorrectPoints(same, 1, same);
    EXPECT_TRUE(Same(same[0], in[0]));
    EXPECT_FALSE(board->GetSuppressHardwareAlignmentCorrection());

    // New edge data keep the switch as it is: still off.
    Router().HandleSettingChange(number, 54, false);
    board->EdgeCorrectPoints(same, 1, same);
    EXPECT_TRUE(Same(same[0], in[0]));
    Settings().SetBoardEdgeOrientEnable(number, true);
    Router().HandleSettingChange(number, 55, false);
    board->EdgeCorrectPoints(same, 1, same);
    EXPECT_EQ(same[0].rx, 101);

    // Without edge data nothing is corrected and nothing suppressed.
    CAtlArray<tagPOINT> none;
    Settings().SetBoardEdgeOrientPoints(number, none, none, none, none);
    Router().HandleSettingChange(number, 54, false);
    board->EdgeCorrectPoints(in, 1, out);
    EXPECT_TRUE(Same(out[0], in[0]));
    EXPECT_FALSE(board->GetSuppressHardwareAlignmentCorrection());
}

TEST_F(EdgeCorrectionTest, TheControllersCorrectionIsSuppressedForOrientCorrectionOrAnOrientProgram)
{
    CZENTABoard* board = ListBoardWithLeftEdge();
    const int number = board->GetBoardNumber();
    Settings().SetBoardEdgeOrientEnable(number, false);
    EXPECT_FALSE(board->GetSuppressHardwareAlignmentCorrection());

    Settings().SetBoardOrientPointCorrectionEnabled(number, true);
    Settings().SetBoardIsSerialProtocol2(number, false);
    EXPECT_FALSE(board->GetSuppressHardwareAlignmentCorrection()) << "not a protocol-2 board";
    Settings().SetBoardIsSerialProtocol2(number, true);
    EXPECT_TRUE(board->GetSuppressHardwareAlignmentCorrection());
    Settings().SetBoardOrientPointCorrectionEnabled(number, false);

    ZBrdSDK& registry = theApp_G.m_oldWndSDK;
    ZBHeedraApp* orient = sdktest::AddApp(registry, 41);
    registry.SetOrientApp(orient);
    EXPECT_TRUE(board->GetSuppressHardwareAlignmentCorrection());
    registry.UnregisterHeedraApp(orient);
    EXPECT_FALSE(board->GetSuppressHardwareAlignmentCorrection());
}

}  // namespace
