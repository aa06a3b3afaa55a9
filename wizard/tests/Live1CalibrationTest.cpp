// The camera-board calibration page against the real service and a simulated controller whose
// model the test changes: title, text and check box by family, the camera position finding
// command the controller hears, and the orientation program's starts (a stub in the drivers
// folder records its arguments).

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "BellagonCalibration.h"
#include "CZBSDK2BoardSettings.h"
#include "CZBSDK2Diag.h"
#include "CZBSDK2Test.h"
#include "CameraControllerAnswers.h"
#include "Guide1TestSupport.h"
#include "LinkmedicTestSupport.h"
#include "Live1TestSupport.h"
#include "WidgetChecks.h"

namespace live1_calibration_test {

using Bytes = std::vector<uint8_t>;
using Arguments = std::vector<std::string>;
using linkmedictest::Within;
using zbtest::LoggedFrame;

constexpr uint8_t kPositionFinding = 0xAA;
const char kFlippedField[] = "PellionCamreraFlipped";

class Live1CalibrationTest : public live1test::Live1BoardTest {
protected:
    void StartCalibrationBoard(const zbtest::Protocol2Profile& profile, unsigned char model)
    {
        ASSERT_NO_FATAL_FAILURE(StartBoard(profile, model));
        m_stubs = std::make_unique<guide1test::ProgramStubs>();
        m_stubs->Stub("Veraze");
    }
    void AwaitModel(unsigned char model)
    {
        ASSERT_TRUE(Within([&] { return Helper().m_pSDKBoardSettings->ZBSDKGetBoardModelNumber(1) == model; }))
            << Log();
    }
    // The arguments of the orientation program's next start, once its stub has ended (the
    // launcher starts no second copy while one runs); empty when none comes.
    Arguments NextStart()
    {
        const std::vector<launchertest::Call> calls = m_stubs->Calls(1);
        EXPECT_TRUE(m_stubs->AllEnded());
        EXPECT_LE(calls.size(), 1u);
        if (calls.empty() || calls.front().empty())
            return {};
        return Arguments(calls.front().begin() + 1, calls.front().end());
    }
    // Board 1 takes `model`; the wizard starts again at the eraser page and moves on to this one.
    void ReenterAs(unsigned char model)
    {
        ASSERT_EQ(0, Helper().m_pSDKDiag->ZBSDKSetBoardModelNumber(1, model));
        ASSERT_NO_FATAL_FAILURE(AwaitModel(model));
        Wizard().restart();
        ASSERT_EQ(Next(), 17);
    }
    void EnterFromEraserPage(int board = 1)
    {
        EnterWithBoard(16, board);
        ASSERT_EQ(Next(), 17);
        m_page = static_cast<BellagonCalibration*>(Wizard().page(17));
    }

