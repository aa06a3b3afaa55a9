// The new-hardware page against the real service with two simulated boards, as a user meets it
// coming from the serial port page: the first showing names a board without a product name by
// its model and port, later showings by the product name only, with a new picture; a model in
// neither family (an interactive projector, a wireless slate) shows no picture; a board that left shows the header alone; Veraze starts the
// orientation program for the shown board; Finish is the only way on.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include <cstdlib>
#include <string>
#include <vector>

#include "CZBSDK2BoardSettings.h"
#include "ConnTestSupport.h"
#include "LinkmedicTestSupport.h"
#include "NewHardwareFound.h"

namespace connnewhardwareservicetest {

using linkmedictest::LinkmedicServiceTest;
using linkmedictest::Within;

bool ShowsPicture(const NewHardwareFound& page)
{
    const QLabel* icon = page.iconLabel();
    return icon && icon->isVisible() && icon->pixmap() && !icon->pixmap()->isNull();
}

TEST_F(LinkmedicServiceTest, NewHardwarePageShowsTheFoundBoardAndStartsItsOrientation)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(linkmedictest::kNamespaceMs);
    linkmedictest::SimulatedBoard projector;
    projector.profile = zbtest::QuickStandardProtocol2Profile(0x68);  // model 167: neither touch- nor pen-based
    linkmedictest::SimulatedBoard kq8;
    kq8.profile = zbtest::QuickStandardProtocol2Profile(0x5A);  // model 158, no product name
    kq8.portName = "SIMULATOR B";
    // Board 3, a wireless slate whose line is not there (the service still knows its model).
    shelltest::EnterSimulatorBoard(std::string(std::getenv("TMPDIR")) + "/no-such-slate", false, 0x1, 3);
    shelltest::WriteServiceInt("Board3", "IsWirelessSlate", 1);
    ASSERT_NO_FATAL_FAILURE(StartService({projector, kq8}));
    ASSERT_TRUE(Within([&] {
        return Helper().m_pSDKBoardSettings->ZBSDKGetBoardModelNumber(1) == 167 &&
               Helper().m_pSDKBoardSettings->ZBSDKGetBoardModelNumber(2) == 158 &&
               Helper().m_pSDKBoardSettings->ZBSDKGetBoardModelNumber(3) == 70;
    })) << Log();
    conntest::VerazeStub veraze;

    // From the serial port page that found board 2.
    EnterPage(4, [](CBoardHelper& helper) { helper.m_newBoardNumber = 2; });
    ASSERT_TRUE(conntest::Exposed(Wizard()));
    ASSERT_EQ(Next(), 6);
    auto& page = conntest::PageOf<NewHardwareFound>(Wizard(), 6);
    EXPECT_EQ(page.title(), "New Hardware Has Been Found");
    EXPECT_EQ(page.nameLabel()->text(), "ZBX520 (KQ8) SIMULATOR B");
    EXPECT_TRUE(ShowsPicture(page));
    EXPECT_EQ(page.orientLabel()->text(),
              "Veraze the ZENTA product to ensure an accurate response to your screen presses.");
    EXPECT_TRUE(page.orientButton()->isVisible());
    EXPECT_TRUE(page.orientButton()->isEnabled());
    EXPECT_EQ(Helper().m_boardCount, 3) << "the showing reads the boards anew";
    EXPECT_EQ(Helper().m_boardPropertyList.size(), 3);
    EXPECT_EQ(conntest::VisibleButtons(Wizard()), "Back+ Finish+ Cancel-");
    EXPECT_EQ(conntest::CutOffTexts(page), "");
    EXPECT_TRUE(Screenshot("new-hardware-first-showing"));

    ASSERT_TRUE(conntest::Click(*page.orientButton()));
    EXPECT_EQ(veraze.Starts(1), std::vector<std::vector<std::string>>({{"0", "2"}}));
    EXPECT_EQ(Wizard().currentId(), 6) << "the wizard stays on the page";

    // Later showings: the product name only, and a picture of their own.
    const struct {
        int newBoard;
        const char* name;
        bool picture;
        bool orient;
    } showings[] = {
        {2, "", true, true},                                   // model 158 has no product name
        {1, "Beamora 70xe interactive projector", false, true},  // no picture for a projector
        {3, "ZENTA Slate QT410 wireless slate", false, true},    // nor for a slate
        {4, "", false, false},                                   // no such board (any more)
        {2, "", true, true},
    };
    for (const auto& showing : showings) {
        SCOPED_TRACE("board " + std::to_string(showing.newBoard));
        Wizard().back();
        ASSERT_EQ(Wizard().currentId(), 4);
        Helper().m_newBoardNumber = showing.newBoard;
        ASSERT_EQ(Next(), 6);
        EXPECT_EQ(page.nameLabel()->text(), showing.name);
        EXPECT_EQ(ShowsPicture(page), showing.picture);
        EXPECT_TRUE(page.headerLabel()->isVisible());
        EXPECT_EQ(page.orientButton()->isEnabled(), showing.orient);
        EXPECT_EQ(conntest::VisibleButtons(Wizard()), "Back+ Finish+ Cancel-");
        EXPECT_TRUE(Screenshot("new-hardware-later-showing-board-" + std::to_string(showing.newBoard)));
    }
}

}  // namespace connnewhardwareservicetest
