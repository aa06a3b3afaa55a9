#pragma once
// The diagnostics dialogs against the real service: Board1 on a controller simulator (protocol 2
// or legacy), open and not projected, and a workbench on a main window of the service's X server
// with board 1 active once the service knows its model.

#include <QApplication>
#include <QMainWindow>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "BoardOneServiceTest.h"
#include "CZBDiagWorkbench.h"
#include "CZBSDK2BoardSettings.h"
#include "CZBSDK2Diag.h"
#include "ControllerProfiles.h"
#include "ControllerSimulator.h"
#include "DiagWidgetTest.h"
#include "NetNamespace.h"
#include "QtEventually.h"
#include "QtTestApplication.h"
#include "ServiceProcess.h"
#include "ShellTestSupport.h"
#include "TestOutput.h"

// The simulated camera bars, for cases run on each: the case name's suffix, the controller's
// device type and the board's model.
struct SimulatedCameraBar {
    const char* name;
    uint8_t deviceType;
    unsigned char model;
};
inline const SimulatedCameraBar kSimulatedCameraBars[] = {
    {"model_144", 0x03, 144},
    {"model_155", 0x62, 155},
};
inline std::string SimulatedCameraBarName(const ::testing::TestParamInfo<SimulatedCameraBar>& info)
{
    return info.param.name;
}

class SimulatedDiagBoardTest : public zbtest::BoardOneServiceTest {
protected:
    static constexpr int kNamespaceMs = 180000;
    static constexpr int kWaitMs = 30000;

    static bool Within(const std::function<bool()>& condition)
    {
        return zbtest::EventuallyHandlingEvents(condition, kWaitMs);
    }

    // giveModel: the workbench tells the service the model, for controllers whose device type
    // the service's table does not know (0x62: model 155).
    void StartProtocol2(const zbtest::Protocol2Profile& profile, unsigned char model, bool giveModel = false)
    {
        ASSERT_NO_FATAL_FAILURE(StartBoardOne(profile));
        ASSERT_NO_FATAL_FAILURE(OpenWorkbench(model, giveModel));
    }

    void StartLegacy(const zbtest::LegacyProfile& profile, unsigned char model)
    {
        ASSERT_NO_FATAL_FAILURE(Prepare());
        m_simulator = std::make_unique<zbtest::CControllerSimulator>(profile, std::getenv("TMPDIR"));
        shelltest::EnterSimulatorBoard(m_simulator->LinkPath(), false);
        shelltest::WriteServiceInt("Board1", "IsProjected", 0);
        m_service = Start();
        ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*m_service));
        ASSERT_TRUE(LoggedWithin("STATUS CHANGE from BOARD_ANALYZING_DATA to BOARD_OPEN", kWaitMs)) << Log();
        ASSERT_NE(zbtest::DiscoverServicePort(kWaitMs), 0) << Log();
        ASSERT_NO_FATAL_FAILURE(OpenWorkbench(model));
    }

    // A legacy controller that answers at any rate and reports `model` in its diagnostics.
    static zbtest::LegacyProfile LegacyController(unsigned char model)
    {
        zbtest::LegacyProfile profile;
        profile.baud = 0;
        profile.statusIntervalMs = 100;
        profile.diagnostics[0x02] = static_cast<uint16_t>(model << 8 | 0x05);
        return profile;
    }

    static void SaveScreenshot(QWidget& widget, const std::string& name) { SaveWidgetScreenshot(widget, name); }

    void TearDown() override
    {
        m_workbench.reset();
        m_window.reset();
        m_application.reset();
        StopBoardOne();
    }

    // A workbench on a shown main window of the service's X server, its application made first.
    void OpenWorkbenchWindow()
    {
        m_application = DiagApplication(m_x->Display());
        m_window = std::make_unique<QMainWindow>();
        m_workbench = std::make_unique<CZBDiagWorkbench>(m_window.get());
        m_window->setCentralWidget(m_workbench->centralWidget());
        m_window->resize(800, 600);
        m_window->show();
    }

    std::unique_ptr<QtTestApplication> m_application;
    std::unique_ptr<QMainWindow> m_window;
    std::unique_ptr<CZBDiagWorkbench> m_workbench;

private:
    void OpenWorkbench(unsigned char model, bool giveModel = false)
    {
        OpenWorkbenchWindow();
        ASSERT_TRUE(Within([&] {
            if (giveModel && m_workbench->boardCount() == 1 &&
                m_workbench->ZBSDK2BoardSettings()->ZBSDKGetBoardModelNumber(1) != model)
                m_workbench->ZBSDK2Diag()->ZBSDKSetBoardModelNumber(1, model);
            return m_workbench->boardCount() == 1 &&
                   m_workbench->ZBSDK2BoardSettings()->ZBSDKGetBoardModelNumber(1) == model;
        })) << "model " << int(m_workbench->ZBSDK2BoardSettings()->ZBSDKGetBoardModelNumber(1)) << "\n"
            << Log();
        m_workbench->setActiveBoardNumber(1);
    }
};
