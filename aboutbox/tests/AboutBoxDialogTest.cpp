// The about box as a user meets it under Xvfb: four tabs in order, a header on every page but the
// licence, the documentation files chosen by the user's language and the folder's name, a warning
// for a file that cannot be read, nothing for one that is missing, and OK or Escape answering false.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFrame>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

#include <memory>

#include "AboutBoxTestSupport.h"
#include "BuildStrings.h"
#include "QtTestApplication.h"
#include "TestOutput.h"
#include "WidgetChecks.h"
#include "XvfbFixture.h"

namespace aboutdialogtest {

using aboutboxtest::AboutRun;
using aboutboxtest::kWaitMs;
using aboutboxtest::PageText;
using aboutboxtest::Pages;
using aboutboxtest::RunAboutBox;

// A picture of two colours, so that a page showing it shows more than a flat square.
QIcon CallerIcon()
{
    QPixmap picture(64, 64);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setBrush(Qt::darkGreen);
    painter.drawEllipse(8, 8, 48, 48);
    return QIcon(picture);
}

bool OfOneColour(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0))
                return false;
    return true;
}

class AboutBoxDialogTest : public zbtest::XvfbTest {
protected:
    void SetUp() override
    {
        zbtest::XvfbTest::SetUp();
        m_app = std::make_unique<QtTestApplication>("xcb", "zbaboutbox_tests");
        m_caller = std::make_unique<QWidget>();
        m_caller->setWindowIcon(CallerIcon());
        m_docs = zbtest::SandboxPath("docs");
        aboutboxtest::UseTestLanguagesList();
        aboutboxtest::SetUserLanguage(QStringLiteral("0409"));
        ASSERT_EQ(CZENTALanguageSettingsCache::GetInstance(CAtlString())->GetCurrentUserLanguageLocaleCode(),
                  CAtlString(L"en_US"));
    }
    void TearDown() override
    {
        CLanguageTools::ResetOverrideLanguagesXMLPath();
        m_caller.reset();
        m_app.reset();
    }

    QString Docs(const std::string& relative = std::string()) const
    {
        return QString::fromStdString(relative.empty() ? m_docs : m_docs + "/" + relative);
    }

    std::unique_ptr<QtTestApplication> m_app;
    std::unique_ptr<QWidget> m_caller;
    std::string m_docs;
};

// The labels of a page's header, null where the page has none.
struct Header {
    QLabel* icon = nullptr;
    QLabel* title = nullptr;
    QLabel* footer = nullptr;
};

Header HeaderOf(AboutTabWidget* page)
{
    Header header;
    for (QLabel* label : page->findChildren<QLabel*>()) {
        if (label->size() == QSize(40, 40) && !label->pixmap(Qt::ReturnByValue).isNull())
            header.icon = label;
        else if (label->font().bold() && label->font().pointSize() == 16)
            header.title = label;
        else if (label->frameShape() == QFrame::StyledPanel)
            header.footer = label;
    }
    return header;
}

TEST_F(AboutBoxDialogTest, ShowsFourTabsInOrderWithAHeaderOnAllButTheLicence)
{
    aboutboxtest::WriteDocuments(m_docs, {{"en_US/License.txt", "The licence, in English.\n"},
                                          {"en_US/DriversIntellectualProperty.txt", "The drivers' marks.\n"}});
    const std::string shots = zbtest::TestOutputFolder();
    const AboutRun run = RunAboutBox(m_caller.get(), Docs(), [&](CAboutBoxDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("About Testing Tool"));
        EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
        EXPECT_EQ(dialog.parentWidget(), nullptr);
        EXPECT_EQ(aboutboxtest::TabLabels(dialog), (QStringList{QStringLiteral("Description"), QStringLiteral("License"),
                                                                 QStringLiteral("Intellectual Property"),
                                                                 QStringLiteral("Technical Support")}));
        const std::vector<AboutTabWidget*> pages = Pages(dialog);
        ASSERT_EQ(pages.size(), 4u);
        auto* tabs = dialog.findChild<QTabWidget*>();
        for (int at = 0; at < 4; ++at)
            EXPECT_TRUE(tabs->tabBar()->rect().contains(tabs->tabBar()->tabRect(at))) << "tab " << at << " cut off";
        for (int at = 0; at < 4; ++at) {
            SCOPED_TRACE(at);
            tabs->setCurrentIndex(at);
            ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return pages[at]->isVisible(); }, kWaitMs));
            const Header header = HeaderOf(pages[at]);
            if (at == 1) {
                EXPECT_TRUE(pages[at]->findChildren<QLabel*>().isEmpty()) << "the licence page has no header";
                EXPECT_EQ(PageText(pages[at]), QStringLiteral("The licence, in English.\n"));
            } else {
                ASSERT_TRUE(header.icon && header.title && header.footer);
                EXPECT_FALSE(OfOneColour(header.icon->pixmap(Qt::ReturnByValue).toImage()));
                EXPECT_EQ(header.title->text(), QStringLiteral("Testing Tool"));
                EXPECT_EQ(header.title->font().family(), QStringLiteral("Times"));
                EXPECT_TRUE(header.footer->wordWrap());
                EXPECT_TRUE(header.footer->text().contains(QStringLiteral("copyright")));
            }
            EXPECT_EQ(zbtest::CutOffTexts(dialog), QStringList());
            EXPECT_TRUE(dialog.grab().save(QString::fromStdString(shots + "/tab-" + std::to_string(at) + ".png")));
        }
        const auto labelTexts = [](AboutTabWidget* page) {
            QStringList texts;
            for (QLabel* label : page->findChildren<QLabel*>())
                texts << label->text();
            return texts;
        };
        EXPECT_TRUE(labelTexts(pages[0]).contains(QStringLiteral("A tool to try the about box with.")));
        EXPECT_EQ(PageText(pages[2]), QStringLiteral("The drivers' marks.\n"));
        EXPECT_TRUE(labelTexts(pages[3]).contains(QStringLiteral("Version ") + QString::fromLatin1(buildVersionNumber()) +
                                                  QStringLiteral("   ") + QString::fromLatin1(buildDate())));
    });
    EXPECT_TRUE(run.shown);
    EXPECT_TRUE(run.warnings.empty());
}

