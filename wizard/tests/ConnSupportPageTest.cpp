// The technical support page as a user meets it: the build's version and date, the maker's
// address and telephone from the installation (or "Not available"), the contact-support link
// opening its address through the desktop's opener while the wizard stays, and Finish as the only
// way on.

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPalette>

#include "AboutBoxUtil.h"
#include "ConnTestSupport.h"
#include "LinkmedicTestSupport.h"
#include "QClickableUrl.h"
#include "SelectComPort.h"
#include "TechSupportPage.h"

namespace connsupportpagetest {

using linkmedictest::LinkmedicStubTest;

TEST_F(LinkmedicStubTest, SupportPageShowsTheInstallationsContactsAndItsLinkOpensTheSupportPage)
{
    Setting(launchertest::kInstallInformation, L"Support Web Address", "https://support.zenta.test/");
    Setting(launchertest::kInstallInformation, L"Support Telephone", "1-800-555-0100 or 1-800-555-0199");
    Setting(launchertest::kInstallInformation, L"Support Postal Address",
            "ZENTA Test Company\n1 Sample Street\nSample City SC 0000\nTestland");
    const std::string opener = Stub("path/xdg-open");

    // Reached from the serial port page that found nothing.
    EnterPage(4, [](CBoardHelper& helper) { helper.m_newBoardNumber = 0; });
    ASSERT_TRUE(conntest::Exposed(Wizard()));
    ASSERT_EQ(Next(), 7);
    auto& page = conntest::PageOf<TechSupportPage>(Wizard(), 7);
    EXPECT_EQ(page.title(), "ZENTA Technical Support");
    EXPECT_EQ(page.versionLabel()->text(), QString("Version %1   %2")
                                               .arg(CAboutBoxUtil::getBuildVersionNumber(),
                                                    CAboutBoxUtil::getBuildDate()));
    EXPECT_EQ(page.addressLabel()->text(), "ZENTA Test Company\n1 Sample Street\nSample City SC 0000\nTestland");
    EXPECT_EQ(page.telephoneLabel()->text(), "Telephone: 1-800-555-0100 or 1-800-555-0199");
    ASSERT_NE(page.webLink(), nullptr);
    EXPECT_EQ(page.webLink()->text(), "https://support.zenta.test/contactsupport");
    EXPECT_EQ(page.webAddress(), page.webLink()->text());
    // It looks like a link: underlined, blue in every colour group.
    EXPECT_TRUE(page.webLink()->font().underline());
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        EXPECT_EQ(page.webLink()->palette().color(group, QPalette::WindowText), QColor(Qt::blue)) << group;
    const QImage drawn = page.webLink()->grab().toImage();
    int bluePixels = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor pixel = drawn.pixelColor(x, y);
            bluePixels += pixel.blue() > 200 && pixel.red() < 80 && pixel.green() < 80;
        }
    EXPECT_GT(bluePixels, 0) << "the link is drawn in blue";
    EXPECT_EQ(conntest::VisibleButtons(Wizard()), "Back+ Finish+ Cancel-");
    ASSERT_NE(Wizard().button(QtWizard::HelpButton), nullptr);
    EXPECT_TRUE(Wizard().button(QtWizard::HelpButton)->isVisible()) << "the wizard's Help button stays";
    EXPECT_EQ(conntest::CutOffTexts(page), "");
    EXPECT_TRUE(Screenshot("technical-support"));

    ASSERT_TRUE(conntest::Click(*page.webLink()));
    const std::vector<launchertest::Call> calls = Calls(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], launchertest::Call({opener, "https://support.zenta.test/contactsupport"}));
    EXPECT_EQ(Wizard().currentId(), 7) << "the wizard stays on the page";
    EXPECT_TRUE(Wizard().isVisible());
}

TEST_F(LinkmedicStubTest, SupportPageWithoutInstallValuesSaysNotAvailableAndLinksTheHelpAddress)
{
    // The suite's cases share the settings store: the values of the case above are taken away.
    for (const wchar_t* value : {L"Support Web Address", L"Support Telephone", L"Support Postal Address"})
        Setting(launchertest::kInstallInformation, value, "");
    EnterPage(7);
    ASSERT_TRUE(conntest::Exposed(Wizard()));
    auto& page = conntest::PageOf<TechSupportPage>(Wizard(), 7);
    EXPECT_EQ(page.addressLabel()->text(), "ZENTA Technologies\nNot available");
    EXPECT_EQ(page.telephoneLabel()->text(), "Telephone: Not available");
    ASSERT_NE(page.webLink(), nullptr);
    EXPECT_EQ(page.webLink()->text(), LinkmedicQt::helpAddress());
    EXPECT_EQ(page.nextId(), -1);
    EXPECT_TRUE(Screenshot("technical-support-no-install-values"));
}

}  // namespace connsupportpagetest
