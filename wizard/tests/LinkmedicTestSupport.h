#pragma once
// What the wizard's page tests share: the wizard window on an X server with the intro page's scan
// timings shortened, entered at a chosen page with the board helper's state set; the real service
// with boards on controller simulators; and the tools launcher's install folders full of stubs
// (LauncherTestSupport.h) for the cases where the service must not start.
//
// Two fixtures:
// - LinkmedicServiceTest: the real service on its own X server. Call StartService(boards) inside
//   the test's namespaces (RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN), then MakeWizard().
// - LinkmedicStubTest: the suite's X server, no service (a refusing client port), and the
//   launcher's stubs: "-start" of the service is recorded and no service window appears.
// Both: EnterPage(id, setup) sets the helper's members through `setup`, makes `id` the start page
// and shows the window (a shown one starts again there); Screenshot(name) saves the window into
// the test's output folder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGridLayout>
#include <QTableView>
#include <QWidget>

#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "CBoardHelper.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
#include "CZBSDK2Diag.h"
#include "ClientServicePort.h"
#include "ControllerProfiles.h"
#include "ControllerSimulator.h"
#include "Eventually.h"
#include "IntroPage.h"
#include "LauncherTestSupport.h"
#include "LinkmedicQt.h"
#include "NetNamespace.h"
#include "QtEventually.h"
#include "QtTestApplication.h"
#include "ServiceProcess.h"
#include "ShellTestSupport.h"
#include "TestOutput.h"
#include "XvfbFixture.h"

namespace linkmedictest {

constexpr int kWaitMs = 30000;
constexpr int kNamespaceMs = 180000;

inline bool Within(const std::function<bool()>& condition, int timeoutMs = kWaitMs)
{
    return zbtest::EventuallyHandlingEvents(condition, timeoutMs);
}

// Row, column and spans of the widget in the grid; -1s when it is not there.
inline std::array<int, 4> GridPlace(QGridLayout& grid, QWidget* widget)
{
    std::array<int, 4> place{-1, -1, -1, -1};
    const int index = grid.indexOf(widget);
    if (index >= 0)
        grid.getItemPosition(index, &place[0], &place[1], &place[2], &place[3]);
    return place;
}

// The application object of a wizard test on the display DISPLAY names, with the wizard's
// pictures registered.
inline std::unique_ptr<QtTestApplication> WizardApplication()
{
    setenv("QT_XCB_GL_INTEGRATION", "none", 1);
    auto application = std::make_unique<QtTestApplication>("xcb", "zbwizard_tests");
    LinkmedicQt::InitPictures();
    return application;
}

// The wizard and what the page tests do with it; the fixtures below own one.
class WizardDriver {
public:
    // A new wizard; the intro page's scan ticks every `periodMs` and waits `waitMs` where the
    // program waits a second and a half (the service start).
    LinkmedicQt& MakeWizard(int periodMs = 100, int waitMs = 100)
    {
        m_wizard = std::make_unique<LinkmedicQt>();
        IntroPage* intro = m_wizard->introPage();
        intro->m_scanPeriodMs = periodMs;
        intro->m_stepWaitMs = waitMs;
        intro->m_serviceStartWaitMs = waitMs;
        return *m_wizard;
    }
    LinkmedicQt& Wizard() { return *m_wizard; }
    CBoardHelper& Helper() { return *m_wizard->boardHelper(); }
    IntroPage& Intro() { return *m_wizard->introPage(); }