TEST_F(AboutBoxDialogTest, OkAndEscapeAnswerFalse)
{
    const struct {
        const char* name;
        bool escape;  // else a click on OK
    } cases[] = {{"OK", false}, {"Escape", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AboutRun run = RunAboutBox(m_caller.get(), Docs(), [&](CAboutBoxDialog& dialog) {
            if (c.escape) {
                dialog.activateWindow();
                ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return dialog.isActiveWindow(); }, kWaitMs));
                ASSERT_EQ(zbtest::RunProgram({"xdotool", "key", "Escape"}, environ, kWaitMs), 0);
            } else {
                ASSERT_TRUE(aboutboxtest::PointAt(*dialog.findChild<QPushButton*>(QStringLiteral("okButton")), true));
            }
            EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return !dialog.isVisible(); }, kWaitMs));
        });
        EXPECT_TRUE(run.shown);
        EXPECT_FALSE(run.answer);
    }
}

TEST_F(AboutBoxDialogTest, TextsFollowTheUserLanguageAndFallBackToEnglish)
{
    const struct {
        const char* name;
        const char* languageId;
        bool german;  // a de_DE licence beside the en_US one
        const char* expected;
    } cases[] = {
        {"German user, German text", "0407", true, "Lizenz\n"},
        {"German user, English only", "0407", false, "Licence\n"},
        {"English user", "0409", true, "Licence\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = m_docs + "/" + c.name;
        aboutboxtest::WriteDocuments(folder, {{"en_US/License.txt", "Licence\n"}});
        if (c.german)
            aboutboxtest::WriteDocuments(folder, {{"de_DE/License.txt", "Lizenz\n"}});
        aboutboxtest::SetUserLanguage(QString::fromLatin1(c.languageId));
        const AboutRun run = RunAboutBox(m_caller.get(), QString::fromStdString(folder), [&](CAboutBoxDialog& dialog) {
            auto* edit = Pages(dialog).at(1)->findChild<QTextEdit*>();
            EXPECT_EQ(edit->toPlainText(), QString::fromLatin1(c.expected));
            EXPECT_TRUE(edit->isReadOnly());
        });
        EXPECT_TRUE(run.shown);
    }
}

TEST_F(AboutBoxDialogTest, AQuillonFolderShowsTheEditorsIntellectualProperty)
{
    const struct {
        const char* folder;
        const char* expected;
    } cases[] = {
        {"Quillon/Documentation", "The editor's marks.\n"},
        {"ZENTA Board Drivers", "The drivers' marks.\n"},
        {"quillon", "The drivers' marks.\n"},  // the name is matched with its case
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const std::string folder = m_docs + "/" + c.folder;
        aboutboxtest::WriteDocuments(folder, {{"en_US/IntellectualProperty.txt", "The editor's marks.\n"},
                                              {"en_US/DriversIntellectualProperty.txt", "The drivers' marks.\n"}});
        const AboutRun run = RunAboutBox(m_caller.get(), QString::fromStdString(folder), [&](CAboutBoxDialog& dialog) {
            EXPECT_EQ(PageText(Pages(dialog).at(2)), QString::fromLatin1(c.expected));
        });
        EXPECT_TRUE(run.shown);
    }
}

TEST_F(AboutBoxDialogTest, TheFolderComesFromTheSettingsUnlessTheCallerGivesOne)
{
    aboutboxtest::WriteDocuments(m_docs, {{"stored/en_US/License.txt", "Stored licence\n"},
                                          {"given/en_US/License.txt", "Given licence\n"}});
    aboutboxtest::SetInstallValue(L"Documentation", Docs("stored"));
    const struct {
        const char* name;
        QString installPath;
        const char* expected;
    } cases[] = {{"no install path", QString(), "Stored licence\n"}, {"install path", Docs("given"), "Given licence\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AboutRun run = RunAboutBox(m_caller.get(), c.installPath, [&](CAboutBoxDialog& dialog) {
            EXPECT_EQ(PageText(Pages(dialog).at(1)), QString::fromLatin1(c.expected));
        });
        EXPECT_TRUE(run.shown);
    }
}

