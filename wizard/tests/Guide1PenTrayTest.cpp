// The pen tray pages of a 350 series board with the real service and a simulated controller with
// and without its pen tray: what page 12 shows and where it leads, and a tray that comes while
// page 13 shows.

#include <gtest/gtest.h>

#include <QLabel>
#include <QRadioButton>
#include <QStringList>
#include <QTest>

#include "CZBSDK2BoardSettings.h"
#include "Guide1TestSupport.h"
#include "QtWizardPage.h"

namespace guide1pentraytest {

using guide1test::Reenter;
using guide1test::Within;

constexpr int kTrayWaitMs = 60000;  // the service takes a change once four replies agree
constexpr uint8_t kSystemQuery = 0x01;
constexpr uint8_t kPenTrayDevice = 0x10;

class Guide1PenTrayServiceTest : public linkmedictest::LinkmedicServiceTest {
protected:
    // Board 1 of model 143, with or without its pen tray, selected on the intro page; returns once
    // the service reports the tray as the controller has it.
    void StartBoard(bool penTray)
    {
        linkmedictest::SimulatedBoard board;
        if (!penTray)
            board.profile.attachedDevices.clear();
        ASSERT_NO_FATAL_FAILURE(StartService({board}));
        guide1test::TakeSnapshot(Helper());
        Helper().m_selectedBoardNumber = 1;
        ASSERT_NO_FATAL_FAILURE(WaitForTray(penTray));
    }
    void WaitForTray(bool present)
    {
        CZBSDK2BoardSettings settings(nullptr);
        const unsigned int expected = present ? 1u : 0u;
        ASSERT_TRUE(Within(
            [&] { return settings.ZBSDKGetBoardIntSetting(ZBSDK_BIS_PEN_TRAY_PRESENT, 1) == expected; }, kTrayWaitMs))
            << Log();
    }
    // From now on the controller reports its pen tray.
    void ConnectTray()
    {
        m_simulators.front()->SetHandler(kSystemQuery, [](const zbtest::LoggedFrame&) {
            return std::vector<zbtest::SimulatorReply>{{kSystemQuery, {0x01, 1, kPenTrayDevice, 1}}};
        });
    }
    QStringList Texts()
    {
        QStringList texts;
        for (const QLabel* label : Wizard().currentPage()->findChildren<QLabel*>())
            texts << label->text();
        return texts;
    }
    QList<QRadioButton*> Answers() { return Wizard().currentPage()->findChildren<QRadioButton*>(); }
};

TEST_F(Guide1PenTrayServiceTest, ABoardWithItsPenTrayIsDetectedAndLeadsToSupport)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(linkmedictest::kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBoard(true));
    Reenter(Wizard(), 12);
    EXPECT_EQ(Texts(), (QStringList{"<b>Pen Tray</b>", "Detected", "<b>Hardware is detected properly</b>"}));
    EXPECT_TRUE(Answers().isEmpty());
    EXPECT_TRUE(Screenshot("page12-detected"));
    EXPECT_EQ(Next(), 7);
}

TEST_F(Guide1PenTrayServiceTest, WithoutAPenTrayTheUsersAnswerLeadsToTheConnectionCheckOrToSupport)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(linkmedictest::kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBoard(false));
    Reenter(Wizard(), 12);
    EXPECT_EQ(Texts(), (QStringList{"<b>Pen Tray</b>", "Not detected",
                                    "<b>Does your ZENTA product have a connected pen tray?</b>"}));
    QList<QRadioButton*> answers = Answers();
    ASSERT_EQ(answers.size(), 2);
    EXPECT_TRUE(answers[0]->isChecked());
    QTest::mouseClick(answers[1], Qt::LeftButton, Qt::NoModifier, QPoint(8, answers[1]->height() / 2));
    ASSERT_TRUE(answers[1]->isChecked());
    EXPECT_EQ(Wizard().nextId(), 7);
    QTest::mouseClick(answers[0], Qt::LeftButton, Qt::NoModifier, QPoint(8, answers[0]->height() / 2));
    EXPECT_EQ(Next(), 13);
    EXPECT_EQ(Wizard().currentPage()->title(), "ZENTA Board 350 Series Pen Tray");
    EXPECT_EQ(Next(), 7) << "still no pen tray";
}

TEST_F(Guide1PenTrayServiceTest, APenTrayConnectedWhileTheConnectionCheckShowsLeadsToTheNewHardwarePage)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(linkmedictest::kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBoard(false));
    Reenter(Wizard(), 12);
    ASSERT_EQ(Next(), 13);
    EXPECT_EQ(Wizard().nextId(), 7);
    ConnectTray();
    ASSERT_NO_FATAL_FAILURE(WaitForTray(true));
    EXPECT_EQ(Wizard().nextId(), 6);
    EXPECT_EQ(Helper().m_newBoardNumber, 1) << "the new-hardware page shows the selected board";
    EXPECT_EQ(Next(), 6);

    // The tray page entered again: the question and its answers are gone.
    Reenter(Wizard(), 12);
    EXPECT_EQ(Texts(), (QStringList{"<b>Pen Tray</b>", "Detected", "<b>Hardware is detected properly</b>"}));
    EXPECT_TRUE(Answers().isEmpty());
    EXPECT_EQ(Wizard().nextId(), 7);
}

}  // namespace guide1pentraytest
