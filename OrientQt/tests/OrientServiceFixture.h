#pragma once
// The real service on a private X server with boards on the controller simulator, for the cases
// that run the orientation, in the test's own process or as a program, against it.

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Artwork.h"
#include "CZBSDK2.h"
#include "CZBSDK2BoardSettings.h"
#include "ControllerSimulator.h"
#include "Eventually.h"
#include "ServiceProcess.h"
#include "ShellTestSupport.h"
#include "TargetDialogTestSupport.h"
#include "TestSandbox.h"
#include "XvfbFixture.h"

namespace orienttest {

// Programs started by a case draw without GL (its integration leaks a block of each window), and
// the blocks fontconfig and the session bus keep at exit are not reported; the rules go to that
// file of the sandbox.
inline void QuietProgramLeaks(const std::string& rulesFile)
{
    setenv("QT_XCB_GL_INTEGRATION", "none", 1);
    const std::string leaks = zbtest::SandboxPath(rulesFile);
    std::ofstream(leaks) << "leak:libfontconfig.so\nleak:libdbus-1.so\nleak:QThread::QThread\n";
    setenv("LSAN_OPTIONS", ("print_suppressions=0:suppressions=" + leaks).c_str(), 1);
}

// A case with the real service and boards on simulators of their own, not projected.
class OrientServiceTest : public zbtest::ServiceProgramTest {
protected:
    // The private X server of those screens (one 1280 x 1024 screen without) and the drivers folder.
    void PrepareScreens(const std::optional<zbtest::XvfbScreens>& screens)
    {
        if (!screens) {
            ASSERT_NO_FATAL_FAILURE(Prepare());
            return;
        }
        m_x = std::make_unique<zbtest::XvfbServer>(*screens);
        ASSERT_TRUE(m_x->Running()) << m_x->Error();
        m_logPath = zbtest::PrepareDriversFolder();
    }

    // The next board (Board1 first) on that simulator, not projected.
    void EnterBoard(std::unique_ptr<zbtest::CControllerSimulator> simulator, bool protocol2 = true)
    {
        m_simulators.push_back(std::move(simulator));
        const int board = static_cast<int>(m_simulators.size());
        shelltest::EnterSimulatorBoard(m_simulators.back()->LinkPath(), protocol2, 0x1, board);
        shelltest::WriteServiceInt("Board" + std::to_string(board), "IsProjected", 0);
    }

    // A simulator of that profile in the case's temporary folder.
    template <class Profile>
    static std::unique_ptr<zbtest::CControllerSimulator> Simulator(const Profile& profile)
    {
        return std::make_unique<zbtest::CControllerSimulator>(profile, std::getenv("TMPDIR"));
    }

    // Starts the service and waits until it is up, every entered board is open and the service
    // can be found, each within `waitMs`.
    void StartAndAwaitBoards(int waitMs)
    {
        m_service = Start();
        ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*m_service));
        const size_t boards = m_simulators.size();
        if (boards > 0)
            ASSERT_TRUE(zbtest::Eventually(
                [&] { return zbtest::Count(Log(), "from BOARD_ANALYZING_DATA to BOARD_OPEN") >= boards; }, waitMs))
                << Log();
        ASSERT_NE(zbtest::DiscoverServicePort(waitMs), 0) << Log();
    }

    zbtest::CControllerSimulator& Board(int board = 1) { return *m_simulators.at(static_cast<size_t>(board - 1)); }

    void TearDown() override
    {
        m_service.reset();
        m_simulators.clear();
    }

    std::vector<std::unique_ptr<zbtest::CControllerSimulator>> m_simulators;
    std::unique_ptr<zbtest::ServiceProcess> m_service;
};

// Such a case with a widget application and a client of the service in the test's own process.
class OrientClientTest : public OrientServiceTest {
protected:
    // The application and the client on the service's X server.
    void OpenClient()
    {
        setenv("DISPLAY", m_x->Display().c_str(), 1);
        m_app = XApplication();
        artwork::InitArtwork();
        m_core = std::make_unique<CZBSDK2>(false);
    }

    // Waits until the client's board list holds Board1 with that model.
    void WaitForModel(int model)
    {
        CZBSDK2BoardSettings settings(m_core.get());
        ASSERT_TRUE(Within([&] {
            return m_core->ZBSDKGetBoardCount() >= 1 && settings.ZBSDKGetBoardModelNumber(1) == model;
        })) << Log();
    }

    void TearDown() override
    {
        m_core.reset();
        m_app.reset();
        OrientServiceTest::TearDown();
    }

    std::unique_ptr<QApplication> m_app;
    std::unique_ptr<CZBSDK2> m_core;
};

}  // namespace orienttest
