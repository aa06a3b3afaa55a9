// The new-hardware page when its board number names no board of the service's list (0, or a
// board that left): the header alone, no picture and no name, the Veraze button disabled; and the
// smaller interactive projector chosen, where the page offers no orientation; and an orientation
// program that is not installed, named with its path on standard error.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "ConnTestSupport.h"
#include "LinkmedicTestSupport.h"
#include "NewHardwareFound.h"

namespace connnewhardwarestubtest {

using linkmedictest::LinkmedicStubTest;

TEST_F(LinkmedicStubTest, NewHardwarePageWithoutItsBoardShowsTheHeaderAloneAndHidesVerazeForModel166)
{
    const struct {
        int newBoard;
        unsigned char chosenModel;
        bool orientShown;
    } cases[] = {
        {0, 0, true},
        {3, 255, true},   // a board beyond the (empty) list
        {1, 166, false},  // the smaller interactive projector
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("board " + std::to_string(c.newBoard) + ", model " + std::to_string(c.chosenModel));
        CloseWizard();
        EnterPage(6, [&](CBoardHelper& helper) {
            helper.m_newBoardNumber = c.newBoard;
            helper.m_chosenModel = c.chosenModel;
        });
        ASSERT_TRUE(conntest::Exposed(Wizard()));
        auto& page = conntest::PageOf<NewHardwareFound>(Wizard(), 6);
        EXPECT_EQ(page.title(), "New Hardware Has Been Found");
        ASSERT_NE(page.headerLabel(), nullptr);
        EXPECT_EQ(page.headerLabel()->text(), "<b>You have successfully connected your ZENTA product.</b>");
        EXPECT_TRUE(page.headerLabel()->isVisible());
        EXPECT_TRUE(page.nameLabel()->text().isEmpty());
        EXPECT_EQ(page.iconLabel(), nullptr);
        EXPECT_FALSE(page.orientButton()->isEnabled());
        EXPECT_EQ(page.orientButton()->isVisible(), c.orientShown);
        EXPECT_LE(page.orientButton()->width(), 70) << "the orientation button stays narrow";
        EXPECT_EQ(page.orientLabel()->isVisible(), c.orientShown);
        EXPECT_EQ(conntest::VisibleButtons(Wizard()), "Back- Finish+ Cancel-");
        EXPECT_TRUE(Helper().m_boardPropertyList.isEmpty());
        EXPECT_EQ(conntest::CutOffTexts(page), "");
    }
    EXPECT_TRUE(Screenshot("new-hardware-no-board-model-166"));
}

TEST_F(LinkmedicStubTest, VerazeThatCannotStartIsNamedOnStandardErrorAndThePageStays)
{
    EnterPage(6, [](CBoardHelper& helper) { helper.m_newBoardNumber = 2; });
    ASSERT_TRUE(conntest::Exposed(Wizard()));
    auto& page = conntest::PageOf<NewHardwareFound>(Wizard(), 6);
    ::testing::internal::CaptureStderr();
    page.on_Orient_clicked();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot start the orientation program: " + Drivers() + "/Veraze is missing or not executable\n"),
              std::string::npos)
        << said;
    EXPECT_EQ(Wizard().currentId(), 6);
    EXPECT_TRUE(Records().empty());

    // With the program there, it is started for the page's board.
    const std::string veraze = Stub("drivers/bin/Veraze");
    page.on_Orient_clicked();
    EXPECT_EQ(Calls(1), std::vector<launchertest::Call>({{veraze, "0", "2"}}));
}

}  // namespace connnewhardwarestubtest
