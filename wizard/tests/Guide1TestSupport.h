#pragma once
// What the tests of the instruction, launch and pen tray pages share: the wizard on a stand-in of
// the service whose board list the test sets and changes (for statuses the simulator cannot
// bring about), the snapshot the intro page leaves, re-entering the wizard at a page, and stub
// programs in the drivers folder of a test with the real service.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QSpacerItem>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "BoardHelperStandIn.h"
#include "CBoardHelper.h"
#include "CBoardSettingsMessage.h"
#include "CAtlStringA.h"
#include "CBoardToolsLauncher.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
#include "LauncherTestSupport.h"
#include "LinkmedicTestSupport.h"
#include "MessageIntf.h"
#include "NetNamespace.h"
#include "PictureChecks.h"
#include "RecordingSdkServer.h"
#include "RunningScripts.h"
#include "TestPageSupport.h"
#include "XvfbFixture.h"
#include "ZBSDKMessageIds.h"

namespace guide1test {

using linkmedictest::Within;

// Board records of a stand-in's list: board n has entry n - 1's status.
inline std::list<tagZBSDK_BOARD_SETTINGS> Boards(const std::vector<ZB_BOARD_STATUS>& statuses, int model = 153)
{
    std::list<tagZBSDK_BOARD_SETTINGS> records;
    for (size_t i = 0; i < statuses.size(); ++i)
        records.push_back(boardhelperstandin::Board(static_cast<int>(i) + 1, statuses[i], static_cast<uint8_t>(model)));
    return records;
}

// The snapshot the intro page leaves: the client's board list as it stands now.
inline void TakeSnapshot(CBoardHelper& helper)
{
    helper.m_boardStatusList.clear();
    helper.m_presentBoardCount = 0;
    helper.m_boardCount = helper.m_pSDK->ZBSDKGetBoardCount();
    for (int board = 1; board <= helper.m_boardCount; ++board) {
        const ZB_BOARD_STATUS status = helper.m_pSDKAdvanced->ZBSDKGetBoardStatus(board);
        helper.m_boardStatusList.append(status);
        if (CBoardHelper::isBoardPresent(status))
            ++helper.m_presentBoardCount;
    }
}

// Whether the client's board list reads as `statuses`.
inline bool ClientListIs(CBoardHelper& helper, const std::vector<ZB_BOARD_STATUS>& statuses)
{
    if (helper.m_pSDK->ZBSDKGetBoardCount() != static_cast<int>(statuses.size()))
        return false;
    for (size_t i = 0; i < statuses.size(); ++i)
        if (helper.m_pSDKAdvanced->ZBSDKGetBoardStatus(static_cast<int>(i) + 1) != statuses[i])
            return false;
    return true;
}

// The spacers of a page's layout, in order, as width x height.
inline std::vector<QSize> Spacers(const QWidget& page)
{
    std::vector<QSize> spacers;
    QLayout* layout = page.layout();
    for (int i = 0; layout && i < layout->count(); ++i)
        if (QSpacerItem* spacer = layout->itemAt(i)->spacerItem())
            spacers.push_back(spacer->sizeHint());
    return spacers;
}

// The wizard at page `id` afresh (no history), as the earlier pages leave it.
inline void Reenter(LinkmedicQt& wizard, int id)
{
    wizard.setStartId(id);
    if (wizard.isVisible())
        wizard.restart();
    else
        wizard.show();
    QApplication::processEvents();
}

// Whether the label shows the picture as the picture rule draws it for `bound`.
inline bool ShowsPicture(const QLabel& label, const QString& picture, const QSize& bound)
{
    const QPixmap expected = TestPageSupport::PagePicture(picture, bound);
    return label.pixmap() && !expected.isNull() &&
           zbtest::Pixels(label.pixmap()->toImage()) == zbtest::Pixels(expected.toImage());
}

// The wizard on a stand-in of the service. Each case runs in a network of its own
// (RUN_INSIDE_NET_NAMESPACE first in the body).
class Guide1StandInFixture : public ::testing::Test, public linkmedictest::WizardDriver {
protected:
    // The stand-in serving `statuses`, the wizard connected to it with that list read, and the
    // helper's snapshot taken from it.
    void StartStandIn(const std::vector<ZB_BOARD_STATUS>& statuses)
    {
        m_server = std::make_unique<RecordingSdkServer>();
        m_server->SetBoardList(Boards(statuses));
        m_server->Start();
        m_application = linkmedictest::WizardApplication();
        MakeWizard();
        ASSERT_TRUE(Connected());
        ASSERT_TRUE(Within([&] { return ClientListIs(Helper(), statuses); }));
        TakeSnapshot(Helper());
    }

