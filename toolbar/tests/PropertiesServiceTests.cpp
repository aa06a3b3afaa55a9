// The ink editor against the real service with Board1 on the controller simulator: which tools
// reach the service when the dialog closes, saves, or goes with its sub-bar. The service traces
// each tool string it is sent.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <boost/make_shared.hpp>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CAnnProp.h"
#include "CFloatingToolWnd.h"
#include "CProperties.h"
#include "CZBSDK2.h"
#include "CZBSDK2Diag.h"
#include "ControllerProfiles.h"
#include "ControllerSimulator.h"
#include "Eventually.h"
#include "FtWndController.h"
#include "NetNamespace.h"
#include "PropertiesTabView.h"
#include "QtEventually.h"
#include "QtTestApplication.h"
#include "RecordingIpcServer.h"
#include "ServiceProcess.h"
#include "ShellTestSupport.h"
#include "SubBar.h"
#include "WindowMessages.h"
#include "ZMPropertiesTabWindow.h"
#include "ZmlAnnotationModel.h"
#include "ZmlTrigger.h"
#include "ZmlWindowView.h"

namespace properties_service_test {

constexpr int kServiceWaitMs = 30000;
constexpr int kCaseMs = 120000;
// The service's trace of SDK requests.
constexpr int kSdkTraceFlags = 0x20 | 0x1;

const char kToolLine[] = "ZBSDK OnToolXML - ";
const char kBlackPen[] = "stroke=\"#000000\"";

class PropertiesServiceTest : public zbtest::ServiceProgramTest {
protected:
    void TearDown() override
    {
        m_controller.reset();
        m_application.reset();
        m_marker.reset();
        m_service.reset();
        m_simulator.reset();
    }

    // The service with Board1 open, the toolbar on its X server and the pens bar shown, which
    // sends the black pen.
    void StartWithPensBar()
    {
        ASSERT_NO_FATAL_FAILURE(Prepare());
        m_simulator = std::make_unique<zbtest::CControllerSimulator>(zbtest::QuickStandardProtocol2Profile(),
                                                                     std::getenv("TMPDIR"));
        shelltest::EnterSimulatorBoard(m_simulator->LinkPath(), true, kSdkTraceFlags);
        shelltest::WriteServiceInt("Board1", "IsProjected", 0);
        m_service = Start();
        ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*m_service));
        ASSERT_TRUE(LoggedWithin("STATUS CHANGE from BOARD_ANALYZING_DATA to BOARD_OPEN", kServiceWaitMs)) << Log();
        ASSERT_NE(zbtest::DiscoverServicePort(kServiceWaitMs), 0) << Log();

        setenv("DISPLAY", m_x->Display().c_str(), 1);
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        m_application = std::make_unique<QtTestApplication>("xcb", "Hoverdeck");
        QCoreApplication::setOrganizationName(QStringLiteral("ZENTA Technologies"));
        QApplication::setQuitOnLastWindowClosed(false);
        QFile::remove(QDir::homePath() + "/.config/ZENTA Technologies/ContextTools.xml");
        m_marker = std::make_unique<RecordingIpcServer>(L"MarkerUniqueClass");

        m_controller = std::make_unique<FtWndController>(nullptr);
        m_controller->ZmlInitialize();
        m_controller->ShowWindow(true);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_controller->GetFtWndPtr(), kServiceWaitMs));
        ASSERT_TRUE(Bar().LoadBar(L"pens", 300, 40));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Bar(), kServiceWaitMs));
        ASSERT_TRUE(ToolsSentAre({kBlackPen}));
    }

    SubBar& Bar() const { return *m_controller->GetSubBarPtr(); }
    CProperties* Editor() const { return Bar().GetInkEditorPtr().get(); }

    void Customise()
    {
        auto trigger = boost::make_shared<ZmlTrigger>();
        trigger->SetCommand(L"customize tool");
        Bar().OnTrigger(nullptr, trigger, nullptr);
        ASSERT_TRUE(Editor() && Editor()->Dialog());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Editor()->Dialog(), kServiceWaitMs));
    }

    // The tool strings the service was sent, in order.
    std::vector<std::string> ToolsSent() const
    {
        std::vector<std::string> tools;
        std::istringstream lines(Log());
        for (std::string line; std::getline(lines, line);)
            if (line.find(kToolLine) != std::string::npos)
                tools.push_back(line.substr(line.find(kToolLine)));
        return tools;
    }
    // Once as many tools as parts have come, each holding its part, and no more.
    ::testing::AssertionResult ToolsSentAre(const std::vector<std::string>& parts)
    {
        const auto matches = [&] {
            const std::vector<std::string> tools = ToolsSent();
            if (tools.size() != parts.size())
                return false;
            for (size_t i = 0; i < parts.size(); ++i)
                if (tools[i].find(parts[i]) == std::string::npos)
                    return false;
            return true;
        };
        if (zbtest::EventuallyHandlingEvents(matches, kServiceWaitMs))
            return ::testing::AssertionSuccess();
        ::testing::AssertionResult failure = ::testing::AssertionFailure();
        failure << "sent:";
        for (const std::string& tool : ToolsSent())
            failure << "\n  " << tool;
        return failure;
    }

    std::unique_ptr<zbtest::CControllerSimulator> m_simulator;
    std::unique_ptr<zbtest::ServiceProcess> m_service;
    std::unique_ptr<QtTestApplication> m_application;
    std::unique_ptr<RecordingIpcServer> m_marker;
    std::unique_ptr<FtWndController> m_controller;
};

