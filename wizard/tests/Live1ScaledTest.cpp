// The camera-board pages at twice the scale, on a stand-in service whose board is of the 520
// series: their longest texts and their pictures as a user meets them, none cut off; one
// screenshot each.

#include <gtest/gtest.h>

#include <QLabel>

#include <cstdlib>
#include <string>
#include <vector>

#include "BellagonCalibration.h"
#include "BellagonPencilPage.h"
#include "CameraLensAnswers.h"
#include "Guide1TestSupport.h"
#include "PictureChecks.h"
#include "WidgetChecks.h"

namespace live1_scaled_test {

using guide1test::Guide1StandInTest;
using Bytes = std::vector<unsigned char>;

class Live1ScaledTest : public Guide1StandInTest {
protected:
    void StartScaled()
    {
        setenv("QT_SCALE_FACTOR", "2", 1);
        ASSERT_NO_FATAL_FAILURE(StartStandIn({ZB_BOARD_OPEN}));
        Helper().m_selectedBoardNumber = 1;
    }
    // The page as a user sees it now: no text cut off, something drawn, and its screenshot.
    void CheckAndSave(const std::string& name)
    {
        QApplication::processEvents();
        const QStringList cutOff = zbtest::CutOffTexts(Wizard());
        EXPECT_TRUE(cutOff.isEmpty()) << name << ":\n" << cutOff.join('\n').toStdString();
        EXPECT_FALSE(zbtest::OneColour(Wizard().grab().toImage())) << name;
        EXPECT_TRUE(Screenshot(name + "-scale-2")) << name;
    }
    static void Deliver(QtWizardPage* page, int rawId, Bytes data)
    {
        dynamic_cast<CTestPageEventHandlers&>(*page).OnRawDataFromController(1, rawId, data.data(),
                                                                            static_cast<int>(data.size()));
    }
};

TEST_F(Live1ScaledTest, TheCameraBoardPagesKeepTheirTextsAtTwiceTheScale)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(StartScaled());

    // The camera checks with one good and one bad camera, and unanswered.
    Reenter(14);
    const auto reply = [](unsigned char camera, float last) {
        return zbtest::LensCheckReply(0x36, camera, {{7, 1.0f}, {11, 1.0f}, {15, 1.0f}, {31, last}}, 42).payload;
    };
    Deliver(Wizard().currentPage(), 0xAC, reply(0, 1.0f));
    Deliver(Wizard().currentPage(), 0xAC, reply(1, 0.0f));
    CheckAndSave("page14");
    Reenter(8);
    CheckAndSave("page8");

    // The pencil pages with their longest sentences: a low battery of a pencil told by number,
    // and the wrong end.
    struct PencilCase {
        int id;
        unsigned char end;
        const char* name;
    };
    const PencilCase pencils[] = {
        {15, 0x81, "page15-low-battery"}, {15, 0x04, "page15-wrong-end"},
        {16, 0x84, "page16-low-battery"}, {16, 0x01, "page16-wrong-end"},
    };
    for (const PencilCase& pencil : pencils) {
        SCOPED_TRACE(pencil.name);
        Reenter(pencil.id);
        const QString before = static_cast<BellagonPencilPage*>(Wizard().currentPage())->instructionLabel()->text();
        Deliver(Wizard().currentPage(), 0xAB, {0x62, 0x00, 0x00, 0x7F, pencil.end});
        EXPECT_NE(static_cast<BellagonPencilPage*>(Wizard().currentPage())->instructionLabel()->text(), before);
        CheckAndSave(pencil.name);
    }

    // The calibration page of the 520 series: the shapes, the check box and the text.
    Reenter(17);
    auto* calibration = static_cast<BellagonCalibration*>(Wizard().currentPage());
    ASSERT_TRUE(calibration->entireDisplayCheck()->isVisible());
    CheckAndSave("page17-520");
}

}  // namespace live1_scaled_test
