// The group of large camera boards: panel slots and camera numbering, residuals, the angle
// report cycle, reports read within their frame, and members leaving while another member's
// data thread decodes.

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "BoardTestSupport.h"
#include "CDunlowBoard.h"
#include "CameraCommandCodes.h"
#include "CameraTestSupport.h"
#include "Eventually.h"
#include "LegacyTestSupport.h"

namespace sp2test {
namespace {

using cameratest::CountOf;
using cameratest::kAngleReportCommand;
using cameratest::kCoefficientsCommand;
using cameratest::Parse;


class Member : public RecordingAnalyzer {
public:
    explicit Member(int number) : m_number(number) { CreateCameras(); }
    int GetBoardNumber() override { return m_number; }

private:
    int m_number;
};

// An angle report of two cameras with these raw observations.
Bytes AngleReport(const std::vector<int>& left, const std::vector<int>& right)
{
    Bytes payload{0x02, static_cast<unsigned char>(left.size()), static_cast<unsigned char>(right.size())};
    for (const std::vector<int>* camera : {&left, &right})
        for (int value : *camera) {
            payload.push_back(static_cast<unsigned char>(value >> 8));
            payload.push_back(static_cast<unsigned char>(value));
        }
    return payload.size() > 14 ? LongFrame(kAngleReportCommand, payload) : Frame(kAngleReportCommand, payload);
}

class CameraGroupTest : public ::testing::Test {
protected:
    static constexpr int kRecords = 3;

    // Board records are slow to make: a case makes the few it uses, once.
    static void TearDownTestSuite() { boardtest::ResetBoards(); }

    static int Record(int record)
    {
        if (s_boards[record] < 0) {
            const CAtlString path(("/dev/camera-group-" + std::to_string(record)).c_str());
            s_boards[record] = boardtest::AddBoard(path.GetString());
        }
        return s_boards[record];
    }
    // A member on record `record`, which gets this panel index and these residual settings.
    static std::unique_ptr<Member> NewMember(int record, int panel, int residualX = 0, int residualY = 0)
    {
        const int board = Record(record);
        SetPanel(record, panel);
        boardtest::Settings().SetBoardTriangulationResidualX(board, residualX);
        boardtest::Settings().SetBoardTriangulationResidualY(board, residualY);
        return std::make_unique<Member>(board);
    }
    static void SetPanel(int record, int panel) { boardtest::Settings().SetBoardPanelIndex(Record(record), panel); }

