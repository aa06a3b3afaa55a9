// The target dialog under Xvfb as a user meets it, in a network of its own where no service
// answers: its pictures, the font of its instruction lines, its keys, the two flashes of the first
// cross and the path of the moving cross, stepped by timer events. Also the model families and the
// raw-reply reader.

#include <gtest/gtest.h>

#include <QBitmap>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Artwork.h"
#include "NetNamespace.h"
#include "PictureChecks.h"
#include "TestOutput.h"
#include "TargetDialogTestSupport.h"
#include "XvfbFixture.h"

namespace {

using orienttest::TestDialog;

RUN_CASES_INSIDE_NET_NAMESPACE(TargetDialog);

class TargetDialog : public orienttest::OrientXTest {
protected:
    // A 4-target dialog on a 1024 x 768 screen, set up as a mode sets it up.
    std::unique_ptr<TestDialog> Dialog(bool multiple, bool flash = false)
    {
        auto dialog = std::make_unique<TestDialog>(1, 0, CO_PRECISION_4_POINTS, QRect(0, 0, 1024, 768), 0);
        dialog->setDevicePointRange(4096, 4096);
        dialog->setDrawMultipleScreen(multiple);
        dialog->setFlashTarget(flash);
        dialog->initialize();
        return dialog;
    }
};

TEST_F(TargetDialog, EveryPictureIsDrawnAtItsSize)
{
    TestDialog dialog(1, 0, CO_PRECISION_4_POINTS, QRect(0, 0, 1024, 768), 0);
    dialog.loadArrowImages();
    const struct {
        const QPixmap& picture;
        QSize size;
    } pictures[] = {
        {dialog.Picture(CCODlgBase::kBackground), {1024, 768}}, {dialog.Picture(CCODlgBase::kRedCross), {82, 82}},
        {dialog.Picture(CCODlgBase::kGreyCross), {82, 82}},     {dialog.Picture(CCODlgBase::kGreenCross), {82, 82}},
        {dialog.Picture(CCODlgBase::kDoneCross), {20, 20}},     {dialog.Picture(CCODlgBase::kLogo), {170, 45}},
        {dialog.ArrowPicture(CCODlgBase::kUpArrow), {20, 24}},  {dialog.ArrowPicture(CCODlgBase::kDownArrow), {20, 24}},
        {dialog.ArrowPicture(CCODlgBase::kLeftArrow), {24, 20}}, {dialog.ArrowPicture(CCODlgBase::kRightArrow), {24, 20}},
    };
    std::vector<QByteArray> seen;
    for (size_t i = 0; i < std::size(pictures); ++i) {
        SCOPED_TRACE(i);
        ASSERT_FALSE(pictures[i].picture.isNull());
        EXPECT_EQ(pictures[i].picture.size() / pictures[i].picture.devicePixelRatio(), pictures[i].size);
        const QImage image = pictures[i].picture.toImage();
        EXPECT_FALSE(zbtest::OneColour(image));
        // The mask leaves out the plain corners and keeps the drawing.
        EXPECT_FALSE(pictures[i].picture.mask().isNull());
        const QByteArray pixels = zbtest::Pixels(image);
        for (const QByteArray& other : seen)
            EXPECT_NE(pixels, other);
        seen.push_back(pixels);
    }
}

TEST_F(TargetDialog, MessageFontFollowsTheScreenAndShrinksForTooLongTexts)
{
    const struct {
        QSize screen;
        QString extra;
        int size;
    } cases[] = {
        {{1024, 768}, {}, 20},
        {{1920, 1080}, {}, 28},
        {{1280, 1024}, {}, 25},
        // A text wider than the screen at every size ends at 12 points, drawn as it is.
        {{1024, 768}, QString(400, QLatin1Char('W')), 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen.width());
        TestDialog dialog(1, 0, CO_PRECISION_4_POINTS, QRect(QPoint(0, 0), c.screen), 0);
        QImage canvas(c.screen, QImage::Format_ARGB32);
        QPainter painter(&canvas);
        int size = 0;
        int y = 0;
        QPoint row;
        dialog.drawMessages(painter, size, y, row, c.extra);
        EXPECT_EQ(size, c.size);
    }
}

TEST_F(TargetDialog, InstructionLinesSitBetweenTheMiddleRows)
{
    // Two rows at y 76 and 692: the first line halfway, the second one line lower, the extra text
    // one more line lower; from the second target on only the back hint, on the second line.
    TestDialog dialog(1, 0, CO_PRECISION_4_POINTS, QRect(0, 0, 1024, 768), 0);
    dialog.setDrawMultipleScreen(true);
    QImage canvas(1024, 768, QImage::Format_ARGB32);
    QPainter painter(&canvas);
    int size = 0;
    int hintY = 0;
    int extraY = 0;
    QPoint row;
    dialog.drawMessages(painter, size, hintY, row, QString());
    dialog.drawMessages(painter, size, extraY, row, QStringLiteral("extra"));
    const int lineHeight = extraY - hintY;
    EXPECT_GT(lineHeight, 0);
    EXPECT_EQ(hintY, (76 + 692) / 2 + lineHeight);
    EXPECT_EQ(row, QPoint(102, 692));
    dialog.Advance();
    int backY = 0;
    dialog.drawMessages(painter, size, backY, row, QStringLiteral("extra"));
    EXPECT_EQ(backY, hintY);
}

TEST_F(TargetDialog, SpaceAsksForAnotherDisplayOnlyAtTheFirstTargetWithSeveralDisplays)
{
    const struct {
        bool multiple;
        int target;
        int signals;
    } cases[] = {{true, 0, 1}, {false, 0, 0}, {true, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.multiple << " " << c.target);
        auto dialog = Dialog(c.multiple);
        dialog->show();
        for (int i = 0; i < c.target; ++i)
            dialog->Advance();
        QSignalSpy space(dialog.get(), &CCODlgBase::spacebarPressed);
        QTest::keyClick(dialog.get(), Qt::Key_Space);
        EXPECT_EQ(space.count(), c.signals);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->CurrentPoint(), c.target);
    }
}