    // The position finding commands the controller heard, once a command sent after them is heard
    // as well (the client's commands reach the controller in order).
    std::vector<Bytes> PositionFindings()
    {
        unsigned char marker[] = {0xAC, 0x99, ++m_marker};
        Helper().m_pSDKTest->ZBSDKSendRawDataToController(1, 0, marker, sizeof marker);
        const Bytes heard{0x99, m_marker};
        EXPECT_TRUE(Within([&] {
            return Controller().Log().Count(
                       [&](const LoggedFrame& f) { return f.IsFrom(0xAC) && f.payload == heard; }) == 1;
        })) << Controller().Log().Text();
        std::vector<Bytes> findings;
        for (const LoggedFrame& frame : Controller().Log().Entries())
            if (frame.IsFrom(kPositionFinding))
                findings.push_back(frame.payload);
        return findings;
    }
    void Calibrate() { QTest::mouseClick(m_page->calibrateButton(), Qt::LeftButton); }
    // The guide page's answer: the opposite-side contact, or another one of its exclusive choices.
    void Flipped(bool flipped)
    {
        const QString answer = flipped ? QStringLiteral("Screen contact appears on the opposite side")
                                       : QStringLiteral("Product is being set up for the first time");
        for (QRadioButton* button : Wizard().page(22)->findChildren<QRadioButton*>())
            if (button->text() == answer)
                button->setChecked(true);
        ASSERT_EQ(Wizard().field(kFlippedField).toBool(), flipped);
    }
    void Tick(bool on)
    {
        if (m_page->entireDisplayCheck()->isChecked() != on)
            QTest::mouseClick(m_page->entireDisplayCheck(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
        ASSERT_EQ(m_page->entireDisplayCheck()->isChecked(), on);
    }
    void ExpectShapeCheck(bool shown)
    {
        EXPECT_EQ(m_page->entireDisplayCheck()->isVisible(), shown);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(m_page->aspectLabel(k)->isVisible(), shown) << k;
        EXPECT_FALSE(m_page->entireDisplayCheck()->isChecked());
    }

    std::unique_ptr<guide1test::ProgramStubs> m_stubs;
    BellagonCalibration* m_page = nullptr;
    unsigned char m_marker = 0;
};

TEST_F(Live1CalibrationTest, LargeCameraBoardsGateBySeriesAndFindCameraPositionsWhenTheScreenIsFlipped)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(linkmedictest::kNamespaceMs);
    // A controller of a device type the service has no model for keeps the model the test gives
    // (a known type would bring its own model back with every status report).
    ASSERT_NO_FATAL_FAILURE(StartCalibrationBoard(zbtest::QuickStandardProtocol2Profile(0x62), 153));
    ASSERT_NO_FATAL_FAILURE(EnterFromEraserPage());

    // 520 series: the shapes and the box, Calibrate only while it is ticked.
    EXPECT_EQ(m_page->title(), "ZENTA Board 520 Series Interactive Whiteboard");
    EXPECT_EQ(m_page->textLabel()->text(),
              "Press Calibrate to calibrate the ZENTA Board 520 series interactive whiteboard.");
    ExpectShapeCheck(true);
    EXPECT_EQ(m_page->entireDisplayCheck()->text(), "Projected image fills the entire display area");
    EXPECT_FALSE(m_page->calibrateButton()->isEnabled());
    EXPECT_TRUE(Screenshot("calibration-520"));
    EXPECT_EQ(zbtest::CutOffTexts(Wizard()).join("\n").toStdString(), "");
    ASSERT_NO_FATAL_FAILURE(Tick(true));
    EXPECT_TRUE(m_page->calibrateButton()->isEnabled());
    ASSERT_NO_FATAL_FAILURE(Tick(false));
    EXPECT_FALSE(m_page->calibrateButton()->isEnabled());
    ASSERT_NO_FATAL_FAILURE(Tick(true));

    // Back and Next: the box starts unticked again.
    Wizard().back();
    ASSERT_EQ(Next(), 17);
    ExpectShapeCheck(true);
    EXPECT_FALSE(m_page->calibrateButton()->isEnabled());

    // Not flipped: the orientation program only, type 7.
    ASSERT_NO_FATAL_FAILURE(Flipped(false));
    ASSERT_NO_FATAL_FAILURE(Tick(true));
    Calibrate();
    EXPECT_EQ(NextStart(), (Arguments{"7", "1"}));
    EXPECT_TRUE(PositionFindings().empty());

    // Flipped, through the Cat 5 extender (156): 0xAA with the master type 0x60, then type 7.
    ASSERT_NO_FATAL_FAILURE(ReenterAs(156));
    ExpectShapeCheck(true);
    ASSERT_NO_FATAL_FAILURE(Flipped(true));
    ASSERT_NO_FATAL_FAILURE(Tick(true));
    Calibrate();
    EXPECT_EQ(NextStart(), (Arguments{"7", "1"}));
    EXPECT_EQ(PositionFindings(), (std::vector<Bytes>{{0x60, 0x00}}));

    // 4200 series: no box, Calibrate at once; 168 not flipped sends nothing, 165 flipped 0x64.
    ASSERT_NO_FATAL_FAILURE(ReenterAs(168));
    EXPECT_EQ(m_page->title(), "ZENTA Board 4200 Series Interactive Display");
    EXPECT_EQ(m_page->textLabel()->text(),
              "Press Calibrate to calibrate the ZENTA Board 4200 series interactive display.");
    ExpectShapeCheck(false);
    EXPECT_TRUE(m_page->calibrateButton()->isEnabled());
    EXPECT_TRUE(Screenshot("calibration-4200"));
    EXPECT_EQ(zbtest::CutOffTexts(Wizard()).join("\n").toStdString(), "");
    ASSERT_NO_FATAL_FAILURE(Flipped(false));
    Calibrate();
    EXPECT_EQ(NextStart(), (Arguments{"7", "1"}));
    EXPECT_EQ(PositionFindings(), (std::vector<Bytes>{{0x60, 0x00}}));

    ASSERT_NO_FATAL_FAILURE(ReenterAs(165));
    ASSERT_NO_FATAL_FAILURE(Flipped(true));
    Calibrate();
    EXPECT_EQ(NextStart(), (Arguments{"7", "1"}));
    EXPECT_EQ(PositionFindings(), (std::vector<Bytes>{{0x60, 0x00}, {0x64, 0x00}}));

    ASSERT_NO_FATAL_FAILURE(ReenterAs(157));
    EXPECT_EQ(m_page->title(), "ZENTA Board 4200 Series Interactive Display");
    Calibrate();
    EXPECT_EQ(NextStart(), (Arguments{"7", "1"}));
    EXPECT_EQ(PositionFindings(), (std::vector<Bytes>{{0x60, 0x00}, {0x64, 0x00}, {0x63, 0x00}}));
    EXPECT_EQ(Next(), 7);
}

TEST_F(Live1CalibrationTest, DisplayFramesCalibrateWithType13AndUnknownBoardsWithType0)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(linkmedictest::kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartCalibrationBoard(zbtest::CameraControllerProfile(155), 155));
    ASSERT_NO_FATAL_FAILURE(EnterFromEraserPage());
    EXPECT_EQ(m_page->title(), "ZENTA Board Interactive Display Frame");
    EXPECT_EQ(m_page->textLabel()->text(), "Press Calibrate to calibrate the ZENTA Board interactive display frame.");
    ExpectShapeCheck(false);
    EXPECT_TRUE(m_page->calibrateButton()->isEnabled());
    EXPECT_TRUE(Screenshot("calibration-frame"));
    EXPECT_EQ(zbtest::CutOffTexts(Wizard()).join("\n").toStdString(), "");

    // The field does not matter for the frames.
    ASSERT_NO_FATAL_FAILURE(Flipped(true));
    Calibrate();
    EXPECT_EQ(NextStart(), (Arguments{"13", "1"}));
    EXPECT_TRUE(PositionFindings().empty());

    // A board the service does not know reads as model 133: title and text stay, type 0.
    Helper().m_selectedBoardNumber = 2;
    Wizard().restart();
    ASSERT_EQ(Next(), 17);
    EXPECT_EQ(m_page->title(), "ZENTA Board Interactive Display Frame");
    EXPECT_EQ(m_page->textLabel()->text(), "Press Calibrate to calibrate the ZENTA Board interactive display frame.");
    EXPECT_TRUE(m_page->calibrateButton()->isEnabled());
    Calibrate();
    EXPECT_EQ(NextStart(), (Arguments{"0", "2"}));
    EXPECT_TRUE(PositionFindings().empty());
}

}  // namespace live1_calibration_test