    std::shared_ptr<CDunlowBoard> group = std::make_shared<CDunlowBoard>(0);
    static int s_boards[kRecords];
};

int CameraGroupTest::s_boards[CameraGroupTest::kRecords] = {-1, -1, -1};

TEST_F(CameraGroupTest, MembersTakeTheSlotOfTheirPanelAndNumberTheirCamerasAcrossTheGroup)
{
    legacytest::LogLines log(ZBLOG_DEBUG);
    auto a = NewMember(0, 0, 3, 5);
    auto b = NewMember(1, 2, 7, 2);
    ASSERT_TRUE(group->AddBoard(a.get()));
    ASSERT_TRUE(group->AddBoard(b.get()));
    EXPECT_EQ(2, group->GetNumberOfBoards());
    EXPECT_EQ(a.get(), group->GetBoard(0));
    EXPECT_EQ(nullptr, group->GetBoard(1));
    EXPECT_EQ(b.get(), group->GetBoard(2));
    EXPECT_EQ(0, a->GetCameras()[0].cameraIndex);
    EXPECT_EQ(1, a->GetCameras()[1].cameraIndex);
    EXPECT_EQ(4, b->GetCameras()[0].cameraIndex);
    EXPECT_EQ(5, b->GetCameras()[1].cameraIndex);
    EXPECT_EQ(&b->GetCameras()[1], group->GetMemberCamera(5));
    EXPECT_EQ(nullptr, group->GetMemberCamera(2));
    EXPECT_EQ(group, b->GetDunlowBoard());
    for (Member* member : {a.get(), b.get()}) {
        const std::vector<SentFrame> sent = Parse(member->TakeSent());
        EXPECT_EQ(1, CountOf(sent, kCoefficientsCommand));
        EXPECT_EQ(1, CountOf(sent, kAngleReportCommand));
    }
    // The group keeps the largest residuals of its members.
    EXPECT_EQ(7.0, group->GetTriangulationResidualX());
    EXPECT_EQ(5.0, group->GetTriangulationResidualY());

    b->Feed(AngleReport({20000}, {}));
    EXPECT_EQ(1, log.Count("cameras{5}.number_of_observations = 1;"));
    EXPECT_EQ(1, log.Count("cameras{5}.observed_column{1} = 226;"));

    // Moving to another panel moves the member and renumbers its cameras.
    SetPanel(0, 1);
    ASSERT_TRUE(group->AddBoard(a.get()));
    EXPECT_EQ(2, group->GetNumberOfBoards());
    EXPECT_EQ(nullptr, group->GetBoard(0));
    EXPECT_EQ(a.get(), group->GetBoard(1));
    EXPECT_EQ(2, a->GetCameras()[0].cameraIndex);
    EXPECT_EQ(3, a->GetCameras()[1].cameraIndex);
    EXPECT_EQ(nullptr, group->GetMemberCamera(0));
    EXPECT_EQ(&a->GetCameras()[0], group->GetMemberCamera(2));

    EXPECT_TRUE(group->RemoveBoard(b.get()));
    EXPECT_EQ(3.0, group->GetTriangulationResidualX());
    EXPECT_EQ(5.0, group->GetTriangulationResidualY());
}

TEST_F(CameraGroupTest, RefusesBoardsItCannotPlace)
{
    EXPECT_FALSE(group->AddBoard(nullptr));
    for (int panel : {-1, 3}) {
        auto outside = NewMember(0, panel);
        EXPECT_FALSE(group->AddBoard(outside.get())) << panel;
        EXPECT_EQ(nullptr, outside->GetDunlowBoard()) << panel;
    }
    auto first = NewMember(0, 0);
    auto second = NewMember(1, 1, 4, 0);
    auto third = NewMember(2, 2);
    Member fourth(third->GetBoardNumber());
    for (Member* member : {first.get(), second.get(), third.get()})
        EXPECT_TRUE(group->AddBoard(member));
    EXPECT_FALSE(group->AddBoard(&fourth)) << "three members at most";
    EXPECT_EQ(3, group->GetNumberOfBoards());
    EXPECT_EQ(4.0, group->GetTriangulationResidualX());
    EXPECT_FALSE(group->RemoveBoard(&fourth));
    EXPECT_TRUE(group->RemoveBoard(second.get()));
    EXPECT_EQ(nullptr, second->GetDunlowBoard());
    EXPECT_FALSE(group->RemoveBoard(second.get()));
    // Residuals are those of the members left.
    EXPECT_EQ(0.0, group->GetTriangulationResidualX());
}

TEST_F(CameraGroupTest, NewCycleStartsWhenTheLastMemberHasReported)
{
    auto a = NewMember(0, 0);
    auto b = NewMember(1, 1);
    group->AddBoard(a.get());
    group->AddBoard(b.get());
    a->TakeSent();
    b->TakeSent();

    a->Feed(AngleReport({16400, 16416}, {17000}));
    EXPECT_TRUE(a->GetReceivedTouch());
    EXPECT_EQ(2, a->GetCameras()[0].numberOfObservations);
    EXPECT_EQ(1.0, a->GetCameras()[0].observedColumns[0]);
    EXPECT_EQ(0, CountOf(Parse(a->TakeSent()), kAngleReportCommand)) << "the cycle waits for b";
    a->Feed(AngleReport({16384}, {}));
    EXPECT_EQ(1, a->GetCameras()[0].numberOfObservations) << "a second report overwrites the first";

    b->Feed(AngleReport({0}, {}));
    EXPECT_EQ(-1024.0, b->GetCameras()[0].observedColumns[0]);
    for (Member* member : {a.get(), b.get()}) {
        EXPECT_FALSE(member->GetReceivedTouch());
        EXPECT_EQ(0, member->GetCameras()[0].numberOfObservations);
        EXPECT_EQ(1, CountOf(Parse(member->TakeSent()), kAngleReportCommand)) << "asked again";
    }

    // Adding a member that is in its slot already restarts its part of the cycle.
    a->Feed(AngleReport({16400}, {}));
    ASSERT_TRUE(group->AddBoard(a.get()));
    EXPECT_FALSE(a->GetReceivedTouch());
    const std::vector<SentFrame> sent = Parse(a->TakeSent());
    EXPECT_EQ(1, CountOf(sent, kCoefficientsCommand));
    EXPECT_EQ(1, CountOf(sent, kAngleReportCommand));
}

TEST_F(CameraGroupTest, AngleReportsAreReadWithinTheirFrame)
{
    const struct {
        const char* name;
        Bytes frame;
    } ignored[] = {
        {"more observations than the frame holds", Frame(kAngleReportCommand, {0x02, 5, 0, 0x40, 0x00})},
        {"counts cut off", Frame(kAngleReportCommand, {0x02})},
        {"camera count 0 is 16", Frame(kAngleReportCommand, {0x00, 0, 0})},
        {"bits 5-4 set", Frame(kAngleReportCommand, {0x12, 0, 0})},
    };
    for (const auto& c : ignored) {
        Member member(0);
        member.Feed(c.frame);
        EXPECT_FALSE(member.GetReceivedTouch()) << c.name;
        EXPECT_EQ(0, member.GetCameras()[0].numberOfObservations) << c.name;
    }
    RecordingAnalyzer plain;
    plain.Feed(AngleReport({16400}, {}));
    EXPECT_FALSE(plain.GetReceivedTouch()) << "no camera records";
}

TEST_F(CameraGroupTest, ProjectionMatricesOfTheCamerasComeWithTheCoefficientAnswer)
{
    Member member(0);
    member.SetProtocol2ModelNumber(149);
    Bytes payload{0x00, 96};
    for (int i = 0; i < 12; ++i) {
        const double value = 0.5 * (i + 1);
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof(bits));
        for (int shift = 56; shift >= 0; shift -= 8)
            payload.push_back(static_cast<unsigned char>(bits >> shift));
    }
    member.Feed(LongFrame(kCoefficientsCommand, payload));
    for (int c = 0; c < 2; ++c)
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(0.5 * (6 * c + k + 1), member.GetCameras()[c].projectionMatrix[k]) << c << "," << k;
}

TEST_F(CameraGroupTest, MemberLeavesAndTheGroupGoesWhileTheMemberDecodes)
{
    auto a = NewMember(0, 0);
    group->AddBoard(a.get());
    std::atomic<bool> stop{false};
    std::atomic<int> reports{0};
    std::thread dataThread([&] {
        while (!stop.load()) {
            a->Feed(AngleReport({16400, 16500}, {17000}));
            a->TakeSent();
            ++reports;
        }
    });
    ASSERT_TRUE(zbtest::Eventually([&] { return reports.load() > 10; }, 20000));
    // The router: the member goes off line, and its removal drops the group.
    EXPECT_TRUE(group->RemoveBoard(a.get()));
    std::weak_ptr<CDunlowBoard> gone = group;
    group.reset();
    const int before = reports.load();
    ASSERT_TRUE(zbtest::Eventually([&] { return reports.load() > before + 5; }, 20000));
    stop.store(true);
    dataThread.join();
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(nullptr, a->GetDunlowBoard());
}

}  // namespace
}  // namespace sp2test
