// The projector check pages as a user meets them: each page's title, instruction and picture in
// its grid, its fixed route, and the pen check's answers choosing the way on.

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

#include <array>
#include <vector>

#include "Guide2TestSupport.h"
#include "LinkmedicTestSupport.h"
#include "WidgetChecks.h"

namespace guide2projectortest {

using guide2test::PressBack;
using guide2test::PressNext;

class Guide2ProjectorTest : public linkmedictest::LinkmedicStubTest { };

struct CheckPage {
    int id;
    const char* title;
    const char* instruction;
    const char* picture;  // null: none
    QSize bound;
    int next;
};

const CheckPage kCheckPages[] = {
    {30, "Projector lamp power", "<b>Ensure that the projector lamp is on.</b>", ":/Resources/TurnOnProjector.png",
        {300, 235}, 3},
    {33, "Projector lamp power", "<b>Ensure that the projector lamp is on.</b>", ":/Resources/Beamora40VideoImage.png",
        {300, 235}, 3},
    {34, "Video image",
        "<b>Ensure that the projector is projecting an image. The Power light should be green and the Service light "
        "should be off.</b>",
        ":/Resources/Beamora40VideoImage.png", {300, 235}, 35},
    {35, "Video signal",
        "<b>Ensure that the projector is synced with the video signal from the connected computer.</b>",
        ":/Resources/Beamora40Video.png", {300, 235}, 36},
    {36, "Pen", "<b>Ensure that the pen is charged and on.</b>", ":/Resources/Beamora40PenGreenLED.png", {300, 120}, 7},
    {37, "Interactivity", "<b>Ensure that the Interactive function is on in the on-screen display menu.</b>",
        ":/Resources/Beamora40OSD.png", {300, 235}, 7},
    {38, "Pen status light conditions",
        "<b>For help resolving this issue, see the Troubleshooting section of the Beamora 50xe interactive projector "
        "user\u2019s guide. </b>",
        nullptr, {}, 7},
};

using linkmedictest::GridPlace;

TEST_F(Guide2ProjectorTest, EachPageShowsItsStepInTheGridAndLeadsOn)
{
    for (const CheckPage& check : kCheckPages) {
        SCOPED_TRACE(check.id);
        MakeWizard();
        EnterPage(check.id);
        ASSERT_EQ(Wizard().currentId(), check.id);
        QtWizardPage& page = *Wizard().currentPage();
        EXPECT_EQ(page.title(), QString::fromUtf8(check.title));
        EXPECT_FALSE(page.pixmap(QtWizard::WatermarkPixmap).isNull());
        auto* grid = qobject_cast<QGridLayout*>(page.layout());
        ASSERT_NE(grid, nullptr);
        QLabel* instruction = guide2test::LabelWithText(page, QString::fromUtf8(check.instruction));
        ASSERT_NE(instruction, nullptr);
        EXPECT_TRUE(instruction->wordWrap());
        EXPECT_EQ(GridPlace(*grid, instruction), (std::array<int, 4> {0, 0, 1, 4}));
        const QList<QLabel*> pictures = zbtest::PictureLabels(page);
        if (check.picture) {
            ASSERT_EQ(pictures.size(), 1);
            EXPECT_EQ(GridPlace(*grid, pictures[0]), (std::array<int, 4> {2, 1, 1, 1}));
            const QSize shown = guide2test::ShownPictureSize(*pictures[0]);
            EXPECT_TRUE(shown.width() <= check.bound.width() && shown.height() <= check.bound.height())
                << shown.width() << "x" << shown.height();
            EXPECT_TRUE(shown.width() == check.bound.width() || shown.height() == check.bound.height())
                << "the drawing is made for its bounding size";
            EXPECT_TRUE(guide2test::PictureFaults({QString::fromLatin1(check.picture)}).isEmpty());
        } else {
            EXPECT_TRUE(pictures.isEmpty());
        }
        EXPECT_TRUE(zbtest::CutOffTexts(page, true).isEmpty())
            << zbtest::CutOffTexts(page, true).join("\n").toStdString();
        ASSERT_TRUE(Screenshot("page" + std::to_string(check.id)));
        EXPECT_EQ(PressNext(Wizard()), check.next);
        CloseWizard();
    }
}

TEST_F(Guide2ProjectorTest, PenCheckAnswerChoosesTheWay)
{
    struct Answer {
        const char* text;
        std::vector<int> path;  // the pages Next leads to, one press each
    };
    const Answer answers[] = {
        {"The pen has a flashing green light", {7}},
        {"The pen has a flashing amber light", {37, 7}},
        {"The pen has different status light conditions.", {38, 7}},
    };
    for (const Answer& answer : answers) {
        SCOPED_TRACE(answer.text);
        MakeWizard();
        EnterPage(36);
        QtWizardPage& page = *Wizard().page(36);
        auto* group = page.findChild<QButtonGroup*>();
        ASSERT_NE(group, nullptr);
        EXPECT_TRUE(group->exclusive());
        ASSERT_EQ(group->buttons().size(), 3);
        EXPECT_EQ(group->checkedButton(), guide2test::RadioWithText(page, "The pen has a flashing green light"))
            << "green is checked when the page is built";
        for (int id = 0; id < 3; ++id)
            EXPECT_EQ(group->button(id)->text(), QString::fromUtf8(answers[id].text));
        auto* grid = qobject_cast<QGridLayout*>(page.layout());
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(GridPlace(*grid,
                      guide2test::LabelWithText(page,
                          "<b>Point the pen at the projected image, and then wait for the pen's "
                          "status lights to change. This might take up to 60 seconds.</b>")),
            (std::array<int, 4> {4, 0, 1, 4}));
        for (int id = 0; id < 3; ++id)
            EXPECT_EQ(GridPlace(*grid, group->button(id)), (std::array<int, 4> {5 + id, 1, 1, 3}));

        QRadioButton* chosen = guide2test::RadioWithText(page, answer.text);
        ASSERT_NE(chosen, nullptr);
        guide2test::Click(*chosen);
        EXPECT_TRUE(chosen->isChecked());
        for (int next : answer.path)
            EXPECT_EQ(PressNext(Wizard()), next);
        CloseWizard();
    }
}

TEST_F(Guide2ProjectorTest, PenCheckKeepsTheAnswerAcrossVisits)
{
    EnterPage(36);
    QtWizardPage& page = *Wizard().page(36);
    QRadioButton* amber = guide2test::RadioWithText(page, "The pen has a flashing amber light");
    ASSERT_NE(amber, nullptr);
    guide2test::Click(*amber);
    ASSERT_TRUE(Screenshot("page36-amber"));
    ASSERT_EQ(PressNext(Wizard()), 37);
    ASSERT_EQ(PressBack(Wizard()), 36);
    EXPECT_TRUE(amber->isChecked());
    EXPECT_EQ(PressNext(Wizard()), 37);
}

}  // namespace guide2projectortest
