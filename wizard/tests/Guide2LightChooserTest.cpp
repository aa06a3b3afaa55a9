// The light chooser as a user meets it: six pictures of the Power button and Ready light, each
// picked state explained and routed; the state and its explanation kept across visits.

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QMetaObject>
#include <QRadioButton>

#include "Guide2TestSupport.h"
#include "LinkmedicTestSupport.h"

namespace guide2lightchoosertest {

using guide2test::PressBack;
using guide2test::PressNext;

class Guide2LightChooserTest : public linkmedictest::LinkmedicStubTest {
protected:
    QtWizardPage& Chooser() { return *Wizard().page(20); }
    QButtonGroup& States() { return *Chooser().findChild<QButtonGroup*>(); }
    QLabel& Instruction() { return *Chooser().findChild<QLabel*>("instruction"); }
};

const char kInstruction[] = "Check the Power button and the Ready light, and then select the corresponding image.\n\n";

struct LightState {
    int id;
    const char* picture;
    const char* explanation;
    int next;
};

const LightState kStates[] = {
    {0, ":/Resources/Power_and_LED_Solid_Green.png",
        "Power button and Ready light are both solid green:\nThe interactive whiteboard is working properly.\n", 21},
    {1, ":/Resources/Power_and_LED_all_off.png",
        "Power button and Ready light are both off:\nTurn on the interactive whiteboard.\n", 18},
    {2, ":/Resources/Power_button_flashes_green.png",
        "Power button is flashing green:\nThe system is waking up. Please wait.\n", 21},
    {3, ":/Resources/Power_Solid_Green_and_LED_solid_Red.png",
        "Power button is solid green and Ready light is solid red:\nPress Next to check the interactive whiteboard "
        "connection.\n",
        18},
    {4, ":/Resources/Power_Solid_Green_and_LED_Flashing_Green.png",
        "Power button is solid green and Ready light is flashing green:\nThe interactive whiteboard is running in HID "
        "mode.\n",
        7},
    {5, ":/Resources/Power_Solid_Green_and_LED_Flashing_Orange.png",
        "Power button is solid green and Ready light is flashing amber:\nTurn off the interactive whiteboard and then "
        "turn it back on. If the Ready light is still flashing amber, contact technical support.",
        7},
};

TEST_F(Guide2LightChooserTest, FirstEntryShowsSixPicturesNoChoiceAndLeadsToSupport)
{
    EnterPage(20);
    ASSERT_EQ(Wizard().currentId(), 20);
    EXPECT_EQ(Chooser().title(), "ZENTA Board 520 Series Interactive Whiteboard");
    EXPECT_EQ(Instruction().text(), kInstruction);
    EXPECT_TRUE(Instruction().wordWrap());
    EXPECT_GE(Instruction().width(), 450);
    EXPECT_GE(Instruction().height(), 75);
    EXPECT_TRUE(Instruction().alignment() & Qt::AlignTop);
    EXPECT_TRUE(States().exclusive());
    EXPECT_EQ(States().checkedId(), -1);

    // Each state's button without text in column 0 or 4, its picture beside it over two columns.
    QGridLayout* grid = Chooser().findChild<QGridLayout*>();
    ASSERT_NE(grid, nullptr);
    QStringList pictureNames;
    for (const LightState& state : kStates) {
        SCOPED_TRACE(state.id);
        QAbstractButton* button = States().button(state.id);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->text().isEmpty());
        int row, column, rows, columns;
        grid->getItemPosition(grid->indexOf(button), &row, &column, &rows, &columns);
        EXPECT_EQ(row, 1 + state.id / 2);
        EXPECT_EQ(column, state.id % 2 == 0 ? 0 : 4);
        QLayoutItem* beside = grid->itemAtPosition(row, column + 1);
        ASSERT_TRUE(beside && beside->widget());
        auto* picture = qobject_cast<QLabel*>(beside->widget());
        ASSERT_NE(picture, nullptr);
        grid->getItemPosition(grid->indexOf(picture), &row, &column, &rows, &columns);
        EXPECT_EQ(columns, 2);
        EXPECT_EQ(guide2test::ShownPictureSize(*picture), QSize(90, 80));
        pictureNames << state.picture;
    }
    EXPECT_EQ(guide2test::PictureFaults(pictureNames), QStringList());
    EXPECT_EQ(zbtest::PictureLabels(Chooser()).size(), 6);
    ASSERT_TRUE(Screenshot("page20"));
    EXPECT_EQ(PressNext(Wizard()), 7);
}

TEST_F(Guide2LightChooserTest, EachStateExplainsItselfAndChoosesTheNextPage)
{
    EnterPage(20);
    for (const LightState& state : kStates) {
        SCOPED_TRACE(state.id);
        guide2test::Click(*States().button(state.id));
        EXPECT_EQ(States().checkedId(), state.id);
        EXPECT_EQ(Instruction().text(), QString::fromUtf8(state.explanation));
        EXPECT_EQ(Chooser().nextId(), state.next);
    }
    // State 3, then state 0: the later explanation replaces the earlier and routes.
    guide2test::Click(*States().button(3));
    guide2test::Click(*States().button(0));
    EXPECT_EQ(Instruction().text(), QString::fromUtf8(kStates[0].explanation));
    EXPECT_EQ(Chooser().nextId(), 21);
    ASSERT_TRUE(Screenshot("page20-state0"));

    // An id outside the states brings the instruction back.
    ASSERT_TRUE(QMetaObject::invokeMethod(&Chooser(), "onButtonClicked", Q_ARG(int, 6)));
    EXPECT_EQ(Instruction().text(), kInstruction);
}

TEST_F(Guide2LightChooserTest, ChoiceAndExplanationStayAcrossVisits)
{
    EnterPage(20);
    guide2test::Click(*States().button(5));
    ASSERT_EQ(PressNext(Wizard()), 7);
    ASSERT_EQ(PressBack(Wizard()), 20);
    EXPECT_EQ(States().checkedId(), 5);
    EXPECT_EQ(Instruction().text(), QString::fromUtf8(kStates[5].explanation));
}

}  // namespace guide2lightchoosertest
