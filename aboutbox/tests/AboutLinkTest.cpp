// The about box's links as the desktop receives them: the support address of the technical page
// opened by a real click, "http://" or "mailto:" put before a bare text and a text that names its
// scheme in any case opened as it is; the support texts come from the installation or read
// "Not available".

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QPalette>
#include <QTabWidget>
#include <QUrl>

#include <memory>

#include "AboutBoxTestSupport.h"
#include "LauncherTestSupport.h"
#include "QClickableUrlImpl.h"
#include "QtTestApplication.h"
#include "XvfbFixture.h"

namespace aboutlinktest {

using aboutboxtest::kWaitMs;

class AboutLinkTest : public zbtest::OnXvfb<launchertest::LauncherTest> {
protected:
    void SetUp() override
    {
        zbtest::OnXvfb<launchertest::LauncherTest>::SetUp();
        m_opener = Stub("path/xdg-open");
        m_app = std::make_unique<QtTestApplication>("xcb", "zbaboutbox_tests");
    }
    void TearDown() override
    {
        m_app.reset();
        zbtest::OnXvfb<launchertest::LauncherTest>::TearDown();
    }

    // The desktop's opener asked to open the address, once.
    launchertest::Call Opened(const QString& address) const
    {
        return {m_opener, QUrl(address).toEncoded().toStdString()};
    }

    std::string m_opener;
    std::unique_ptr<QtTestApplication> m_app;
};

TEST_F(AboutLinkTest, TextsWithoutTheirSchemeGetOne)
{
    enum Kind { Web, Mail };
    const struct {
        Kind kind;
        const char* text;
        const char* opened;
    } cases[] = {
        {Web, "support.zenta.test/contact", "http://support.zenta.test/contact"},
        {Web, "http://support.zenta.test/", "http://support.zenta.test/"},
        {Web, "HTTP://Support.zenta.test/Help", "HTTP://Support.zenta.test/Help"},
        {Web, "https://support.zenta.test/", "https://support.zenta.test/"},
        {Web, "Https://support.zenta.test/", "https://support.zenta.test/"},
        {Mail, "help@zenta.test", "mailto:help@zenta.test"},
        {Mail, "MailTo:help@zenta.test", "MailTo:help@zenta.test"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        aboutbox::QClickableUrl link(nullptr);
        link.setText(QString::fromLatin1(c.text));
        if (c.kind == Web)
            link.weblinkclicked();
        else
            link.emailLinkClicked();
        EXPECT_EQ(Calls(1), std::vector<launchertest::Call>{Opened(QString::fromLatin1(c.opened))});
    }
}

TEST_F(AboutLinkTest, AnEmptyLinkOpensNothing)
{
    aboutbox::QClickableUrl link(nullptr);
    link.weblinkclicked();
    link.emailLinkClicked();
    // A start after them is the only one recorded.
    link.setText(QStringLiteral("after.zenta.test"));
    link.weblinkclicked();
    EXPECT_EQ(Calls(1), std::vector<launchertest::Call>{Opened(QStringLiteral("http://after.zenta.test"))});
}

TEST_F(AboutLinkTest, TheSupportLinkLooksLikeALinkAndOpensOnAClick)
{
    aboutboxtest::SetInstallValue(L"Support Web Address", QStringLiteral("support.zenta.test/contact"));
    QWidget caller;
    const aboutboxtest::AboutRun run = aboutboxtest::RunAboutBox(&caller, QString(), [&](CAboutBoxDialog& dialog) {
        dialog.findChild<QTabWidget*>()->setCurrentIndex(3);
        auto* link = dialog.findChild<aboutbox::QClickableUrl*>();
        ASSERT_NE(link, nullptr);
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return link->isVisible(); }, kWaitMs));
        EXPECT_EQ(link->text(), QStringLiteral("support.zenta.test/contact"));
        EXPECT_TRUE(link->font().underline());
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            EXPECT_EQ(link->palette().color(group, QPalette::WindowText), QColor(Qt::blue)) << group;

        ASSERT_TRUE(aboutboxtest::PointAt(*link, false));
        EXPECT_TRUE(zbtest::EventuallyHandlingEvents(
            [&] { return link->cursor().shape() == Qt::PointingHandCursor; }, kWaitMs));
        ASSERT_TRUE(aboutboxtest::PointAt(*link, true));
        EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return !Records().empty(); }, kWaitMs));
        ASSERT_TRUE(aboutboxtest::PointAt(*dialog.findChild<QTabWidget*>(), false));
        EXPECT_TRUE(
            zbtest::EventuallyHandlingEvents([&] { return link->cursor().shape() == Qt::ArrowCursor; }, kWaitMs));
    });
    EXPECT_TRUE(run.shown);
    EXPECT_EQ(Calls(1), std::vector<launchertest::Call>{Opened(QStringLiteral("http://support.zenta.test/contact"))});
}

TEST_F(AboutLinkTest, SupportTextsComeFromTheInstallation)
{
    const struct {
        const char* name;
        bool given;
        QStringList shown;  // address, telephone, link
    } cases[] = {
        {"values given", true,
         {QStringLiteral("ZENTA Technologies\n1 Board Street\nCalgary AB T2P 0A1\nCanada"),
          QStringLiteral("Telephone: 1-800-555-0100 or 1-403-555-0100"), QStringLiteral("support.zenta.test")}},
        {"none given", false,
         {QStringLiteral("ZENTA Technologies\nNot available"), QStringLiteral("Telephone: Not available"),
          QStringLiteral("Not available")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        aboutboxtest::SetInstallValue(L"Support Postal Address",
                                      c.given ? QStringLiteral("ZENTA Technologies\n1 Board Street\n"
                                                               "Calgary AB T2P 0A1\nCanada")
                                              : QString());
        aboutboxtest::SetInstallValue(L"Support Telephone",
                                      c.given ? QStringLiteral("1-800-555-0100 or 1-403-555-0100") : QString());
        aboutboxtest::SetInstallValue(L"Support Web Address", c.given ? QStringLiteral("support.zenta.test") : QString());
        AboutTabWidget page(QStringLiteral("Testing Tool"), nullptr);
        page.technicalSetup();
        EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("addressLabel"))->text(), c.shown[0]);
        EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("phoneLabel"))->text(), c.shown[1]);
        auto* link = page.findChild<aboutbox::QClickableUrl*>();
        EXPECT_EQ(link != nullptr, c.given) << "a link only to an address";
        QStringList texts;
        for (QLabel* label : page.findChildren<QLabel*>())
            texts << label->text();
        EXPECT_TRUE(texts.contains(c.shown[2])) << texts.join(QStringLiteral(" | ")).toStdString();
    }
}

}  // namespace aboutlinktest
