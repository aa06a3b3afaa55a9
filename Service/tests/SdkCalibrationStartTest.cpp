// The start of a protocol-2 camera calibration over the wire: the request turns the delta angles
// off and is done, raw reporting follows a second later off the request thread and outside the
// board-object lock, and a start stopped before then never turns raw reporting on.
#include <algorithm>
#include <chrono>
#include <memory>

#include "CIntMessage.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "SdkCameraModels.h"
#include "SdkDeviceTestSupport.h"

namespace sdkdevicetest {
namespace {

const Bytes kDeltaAnglesOff{0xA0, 0x31, 0xFF, 1, 0};
const Bytes kDeltaAnglesOn{0xA0, 0x31, 0xFF, 1, 1};
const Bytes kRawReportingOn{0x02, 0x08, 0x08};
const Bytes kRawReportingOff{0x02, 0x08, 0x00};

class SdkCalibrationStartTest : public SdkDeviceTest {
protected:
    // The delta-angle and device-control frames the board wrote so far.
    std::vector<Bytes> Calibration()
    {
        TakeAll();
        std::vector<Bytes> frames;
        for (const Bytes& frame : m_written)
            if (frame[0] == 0xA0 || frame[0] == 0x02)
                frames.push_back(frame);
        return frames;
    }
    // Whether the board writes `frame` within the time.
    bool Written(const Bytes& frame)
    {
        return zbtest::Eventually(
            [&] {
                TakeAll();
                return std::find(m_written.begin(), m_written.end(), frame) != m_written.end();
            },
            10000);
    }

    int m_board = AddBoard(kPenDisplayCameraModel, true);

private:
    void TakeAll()
    {
        for (Bytes& frame : TakeSp2(m_board))
            m_written.push_back(std::move(frame));
    }
    std::vector<Bytes> m_written;
};

RUN_CASES_INSIDE_NET_NAMESPACE(SdkCalibrationStartTest);

TEST_F(SdkCalibrationStartTest, RawReportingFollowsASecondLaterWhileOtherClientsAreServed)
{
    SdkWireClient other(server.GetServerPort());
    ASSERT_TRUE(other.Register(2));
    // The first write (delta angles off) makes the holder take the board lock as soon as the
    // request lets go of it; the second half waits for it.
    BoardLockHolder holder;
    Connection(m_board).m_onWrite = [&] { holder.Take(); };
    const std::shared_ptr<void> cleanUp(nullptr, [&](void*) {
        holder.Release();
        Connection(m_board).m_onWrite = nullptr;
    });
    const auto asked = std::chrono::steady_clock::now();
    Request(new CIntMessage(Object::CAMERA_RAW_DATA_ID, m_board));
    ASSERT_TRUE(holder.WaitHeld()) << "the request let go of the board lock";
    EXPECT_EQ(Calibration(), std::vector<Bytes>{kDeltaAnglesOff}) << "the request does not wait for the second half";
    EXPECT_TRUE(other.Ask(Object::GET_VERSION_REQUEST_ID, 7)) << "another client is answered meanwhile";
    holder.Release();
    ASSERT_TRUE(Written(kRawReportingOn));
    EXPECT_GE(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(1000));
    EXPECT_EQ(Calibration(), (std::vector<Bytes>{kDeltaAnglesOff, kRawReportingOn}));
    EXPECT_EQ(Board(m_board).GetCalibrateState(), 1);
}

// A start stopped at once, then started again: the first start's second half, due first, finds
// its start over and sends nothing; raw reporting comes on once, for the second start. The
// second camera-settings query, asked once raw reporting is on and due after every second half,
// shows that none is left to come.
TEST_F(SdkCalibrationStartTest, AStartStoppedBeforeItsSecondHalfNeverTurnsRawReportingOn)
{
    Request(new CIntMessage(Object::CAMERA_RAW_DATA_ID, m_board));
    Request(new CIntMessage(Object::STOP_CAMERA_RAW_DATA_ID, m_board));
    EXPECT_EQ(Calibration(), (std::vector<Bytes>{kDeltaAnglesOff, kRawReportingOff, kDeltaAnglesOn}));
    EXPECT_EQ(Board(m_board).GetCalibrateState(), 0);
    Request(new CIntMessage(Object::CAMERA_RAW_DATA_ID, m_board));
    ASSERT_TRUE(Written(kRawReportingOn));
    Request(new CIntMessage(Object::CAMERA_SETTINGS_ID, m_board));
    ASSERT_TRUE(Written(Bytes{0xAC, 49, 1}));
    EXPECT_EQ(Calibration(), (std::vector<Bytes>{kDeltaAnglesOff, kRawReportingOff, kDeltaAnglesOn, kDeltaAnglesOff,
                                                 kRawReportingOn}));
}

}  // namespace
}  // namespace sdkdevicetest
