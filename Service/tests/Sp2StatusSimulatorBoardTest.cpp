// A real board object polling the controller simulator for its status: reports the controller
// sends unasked add no polling, and requests whose answers are lost are asked again.

#include <gtest/gtest.h>

#include <cstdlib>

#include "BoardTestSupport.h"
#include "CZENTABoard.h"
#include "ControllerSimulator.h"
#include "Eventually.h"
#include "Sp2StartUpSchedule.h"

namespace {

using zbtest::CControllerSimulator;
using zbtest::LoggedFrame;

const int kStatusBoardWaitMs = 20000;
constexpr int64_t kPeriodMs = CSerialProtocol2StreamAnalyzer::kStatusRequestPeriodMs;

bool IsStatusRequest(const LoggedFrame& frame)
{
    return frame.IsFrom(0x00);
}

class Sp2StatusSimulatorBoardTest : public boardtest::BoardRecordsTest {
protected:
    void SetUp() override
    {
        m_board = boardtest::BringSerialProtocol2BoardOnline(m_simulator.LinkPath());
        ASSERT_TRUE(boardtest::WaitForStartUpSchedule(m_simulator.Log(), kStatusBoardWaitMs)) << m_simulator.Log().Text();
    }

    // Waits for `count` more status requests; the log times of the first and the last of them.
    bool NextRequests(size_t count, int64_t* firstMs, int64_t* lastMs)
    {
        const size_t asked = m_simulator.Log().Count(IsStatusRequest);
        if (!m_simulator.Log().WaitForCount(IsStatusRequest, asked + count, kStatusBoardWaitMs))
            return false;
        size_t seen = 0;
        for (const LoggedFrame& frame : m_simulator.Log().Entries()) {
            if (!IsStatusRequest(frame) || ++seen <= asked)
                continue;
            if (seen == asked + 1)
                *firstMs = frame.timeMs;
            if (seen == asked + count)
                *lastMs = frame.timeMs;
        }
        return true;
    }

    CControllerSimulator m_simulator{zbtest::QuickStandardProtocol2Profile(), std::getenv("TMPDIR")};
    int m_board = -1;
};

TEST_F(Sp2StatusSimulatorBoardTest, UnaskedReportsAddNoPolling)
{
    // The controller answers at once; the board asks once a period.
    for (int report = 0; report < 10; ++report)
        m_simulator.SendFrame(0x00, {0x01, 0x00});
    int64_t first = 0;
    int64_t last = 0;
    ASSERT_TRUE(NextRequests(41, &first, &last)) << m_simulator.Log().Text();
    // One period of slack for the line's delivery of the first request.
    EXPECT_GE(last - first, 39 * kPeriodMs) << m_simulator.Log().Text();
}

TEST_F(Sp2StatusSimulatorBoardTest, LostAnswersAreAskedAgain)
{
    m_simulator.Silence(0x00);
    int64_t first = 0;
    int64_t last = 0;
    ASSERT_TRUE(NextRequests(3, &first, &last)) << "unanswered requests are asked again";
    m_simulator.Silence(0x00, false);
    EXPECT_TRUE(NextRequests(20, &first, &last)) << "answered again, polling goes on";
}

}  // namespace
