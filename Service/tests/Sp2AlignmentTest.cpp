// Hardware alignment of protocol-2 controllers: the choice between the controller's alignment and
// the service's, the transfer of the orientation grid on the controller's requests (played by the
// simulator's alignment answers), the per-cell coefficients, and the small exchanges beside it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "AlignmentAnswers.h"
#include "BoardTestSupport.h"
#include "CameraTestSupport.h"
#include "LegacyTestSupport.h"
#include "Sp2TestSupport.h"

namespace sp2test {
namespace {

constexpr unsigned char kAlignControl = 0x0F;
constexpr unsigned char kAlignRaw = 0x10;
constexpr unsigned char kAlignExpected = 0x11;
constexpr unsigned char kAlignCoefficients = 0x12;

class AligningAnalyzer : public RecordingAnalyzer {
public:
    int GetHardwareAlignmentPoints(tagCORRECTINFO** out) override
    {
        *out = points.empty() ? nullptr : points.data();
        return static_cast<int>(points.size());
    }
    void OnRawData(int command, unsigned char* data, int length) override
    {
        forwarded.push_back(Bytes{static_cast<unsigned char>(command)});
        forwarded.back().insert(forwarded.back().end(), data, data + length);
    }
    bool PreprocessXY(unsigned char state, long x, long y) override
    {
        preprocessed.push_back({state, x, y});
        return false;
    }
    void OnXYMessage(unsigned int, long x, long y, long) override { xy.push_back({x, y}); }
    void OnBoardTestMsg(int test, int value) override { testMessages.push_back({test, value}); }
    void OnBoardSizeInches(int inches) override { sizes.push_back(inches); }
    int GetBoardNumber() override { return boardNumber; }

    std::vector<tagCORRECTINFO> points;
    std::vector<Bytes> forwarded;
    std::vector<std::vector<long>> preprocessed;
    std::vector<std::vector<long>> xy;
    std::vector<std::vector<int>> testMessages;
    std::vector<int> sizes;
    int boardNumber = 0;
};

// Plays the controller: every alignment frame the analyser sent is answered until it sends no
// more. Returns every frame the analyser sent on the way.
std::vector<SentFrame> Converse(AligningAnalyzer& analyzer, zbtest::CAlignmentAnswers& controller)
{
    std::vector<SentFrame> all;
    for (int round = 0; round < 1000; ++round) {
        const std::vector<SentFrame> sent = cameratest::Parse(analyzer.TakeSent());
        if (sent.empty())
            break;
        all.insert(all.end(), sent.begin(), sent.end());
        for (const SentFrame& frame : sent)
            for (const zbtest::SimulatorReply& reply : controller.Answer(frame.command, frame.payload))
                analyzer.Feed(Frame(reply.command, reply.payload));
    }
    return all;
}

// A grid of width × height points over 0..4095, X-major, whose raw points are the expected ones
// seen through a perspective distortion.
std::vector<tagCORRECTINFO> PerspectiveGrid(int width, int height)
{
    std::vector<tagCORRECTINFO> grid;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            const double u = x * 4095.0 / (width - 1);
            const double v = y * 4095.0 / (height - 1);
            const double w = 1.0 + 4e-5 * u + 2e-5 * v;
            const double rx = (0.9 * u + 0.05 * v + 120) / w;
            const double ry = (-0.03 * u + 0.85 * v + 200) / w;
            grid.push_back({static_cast<int32_t>(std::lround(u)), static_cast<int32_t>(std::lround(v)),
                            static_cast<int32_t>(std::lround(rx)), static_cast<int32_t>(std::lround(ry))});
        }
    }
    return grid;
}

Bytes PointImage(const std::vector<tagCORRECTINFO>& points, bool raw)
{
    Bytes image;
    for (const tagCORRECTINFO& p : points)
        for (int32_t value : {raw ? p.rx : p.x, raw ? p.ry : p.y}) {
            image.push_back(static_cast<unsigned char>(value >> 8));
            image.push_back(static_cast<unsigned char>(value));
        }
    return image;
}

std::vector<double> FloatsOf(const Bytes& image)
{
    std::vector<double> values;
    for (size_t i = 0; i + 4 <= image.size(); i += 4)
        values.push_back(cameratest::FloatAt(image, i));
    return values;
}

