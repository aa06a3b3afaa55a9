// The display tool bar panel against the real service and a legacy controller with the bar
// beside it: every query button and set control reaches the bar as its command, and "Get All
// Current Settings" moves the controls to what the bar answered, each moved control sending its
// set back.

#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <functional>
#include <vector>

#include "CZBQuintrelWidget.h"
#include "CZBSDK2Diag.h"
#include "SimulatedDiagBoard.h"

namespace display_tool_bar_service_test {

using zbtest::LoggedFrame;
using Bytes = std::vector<uint8_t>;

constexpr uint8_t kBarCommand = 0x80;

class DisplayToolBarServiceTest : public SimulatedDiagBoardTest {
protected:
    void StartBar()
    {
        zbtest::LegacyProfile profile = LegacyController(0x87);
        profile.displayBar = zbtest::LegacyDisplayBar();
        ASSERT_NO_FATAL_FAILURE(StartLegacy(profile, 0x87));
        m_window->resize(1100, 600);
        m_panel = m_workbench->quintrelWidget();
        m_panel->setCurrentBoardNumber(1);
        m_panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }
    size_t CountOf(const Bytes& payload) const
    {
        return m_simulator->Log().Count(
            [&](const LoggedFrame& f) { return f.IsFrom(kBarCommand) && f.payload == payload; });
    }
    // Runs `use` and waits for the bar to hear `payload` once more than before.
    bool BarHears(const std::function<void()>& use, const Bytes& payload)
    {
        const size_t before = CountOf(payload);
        use();
        return m_simulator->Log().WaitForCount(
            [&](const LoggedFrame& f) { return f.IsFrom(kBarCommand) && f.payload == payload; }, before + 1,
            kWaitMs);
    }
    // What the service last received from the bar.
    int Held(ZBSDK_QBAR_GET_TYPE type) { return m_workbench->ZBSDK2Diag()->ZBSDKQBarGetValue(type, 1); }
    static void Press(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    static void Key(QWidget* control, Qt::Key key)
    {
        control->setFocus();
        QTest::keyClick(control, key);
    }

    CZBQuintrelWidget* m_panel = nullptr;
};

TEST_F(DisplayToolBarServiceTest, EveryControlReachesTheBarAndGetAllEchoesWhatItAnswered)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBar());
    CZBQuintrelWidget* panel = m_panel;

    // Queries first: the firmware version tells the service how to read the input answer.
    const struct {
        int type;
        Bytes heard;
    } queries[] = {
        {2, {0x02, 0, 0}},  {0, {0x00, 0, 0}},  {1, {0x01, 0, 0}},  {3, {0x03, 0, 0}},
        {9, {0x09, 0, 0}},  {10, {0x0B, 0, 0}}, {11, {0x0C, 0, 0}}, {7, {0x07, 0, 0}},
        {5, {0x05, 0, 0}},  {6, {0x06, 0, 0}},  {4, {0x04, 0, 0}},  {12, {0x11, 0, 0}},
    };
    for (const auto& q : queries) {
        SCOPED_TRACE(panel->queryButton(q.type)->text().toStdString());
        EXPECT_TRUE(BarHears([&] { Press(panel->queryButton(q.type)); }, q.heard)) << m_simulator->Log().Text();
    }
    // The bar's answers: volume 60, brightness 40, contrast 50, input 6, operational mode 2.
    ASSERT_TRUE(Within([&] {
        return Held(ZBSDK_QBAR_GET_IS_QUINTREL) == 1 && Held(ZBSDK_QBAR_GET_VOLUME) == 60 &&
               Held(ZBSDK_QBAR_GET_BRIGHTNESS) == 40 && Held(ZBSDK_QBAR_GET_CONTRAST) == 50 &&
               Held(ZBSDK_QBAR_GET_INPUT_MODE) == 6 && Held(ZBSDK_QBAR_GET_OPERATIONAL_MODE) == 2;
    })) << Log();

    // Contrast shows 50 already and sends nothing; the others move and echo their sets.
    const size_t contrastSets = CountOf({0x06, 0x01, 50});
    Press(panel->getAllButton());
    for (const Bytes& echo : std::vector<Bytes>{{0x07, 0x01, 60}, {0x05, 0x01, 40}, {0x04, 0x01, 6}, {0x11, 0x01, 2}})
        EXPECT_TRUE(m_simulator->Log().WaitForCount(
            [&](const LoggedFrame& f) { return f.IsFrom(kBarCommand) && f.payload == echo; }, 1, kWaitMs))
            << int(echo[0]) << "\n" << m_simulator->Log().Text();
    EXPECT_EQ(panel->volumeSlider()->value(), 60);
    EXPECT_EQ(panel->brightnessSlider()->value(), 40);
    EXPECT_EQ(panel->contrastSlider()->value(), 50);
    EXPECT_EQ(panel->inputBox()->currentText(), "DVD");
    EXPECT_EQ(panel->opModeBox()->currentText(), "Control PC");
    EXPECT_EQ(CountOf({0x06, 0x01, 50}), contrastSets);

    const struct {
        const char* control;
        std::function<void()> use;
        Bytes heard;
    } sets[] = {
        {"Pic Mute", [&] { Press(panel->picMuteButton()); }, {0x09, 0x01, 0x03}},
        {"Toggle", [&] { Press(panel->powerToggleButton()); }, {0x09, 0x01, 0x02}},
        {"Off", [&] { Press(panel->powerOffButton()); }, {0x09, 0x01, 0x00}},
        {"On", [&] { Press(panel->powerOnButton()); }, {0x09, 0x01, 0x01}},
        {"input Toggle", [&] { Key(panel->inputBox(), Qt::Key_Home); }, {0x04, 0x01, 0x00}},
        {"S-Video", [&] { Key(panel->opModeBox(), Qt::Key_End); }, {0x11, 0x01, 0x04}},
        {"volume end", [&] { Key(panel->volumeSlider(), Qt::Key_End); }, {0x07, 0x01, 100}},
        {"brightness step", [&] { Key(panel->brightnessSlider(), Qt::Key_Right); }, {0x05, 0x01, 41}},
        {"contrast start", [&] { Key(panel->contrastSlider(), Qt::Key_Home); }, {0x06, 0x01, 0}},
    };
    for (const auto& s : sets) {
        SCOPED_TRACE(s.control);
        EXPECT_TRUE(BarHears(s.use, s.heard)) << m_simulator->Log().Text();
    }
}

}  // namespace display_tool_bar_service_test