    // The helper's state as `setup` leaves it, then the window shown at page `id`.
    void EnterPage(int id, const std::function<void(CBoardHelper&)>& setup = nullptr)
    {
        if (!m_wizard)
            MakeWizard();
        if (setup)
            setup(Helper());
        m_wizard->setStartId(id);
        // Showing a shown wizard keeps its page: it starts again at `id`.
        if (m_wizard->isVisible())
            m_wizard->restart();
        else
            m_wizard->show();
    }
    // Whether the intro page's scan has ended (its timer stopped after the listing or a failed
    // service check) within the time.
    bool ScanEnded(int timeoutMs = kWaitMs)
    {
        return Within([&] { return Intro().scanStep() == 3 && Intro().isComplete(); }, timeoutMs);
    }
    // Whether the helper's client reached the service within the time.
    bool Connected(int timeoutMs = kWaitMs)
    {
        return Within([&] { return Helper().m_pSDKAdvanced->ZBSDKIsConnected(); }, timeoutMs);
    }
    // Presses Next (the wizard's slot) and returns the page then current.
    int Next()
    {
        m_wizard->next();
        QApplication::processEvents();
        return m_wizard->currentId();
    }
    // Makes the board table's row the current and selected one, as a click does.
    static void ChooseRow(QTableView& table, int row)
    {
        table.selectionModel()->setCurrentIndex(table.model()->index(row, 1),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // The window as it paints itself, saved as "<name>.png" in the test's output folder.
    bool Screenshot(const std::string& name)
    {
        QApplication::processEvents();
        return m_wizard->grab().save(QString::fromStdString(zbtest::TestOutputFolder() + "/" + name + ".png"));
    }
    void CloseWizard() { m_wizard.reset(); }

private:
    std::unique_ptr<LinkmedicQt> m_wizard;
};

// One board of StartService: its controller's profile, and a model the test gives it through the
// diagnostics facade (0: the model the service derives from the controller's device type). An
// absent board is entered on a line that does not exist, so it never becomes present.
struct SimulatedBoard {
    zbtest::Protocol2Profile profile = zbtest::QuickStandardProtocol2Profile(0x01);
    unsigned char model = 0;
    std::string portName;
    bool absent = false;
};

class LinkmedicServiceTest : public zbtest::ServiceProgramTest, public WizardDriver {
protected:
    // The boards on simulators of their own, entered as boards 1, 2, ...; the service up and
    // discoverable with every board open; the test's application on the service's X server.
    void StartService(const std::vector<SimulatedBoard>& boards)
    {
        ASSERT_NO_FATAL_FAILURE(Prepare());
        size_t present = 0;
        for (size_t i = 0; i < boards.size(); ++i) {
            const int number = static_cast<int>(i) + 1;
            const std::string folder = std::string(std::getenv("TMPDIR")) + "/board" + std::to_string(number);
            ::mkdir(folder.c_str(), 0700);
            if (boards[i].absent) {
                shelltest::EnterSimulatorBoard(folder + "/no-such-line", true, 0x1, number);
            } else {
                m_simulators.push_back(std::make_unique<zbtest::CControllerSimulator>(boards[i].profile, folder));
                shelltest::EnterSimulatorBoard(m_simulators.back()->LinkPath(), true, 0x1, number);
                ++present;
            }
            const std::string section = "Board" + std::to_string(number);
            shelltest::WriteServiceInt(section, "IsProjected", 0);
            if (!boards[i].portName.empty())
                shelltest::WriteServiceString(section, "FriendlyPortName", boards[i].portName);
        }
        m_service = Start();
        ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*m_service));
        ASSERT_TRUE(zbtest::Eventually(
            [&] { return zbtest::Count(Log(), "from BOARD_ANALYZING_DATA to BOARD_OPEN") == present; }, kWaitMs))
            << Log();
        ASSERT_NE(zbtest::DiscoverServicePort(kWaitMs), 0) << Log();
        setenv("DISPLAY", m_x->Display().c_str(), 1);
        m_application = WizardApplication();
        MakeWizard();
        ASSERT_TRUE(Connected()) << Log();
        for (size_t i = 0; i < boards.size(); ++i) {
            const int number = static_cast<int>(i) + 1;
            if (boards[i].model == 0)
                continue;
            const unsigned char model = boards[i].model;
            Helper().m_pSDKDiag->ZBSDKSetBoardModelNumber(number, model);
            ASSERT_TRUE(Within([&] { return Helper().m_pSDKBoardSettings->ZBSDKGetBoardModelNumber(number) == model; }))
                << "board " << number << " takes model " << int(model);
        }
    }

    void TearDown() override
    {
        CloseWizard();
        m_application.reset();
        m_service.reset();
        m_simulators.clear();
    }

    std::vector<std::unique_ptr<zbtest::CControllerSimulator>> m_simulators;
    std::unique_ptr<zbtest::ServiceProcess> m_service;
    std::unique_ptr<QtTestApplication> m_application;
};

// The launcher's stubs on the suite's X server, the client told of a port that refuses it.
class LinkmedicStubFixture : public launchertest::LauncherTest, public WizardDriver {
protected:
    void SetUp() override
    {
        launchertest::LauncherTest::SetUp();
        m_noService = std::make_unique<zbtest::ClientServicePort>();
        m_application = WizardApplication();
    }
    void TearDown() override
    {
        CloseWizard();
        m_application.reset();
        m_noService.reset();
        launchertest::LauncherTest::TearDown();
    }
    // The service program's stub, where the launcher looks for it.
    std::string ServiceStub() { return Stub("drivers/bin/ZENTABoardService"); }

    std::unique_ptr<zbtest::ClientServicePort> m_noService;
    std::unique_ptr<QtTestApplication> m_application;
};
typedef zbtest::OnXvfb<LinkmedicStubFixture> LinkmedicStubTest;

}  // namespace linkmedictest