TEST_F(TargetDialog, BackKeysStepToThePreviousTargetButNotBeforeTheFirst)
{
    for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Left, Qt::Key_Home, Qt::Key_Delete, Qt::Key_PageUp, Qt::Key_Up}) {
        SCOPED_TRACE(key);
        auto dialog = Dialog(false);
        dialog->show();
        const QPoint first = dialog->TargetPosition();
        QTest::keyClick(dialog.get(), key);
        EXPECT_EQ(dialog->CurrentPoint(), 0);
        EXPECT_EQ(dialog->TargetPosition(), first);
        for (int i = 0; i < 2; ++i) {
            dialog->Advance();
            dialog->RunAnimation();
        }
        QTest::keyClick(dialog.get(), key);
        EXPECT_EQ(dialog->CurrentPoint(), 1);
        EXPECT_EQ(dialog->TargetPosition(), QPoint(102, 692));
        EXPECT_EQ(dialog->NextTargetPosition(), QPoint(922, 76));
        EXPECT_EQ(dialog->Points().MoveCurrentPoint(0), 1);
        // Back from the third target repaints only around the two crosses.
        EXPECT_EQ(dialog->UpdateRect(), QRect(61, 35, 963 - 61, 733 - 35));
    }
}

TEST_F(TargetDialog, EscapeClosesTheDialog)
{
    auto dialog = Dialog(false);
    dialog->show();
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

TEST_F(TargetDialog, TheFirstCrossFlashesTwiceAndIgnoresPressesMeanwhile)
{
    auto dialog = Dialog(false, true);
    dialog->show();
    // A paint as the window system asks for one.
    dialog->grab();
    QTimer* flash = dialog->Timer("flashTimer");
    ASSERT_TRUE(flash->isActive());
    EXPECT_EQ(flash->interval(), 300);
    std::vector<int> crosses;
    for (int step = 0; step < 4; ++step) {
        dialog->paintCross(true);
        dialog->Tick("flashTimer");
        crosses.push_back(dialog->CrossImage());
    }
    EXPECT_EQ(crosses, (std::vector<int>{CCODlgBase::kGreyCross, CCODlgBase::kRedCross, CCODlgBase::kGreyCross,
                                         CCODlgBase::kRedCross}));
    EXPECT_TRUE(dialog->Flashing());
    dialog->Tick("flashTimer");
    EXPECT_FALSE(flash->isActive());
    EXPECT_FALSE(dialog->Flashing());
    dialog->paintCross(true);
    EXPECT_EQ(dialog->CrossImage(), CCODlgBase::kGreenCross);
    dialog->paintCross(false);
    EXPECT_EQ(dialog->CrossImage(), CCODlgBase::kRedCross);
    // Once per dialog: later paints start no flash.
    dialog->grab();
    EXPECT_FALSE(flash->isActive());
}

TEST_F(TargetDialog, TheCrossRunsDownItsColumnThenDiagonallyUpToTheNextOne)
{
    auto dialog = Dialog(false);
    dialog->show();
    EXPECT_EQ(dialog->TargetPosition(), QPoint(102, 76));

    // Down the column: one position per grey-cross height, then the target itself.
    dialog->Advance();
    QList<QPoint> down;
    for (int y = 76; y <= 692 - 41; y += 82)
        down.append(QPoint(102, y));
    down.append(QPoint(102, 692));
    EXPECT_EQ(dialog->Path(), down);
    QTimer* animation = dialog->Timer("animationTimer");
    EXPECT_TRUE(animation->isActive());
    EXPECT_EQ(animation->interval(), 30);
    for (int i = 0; i < down.size(); ++i) {
        dialog->Tick("animationTimer");
        EXPECT_EQ(dialog->TargetPosition(), down[i]);
        EXPECT_EQ(dialog->CrossImage(), i + 1 < down.size() ? CCODlgBase::kGreyCross : CCODlgBase::kRedCross);
    }
    EXPECT_FALSE(animation->isActive());

    // From the bottom of the first column to the top of the second: on the line between them.
    dialog->Advance();
    const QList<QPoint> path = dialog->Path();
    ASSERT_EQ(path.size(), 616 / 82 + 1);
    for (int i = 0; i + 1 < path.size(); ++i) {
        const int y = 692 - 82 * (i + 1);
        EXPECT_EQ(path[i], QPoint(static_cast<int>(std::lround(102 + (692.0 - y) * 820 / 616)), y)) << i;
    }
    EXPECT_EQ(path.last(), QPoint(922, 76));
    // From the third target on only the rectangle around both crosses is repainted.
    EXPECT_EQ(dialog->UpdateRect(), QRect(61, 35, 922 + 41 - 61, 692 + 41 - 35));
    for (int i = 0; i < path.size(); ++i)
        dialog->Tick("animationTimer");
    EXPECT_EQ(dialog->TargetPosition(), QPoint(922, 76));
    EXPECT_EQ(dialog->CrossImage(), CCODlgBase::kRedCross);
    // A tick with nothing left changes nothing.
    dialog->Tick("animationTimer");
    EXPECT_EQ(dialog->TargetPosition(), QPoint(922, 76));
}

TEST_F(TargetDialog, HintsOfTheDisplaysAndOfGoingBack)
{
    TestDialog dialog(1, 0, CO_PRECISION_4_POINTS, QRect(0, 0, 1024, 768), 0);
    EXPECT_EQ(dialog.BackHint(), "To go back, press the Veraze or Right-Click button.");
    EXPECT_EQ(dialog.DisplayHint(), "");
    dialog.setDrawMultipleScreen(true);
    EXPECT_EQ(dialog.DisplayHint(), "To select another display, press the Veraze button or press and hold the Keyboard "
                                    "and Right-Click buttons");
    dialog.setDrawMultipleScreen(false);
    EXPECT_EQ(dialog.DisplayHint(), "");
    dialog.loadHardwareWaitMessages();
    EXPECT_EQ(dialog.DisplayHint(), "Kavio technology is initializing.");
    EXPECT_EQ(dialog.BackHint(), "");
}

TEST_F(TargetDialog, ShownDialogPaintsTheBackgroundMarkersAndCross)
{
    auto dialog = Dialog(false);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    const QImage shot = dialog->grab().toImage();
    ASSERT_EQ(shot.size() / shot.devicePixelRatio(), QSize(1024, 768));
    EXPECT_TRUE(shot.save(QString::fromStdString(zbtest::TestOutputFolder() + "/target-dialog.png")));
    EXPECT_FALSE(zbtest::OneColour(shot));
    // The red cross's ring on the first target, the grey done-cross on the last.
    const QColor ring = shot.pixelColor(102 + 30, 76);
    EXPECT_GT(ring.red(), 150);
    EXPECT_LT(ring.green(), 100);
    const QColor marker = shot.pixelColor(922, 692 + 6);
    EXPECT_LT(marker.lightness(), 120);
}

TEST_F(TargetDialog, ArrowsPointAtTheEdgesAQuarterApart)
{
    auto dialog = Dialog(false);
    dialog->loadArrowImages();
    QImage canvas(1024, 768, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        dialog->drawArrows(painter);
    }
    auto red = [&](int x, int y) {
        const QColor colour = canvas.pixelColor(x, y);
        return colour.red() > 150 && colour.green() < 100;
    };
    // Up and down arrows centred on x = 256, 512, 768; left and right ones from y = 192, 384, 576.
    for (int x : {256, 512, 768}) {
        EXPECT_TRUE(red(x, 12)) << x;
        EXPECT_TRUE(red(x, 768 - 12)) << x;
    }
    for (int y : {192, 384, 576}) {
        EXPECT_TRUE(red(12, y + 10)) << y;
        EXPECT_TRUE(red(1024 - 12, y + 10)) << y;
    }
    // Nothing between them, nor a fourth arrow at the far edge.
    EXPECT_FALSE(red(384, 12));
    EXPECT_FALSE(red(1014, 12));
    EXPECT_FALSE(red(12, 288));
    EXPECT_FALSE(red(12, 758));
}

TEST(TargetDialogFamilies, ModelsGiveTheirDeviceTypes)
{
    using Get = bool (*)(unsigned char, unsigned char&);
    using Is = bool (*)(unsigned char);
    const struct {
        Is is;
        Get get;
        unsigned char model;
        int type;  // -1: not of the family
    } cases[] = {
        {CCODlgBase::IsBellagonFamilyBasedOnModelNumber, CCODlgBase::GetBellagonFamilyDeviceTypeBasedOnDeviceModelNumber,
         144, 3},
        {CCODlgBase::IsBellagonFamilyBasedOnModelNumber, CCODlgBase::GetBellagonFamilyDeviceTypeBasedOnDeviceModelNumber,
         155, 98},
        {CCODlgBase::IsBellagonFamilyBasedOnModelNumber, CCODlgBase::GetBellagonFamilyDeviceTypeBasedOnDeviceModelNumber,
         153, -1},
        {CCODlgBase::IsFPPodiumPhase1FamilyBasedOnModelNumber,
         CCODlgBase::GetFPPodiumPhase1FamilyDeviceTypeBasedOnDeviceModelNumber, 160, 110},
        {CCODlgBase::IsFPPodiumPhase1FamilyBasedOnModelNumber,
         CCODlgBase::GetFPPodiumPhase1FamilyDeviceTypeBasedOnDeviceModelNumber, 161, 112},
        {CCODlgBase::IsFPPodiumPhase1FamilyBasedOnModelNumber,
         CCODlgBase::GetFPPodiumPhase1FamilyDeviceTypeBasedOnDeviceModelNumber, 162, -1},
        {CCODlgBase::IsPellionFamilyBasedOnModelNumber, CCODlgBase::GetPellionFamilyDeviceTypeBasedOnDeviceModelNumber,
         153, 96},
        {CCODlgBase::IsPellionFamilyBasedOnModelNumber, CCODlgBase::GetPellionFamilyDeviceTypeBasedOnDeviceModelNumber,
         157, 99},
        {CCODlgBase::IsPellionFamilyBasedOnModelNumber, CCODlgBase::GetPellionFamilyDeviceTypeBasedOnDeviceModelNumber,
         165, 100},
        {CCODlgBase::IsPellionFamilyBasedOnModelNumber, CCODlgBase::GetPellionFamilyDeviceTypeBasedOnDeviceModelNumber,
         168, 107},
        {CCODlgBase::IsPellionFamilyBasedOnModelNumber, CCODlgBase::GetPellionFamilyDeviceTypeBasedOnDeviceModelNumber,
         144, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.model));
        unsigned char type = 0xEE;
        EXPECT_EQ(c.is(c.model), c.type >= 0);
        EXPECT_EQ(c.get(c.model, type), c.type >= 0);
        EXPECT_EQ(int(type), c.type >= 0 ? c.type : 0xEE);
    }
    EXPECT_TRUE(CCODlgBase::IsTable617iTouchSystemBasedOnModelNumber(169));
    EXPECT_FALSE(CCODlgBase::IsTable617iTouchSystemBasedOnModelNumber(168));
}

TEST(TargetDialogReplies, ShortsAreBigEndianAndUnsigned)
{
    unsigned char bytes[] = {0x12, 0x34, 0xFF, 0xFE, 0x00};
    EXPECT_EQ(CCODlgBase::getShort(0, bytes), 0x1234);
    EXPECT_EQ(CCODlgBase::getShort(2, bytes), 0xFFFE);
    EXPECT_EQ(CCODlgBase::getShort(3, bytes), 0xFE00);
}

}  // namespace
