// The wizard window as built: its title, size, style and buttons, its pictures, and every page of
// the page table under its id.

#include <gtest/gtest.h>

#include <QAbstractButton>

#include "LinkmedicTestSupport.h"
#include "QtWizardPage.h"

namespace linkmedicwindowtest {

using linkmedictest::LinkmedicStubTest;

TEST_F(LinkmedicStubTest, WindowIsAModernWizardOfTheFixedSizeWithHelpAndNoContextHelpHint)
{
    LinkmedicQt& wizard = MakeWizard();
    EXPECT_EQ(wizard.windowTitle(), "ZENTA Connection Wizard");
    EXPECT_EQ(wizard.size(), QSize(690, 480));
    EXPECT_EQ(wizard.wizardStyle(), QtWizard::ModernStyle);
    EXPECT_TRUE(wizard.testOption(QtWizard::HaveHelpButton));
    EXPECT_FALSE(wizard.windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_EQ(wizard.startId(), 0);
    EXPECT_FALSE(wizard.windowIcon().isNull());
    EXPECT_FALSE(wizard.pixmap(QtWizard::LogoPixmap).isNull());
    for (int id = 0; id <= 38; ++id)
        EXPECT_NE(wizard.page(id), nullptr) << id;
    EXPECT_EQ(wizard.page(39), nullptr);
}

}  // namespace linkmedicwindowtest
