#pragma once
// What the corner orientations left in the service, read back by a client of its own (a private
// client core, so nothing the program under test cached answers).

#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "CZBSDK2.h"
#include "CZBSDK2BoardSettings.h"
#include "ControllerSimulator.h"
#include "Eventually.h"
#include "ServiceProcess.h"
#include "ShellTestSupport.h"
#include "XvfbFixture.h"

namespace cornertest {

constexpr int kReadBackMs = 30000;

// Board 1's full-scale data: top offset, left offset, height, width.
inline std::vector<int> StoredFullScale()
{
    CZBSDK2 sdk(true);
    CZBSDK2BoardSettings settings(&sdk);
    std::vector<int> values(4, -1);
    zbtest::Eventually([&] { return sdk.ZBSDKGetBoardCount() >= 1; }, kReadBackMs);
    settings.ZBSDKGetBoardFullScaleCalData(1, values[0], values[1], values[2], values[3]);
    return values;
}

// Board 1's strip of that name: top, left, bottom, right and the fifth value.
inline std::vector<int> StoredStrip(const wchar_t* name)
{
    CZBSDK2 sdk(true);
    CZBSDK2BoardSettings settings(&sdk);
    std::vector<int> values(5, -1);
    zbtest::Eventually([&] { return sdk.ZBSDKGetBoardCount() >= 1; }, kReadBackMs);
    settings.ZBSDKGetBoardStripDimensionsW(1, name, values[0], values[1], values[2], values[3], values[4]);
    return values;
}

// Stores the strip through a client of its own and waits until the service holds it.
inline bool StoreStrip(const wchar_t* name, const std::vector<int>& values)
{
    CZBSDK2 sdk(true);
    CZBSDK2BoardSettings settings(&sdk);
    if (!zbtest::Eventually([&] { return sdk.ZBSDKGetBoardCount() >= 1; }, kReadBackMs))
        return false;
    settings.ZBSDKSetBoardStripDimensionsW(1, name, values[0], values[1], values[2], values[3], values[4]);
    return zbtest::Eventually([&] { return StoredStrip(name) == values; }, kReadBackMs);
}

// A case with the real service on its private X server and board 1 on the controller simulator,
// not projected.
class CornerServiceTest : public zbtest::ServiceProgramTest {
protected:
    // Starts them (on an X server of those screens when given) and waits until the board is open
    // and the service can be found.
    void StartServiceWithABoard(const std::optional<zbtest::XvfbScreens>& screens = std::nullopt)
    {
        if (screens) {
            m_x = std::make_unique<zbtest::XvfbServer>(*screens);
            ASSERT_TRUE(m_x->Running()) << m_x->Error();
            m_logPath = zbtest::PrepareDriversFolder();
        } else {
            ASSERT_NO_FATAL_FAILURE(Prepare());
        }
        m_simulator = std::make_unique<zbtest::CControllerSimulator>(zbtest::QuickStandardProtocol2Profile(),
                                                                     std::getenv("TMPDIR"));
        shelltest::EnterSimulatorBoard(m_simulator->LinkPath(), true);
        shelltest::WriteServiceInt("Board1", "IsProjected", 0);
        m_service = Start();
        ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*m_service));
        ASSERT_TRUE(LoggedWithin("STATUS CHANGE from BOARD_ANALYZING_DATA to BOARD_OPEN", kReadBackMs)) << Log();
        ASSERT_NE(zbtest::DiscoverServicePort(kReadBackMs), 0) << Log();
    }

    void TearDown() override
    {
        m_service.reset();
        m_simulator.reset();
    }

    std::unique_ptr<zbtest::CControllerSimulator> m_simulator;
    std::unique_ptr<zbtest::ServiceProcess> m_service;
};

}  // namespace cornertest
