// The real ZENTABoardService on its own X server, network namespace and settings, with Board1 a
// legacy controller on the simulator's pty: the board comes on line in its preferred frame mode,
// and a tap puts the X pointer on the pixel of the tapped position and clicks button 1 there.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <string>
#include <utility>
#include <vector>

#include "ControllerSimulator.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "ShellTestSupport.h"
#include "XlibMacrosOn.h"
#include "XPointerObserver.h"

using namespace shelltest;

namespace {

constexpr int kLegacyNamespaceTimeMs = 120000;
constexpr int kLegacyWaitMs = 30000;

// A QC4 controller of version 7.1 that starts in `mode` and answers at whatever rate the host sets.
zbtest::LegacyProfile Qc4Controller(int mode)
{
    zbtest::LegacyProfile profile;
    profile.frameMode = mode;
    profile.baud = 0;
    profile.statusIntervalMs = 100;
    return profile;
}

// The pixel of a controller position on a screen of `size` pixels: the analyser scales the 12-bit
// value by 4096 / 4095; a board without orientation data takes the default correction (less 100,
// by 4096 / 3896, 0 up to 100); the board maps 0..4096 onto the display with a shift by 12.
int ScaledPixel(int value, int size)
{
    const long scaled = static_cast<long>(value) * 4096 / 4095;
    const long corrected = scaled < 101 ? 0 : ((scaled - 100) << 12) / 3896;
    return static_cast<int>((corrected * size) >> 12);
}

class LegacyEndToEndTest : public ServiceProgramTest, public ::testing::WithParamInterface<int> {
protected:
    // Board 1 on the simulator's line, a legacy board that keeps the stored line settings.
    void EnterBoard(const std::string& link, bool checksum)
    {
        EnterSimulatorBoard(link, false);
        WriteServiceInt("Board1", "IsDoChecksum", checksum ? 1 : 0);
    }

    bool Logged(const std::string& part) { return LoggedWithin(part, kLegacyWaitMs); }
};

TEST_P(LegacyEndToEndTest, TapMovesThePointerToItsPixelAndClicksButtonOneThere)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kLegacyNamespaceTimeMs);
    const int preferred = GetParam();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    ASSERT_EQ(0, setenv("DISPLAY", m_x->Display().c_str(), 1));
    zbtest::XPointerObserver observer;
    zbtest::CControllerSimulator simulator(Qc4Controller(preferred == 3 ? 1 : 3), std::getenv("TMPDIR"));
    EnterBoard(simulator.LinkPath(), preferred == 3);
    auto service = Start();
    ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*service));
    ASSERT_TRUE(Logged("SIMULATOR:  STATUS CHANGE from BOARD_ANALYZING_DATA to BOARD_OPEN")) << Log();
    // Tapped once the controller speaks the preferred mode.
    ASSERT_TRUE(
        simulator.Log().WaitForCount([](const zbtest::LoggedFrame& f) { return f.IsTo(0x20); }, 1, kLegacyWaitMs))
        << simulator.Log().Text();

    const int x = 1000, y = 3000;
    simulator.Touch(0, x, y);
    const zbtest::ButtonEvents buttons = observer.TakeButtons(2, [] {}, kLegacyWaitMs);
    EXPECT_EQ(zbtest::kLeftClick, buttons) << Log();
    EXPECT_EQ(std::make_pair(ScaledPixel(x, observer.Width()), ScaledPixel(y, observer.Height())), observer.Pointer())
        << Log();

    // Every frame of the host was whole, and in the preferred mode after its request.
    bool asked = false;
    for (const zbtest::LoggedFrame& f : simulator.Log().Entries()) {
        if (f.direction != zbtest::LoggedFrame::Direction::kFromHost)
            continue;
        EXPECT_EQ(zbtest::LoggedFrame::Verdict::kGood, f.verdict) << f.Text();
        if (asked) {
            EXPECT_EQ(preferred, f.frameMode) << f.Text();
        }
        asked = asked || f.IsFrom(0x20);
    }

    service->Signal(SIGTERM);
    EXPECT_EQ(0, service->Wait(kLegacyWaitMs)) << service->Output();
}

INSTANTIATE_TEST_SUITE_P(Modes, LegacyEndToEndTest, ::testing::Values(1, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "prefers_mode_" + std::to_string(info.param);
                         });

}  // namespace

#include "XlibMacrosOff.h"