TEST_F(PropertiesServiceTest, ClosingWithoutSaveSendsTheUnchangedInkAgain)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kCaseMs);
    ASSERT_NO_FATAL_FAILURE(StartWithPensBar());
    ASSERT_NO_FATAL_FAILURE(Customise());
    EXPECT_TRUE(ToolsSentAre({kBlackPen})) << "no tool held back from a board of another model";
    Editor()->Dialog()->close();
    EXPECT_TRUE(ToolsSentAre({kBlackPen, kBlackPen}));
}

TEST_F(PropertiesServiceTest, SavingSendsTheEditedInkOnce)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kCaseMs);
    ASSERT_NO_FATAL_FAILURE(StartWithPensBar());
    ASSERT_NO_FATAL_FAILURE(Customise());
    CColorProp red(0, 0x0000ff);
    Editor()->OnPropertyChanged(red, true, Editor()->PropertiesTabPtr());
    ASSERT_TRUE(Editor()->TabView()->isSaveToolSettingsEnabled());
    Editor()->OnSaveToolSettings();
    EXPECT_FALSE(Editor()->Dialog()->isVisible());
    // The bar shown again sends its checked ink: the save sent one tool and the close none.
    ASSERT_TRUE(Bar().LoadBar(L"pens", 300, 40));
    EXPECT_TRUE(ToolsSentAre({kBlackPen, "stroke=\"#ff0000\"", "stroke=\"#ff0000\""}));
}

TEST_F(PropertiesServiceTest, HidingTheSubBarWithTheDialogOpenSendsNothing)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kCaseMs);
    ASSERT_NO_FATAL_FAILURE(StartWithPensBar());
    ASSERT_NO_FATAL_FAILURE(Customise());
    Bar().hide();
    EXPECT_FALSE(Editor());
    // The bar shown again sends its ink: nothing came between.
    ASSERT_TRUE(Bar().LoadBar(L"pens", 300, 40));
    EXPECT_TRUE(ToolsSentAre({kBlackPen, kBlackPen}));
}

TEST_F(PropertiesServiceTest, AZB270BoardGetsNoToolWhileTheDialogIsOpenAndThePickedInkOnClose)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kCaseMs);
    ASSERT_NO_FATAL_FAILURE(StartWithPensBar());
    CZBSDK2 sdk;
    CZBSDK2Diag(&sdk).ZBSDKSetBoardModelNumber(1, 159);
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents(
        [&] {
            m_controller->OnZBSDKBoardStatusChange();
            return m_controller->IsZB270Connected();
        },
        kServiceWaitMs));
    ASSERT_NO_FATAL_FAILURE(Customise());
    EXPECT_TRUE(ToolsSentAre({kBlackPen, "<no_tool />"}));

    auto pick = boost::make_shared<ZmlTrigger>();
    pick->SetCommand(L"annotation tool");
    Bar().OnTrigger(Bar().GetCurrentBar()->GetSubViewWithId(L"Button.BluePen").get(), pick, nullptr);
    EXPECT_TRUE(Editor()->Dialog()->isVisible()) << "the picked ink shows in the dialog";
    EXPECT_NE(CAtlStringA(Bar().GetCurrentAnnotation()->GetAnnotationXml()).Find("#0000ff"), -1);
    Editor()->Dialog()->close();
    EXPECT_TRUE(ToolsSentAre({kBlackPen, "<no_tool />", "stroke=\"#0000ff\""})) << "nothing sent on the pick";
}

}  // namespace properties_service_test
