// The instruction pages' routes and the cable length page's picture by product, with the real
// service and one simulated board, as the scan left it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>
#include <QTest>

#include <string>
#include <vector>

#include "Guide1TestSupport.h"
#include "QtWizardPage.h"

namespace guide1instructiontest {

using guide1test::Reenter;
using guide1test::ShowsPicture;
using guide1test::Spacers;
using guide1test::TakeSnapshot;

class Guide1InstructionServiceTest : public linkmedictest::LinkmedicServiceTest {
protected:
    // The service with one board, the wizard's snapshot taken from it.
    void StartWithOneBoard()
    {
        ASSERT_NO_FATAL_FAILURE(StartService({linkmedictest::SimulatedBoard{}}));
        ASSERT_TRUE(guide1test::Within([&] { return Helper().m_pSDK->ZBSDKGetBoardCount() == 1; })) << Log();
        TakeSnapshot(Helper());
    }
};

struct CablingCase {
    unsigned char model;
    bool zid;
    const char* picture;
    QSize bound;
    int gap;
};

TEST_F(Guide1InstructionServiceTest, TheCableLengthPageShowsTheCablingOfTheChosenProductOnEveryEntry)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(linkmedictest::kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWithOneBoard());
    const CablingCase cases[] = {
        {167, true, ":/Resources/MaxCablingBeamora60_ZID.png", {360, 300}, 10},
        {167, false, ":/Resources/MaxCablingBeamora60.png", {400, 300}, 40},
        {166, true, ":/Resources/MaxCablingYF55.png", {360, 360}, 50},
        {0, false, ":/Resources/350seriesLess5.png", {360, 360}, 50},
        {167, true, ":/Resources/MaxCablingBeamora60_ZID.png", {360, 300}, 10},
        {153, false, ":/Resources/350seriesLess5.png", {360, 360}, 50},
        {255, true, ":/Resources/350seriesLess5.png", {360, 360}, 50},
    };
    for (const CablingCase& row : cases) {
        SCOPED_TRACE(std::to_string(row.model) + (row.zid ? " with ZID" : ""));
        Helper().m_chosenModel = row.model;
        Helper().m_zidConnected = row.zid;
        Reenter(Wizard(), 3);
        const QtWizardPage& page = *Wizard().currentPage();
        QLayout* layout = page.layout();
        ASSERT_EQ(layout->count(), 3);
        const QLabel* instruction = qobject_cast<QLabel*>(layout->itemAt(0)->widget());
        ASSERT_TRUE(instruction);
        EXPECT_EQ(instruction->text(),
                  "<b>Check that your cable is not longer than the recommended maximum length.</b>");
        EXPECT_EQ(Spacers(page), std::vector<QSize>{QSize(30, row.gap)});
        const QLabel* picture = qobject_cast<QLabel*>(layout->itemAt(2)->widget());
        ASSERT_TRUE(picture);
        EXPECT_TRUE(ShowsPicture(*picture, row.picture, row.bound)) << row.picture;
        EXPECT_TRUE(picture->isVisible());
        EXPECT_EQ(Wizard().nextId(), 5);
        EXPECT_TRUE(Screenshot("page3-model" + std::to_string(row.model) + (row.zid ? "-zid" : "")));
    }
    EXPECT_EQ(Next(), 5);

    // Back to the page after another choice: the picture follows it.
    Helper().m_chosenModel = 166;
    Wizard().back();
    QApplication::processEvents();
    ASSERT_EQ(Wizard().currentId(), 3);
    const QLabel* picture = qobject_cast<QLabel*>(Wizard().currentPage()->layout()->itemAt(2)->widget());
    ASSERT_TRUE(picture);
    EXPECT_TRUE(ShowsPicture(*picture, ":/Resources/MaxCablingYF55.png", {360, 360}));
}

TEST_F(Guide1InstructionServiceTest, TheUsbPageLeadsThe520SeriesToThePowerPagesAndEveryOtherProductToSupport)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(linkmedictest::kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWithOneBoard());
    const std::pair<unsigned char, int> cases[] = {{153, 24}, {0, 7}, {255, 7}, {167, 7}, {150, 7}, {156, 7}};
    for (const auto& [model, next] : cases) {
        SCOPED_TRACE(static_cast<int>(model));
        Helper().m_chosenModel = model;
        Reenter(Wizard(), 5);
        EXPECT_EQ(Next(), next);
        EXPECT_EQ(Helper().m_newBoardNumber, 0);
    }
    // The 520 series path on from there: 24, 25, then support.
    Helper().m_chosenModel = 153;
    Reenter(Wizard(), 5);
    EXPECT_EQ(Next(), 24);
    EXPECT_EQ(Next(), 25);
    EXPECT_EQ(Next(), 7);
}

TEST_F(Guide1InstructionServiceTest, TheConnectionTypeAnswerPicksTheNextPageWithoutARecheckAndStaysChosen)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(linkmedictest::kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWithOneBoard());
    // A snapshot without the board: a re-check would find it new.
    Helper().m_boardCount = 0;
    Helper().m_boardStatusList.clear();
    Helper().m_newBoardNumber = 99;
    Reenter(Wizard(), 18);
    QList<QRadioButton*> buttons = Wizard().currentPage()->findChildren<QRadioButton*>();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(Wizard().nextId(), 3);
    QTest::mouseClick(buttons[1], Qt::LeftButton, Qt::NoModifier, QPoint(8, buttons[1]->height() / 2));
    ASSERT_TRUE(buttons[1]->isChecked());
    EXPECT_FALSE(buttons[0]->isChecked()) << "the two exclude each other";
    EXPECT_EQ(Wizard().nextId(), 19);
    EXPECT_EQ(Helper().m_newBoardNumber, 99) << "no re-check";
    Reenter(Wizard(), 3);
    Reenter(Wizard(), 18);
    EXPECT_TRUE(buttons[1]->isChecked()) << "the choice stays";
    EXPECT_EQ(Next(), 19);
    // The extender page itself re-checks: the board is new to the snapshot.
    EXPECT_EQ(Wizard().nextId(), 6);
    EXPECT_EQ(Helper().m_newBoardNumber, 1);
}

}  // namespace guide1instructiontest