    // The service's list changes to `statuses` (every board of that model), as its push tells
    // every client; returns once the client has taken it.
    void Push(const std::vector<ZB_BOARD_STATUS>& statuses, int model = 153)
    {
        const std::list<tagZBSDK_BOARD_SETTINGS> records = Boards(statuses, model);
        m_server->SetBoardList(records);
        CSmartPointer<MessageIntf> pushed;
        CBoardSettingsMessage::Create(&pushed, ZBSDKMsg::BOARD_SETTINGS_CHANGE, &records);
        m_server->SendToClients(pushed);
        ASSERT_TRUE(Within([&] {
            return ClientListIs(Helper(), statuses) &&
                   (statuses.empty() || Helper().m_pSDKBoardSettings->ZBSDKGetBoardModelNumber(1) == model);
        }));
    }

    void Reenter(int id) { guide1test::Reenter(Wizard(), id); }

    void TearDown() override
    {
        CloseWizard();
        m_application.reset();
        m_server.reset();
    }

    std::unique_ptr<RecordingSdkServer> m_server;
    std::unique_ptr<QtTestApplication> m_application;
};
typedef zbtest::OnXvfb<Guide1StandInFixture> Guide1StandInTest;

// Stub programs where the launcher of a test with the real service looks for them (its drivers
// folder, "<drivers>/bin"), recording their starts in a log folder of the sandbox.
class ProgramStubs {
public:
    ProgramStubs() : m_log(zbtest::SandboxPath("stub-log"))
    {
        launchertest::MakeFolders(m_log);
        setenv("STUB_LOG", m_log.c_str(), 1);
    }
    ~ProgramStubs() { Release(); }

    // A stub of the program in the drivers folder; its path.
    std::string Stub(const std::string& name)
    {
        const std::string folder = Folder();
        launchertest::MakeFolders(folder);
        const std::string path = folder + "/" + name;
        std::ofstream(path) << launchertest::kStub;
        ::chmod(path.c_str(), 0755);
        return path;
    }
    // Whether every stub started so far has ended within the time (each has left its record by
    // then). Running stubs are not counted: a held stub's shell forks for every sleep, and the
    // fork carries the stub's command line until it runs sleep, so a count can read one too many.
    bool AllEnded(int timeoutMs = linkmedictest::kWaitMs) const
    {
        return zbtest::Eventually([&] { return zbtest::ScriptsRunningBelow(Folder()).empty(); }, timeoutMs);
    }
    // From now on the stubs keep running until Release.
    void Hold() { std::ofstream(m_log + "/hold"); }
    void Release() { std::remove((m_log + "/hold").c_str()); }

    // The starts recorded so far once `count` are there (or what came within the time), each
    // taken away from the log.
    std::vector<launchertest::Call> Calls(size_t count, int timeoutMs = linkmedictest::kWaitMs)
    {
        zbtest::Eventually([&] { return launchertest::DoneRecords(m_log).size() >= count; }, timeoutMs);
        std::vector<launchertest::Call> calls;
        for (const std::string& record : launchertest::DoneRecords(m_log)) {
            calls.push_back(RecordReader::ReadCall(record));
            std::remove(record.c_str());
            std::remove((record + ".done").c_str());
        }
        return calls;
    }

private:
    static std::string Folder()
    {
        return CAtlStringA(CBoardToolsLauncher().GetDriversAndDiagnosticsPath()).GetString();
    }
    // The launcher tests' reading of a record.
    struct RecordReader : launchertest::LauncherTest {
        using launchertest::LauncherTest::ReadCall;
    };

    std::string m_log;
};

}  // namespace guide1test
