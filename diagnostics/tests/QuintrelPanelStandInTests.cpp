// The display tool bar panel against a stand-in service: every control to its query or set,
// nothing sent while the panel is built, "Get All Current Settings" moving the controls to the
// values read (each moved control echoing its set), a failed read leaving the operational mode
// unset, and the board number that setCurrentBoardNumber gives.

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSlider>

#include <functional>
#include <map>
#include <sstream>

#include "DiagStandIn.h"
#include "CZBQuintrelWidget.h"
#include "NetNamespace.h"

namespace quintrel_panel_stand_in_test {

using diag_stand_in::DiagStandInTest;
using diag_stand_in::kWaitMs;
using diag_stand_in::StandInBoard;
using Requests = std::vector<std::string>;

class QuintrelPanelStandInTest : public DiagStandInTest {
protected:
    CZBQuintrelWidget* StartPanel()
    {
        Start(StandInBoard{});
        if (!m_workbench)
            return nullptr;
        m_server->SetReply(ZBSDKMsg::QBAR_GET_VALUE, [this](CSmartPointer<MessageIntf>* out, unsigned long id) {
            const std::vector<std::string> raw = m_server->RawRequests();
            const int type = raw.empty() ? -1 : ArgumentFromEnd(raw.back(), 2);
            const auto found = m_values.find(type);
            CVariableIntResponseMessage::Create(out, ZBSDKMsg::QBAR_GET_VALUE + 1, id, 1,
                                                found == m_values.end() ? 0 : found->second);
        });
        m_window->setCentralWidget(m_workbench->centralWidget());
        m_window->resize(1100, 600);
        m_window->show();
        CZBQuintrelWidget* panel = m_workbench->quintrelWidget();
        panel->setCurrentBoardNumber(1);
        panel->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        return panel;
    }
    // The panel's requests since the last call: "query T B", "set T B V", "get T B".
    Requests Sent()
    {
        // Asked behind the panel's requests on the same connection: once answered, they are in.
        m_workbench->ZBSDK2BoardSettings()->ZBSDKGetBoardIntSetting(ZBSDK_BIS_USAGE_COUNT, 1);
        Requests found;
        for (const std::string& bytes : m_server->RawRequests()) {
            const int id = RequestIdOf(bytes);
            if (id == ZBSDKMsg::QBAR_QUERY_VALUE)
                found.push_back("query " + Fields(bytes, 2));
            else if (id == ZBSDKMsg::QBAR_SET_VALUE)
                found.push_back("set " + Fields(bytes, 3));
            else if (id == ZBSDKMsg::QBAR_GET_VALUE)
                found.push_back("get " + Fields(bytes, 2));
        }
        m_server->ClearRequests();
        return found;
    }
    static std::string Fields(const std::string& bytes, size_t count)
    {
        std::string text;
        for (size_t place = count; place > 0; --place)
            text += (text.empty() ? "" : " ") + std::to_string(ArgumentFromEnd(bytes, place));
        return text;
    }
    static void Press(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // A key on the focused control, as a user presses it.
    static void Key(QWidget* control, Qt::Key key)
    {
        control->setFocus();
        QTest::keyClick(control, key);
    }

    std::map<int, int> m_values;  // what the stand-in answers each get type with; others 0
};

RUN_CASES_INSIDE_NET_NAMESPACE(QuintrelPanelStandInTest);

TEST_F(QuintrelPanelStandInTest, EveryControlSendsItsQueryOrSetToTheBoard)
{
    CZBQuintrelWidget* panel = StartPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Sent(), Requests{}) << "building and showing the panel sends nothing";
    EXPECT_EQ(panel->inputBox()->currentText(), "RGB 1");
    EXPECT_FALSE(panel->muteBox()->isEnabled()) << "no request carries an audio mute";
    SaveScreenshot(*m_window, "display-tool-bar-panel");