// An orientation runs with the controller's capability bytes and the board's points.
void StartOrientation(AligningAnalyzer& analyzer, unsigned char capability1, unsigned char capability2,
                      std::vector<tagCORRECTINFO> points)
{
    analyzer.OnOrientAppRegistered();
    analyzer.Feed(Frame(0x0E, {capability1, capability2}));
    analyzer.points = std::move(points);
    analyzer.TakeSent();
    analyzer.StartAlignmentDataTransferProcedureIfSupported();
}

class Sp2AlignmentTest : public Sp2ClockTest {
protected:
    void Orient(unsigned char capability1, unsigned char capability2, std::vector<tagCORRECTINFO> points)
    {
        StartOrientation(analyzer, capability1, capability2, std::move(points));
    }

    AligningAnalyzer analyzer;
    zbtest::CAlignmentAnswers controller;
};

TEST_F(Sp2AlignmentTest, AlignmentTypeFollowsCapabilityAndPrecision)
{
    const struct {
        unsigned char c1;
        unsigned char c2;
        int precision;
        int type;
    } cases[] = {
        {0x00, 0x00, 1, 0},  // no hardware support
        {0x20, 0x01, 1, 0},  // bits beyond 0x1F only
        {0x02, 0x00, 0, 1},  {0x04, 0x00, 1, 1}, {0x08, 0x00, 2, 1}, {0x21, 0x00, 7, 1},
        {0x04, 0x00, 0, 0},  // nine points supported, four used
        {0x0E, 0x00, 5, 0},  // another precision
        {0x04, 0x03, 1, 3},  {0x04, 0x01, 1, 2}, {0x04, 0x02, 1, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.type, analyzer.DetermineIfAlignmentIsSupported(c.c1, c.c2, c.precision))
            << int(c.c1) << "/" << int(c.c2) << " precision " << c.precision;
}

TEST_F(Sp2AlignmentTest, TwentyPointRawTransferSendsEveryPointAndCompletes)
{
    const std::vector<tagCORRECTINFO> grid = PerspectiveGrid(7, 6);
    Orient(0x08, 0x00, grid);
    EXPECT_EQ(1, analyzer.GetAlignmentType());
    Converse(analyzer, controller);

    const auto controls = controller.Controls();
    ASSERT_EQ(3u, controls.size());
    for (int state = 1; state <= 3; ++state)
        EXPECT_EQ((Bytes{static_cast<unsigned char>(state), 1, 20}), controls[state - 1]);
    const auto expected = controller.FirstFormPoints();
    ASSERT_EQ(42u, expected.size());
    for (size_t i = 0; i < grid.size(); ++i)
        EXPECT_EQ(std::make_pair(int(grid[i].x), int(grid[i].y)), expected[i]) << i;
    EXPECT_EQ(PointImage(grid, true), controller.Image(kAlignRaw));
    EXPECT_FALSE(controller.Inconsistent());
    EXPECT_FALSE(analyzer.IsOrientInProgress());
    EXPECT_TRUE(analyzer.IsHWBoardAlignmentUsable());
}

TEST_F(Sp2AlignmentTest, StreamedExpectedPointsForModelsThatAskByCount)
{
    analyzer.SetProtocol2ModelNumber(154);
    const std::vector<tagCORRECTINFO> grid = PerspectiveGrid(5, 5);
    Orient(0x04, 0x00, grid);
    const std::vector<SentFrame> sent = Converse(analyzer, controller);
    EXPECT_EQ(PointImage(grid, false), controller.Image(kAlignExpected));
    EXPECT_EQ(PointImage(grid, true), controller.Image(kAlignRaw));
    EXPECT_EQ(0, controller.FirstFormPackets());
    EXPECT_EQ(9, cameratest::CountOf(sent, kAlignExpected)) << "100 bytes, 12 a chunk";
    EXPECT_FALSE(controller.Inconsistent());
}

TEST_F(Sp2AlignmentTest, BorderlessGridSendsOnlyTheUsersPoints)
{
    const std::vector<tagCORRECTINFO> grid = PerspectiveGrid(5, 5);
    Orient(0x04, 0x03, grid);
    EXPECT_EQ(3, analyzer.GetAlignmentType());
    Converse(analyzer, controller);
    ASSERT_FALSE(controller.Controls().empty());
    EXPECT_EQ(9, controller.Controls()[0][2]);
    std::vector<tagCORRECTINFO> interior;
    for (int x = 1; x <= 3; ++x)
        for (int y = 1; y <= 3; ++y)
            interior.push_back(grid[static_cast<size_t>(x * 5 + y)]);
    EXPECT_EQ(PointImage(interior, true), controller.Image(kAlignRaw));
    EXPECT_EQ(9u, controller.FirstFormPoints().size());
}

TEST_F(Sp2AlignmentTest, FirstFormGroupsThreePointsAndSendsTheLastAlone)
{
    Orient(0x04, 0x00, PerspectiveGrid(5, 5));
    const std::vector<SentFrame> sent = Converse(analyzer, controller);
    std::vector<int> firstIndexes;
    std::vector<int> sizes;
    for (const SentFrame& frame : sent)
        if (frame.command == kAlignExpected) {
            firstIndexes.push_back(frame.payload[0]);
            sizes.push_back(static_cast<int>(frame.payload.size() / 4));
        }
    EXPECT_EQ((std::vector<int>{0, 3, 6, 9, 12, 15, 18, 21, 24}), firstIndexes);
    EXPECT_EQ((std::vector<int>{3, 3, 3, 3, 3, 3, 3, 3, 1}), sizes);
}

TEST_F(Sp2AlignmentTest, CoefficientsMapEveryRawCornerOntoItsExpectedPoint)
{
    const std::vector<tagCORRECTINFO> grid = PerspectiveGrid(7, 6);
    Orient(0x08, 0x01, grid);
    EXPECT_EQ(2, analyzer.GetAlignmentType());
    const std::vector<SentFrame> sent = Converse(analyzer, controller);
    const std::vector<double> h = FloatsOf(controller.Image(kAlignCoefficients));
    ASSERT_EQ(30u * 9, h.size());
    EXPECT_EQ(30 * 9 * 4 / 12, cameratest::CountOf(sent, kAlignCoefficients));
    for (int cell = 0; cell < 30; ++cell) {
        const int first = cell + cell / 5;
        for (int corner : {first, first + 1, first + 6, first + 7}) {
            const tagCORRECTINFO& p = grid[static_cast<size_t>(corner)];
            const double* c = &h[static_cast<size_t>(9 * cell)];
            const double d = c[6] * p.rx + c[7] * p.ry + c[8];
            EXPECT_GT(d, 0) << "cell " << cell;
            EXPECT_NEAR(p.x, (c[0] * p.rx + c[1] * p.ry + c[2]) / d, 0.05) << "cell " << cell << " corner " << corner;
            EXPECT_NEAR(p.y, (c[3] * p.rx + c[4] * p.ry + c[5]) / d, 0.05) << "cell " << cell << " corner " << corner;
        }
    }
    EXPECT_EQ(PointImage(grid, true), controller.Image(kAlignRaw)) << "raw points follow the coefficients";
    EXPECT_FALSE(analyzer.IsOrientInProgress());
}

TEST_F(Sp2AlignmentTest, NineByNineGridStreamsItsCoefficientsInTwelveByteChunks)
{
    Orient(0x04, 0x01, PerspectiveGrid(5, 5));
    const std::vector<SentFrame> sent = Converse(analyzer, controller);
    EXPECT_EQ(48, cameratest::CountOf(sent, kAlignCoefficients));
    for (const SentFrame& frame : sent)
        if (frame.command == kAlignCoefficients)
            EXPECT_EQ(14u, frame.payload.size());
    EXPECT_EQ(576u, controller.Image(kAlignCoefficients).size());
}

TEST_F(Sp2AlignmentTest, DegenerateCellSendsNoCoefficients)
{
    legacytest::LogLines log(ZBLOG_SERVICE);
    std::vector<tagCORRECTINFO> grid = PerspectiveGrid(5, 5);
    // Cell 5 (corners 6, 7, 11, 12): corner 12 put on the line through 6 and 7.
    grid[12].rx = grid[7].rx + (grid[7].rx - grid[6].rx);
    grid[12].ry = grid[7].ry + (grid[7].ry - grid[6].ry);
    Orient(0x04, 0x01, grid);
    const std::vector<SentFrame> sent = Converse(analyzer, controller);
    EXPECT_EQ(0, cameratest::CountOf(sent, kAlignCoefficients));
    EXPECT_TRUE(controller.Image(kAlignRaw).empty());
    int errors = 0;
    for (const std::string& line : log.Lines())
        errors += line.find(":  Allignment coefficient calculation error.") != std::string::npos;
    EXPECT_EQ(1, errors);
    EXPECT_TRUE(analyzer.GetAlignmentCoefficients().empty());
}

TEST_F(Sp2AlignmentTest, ChunkRequestsNeverReachOutsideTheImage)
{
    const std::vector<tagCORRECTINFO> grid = PerspectiveGrid(5, 5);
    analyzer.OnOrientAppRegistered();
    analyzer.points = grid;
    analyzer.StartAlignmentDataTransferProcedureIfSupported();  // software: no capability
    analyzer.OnOrientAppRegistered();
    analyzer.TakeSent();
    const Bytes image = PointImage(grid, true);
    ASSERT_EQ(100u, image.size());

    analyzer.Feed(Frame(kAlignRaw, {0x00, 0x05}));
    std::vector<SentFrame> sent = cameratest::Parse(analyzer.TakeSent());
    ASSERT_EQ(1u, sent.size());
    Bytes last{0x00, 0x05};
    last.insert(last.end(), image.end() - 5, image.end());
    EXPECT_EQ(last, sent[0].payload);

    analyzer.Feed(Frame(kAlignRaw, {0x01, 0x00}));
    sent = cameratest::Parse(analyzer.TakeSent());
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(Bytes(image.begin(), image.begin() + 12), Bytes(sent[0].payload.begin() + 2, sent[0].payload.end()));
}

TEST_F(Sp2AlignmentTest, ErrorCountsAndRefusalsEndTheOrientation)
{
    const struct {
        const char* name;
        Bytes frame;
    } cases[] = {
        {"raw 0xFF 0xFF", Frame(kAlignRaw, {0xFF, 0xFF})},
        {"expected 0xFF 0xFF (streamed)", Frame(kAlignExpected, {0xFF, 0xFF})},
        {"coefficients 0xFF 0xFF", Frame(kAlignCoefficients, {0xFF, 0xFF})},
        {"control refused", Frame(kAlignControl, {0x00})},
    };
    for (const auto& c : cases) {
        AligningAnalyzer board;
        board.SetProtocol2ModelNumber(154);
        board.OnOrientAppRegistered();
        board.TakeSent();
        board.Feed(c.frame);
        EXPECT_FALSE(board.IsOrientInProgress()) << c.name;
        // Cancelling restores the controller's correction state.
        EXPECT_EQ(1, cameratest::CountOf(cameratest::Parse(board.TakeSent()), 0x02)) << c.name;
    }
    AligningAnalyzer board;
    board.OnOrientAppRegistered();
    board.Feed(Frame(kAlignCoefficients, {0xFF, 0xFF}));
    ASSERT_EQ(1u, board.forwarded.size());
    EXPECT_EQ((Bytes{kAlignCoefficients, 0xFF, 0xFF}), board.forwarded[0]);
}

TEST_F(Sp2AlignmentTest, SecondStartWhileOneIsOutstandingCancels)
{
    analyzer.OnOrientAppRegistered();
    analyzer.TakeSent();
    analyzer.StartAlignmentDataTransferProcedure();
    EXPECT_EQ(1, cameratest::CountOf(cameratest::Parse(analyzer.TakeSent()), kAlignControl));
    analyzer.StartAlignmentDataTransferProcedure();
    EXPECT_FALSE(analyzer.IsOrientInProgress());
    EXPECT_EQ(0, cameratest::CountOf(cameratest::Parse(analyzer.TakeSent()), kAlignControl));
}

// The one cell's coefficients map the corners of the controller's full scale onto the corners
// of the output range.
void ExpectFullScaleCornersAligned(const std::vector<double>& h, const tagFULLSCALECALDATA& scale)
{
    ASSERT_EQ(9u, h.size());
    const int raw[4][2] = {{scale.XOffset, scale.YOffset},
                           {scale.XOffset, scale.YOffset + scale.YSize},
                           {scale.XOffset + scale.XSize, scale.YOffset},
                           {scale.XOffset + scale.XSize, scale.YOffset + scale.YSize}};
    const int expected[4][2] = {{0, 0}, {0, 4095}, {4095, 0}, {4095, 4095}};
    for (int k = 0; k < 4; ++k) {
        const double d = h[6] * raw[k][0] + h[7] * raw[k][1] + h[8];
        EXPECT_NEAR(expected[k][0], (h[0] * raw[k][0] + h[1] * raw[k][1] + h[2]) / d, 0.05) << k;
        EXPECT_NEAR(expected[k][1], (h[3] * raw[k][0] + h[4] * raw[k][1] + h[5]) / d, 0.05) << k;
    }
}

TEST_F(Sp2AlignmentTest, ManufacturingModeAlignsTheFullScaleCorners)
{
    analyzer.SetIsManufacturingMode(true);
    analyzer.SetFullScaleCalData({100, 200, 3800, 3600});
    Orient(0x02, 0x01, PerspectiveGrid(4, 4));
    Converse(analyzer, controller);
    ASSERT_FALSE(controller.Controls().empty());
    EXPECT_EQ(2, controller.Controls()[0][2]) << "manufacturing count";
    EXPECT_EQ(0, controller.Controls()[0][1]) << "manufacturing flag";
    ExpectFullScaleCornersAligned(FloatsOf(controller.Image(kAlignCoefficients)), {100, 200, 3800, 3600});
}

TEST_F(Sp2AlignmentTest, ManufacturingModeTakesTheBoardsStoredFullScaleUntilAClientSetsOne)
{
    const int board = boardtest::AddBoard(L"/dev/alignment-full-scale");
    const tagFULLSCALECALDATA stored = {50, 80, 3900, 3700};
    boardtest::Settings().SetBoardFullScaleCalData(board, stored);
    const struct {
        const char* name;
        bool set;
        tagFULLSCALECALDATA scale;
    } cases[] = {{"stored", false, stored}, {"set by a client", true, {100, 200, 3800, 3600}}};
    for (const auto& c : cases) {
        AligningAnalyzer aligner;
        zbtest::CAlignmentAnswers answers;
        aligner.boardNumber = board;
        aligner.SetIsManufacturingMode(true);
        if (c.set)
            aligner.SetFullScaleCalData(c.scale);
        StartOrientation(aligner, 0x02, 0x01, PerspectiveGrid(4, 4));
        Converse(aligner, answers);
        SCOPED_TRACE(c.name);
        ExpectFullScaleCornersAligned(FloatsOf(answers.Image(kAlignCoefficients)), c.scale);
    }
    boardtest::ResetBoards();
}

TEST_F(Sp2AlignmentTest, RawDeviceDataAndBoardSizeReports)
{
    analyzer.Feed(StatusReport(0x01));
    analyzer.SetProtocol2ModelNumber(143);
    analyzer.Feed(Frame(0x03, {0x34, 0xA5, 0x12}));
    ASSERT_EQ(1u, analyzer.xy.size());
    EXPECT_EQ((std::vector<long>{0xA34, 0x512}), analyzer.xy[0]);
    ASSERT_EQ(1u, analyzer.preprocessed.size());
    EXPECT_EQ(17, analyzer.preprocessed[0][0]);

    analyzer.Feed(Frame(0x0C, {77}));
    EXPECT_EQ(std::vector<int>{77}, analyzer.sizes);
    EXPECT_EQ(CAtlString(L"77 inches"), analyzer.GetOrvaneTestString(ORVANE_BOARD_SIZE));
    analyzer.TakeSent();
    analyzer.QueryBoardSize();
    const std::vector<SentFrame> sent = cameratest::Parse(analyzer.TakeSent());
    ASSERT_EQ(1u, sent.size());
    EXPECT_TRUE(sent[0].payload.empty());
}

}  // namespace
}  // namespace sp2test
