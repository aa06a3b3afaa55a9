// The help button: its command line and the programs its five actions start.

#include <gtest/gtest.h>

#include "CZENTAHelpButton.h"
#include "LauncherTestSupport.h"
#include "QtTestApplication.h"
#include "XvfbFixture.h"

namespace {

using launchertest::Call;

TEST(HelpButtonCommandLine, TheFirstArgumentGivesTheBoard)
{
    const struct {
        QStringList arguments;
        int board;
    } cases[] = {
        {{"ZENTAHelpButton"}, -1},
        {{"ZENTAHelpButton", "-board3"}, 3},
        {{"ZENTAHelpButton", "-board12"}, 12},
        {{"ZENTAHelpButton", "-board"}, 0},
        {{"ZENTAHelpButton", "-boardx"}, 0},
        {{"ZENTAHelpButton", "x-board2"}, 0},
        {{"ZENTAHelpButton", "-Board2"}, -1},
        {{"ZENTAHelpButton", "3"}, -1},
        {{"ZENTAHelpButton", "-x", "-board3"}, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CZENTAHelpButton::BoardFromArguments(c.arguments), c.board) << qPrintable(c.arguments.join(' '));
}

class HelpButtonActions : public zbtest::OnXvfb<launchertest::LauncherTest> {
protected:
    void SetUp() override
    {
        OnXvfb::SetUp();
        m_veraze = Stub("drivers/bin/Veraze");
        m_tunewell = Stub("drivers/bin/Tunewell");
        m_wizard = Stub("drivers/bin/Linkmedic");
    }

    QtTestApplication m_application{"xcb", "ZENTAHelpButton"};
    std::string m_veraze, m_tunewell, m_wizard;
};

TEST_F(HelpButtonActions, WithoutABoardOrientationIsForBoardZeroAndTouchSettingsDoNothing)
{
    CZENTAHelpButton dialog({"ZENTAHelpButton"});
    dialog.LaunchTouchRecognitionSettings();
    dialog.LaunchOrient();
    EXPECT_EQ(Calls(1), (std::vector<Call>{{m_veraze, "0", "0"}}));
}

TEST_F(HelpButtonActions, TheBoardReachesOrientationAndTouchSettings)
{
    const struct {
        const char* argument;
        const char* board;
    } cases[] = {{"-board3", "3"}, {"-board", "0"}};
    for (const auto& c : cases) {
        CZENTAHelpButton dialog({"ZENTAHelpButton", c.argument});
        dialog.LaunchTouchRecognitionSettings();
        EXPECT_EQ(Calls(1), (std::vector<Call>{{m_tunewell, "1", "2", c.board}})) << c.argument;
        dialog.LaunchOrient();
        EXPECT_EQ(Calls(1), (std::vector<Call>{{m_veraze, "0", c.board}})) << c.argument;
    }
}

TEST_F(HelpButtonActions, SupportAndWizardStartTheirPrograms)
{
    CZENTAHelpButton dialog({"ZENTAHelpButton"});
    dialog.LaunchSupport();
    EXPECT_EQ(Calls(1), (std::vector<Call>{{m_tunewell, "8"}}));
    dialog.LaunchConnectionWizard();
    EXPECT_EQ(Calls(1), (std::vector<Call>{{m_wizard}}));
}

TEST_F(HelpButtonActions, TheFormHasTheFixedSizeTitleAndPictures)
{
    CZENTAHelpButton dialog({"ZENTAHelpButton"});
    EXPECT_EQ(dialog.size(), QSize(445, 345));
    EXPECT_EQ(dialog.windowTitle(), QString("Help and Support for Your ZENTA Board Interactive Whiteboard"));
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_FALSE(dialog.windowIcon().isNull());
    const Ui_ZENTAHelpButton& ui = dialog.Form();
    for (QPushButton* button : {ui.orientButton, ui.helpButton, ui.supportButton, ui.wizardButton,
                                ui.touchRecognitionButton}) {
        EXPECT_FALSE(button->icon().isNull()) << qPrintable(button->objectName());
        EXPECT_TRUE(button->text().isEmpty());
    }
    EXPECT_EQ(ui.touchRecognitionLink->text(), QString("Touch Recognition Settings"));
    EXPECT_EQ(ui.wizardLink->geometry(), QRect(70, 270, 130, 50));
    EXPECT_TRUE(ui.orientLink->font().underline());
    // Tab goes row by row: the pictures, then their captions.
    const QWidget* const order[] = {ui.orientButton, ui.helpButton, ui.supportButton, ui.orientLink, ui.helpLink,
                                    ui.supportLink, ui.wizardButton, ui.touchRecognitionButton, ui.wizardLink,
                                    ui.touchRecognitionLink};
    for (size_t i = 1; i < std::size(order); ++i)
        EXPECT_EQ(order[i - 1]->nextInFocusChain(), order[i]) << qPrintable(order[i]->objectName());
    // Each caption fits its place, on more lines where it needs them.
    for (QClickableUrl* link : {ui.orientLink, ui.helpLink, ui.supportLink, ui.wizardLink, ui.touchRecognitionLink}) {
        EXPECT_TRUE(link->wordWrap()) << qPrintable(link->objectName());
        EXPECT_LE(link->heightForWidth(link->width()), link->height()) << qPrintable(link->objectName());
    }
}

}  // namespace
