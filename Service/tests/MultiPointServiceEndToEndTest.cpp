// Multi-point contacts through the real ZENTABoardService: a protocol-2 controller on the
// simulator's pty reporting every contact in one frame (contact format 3) is Board1 of the
// service, which runs on the test's own X server inside its own network namespace. An X observer
// of the test sees where the pointer goes and which buttons are pressed.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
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

constexpr int kMultiPointNamespaceTimeMs = 110000;
constexpr int kMultiPointWaitMs = 30000;

// A multi-contact protocol-2 controller that answers at whatever rate the host sets.
zbtest::Protocol2Profile MultiContactController()
{
    zbtest::Protocol2Profile profile = zbtest::QuickStandardProtocol2Profile();
    profile.contactFormat = 3;
    return profile;
}

class MultiPointServiceEndToEndTest : public ServiceProgramTest {
protected:
    // Starts the service (once Prepare ran) with Board1 on the simulator's line, projected on the
    // whole screen, without assistance, with gesture recognition as asked, and waits until the
    // board is open.
    void StartWithBoard(bool doGesture)
    {
        m_simulator = std::make_unique<zbtest::CControllerSimulator>(MultiContactController(), std::getenv("TMPDIR"));
        EnterSimulatorBoard(m_simulator->LinkPath(), true);
        WriteServiceInt("Board1", "IsProjected", 1);
        WriteServiceInt("Board1", "BDOUBLECLICKASSISTON", 0);
        WriteServiceInt("Board1", "BMOUSEASSISTON", 0);
        WriteServiceInt("Board1", "IsDoGesture", doGesture ? 1 : 0);
        WriteServiceInt("Machine", "EnableTouchHold", 1);
        m_service = Start();
        ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*m_service));
        ASSERT_TRUE(LoggedWithin("STATUS CHANGE from BOARD_ANALYZING_DATA to BOARD_OPEN", kMultiPointWaitMs)) << Log();
        // The observer opens the display of DISPLAY: the service's.
        setenv("DISPLAY", m_x->Display().c_str(), 1);
        m_observer = std::make_unique<zbtest::XPointerObserver>();
    }

    void TearDown() override
    {
        m_observer.reset();
        m_service.reset();
        m_simulator.reset();
    }

    void Stop()
    {
        m_service->Signal(SIGTERM);
        EXPECT_EQ(0, m_service->Wait(kMultiPointWaitMs)) << m_service->Output();
    }

    // The pixel of a raw position on an unoriented board of this model: the default correction
    // maps raw 100..3996 onto 0..4096 (kept within 0..4095), then the display share of 4096 of the
    // screen's rectangle, which the service takes for the board's display.
    std::pair<int, int> Pixel(int x, int y) const
    {
        return DefaultCorrectionPixel(x, y, m_observer->Width(), m_observer->Height());
    }

    // `count` button events; `pump` runs at every look.
    zbtest::ButtonEvents Buttons(size_t count, const std::function<void()>& pump = [] {})
    {
        return m_observer->TakeButtons(count, pump, kMultiPointWaitMs);
    }

    bool PointerAt(std::pair<int, int> pixel)
    {
        return zbtest::Eventually([&] { return m_observer->Pointer() == pixel; }, kMultiPointWaitMs);
    }
    std::string Where() const
    {
        return std::to_string(m_observer->Pointer().first) + "," + std::to_string(m_observer->Pointer().second);
    }

    std::unique_ptr<zbtest::CControllerSimulator> m_simulator;
    std::unique_ptr<ServiceProcess> m_service;
    std::unique_ptr<zbtest::XPointerObserver> m_observer;
};

TEST_F(MultiPointServiceEndToEndTest, AFingerTapsDragsAndHoldsForARightClick)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kMultiPointNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    ASSERT_NO_FATAL_FAILURE(StartWithBoard(false));
    {
        SCOPED_TRACE("a tap");
        m_simulator->Touch(0, 1000, 3000);
        EXPECT_EQ(Buttons(2), zbtest::kLeftClick) << Log();
        EXPECT_TRUE(PointerAt(Pixel(1000, 3000))) << Where();
    }
    {
        SCOPED_TRACE("a drag");
        m_simulator->Down(0, 2000, 1000);
        m_simulator->Move(0, 2500, 1500);
        m_simulator->Move(0, 3000, 2000);
        EXPECT_TRUE(PointerAt(Pixel(3000, 2000))) << Where();
        m_simulator->Up(0);
        EXPECT_EQ(Buttons(2), zbtest::kLeftClick) << Log();
    }
    {
        SCOPED_TRACE("touch-and-hold: the finger stays until the right click comes");
        m_simulator->Down(0, 1500, 2500);
        const zbtest::ButtonEvents buttons = Buttons(4, [&] { m_simulator->Move(0, 1500, 2500); });
        m_simulator->Up(0);
        zbtest::ButtonEvents expected = zbtest::kLeftClick;
        expected.insert(expected.end(), zbtest::kRightClick.begin(), zbtest::kRightClick.end());
        EXPECT_EQ(buttons, expected) << Log();
        EXPECT_TRUE(PointerAt(Pixel(1500, 2500))) << Where();
    }
    Stop();
}

TEST_F(MultiPointServiceEndToEndTest, WithGestureRecognitionATapClicksAtTheLiftAndTwoFingersClickButtonThree)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kMultiPointNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    ASSERT_NO_FATAL_FAILURE(StartWithBoard(true));
    {
        SCOPED_TRACE("a tap");
        m_simulator->Down(0, 1000, 3000);
        m_simulator->Up(0);
        EXPECT_EQ(Buttons(2), zbtest::kLeftClick) << Log();
        EXPECT_TRUE(PointerAt(Pixel(1000, 3000))) << Where();
    }
    {
        SCOPED_TRACE("a two-finger tap");
        m_simulator->Down(0, 2000, 2000);
        m_simulator->Down(1, 2080, 2040);
        m_simulator->Up(1);
        m_simulator->Up(0);
        EXPECT_EQ(Buttons(2), zbtest::kRightClick) << Log();
    }
    Stop();
}

}  // namespace

#include "XlibMacrosOff.h"
