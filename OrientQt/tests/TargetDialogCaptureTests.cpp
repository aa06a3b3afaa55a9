// What a target dialog asks of the service as it is shown and hidden, written down by a stand-in
// for the service's SDK server that lists two boards: showing registers the orientation window and
// captures every board's contacts, hiding and closing give them back.

#include <gtest/gtest.h>

#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "CVariableIntResponseMessage.h"
#include "NetNamespace.h"
#include "RecordingSdkServer.h"
#include "TargetDialogTestSupport.h"

namespace {

using orienttest::TestDialog;

constexpr int kAttachOrient = 98;
constexpr int kDetachOrient = 99;
constexpr int kCaptureContacts = 297;

RUN_CASES_INSIDE_NET_NAMESPACE(TargetDialogCapture);

// A request as id, then board, flags and priority for a capture.
std::string Described(const std::string& bytes)
{
    const int id = RequestIdOf(bytes);
    if (id != kCaptureContacts)
        return std::to_string(id);
    return std::to_string(id) + " " + std::to_string(ArgumentFromEnd(bytes, 3)) + " " +
           std::to_string(ArgumentFromEnd(bytes, 2)) + " " + std::to_string(ArgumentFromEnd(bytes, 1));
}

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

    // The orientation requests that came since the last call, once `count` have come.
    std::vector<std::string> OrientRequests(size_t count)
    {
        std::vector<std::string> lines;
        orienttest::Within([&] {
            lines.clear();
            for (const std::string& bytes : m_server->RawRequests()) {
                const int id = RequestIdOf(bytes);
                if (id == kAttachOrient || id == kDetachOrient || id == kCaptureContacts)
                    lines.push_back(Described(bytes));
            }
            return lines.size() >= count;
        });
        m_server->ClearRequests();
        return lines;
    }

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

}  // namespace
