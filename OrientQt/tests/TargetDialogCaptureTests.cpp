// What a target dialog asks of the service as it is shown and hidden, written down by a stand-in
// for the service's SDK server that lists two boards: showing registers the orientation window and
// captures every board's contacts, hiding and closing give them back.

#include <gtest/gtest.h>

#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CVariableIntResponseMessage.h"
#include "NetNamespace.h"
#include "RecordingSdkServer.h"
#include "TargetDialogTestSupport.h"
#include "TessalyAlignmentDlg.h"
#include "TessalyBoomSettingDlg.h"
#include "ZBSDKMessageIds.h"

namespace {

using orienttest::TestDialog;

RUN_CASES_INSIDE_NET_NAMESPACE(TargetDialogCapture);

class TargetDialogCapture : public orienttest::OrientXTest {
protected:
    void SetUp() override
    {
        m_server = std::make_unique<RecordingSdkServer>();
        tagZBSDK_BOARD_SETTINGS first;
        first.boardNumber = 1;
        first.modelNumber = 143;
        tagZBSDK_BOARD_SETTINGS second;
        second.boardNumber = 2;
        second.modelNumber = 144;
        m_server->SetBoardList({first, second});
        // Board settings asked one at a time (the pen tray of the model-143 board): present.
        m_server->SetReply(230, [](CSmartPointer<MessageIntf>* out, unsigned long blocking) {
            CVariableIntResponseMessage::Create(out, 231, blocking, 1, 1);
        });
        m_server->Start();
        orienttest::OrientXTest::SetUp();
    }
    void TearDown() override
    {
        orienttest::OrientXTest::TearDown();
        m_server.reset();
    }

    std::vector<std::string> OrientRequests(size_t count) { return orienttest::TakeOrientRequests(*m_server, count); }

    std::unique_ptr<RecordingSdkServer> m_server;
};

TEST_F(TargetDialogCapture, ShowingCapturesEveryBoardAndHidingGivesThemBack)
{
    TestDialog dialog(1, 143, CO_PRECISION_4_POINTS, QRect(0, 0, 1280, 1024), 0);
    dialog.setDrawMultipleScreen(true);
    dialog.initialize();
    dialog.show();
    EXPECT_EQ(OrientRequests(3), (std::vector<std::string>{"98", "297 1 3 -1", "297 2 3 -1"}));
    // Board 2 is of a model that goes back by the arrow key.
    EXPECT_EQ(dialog.BackHint(), "To go back, press the left arrow key.");
    EXPECT_EQ(dialog.DisplayHint(), "To select another display, press the space bar.");
    dialog.hide();
    EXPECT_EQ(OrientRequests(3), (std::vector<std::string>{"99", "297 1 0 -1", "297 2 0 -1"}));
    dialog.show();
    EXPECT_EQ(OrientRequests(3), (std::vector<std::string>{"98", "297 1 3 -1", "297 2 3 -1"}));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(OrientRequests(3), (std::vector<std::string>{"99", "297 1 0 -1", "297 2 0 -1"}));
}

TEST_F(TargetDialogCapture, ADialogDeletedWhileShownGivesTheBoardsBack)
{
    auto dialog = std::make_unique<TestDialog>(1, 143, CO_PRECISION_4_POINTS, QRect(0, 0, 1280, 1024), 0);
    dialog->initialize();
    dialog->show();
    ASSERT_EQ(OrientRequests(3).size(), 3u);
    dialog.reset();
    EXPECT_EQ(OrientRequests(3), (std::vector<std::string>{"99", "297 1 0 -1", "297 2 0 -1"}));
}

// The projector's boom setting and alignment dialogs register as ordinary SDK windows, never as
// the orientation window, capture every board while shown and give them back as Escape closes them.
TEST_F(TargetDialogCapture, TheProjectorDialogsAttachAsOrdinaryWindowsAndGiveTheBoardsBackAtEscape)
{
    const QRect screen(0, 0, 1280, 1024);
    const struct {
        const char* what;
        std::function<CCODlgBase*()> make;
    } dialogs[] = {
        {"boom setting", [&] { return new CTessalyBoomSettingDlg(1, 167, CO_PRECISION_25_POINTS, screen, nullptr, 0); }},
        {"alignment", [&] { return new CTessalyAlignmentDlg(1, 167, CO_PRECISION_25_POINTS, screen, nullptr, 0); }},
    };
    // Window registrations and contact captures, in order.
    const auto windowRequests = [&](size_t count, int timeoutMs = 20000, bool clear = true) {
        std::vector<std::string> lines;
        orienttest::Within([&] {
            lines.clear();
            for (const std::string& bytes : m_server->RawRequests()) {
                const int id = RequestIdOf(bytes);
                if (id == ZBSDKMsg::REGISTER_PROJECTED_WINDOW)
                    lines.push_back("attach");
                else if (id == ZBSDKMsg::DEREGISTER_WINDOW)
                    lines.push_back("detach");
                else if (id == ZBSDKMsg::REGISTER_ORIENT || id == ZBSDKMsg::DEREGISTER_ORIENT)
                    lines.push_back("orientation window");
                else if (id == ZBSDKMsg::CAPTURE_CONTACTS)
                    lines.push_back(std::to_string(ArgumentFromEnd(bytes, 3)) + " " +
                                    std::to_string(ArgumentFromEnd(bytes, 2)) + " " +
                                    std::to_string(ArgumentFromEnd(bytes, 1)));
            }
            // A release is three requests; wait for whole ones.
            return lines.size() >= count && lines.size() % 3 == 0;
        }, timeoutMs);
        if (clear)
            m_server->ClearRequests();
        return lines;
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.what);
        std::unique_ptr<CCODlgBase> dialog(d.make());
        dialog->initialize();
        dialog->show();
        EXPECT_EQ(windowRequests(3), (std::vector<std::string>{"attach", "1 3 -1", "2 3 -1"}));
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible());
        // Closing hides too: the release may come twice, and its requests may arrive apart.
        std::vector<std::string> released = windowRequests(3, 20000, false);
        if (released.size() == 3)
            released = windowRequests(6, 500, false);
        m_server->ClearRequests();
        ASSERT_TRUE(released.size() == 3 || released.size() == 6) << released.size();
        for (size_t at = 0; at < released.size(); at += 3)
            EXPECT_EQ(std::vector<std::string>(released.begin() + at, released.begin() + at + 3),
                      (std::vector<std::string>{"detach", "1 0 -1", "2 0 -1"}));
    }
}

}  // namespace
