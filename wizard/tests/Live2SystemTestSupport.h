#pragma once
// The system test pages against the real service under Xvfb: Board1 on a simulated protocol-2
// controller whose error logs (per unit) answer the error query and whose clears empty them, the
// board helper of the wizard with board 1 selected once the service knows its model, and a
// wizard showing the page under test with the pages it leads to.

#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BoardOneServiceTest.h"
#include "CBoardHelper.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
#include "CZBSDK2Diag.h"
#include "ControllerProfiles.h"
#include "ControllerSimulator.h"
#include "NetNamespace.h"
#include "QtEventually.h"
#include "QtTestApplication.h"
#include "QtWizard.h"
#include "QtWizardPage.h"
#include "SimulatedTables.h"
#include "TestOutput.h"

namespace live2_system_test_support {

using Bytes = std::vector<uint8_t>;
using zbtest::CSimulatedTables;

class Live2SystemTestBase : public zbtest::BoardOneServiceTest {
protected:
    static constexpr int kNamespaceMs = 180000;
    static constexpr int kWaitMs = 30000;

    static bool Within(const std::function<bool()>& condition, int timeoutMs = kWaitMs)
    {
        return zbtest::EventuallyHandlingEvents(condition, timeoutMs);
    }

    // A controller of this device type at any rate, with its capability bytes of page 1.
    static zbtest::Protocol2Profile Controller(uint8_t deviceType, Bytes capabilities = {0x00, 0x00})
    {
        zbtest::Protocol2Profile profile = zbtest::QuickStandardProtocol2Profile(deviceType);
        profile.capabilities[1] = capabilities;
        return profile;
    }

    // The service with Board1 on the controller, its error logs answering, and the helper with
    // board 1 selected once the service reports the model (told to the service with `giveModel`,
    // for a device type the service's table does not know).
    void StartBoard(const zbtest::Protocol2Profile& profile, unsigned char model, bool giveModel = false)
    {
        m_tables->SetClearEmptiesLog();
        ASSERT_NO_FATAL_FAILURE(StartBoardOne(profile, 0x1 | 0x4));
        m_tables->Install(*m_simulator);
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        m_application = std::make_unique<QtTestApplication>("xcb", "zbwizard_tests");
        m_wizard = std::make_unique<QtWizard>();
        m_helper = std::make_unique<CBoardHelper>();
        m_pump = std::make_unique<QTimer>();
        QObject::connect(m_pump.get(), &QTimer::timeout, [this] { m_helper->m_pSDK->ZBSDKProcessData(); });
        m_pump->start(10);
        ASSERT_TRUE(Within([&] {
            if (giveModel && m_helper->m_pSDK->ZBSDKGetBoardCount() == 1 &&
                m_helper->m_pSDKBoardSettings->ZBSDKGetBoardModelNumber(1) != model)
                m_helper->m_pSDKDiag->ZBSDKSetBoardModelNumber(1, model);
            return m_helper->m_pSDK->ZBSDKGetBoardCount() == 1 &&
                   m_helper->m_pSDKBoardSettings->ZBSDKGetBoardModelNumber(1) == model;
        })) << "model " << int(m_helper->m_pSDKBoardSettings->ZBSDKGetBoardModelNumber(1)) << "\n" << Log();
        m_helper->m_selectedBoard = 1;
    }

    // The wizard at the page (id `id`), with plain pages for the ids it may lead to.
    void ShowPage(int id, QtWizardPage* page, const std::vector<int>& successors)
    {
        m_wizard->setPage(id, page);
        for (int next : successors)
            m_wizard->setPage(next, new QtWizardPage);
        m_wizard->setStartId(id);
        m_wizard->resize(760, 560);
        m_wizard->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_wizard.get()));
    }

    void TearDown() override
    {
        m_pump.reset();
        m_wizard.reset();
        m_helper.reset();
        m_application.reset();
        StopBoardOne();
    }

    // The result view's lines, empty ones left out.
    static QStringList Lines(QTextEdit* view)
    {
        QStringList lines;
        for (const QString& line : view->toPlainText().split('\n'))
            if (!line.trimmed().isEmpty())
                lines << line;
        return lines;
    }

    // The commands with this id the controller heard (from entry `from` of its log on), each
    // with its payload.
    std::vector<Bytes> Heard(uint8_t command, size_t from = 0) const
    {
        std::vector<Bytes> heard;
        const std::vector<zbtest::LoggedFrame> entries = m_simulator->Log().Entries();
        for (size_t i = from; i < entries.size(); ++i)
            if (entries[i].IsFrom(command))
                heard.push_back(entries[i].payload);
        return heard;
    }

    void Screenshot(const std::string& name)
    {
        m_wizard->grab().save(QString::fromStdString(zbtest::TestOutputFolder() + "/" + name + ".png"));
    }

    std::shared_ptr<CSimulatedTables> m_tables = std::make_shared<CSimulatedTables>();
    std::unique_ptr<QtTestApplication> m_application;
    std::unique_ptr<CBoardHelper> m_helper;
    std::unique_ptr<QTimer> m_pump;
    std::unique_ptr<QtWizard> m_wizard;
};

}  // namespace live2_system_test_support