    const struct {
        const char* control;
        std::function<void()> use;
        Requests expected;
    } cases[] = {
        {"Presence", [&] { Press(panel->queryButton(0)); }, {"query 0 1"}},
        {"Checksum", [&] { Press(panel->queryButton(1)); }, {"query 1 1"}},
        {"FW Ver", [&] { Press(panel->queryButton(2)); }, {"query 2 1"}},
        {"HW Mod", [&] { Press(panel->queryButton(3)); }, {"query 3 1"}},
        {"Mode", [&] { Press(panel->queryButton(4)); }, {"query 4 1"}},
        {"Brightness", [&] { Press(panel->queryButton(5)); }, {"query 5 1"}},
        {"Contrast", [&] { Press(panel->queryButton(6)); }, {"query 6 1"}},
        {"Volume", [&] { Press(panel->queryButton(7)); }, {"query 7 1"}},
        {"Power", [&] { Press(panel->queryButton(9)); }, {"query 9 1"}},
        {"Lamp", [&] { Press(panel->queryButton(10)); }, {"query 10 1"}},
        {"X-Port 20 Unit", [&] { Press(panel->queryButton(11)); }, {"query 11 1"}},
        {"Operational Mode", [&] { Press(panel->queryButton(12)); }, {"query 12 1"}},
        {"On", [&] { Press(panel->powerOnButton()); }, {"set 5 1 1"}},
        {"Off", [&] { Press(panel->powerOffButton()); }, {"set 5 1 0"}},
        {"Toggle", [&] { Press(panel->powerToggleButton()); }, {"set 5 1 2"}},
        {"Pic Mute", [&] { Press(panel->picMuteButton()); }, {"set 5 1 3"}},
        {"input Toggle", [&] { Key(panel->inputBox(), Qt::Key_Home); }, {"set 0 1 0"}},
        {"input RGB 1", [&] { Key(panel->inputBox(), Qt::Key_Down); }, {"set 0 1 1"}},
        {"input DVI", [&] { Key(panel->inputBox(), Qt::Key_End); }, {"set 0 1 13"}},
        {"S-Video", [&] { Key(panel->opModeBox(), Qt::Key_End); }, {"set 7 1 4"}},
        {"PC Direct", [&] { Key(panel->opModeBox(), Qt::Key_Up); }, {"set 7 1 3"}},
        {"Video Conferencing", [&] { Key(panel->opModeBox(), Qt::Key_Home); }, {"set 7 1 1"}},
        {"volume end", [&] { Key(panel->volumeSlider(), Qt::Key_End); }, {"set 3 1 100"}},
        {"brightness start", [&] { Key(panel->brightnessSlider(), Qt::Key_Home); }, {"set 1 1 0"}},
        {"contrast step", [&] { Key(panel->contrastSlider(), Qt::Key_Right); }, {"set 2 1 51"}},
        {"Mute", [&] { QTest::mouseClick(panel->muteBox(), Qt::LeftButton); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        c.use();
        EXPECT_EQ(Sent(), c.expected);
    }
    EXPECT_EQ(panel->queryButton(8), nullptr) << "the expansion-port state has no button";
}

TEST_F(QuintrelPanelStandInTest, GetAllMovesTheControlsToTheValuesReadAndEachMovedControlEchoesItsSet)
{
    CZBQuintrelWidget* panel = StartPanel();
    ASSERT_NE(panel, nullptr);
    Sent();
    // Volume 80, brightness 50 (as shown), contrast 20, input "Video 1", mode "PC Direct".
    m_values = {{3, 80}, {1, 50}, {2, 20}, {0, 4}, {7, 3}};
    Press(panel->getAllButton());
    EXPECT_EQ(Sent(), (Requests{"get 3 1", "set 3 1 80", "get 1 1", "get 2 1", "set 2 1 20", "get 0 1", "set 0 1 4",
                                "get 7 1", "set 7 1 3"}));
    EXPECT_EQ(panel->volumeSlider()->value(), 80);
    EXPECT_EQ(panel->brightnessSlider()->value(), 50);
    EXPECT_EQ(panel->contrastSlider()->value(), 20);
    EXPECT_EQ(panel->inputBox()->currentText(), "Video 1");
    EXPECT_EQ(panel->opModeBox()->currentText(), "PC Direct");

    // Read again: only the changed operational mode is echoed; mode 1 is "Video Conferencing".
    m_values[7] = 1;
    Press(panel->getAllButton());
    EXPECT_EQ(Sent(), (Requests{"get 3 1", "get 1 1", "get 2 1", "get 0 1", "get 7 1", "set 7 1 1"}));
    EXPECT_EQ(panel->opModeBox()->currentText(), "Video Conferencing");
}

TEST_F(QuintrelPanelStandInTest, ValuesNeverReceivedReadAsZeroAndLeaveTheOperationalModeUnset)
{
    CZBQuintrelWidget* panel = StartPanel();
    ASSERT_NE(panel, nullptr);
    Sent();
    Press(panel->getAllButton());
    EXPECT_EQ(Sent(), (Requests{"get 3 1", "set 3 1 0", "get 1 1", "set 1 1 0", "get 2 1", "set 2 1 0", "get 0 1",
                                "set 0 1 0", "get 7 1"}))
        << "a box left without a selection sets nothing";
    EXPECT_EQ(panel->volumeSlider()->value(), 0);
    EXPECT_EQ(panel->inputBox()->currentText(), "Toggle");
    EXPECT_EQ(panel->opModeBox()->currentIndex(), -1);
}

TEST_F(QuintrelPanelStandInTest, RequestsFollowTheBoardNumberTheWorkbenchGives)
{
    CZBQuintrelWidget* panel = StartPanel();
    ASSERT_NE(panel, nullptr);
    Sent();
    panel->setCurrentBoardNumber(3);
    m_values = {{3, 60}};
    Press(panel->queryButton(0));
    Press(panel->picMuteButton());
    Key(panel->opModeBox(), Qt::Key_End);
    Press(panel->getAllButton());
    const Requests sent = Sent();
    ASSERT_EQ(sent.size(), 12u) << ::testing::PrintToString(sent);
    EXPECT_EQ(Requests(sent.begin(), sent.begin() + 5),
              (Requests{"query 0 3", "set 5 3 3", "set 7 3 4", "get 3 3", "set 3 3 60"}));
    for (const std::string& request : sent) {
        std::istringstream fields(request);
        std::string kind;
        int type = -1, board = -1;
        fields >> kind >> type >> board;
        EXPECT_EQ(board, 3) << request;
    }
}

}  // namespace quintrel_panel_stand_in_test
