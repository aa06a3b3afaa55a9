// The points-per-second tab for models the simulator cannot be: a model above 133 reads nothing
// and writes setting 14 with the value kept, and a stored 0 shows the lowest position while the
// value stays 0.

#include <QGroupBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "CPointsPerSecondWidget.h"
#include "DiagStandIn.h"
#include "NetNamespace.h"

namespace points_per_second_stand_in_test {

class PointsPerSecondStandInTest : public diag_stand_in::DiagStandInTest {
protected:
    void TearDown() override
    {
        m_page.reset();
        diag_stand_in::DiagStandInTest::TearDown();
    }
    std::unique_ptr<CPointsPerSecondWidget> m_page;
};

RUN_CASES_INSIDE_NET_NAMESPACE(PointsPerSecondStandInTest);

TEST_F(PointsPerSecondStandInTest, EachModelReadsAndWritesItsOwnSetting)
{
    ASSERT_NO_FATAL_FAILURE(Start(diag_stand_in::OfModel(0)));
    struct Case {
        const char* name;
        unsigned char model;
        int stored;
        std::vector<std::vector<int>> reads;  // setting, board
        int slider;
        int valueAfterDefault;
        std::vector<int> written;  // setting, board, value
    };
    const Case cases[] = {
        {"an unknown model counts as an older one", 0, 5, {{13, 1}}, 5, 4, {13, 1, 4}},
        {"model 132", 132, 9, {{13, 1}}, 9, 4, {13, 1, 4}},
        {"model 133", 133, 5, {{14, 1}}, 5, 2, {14, 1, 2}},
        {"a stored 0 shows the lowest position", 133, 0, {{14, 1}}, 2, 2, {14, 1, 2}},
        {"model 150 reads nothing and keeps its value", 150, 5, {}, 0, 0, {14, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_intSetting = c.stored;
        // The model the page reads is the board list's: a pushed list changes it.
        tagZBSDK_BOARD_SETTINGS board;
        board.boardNumber = 1;
        board.modelNumber = c.model;
        board.status = ZB_BOARD_OPEN;
        m_server->SetBoardList({board});
        CSmartPointer<MessageIntf> pushed;
        const std::list<tagZBSDK_BOARD_SETTINGS> list{board};
        CBoardSettingsMessage::Create(&pushed, ZBSDKMsg::BOARD_SETTINGS_CHANGE, &list);
        m_server->SendToClients(pushed);
        ASSERT_TRUE(Within([&] { return m_workbench->ZBSDK2BoardSettings()->ZBSDKGetBoardModelNumber(1) == c.model; }));
        AwaitRequests();
        m_server->ClearRequests();

        m_page = std::make_unique<CPointsPerSecondWidget>(m_workbench.get(), nullptr, nullptr);
        EXPECT_EQ(m_page->modelNumber(), c.model);
        EXPECT_EQ(m_page->slider()->value(), c.slider);
        EXPECT_EQ(m_page->pointsPerSecond(), c.model > 133 ? 0 : c.stored);
        QTest::mouseClick(m_page->defaultButton(), Qt::LeftButton);
        EXPECT_EQ(m_page->pointsPerSecond(), c.valueAfterDefault);
        m_page->applyChanges();
        AwaitRequests();
        EXPECT_EQ(Sent(ZBSDKMsg::GET_BOARD_INT_SETTING, 2), c.reads);
        EXPECT_EQ(Sent(ZBSDKMsg::SET_BOARD_INT_SETTING, 3), (std::vector<std::vector<int>>{c.written}));
        m_page.reset();
    }
}

}  // namespace points_per_second_stand_in_test
