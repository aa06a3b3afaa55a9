// The points-per-second tab against the real service with a simulated legacy controller of
// model 128 (setting 13, "QC5 - QC6") or 133 (setting 14, "QC7"): the stored value on the slider,
// the value taken only when the handle is released or Default is pressed (each marking the tab),
// keys moving the slider without either, and Apply writing the value the service reads back.

#include <QGroupBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <memory>
#include <string>

#include "CAdvancedBoardSettingsDlg.h"
#include "CPointsPerSecondWidget.h"
#include "SimulatedDiagBoard.h"

namespace points_per_second_service_test {

struct Board {
    const char* name;
    unsigned char model;
    _ZBSDK_BOARD_INT_SETTING setting;
    const char* title;
    int stored;
    int defaultValue;
};

const Board kBoards[] = {
    {"model_128", 128, ZBSDK_BIS_POINTS_PER_SECOND, "QC5 - QC6", 6, 4},
    {"model_133", 133, ZBSDK_BIS_QC7_POINTS_PER_SECOND, "QC7", 3, 2},
};

// Where the slider draws the handle for `value`, in its own coordinates.
QPoint HandleCentre(QSlider* slider, int value)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = value;
    option.sliderValue = value;
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider).center();
}

class PointsPerSecondServiceTest : public SimulatedDiagBoardTest, public ::testing::WithParamInterface<Board> {
protected:
    void OpenPage()
    {
        m_dialog = new CAdvancedBoardSettingsDlg(m_workbench.get(), m_window.get());
        m_page = std::make_unique<CPointsPerSecondWidget>(m_workbench.get(), m_dialog, nullptr);
        m_page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_page.get()));
    }
    unsigned int Stored()
    {
        return m_workbench->ZBSDK2BoardSettings()->ZBSDKGetBoardIntSetting(GetParam().setting, 1);
    }
    bool Marked() const { return m_dialog->isTabChanged(m_dialog->currentTabIndex()); }
    // Presses the handle, drags it to the place of `value` and releases it there.
    void Drag(int value)
    {
        QSlider* slider = m_page->slider();
        const QPoint from = HandleCentre(slider, slider->value());
        const QPoint to = HandleCentre(slider, value);
        QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, from);
        for (int step = 1; step <= 4; ++step) {
            const QPoint at = from + (to - from) * step / 4;
            QMouseEvent move(QEvent::MouseMove, at, slider->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(slider, &move);
        }
        QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, to);
    }
    void TearDown() override
    {
        m_page.reset();
        delete m_dialog;
        SimulatedDiagBoardTest::TearDown();
    }

    CAdvancedBoardSettingsDlg* m_dialog = nullptr;
    std::unique_ptr<CPointsPerSecondWidget> m_page;
};

TEST_P(PointsPerSecondServiceTest, TheValueIsTakenOnReleaseOrDefaultAndApplyWritesItsSetting)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    const Board& board = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartLegacy(LegacyController(board.model), board.model));
    m_workbench->ZBSDK2BoardSettings()->ZBSDKSetBoardIntSetting(board.setting, 1, board.stored);
    ASSERT_TRUE(Within([&] { return Stored() == unsigned(board.stored); })) << Log();
    ASSERT_NO_FATAL_FAILURE(OpenPage());

    QSlider* slider = m_page->slider();
    EXPECT_EQ(m_page->groupBox()->title(), board.title);
    EXPECT_EQ(m_page->windowTitle(), "Points Per Second");
    EXPECT_EQ(slider->minimum(), 2);
    EXPECT_EQ(slider->maximum(), 9);
    EXPECT_EQ(slider->value(), board.stored);
    EXPECT_EQ(m_page->pointsPerSecond(), board.stored);
    EXPECT_FALSE(Marked());
    SaveScreenshot(*m_page, std::string("points-per-second-tab-") + board.name);

    // Keys move the slider, not the value.
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Right);
    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(slider->value(), board.stored + 2);
    EXPECT_EQ(m_page->pointsPerSecond(), board.stored);
    EXPECT_FALSE(Marked());

    // A released handle gives its value.
    Drag(7);
    EXPECT_EQ(slider->value(), 7);
    EXPECT_EQ(m_page->pointsPerSecond(), 7);
    EXPECT_TRUE(Marked());
    m_page->applyChanges();
    EXPECT_TRUE(Within([&] { return Stored() == 7u; }));

    // Default.
    m_dialog->applyBtnClicked();
    ASSERT_FALSE(Marked());
    QTest::mouseClick(m_page->defaultButton(), Qt::LeftButton);
    EXPECT_EQ(slider->value(), board.defaultValue);
    EXPECT_EQ(m_page->pointsPerSecond(), board.defaultValue);
    EXPECT_TRUE(Marked());
    m_page->applyChanges();
    EXPECT_TRUE(Within([&] { return Stored() == unsigned(board.defaultValue); }));
}

INSTANTIATE_TEST_SUITE_P(OlderControllers, PointsPerSecondServiceTest, ::testing::ValuesIn(kBoards),
                         [](const ::testing::TestParamInfo<Board>& info) { return info.param.name; });

}  // namespace points_per_second_service_test