TEST_F(AboutBoxDialogTest, MissingFilesLeaveEmptyEditableTabsWithoutAWord)
{
    aboutboxtest::WriteDocuments(m_docs, {{"empty/en_US", nullptr}});
    const struct {
        const char* name;
        QString installPath;  // none stored in the settings either
    } cases[] = {{"empty folder", Docs("empty")}, {"no folder at all", QString()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AboutRun run = RunAboutBox(m_caller.get(), c.installPath, [&](CAboutBoxDialog& dialog) {
            for (int at : {1, 2}) {
                auto* edit = Pages(dialog).at(at)->findChild<QTextEdit*>();
                EXPECT_TRUE(edit->toPlainText().isEmpty()) << at;
                EXPECT_FALSE(edit->isReadOnly()) << at;
            }
        });
        EXPECT_TRUE(run.shown);
        EXPECT_TRUE(run.warnings.empty());
    }
}

// Root reads any file: a folder in the file's place is what cannot be read.
TEST_F(AboutBoxDialogTest, AFileThatCannotBeReadIsNamedInAWarning)
{
    aboutboxtest::WriteDocuments(m_docs, {{"en_US/License.txt", nullptr},
                                          {"en_US/DriversIntellectualProperty.txt", nullptr}});
    const AboutRun run = RunAboutBox(m_caller.get(), Docs(), [&](CAboutBoxDialog& dialog) {
        for (int at : {1, 2}) {
            auto* edit = Pages(dialog).at(at)->findChild<QTextEdit*>();
            EXPECT_TRUE(edit->toPlainText().isEmpty()) << at;
            EXPECT_TRUE(edit->isReadOnly()) << at;
        }
    });
    EXPECT_TRUE(run.shown);
    ASSERT_EQ(run.warnings.size(), 2u);
    EXPECT_EQ(run.warnings[0].title, QStringLiteral("About Testing Tool"));
    EXPECT_EQ(run.warnings[0].text, QStringLiteral("Cannot read the file.\n") + Docs("en_US/License.txt"));
    EXPECT_EQ(run.warnings[1].title, QStringLiteral("About Testing Tool"));
    EXPECT_EQ(run.warnings[1].text,
              QStringLiteral("Cannot read the file.\n") + Docs("en_US/DriversIntellectualProperty.txt"));
}

TEST_F(AboutBoxDialogTest, WithoutACallerThePagesShowNoIcon)
{
    const std::string shots = zbtest::TestOutputFolder();
    const AboutRun run = RunAboutBox(nullptr, Docs(), [&](CAboutBoxDialog& dialog) {
        for (AboutTabWidget* page : Pages(dialog))
            for (QLabel* label : page->findChildren<QLabel*>())
                EXPECT_TRUE(label->pixmap(Qt::ReturnByValue).isNull());
        EXPECT_NE(HeaderOf(Pages(dialog).at(0)).title, nullptr);
        EXPECT_TRUE(dialog.grab().save(QString::fromStdString(shots + "/no-caller.png")));
    });
    EXPECT_TRUE(run.shown);
    EXPECT_FALSE(run.answer);
}

TEST_F(AboutBoxDialogTest, HiddenTabsComeBackInTheirPlaces)
{
    using Step = std::pair<char, bool>;  // page (D, L, I, T), visible
    const struct {
        const char* name;
        std::vector<Step> steps;
        QStringList labels;
    } cases[] = {
        {"hide the licence", {{'L', false}}, {"Description", "Intellectual Property", "Technical Support"}},
        {"hide twice", {{'L', false}, {'L', false}}, {"Description", "Intellectual Property", "Technical Support"}},
        {"show a shown one", {{'T', true}}, {"Description", "License", "Intellectual Property", "Technical Support"}},
        {"hide and show", {{'I', false}, {'I', true}},
         {"Description", "License", "Intellectual Property", "Technical Support"}},
        {"show after an earlier one went", {{'D', false}, {'L', false}, {'L', true}},
         {"License", "Intellectual Property", "Technical Support"}},
        {"all back in any order", {{'D', false}, {'T', false}, {'L', false}, {'T', true}, {'L', true}, {'D', true}},
         {"Description", "License", "Intellectual Property", "Technical Support"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CAboutBoxDialog dialog(m_caller.get(), QStringLiteral("About"), QStringLiteral("Tool"), QString(), Docs());
        for (const Step& step : c.steps) {
            switch (step.first) {
            case 'D': dialog.setDescriptionTabVisible(step.second); break;
            case 'L': dialog.setLicenseTabVisible(step.second); break;
            case 'I': dialog.setIntellectTabVisible(step.second); break;
            default: dialog.setTechnicalTabVisible(step.second); break;
            }
        }
        EXPECT_EQ(aboutboxtest::TabLabels(dialog), c.labels);
    }
}

}  // namespace aboutdialogtest
