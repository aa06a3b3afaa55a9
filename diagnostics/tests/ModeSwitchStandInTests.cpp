// The mode-switch tab with answers the simulator cannot give: fractions, another board's and
// another parameter's answers, and no answer at all.

#include <QLineEdit>
#include <QTest>

#include <cmath>
#include <memory>
#include <vector>

#include "CZB6ModeSwitchWidget.h"
#include "DiagStandIn.h"
#include "NetNamespace.h"

namespace mode_switch_stand_in_test {

class ModeSwitchStandInTest : public diag_stand_in::DiagStandInTest {
protected:
    void Open()
    {
        m_page = std::make_unique<CZB6ModeSwitchWidget>(m_workbench.get(), nullptr, nullptr);
        m_page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_page.get()));
    }
    // Answers, once the page has handled them.
    void Answer(int board, int parameter, double value)
    {
        SendHardwareParameter(board, parameter, value);
        AwaitRequests();
        zbtest::EventuallyHandlingEvents([] { return false; }, 200);
    }
    void TearDown() override
    {
        m_page.reset();
        diag_stand_in::DiagStandInTest::TearDown();
    }
    std::unique_ptr<CZB6ModeSwitchWidget> m_page;
};

RUN_CASES_INSIDE_NET_NAMESPACE(ModeSwitchStandInTest);

TEST_F(ModeSwitchStandInTest, AnswersFillTheirFieldTruncatedAndOnlyForThisBoardAndParameter)
{
    ASSERT_NO_FATAL_FAILURE(Start(diag_stand_in::OfModel(152)));
    ASSERT_NO_FATAL_FAILURE(Open());
    AwaitRequests();
    EXPECT_EQ(Sent(ZBSDKMsg::HARDWARE_PARAMETER, 2), (std::vector<std::vector<int>>{{1, 18}})) << "asked once";

    struct Case {
        const char* name;
        int board;
        int parameter;
        double value;
        const char* penFinger;
        const char* fingerEraser;
    };
    const Case cases[] = {
        {"pen/finger", 1, 18, 600.0, "600", ""},
        {"finger/eraser truncated", 1, 19, 350.9, "600", "350"},
        {"another board", 2, 18, 700.0, "600", "350"},
        {"the firmware filter", 1, 32, 1.0, "600", "350"},
        {"another threshold parameter", 1, 20, 400.0, "600", "350"},
        {"shown unvalidated", 1, 18, 1200.0, "1200", "350"},
        {"no number is no threshold", 1, 18, std::nan(""), "1200", "350"},
        {"nor is an infinity", 1, 19, HUGE_VAL, "1200", "350"},
        {"truncated toward zero", 1, 19, -0.5, "1200", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Answer(c.board, c.parameter, c.value);
        EXPECT_EQ(m_page->penFingerEdit()->text(), c.penFinger);
        EXPECT_EQ(m_page->fingerEraserEdit()->text(), c.fingerEraser);
    }
    // Neither pair is acceptable.
    m_page->applyChanges();
    AwaitRequests();
    EXPECT_TRUE(Sent(ZBSDKMsg::TOOL_MODE_SWITCH_THRESHOLD, 3).empty());

    Answer(1, 18, 351.0);
    Answer(1, 19, 100.0);
    m_page->applyChanges();
    AwaitRequests();
    EXPECT_EQ(Sent(ZBSDKMsg::TOOL_MODE_SWITCH_THRESHOLD, 3), (std::vector<std::vector<int>>{{1, 351, 100}}));
}

TEST_F(ModeSwitchStandInTest, WithoutAnAnswerTheFieldsStayEmptyAndApplySendsNothing)
{
    ASSERT_NO_FATAL_FAILURE(Start(diag_stand_in::OfModel(143)));
    ASSERT_NO_FATAL_FAILURE(Open());
    m_page->applyChanges();
    AwaitRequests();
    EXPECT_TRUE(m_page->penFingerEdit()->text().isEmpty());
    EXPECT_TRUE(m_page->fingerEraserEdit()->text().isEmpty());
    EXPECT_TRUE(Sent(ZBSDKMsg::TOOL_MODE_SWITCH_THRESHOLD, 3).empty());
}

}  // namespace mode_switch_stand_in_test
