// The support pages: the hub's four entries, the contact and resource links opening the installed
// addresses (and what the pages show without them), the installed versions, the legal documents by language (PDF, then text, then the
// message), the tools page's diagnostics entry and every page's help.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CDialogs.h"
#include "CResourceManager.h"
#include "LauncherTestSupport.h"
#include "PageTestSupport.h"
#include "QClickableUrl.h"
#include "QtTestApplication.h"
#include "SettingsStore.h"
#include "SignalWiring.h"
#include "StderrCapture.h"
#include "SupportPages.h"
#include "TestSourceDir.h"
#include "XvfbFixture.h"

namespace support_pages_test {

using launchertest::Call;

const wchar_t kDrivers[] = L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\Install Information";

// Answers every box with OK and keeps what it was told.
class RecordedBoxes : public CDialogs {
public:
    RecordedBoxes() { CDialogs::SetCurrent(this); }
    ~RecordedBoxes() override { CDialogs::SetCurrent(nullptr); }
    QMessageBox::StandardButton Information(QWidget* parent, const QString& title, const QString& text,
                                            QMessageBox::StandardButtons) override
    {
        boxes.push_back({parent, title, text});
        return QMessageBox::Ok;
    }
    struct Box {
        QWidget* parent;
        QString title;
        QString text;
    };
    std::vector<Box> boxes;
};

// Only the test's own programs on PATH, and no desktop: the generic openers are the stubs.
class SupportTest : public zbtest::OnXvfb<launchertest::LauncherTest> {
protected:
    void SetUp() override
    {
        zbtest::OnXvfb<launchertest::LauncherTest>::SetUp();
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        setenv("PATH", (m_root + "/path").c_str(), 1);
        if (const char* desktop = std::getenv("DESKTOP_SESSION"))
            m_desktop = desktop;
        unsetenv("DESKTOP_SESSION");
        m_application = std::make_unique<QtTestApplication>("xcb", "zbsettings_tests");
        zbsettings::RegisterSignalTypes();
        Setting(kDrivers, L"Documentation", Documents());
    }
    void TearDown() override
    {
        m_application.reset();
        if (!m_desktop.empty())
            setenv("DESKTOP_SESSION", m_desktop.c_str(), 1);
        zbtest::OnXvfb<launchertest::LauncherTest>::TearDown();
    }

    std::string Documents() const { return m_root + "/docs"; }
    // A document of the language folder; its path.
    std::string Document(const std::string& language, const std::string& file)
    {
        const std::string path = Documents() + "/" + language + "/" + file;
        launchertest::MakeFolders(path.substr(0, path.rfind('/')));
        EXPECT_TRUE(zbtest::WriteText(path, "text\n"));
        return path;
    }

    // The one start that `act` makes, after the stub at `stub` (relative to the root) is in place.
    Call OneStart(const std::string& stub, const std::function<void()>& act)
    {
        Stub(stub);
        act();
        const std::vector<Call> calls = Calls(1);
        EXPECT_EQ(calls.size(), 1u);
        return calls.empty() ? Call() : calls[0];
    }
    Call Opened(const std::function<void()>& act) { return OneStart("path/xdg-open", act); }

    static void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(3, 3)); }

    std::unique_ptr<QtTestApplication> m_application;
    std::string m_desktop;
};

TEST_F(SupportTest, TheHubListsPagesSixToNineAndEachButtonAndLinkOpensItsPage)
{
    CSupportMainPage hub(nullptr);
    EXPECT_EQ(hub.ResourceID(), 5);
    EXPECT_FALSE(hub.IsModal());
    EXPECT_EQ(hub.Children(), QList<unsigned int>({6, 7, 8, 9}));
    EXPECT_EQ(hub.objectName(), "CSupportMainPageClass");
    hub.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&hub, 10000));
    const Ui_CSupportMainPageClass& ui = hub.form();
    const struct {
        QPushButton* button;
        QClickableUrl* link;
        int text;
        UINT page;
    } cases[] = {{ui.contactPushButton, ui.contactsLabel, 224, 6},
                 {ui.resourcesPushButton, ui.resourcesLabel, 222, 7},
                 {ui.aboutPushButton, ui.aboutLabel, 223, 8},
                 {ui.toolsPushButton, ui.toolsLabel, 221, 9}};
    QSignalSpy selected(&hub, &CSupportMainPage::ControlSelected);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(c.link->text(), CResourceManager::LoadStringFromID(c.text));
        EXPECT_EQ(c.button->size(), QSize(61, 61));
        EXPECT_EQ(c.button->iconSize(), QSize(61, 61));
        EXPECT_FALSE(c.button->icon().isNull());
        EXPECT_EQ(c.link->buddy(), c.button);
        EXPECT_EQ(c.link->font().pixelSize(), 11);
        EXPECT_TRUE(c.link->font().underline());
        EXPECT_FALSE(c.link->font().bold());
        for (QWidget* control : {static_cast<QWidget*>(c.button), static_cast<QWidget*>(c.link)}) {
            selected.clear();
            Click(control);
            ASSERT_EQ(selected.count(), 1);
            EXPECT_EQ(selected[0][0].toUInt(), c.page);
        }
    }
}

TEST_F(SupportTest, TabWalksTheHubAndTheToolsPageButtonThenLinkShowingTheFocus)
{
    CSupportMainPage hub(nullptr);
    const Ui_CSupportMainPageClass& ui = hub.form();
    EXPECT_EQ(page_test_support::TabChainShowingFocus(hub),
              (std::vector<QWidget*>{ui.contactPushButton, ui.contactsLabel, ui.resourcesPushButton, ui.resourcesLabel,
                                     ui.aboutPushButton, ui.aboutLabel, ui.toolsPushButton, ui.toolsLabel}));
    EXPECT_EQ(ui.contactPushButton->toolTip(), ui.contactsLabel->text());
    CSupportToolsPage tools(boost::shared_ptr<CBoardSettingsHelper>(), nullptr);
    EXPECT_EQ(page_test_support::TabChainShowingFocus(tools),
              (std::vector<QWidget*>{tools.form().diagnosticsButton, tools.form().diagnosticsLabel}));
}

TEST_F(SupportTest, TheContactPageShowsTheInstalledAddressesAndItsLinkOpensTheContactPage)
{
    Setting(kDrivers, L"Support Web Address", "https://support.zenta.test/");
    Setting(kDrivers, L"Support Telephone", "+1 800 100 or +1 800 200");
    Setting(kDrivers, L"Support Postal Address", "ZENTA\nStreet 2\nCity, AB T2L\nCountry");
    CSupportContactsPage page(nullptr);
    EXPECT_EQ(page.ResourceID(), 6);
    EXPECT_FALSE(page.IsModal());
    EXPECT_EQ(page.form().addressLabel->text(), "ZENTA\nStreet 2\nCity, AB T2L\nCountry");
    EXPECT_EQ(page.form().addressLabel->font().pixelSize(), 11);
    EXPECT_EQ(page.phoneText()->text(), "Phone: +1 800 100 or +1 800 200");
    const QString address = "https://support.zenta.test/contactsupport";
    EXPECT_EQ(page.contactLink()->text(), address);
    EXPECT_TRUE(page.contactLink()->font().bold());
    EXPECT_TRUE(page.contactLink()->font().underline());
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page, 10000));
    EXPECT_TRUE(page.form().addressLabel->isVisible());
    const std::string opener = m_root + "/path/xdg-open";
    EXPECT_EQ(Opened([&] { Click(page.contactLink()); }), (Call{opener, address.toStdString()}));
}

TEST_F(SupportTest, WithoutInstalledAddressesTheContactPageSaysNotAvailableAndOpensNothing)
{
    CSupportContactsPage page(nullptr);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page, 10000));
    EXPECT_FALSE(page.form().addressLabel->isVisible());
    // Only the page's margin, the form's 10-pixel gap and two spacings above the phone line.
    EXPECT_LE(page.phoneText()->mapTo(&page, QPoint(0, 0)).y(), 11 + 10 + 2 * 6);
    EXPECT_EQ(page.phoneText()->text(), "Phone: Not available");
    EXPECT_EQ(page.contactLink()->text(), "Not available");
    EXPECT_FALSE(page.contactLink()->isEnabled());
    EXPECT_FALSE(page.contactLink()->font().underline()) << "a placeholder is not drawn as a link";
    Stub("path/xdg-open");
    Click(page.contactLink());
    QApplication::processEvents();
    EXPECT_TRUE(Records().empty()) << "nothing to open";
}

TEST_F(SupportTest, EachResourceLinkOpensItsInstalledAddress)
{
    Setting(kDrivers, L"Support Web Address", "https://support.zenta.test/");
    Setting(kDrivers, L"Education Address", "https://education.zenta.test/");
    CSupportResourcesPage page(nullptr);
    EXPECT_EQ(page.ResourceID(), 7);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page, 10000));
    const Ui_CSupportResourcesPageClass& ui = page.form();
    const struct {
        QClickableUrl* link;
        int text;
        std::function<bool(const QUrl&)> address;
    } cases[] = {
        {ui.helpCenterLabel, 232, [](const QUrl& url) { return url.host() == "help.zentatechnologies.com"; }},
        {ui.onlineSupportLabel, 235,
         [](const QUrl& url) { return url == QUrl("https://support.zenta.test/contactsupport"); }},
        {ui.trainingLabel, 236, [](const QUrl& url) { return url == QUrl("https://support.zenta.test/training"); }},
        {ui.educationSolutionsLabel, 237, [](const QUrl& url) { return url == QUrl("https://education.zenta.test/"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(c.link->isVisible());
        EXPECT_EQ(c.link->text(), CResourceManager::LoadStringFromID(c.text));
        EXPECT_EQ(c.link->font().pixelSize(), 11);
        EXPECT_FALSE(c.link->font().bold());
        EXPECT_TRUE(c.link->font().underline());
        const Call call = Opened([&] { Click(c.link); });
        ASSERT_EQ(call.size(), 2u);
        EXPECT_TRUE(c.address(QUrl(QString::fromStdString(call[1])))) << call[1];
    }
}

TEST_F(SupportTest, AResourceLinkTheInstallationGivesNoAddressForIsHidden)
{
    const struct {
        const char* site;       // empty: none installed
        const char* education;  // empty: none installed
        std::vector<std::string> visible;
    } cases[] = {
        {"", "", {"helpCenterLabel"}},
        {"https://support.zenta.test/", "", {"helpCenterLabel", "onlineSupportLabel", "trainingLabel"}},
        {"", "https://education.zenta.test/", {"educationSolutionsLabel", "helpCenterLabel"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.site) + " " + c.education);
        Setting(kDrivers, L"Support Web Address", c.site);
        Setting(kDrivers, L"Education Address", c.education);
        CSupportResourcesPage page(nullptr);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page, 10000));
        std::vector<std::string> visible;
        for (QClickableUrl* link : page.findChildren<QClickableUrl*>())
            if (link->isVisible())
                visible.push_back(link->objectName().toStdString());
        std::sort(visible.begin(), visible.end());
        EXPECT_EQ(visible, c.visible);
    }
}

TEST_F(SupportTest, TheAboutPageListsTwoVersionsOnABareMachineAndMoreWhenInstalled)
{
    Setting(kDrivers, L"Drivers Version", "11.2.0.1");
    const QString drivers = CResourceManager::LoadStringFromID(88) + "11.2.0.1";
    const QString quillon = CResourceManager::LoadStringFromID(89);
    {
        CSupportAboutPage page(nullptr);
        EXPECT_EQ(page.ResourceID(), 8);
        EXPECT_EQ(page.form().versionLabel2->text(), drivers + "\n" + quillon + CResourceManager::LoadStringFromID(252));
        EXPECT_TRUE(page.form().ParticipateCheckBox->isHidden());
        EXPECT_EQ(page.form().legalLabel->text(), CResourceManager::LoadStringFromID(230));
        EXPECT_EQ(page.form().intellectualLabel->text(), CResourceManager::LoadStringFromID(231));
        EXPECT_EQ(page.form().versionInfoLabel->text(), CResourceManager::LoadStringFromID(229));
        for (QWidget* label : {static_cast<QWidget*>(page.form().legalLabel), static_cast<QWidget*>(page.form().versionLabel2)})
            EXPECT_EQ(label->font().pixelSize(), 11);
        EXPECT_FALSE(page.form().versionLabel2->font().bold());

        QSignalSpy message(&page, &CSupportAboutPage::MessageToMain);
        page.form().ParticipateCheckBox->click();
        ASSERT_EQ(message.count(), 1);
        EXPECT_EQ(message[0][0].toUInt(), 12u);
        EXPECT_EQ(message[0][1], QVariant(true));
    }
    Setting(L"Software\\ZENTA Technologies\\Quillon Software\\Install Information", L"Quillon Version", "10.8");
    const std::string assemblo = "Software\\ZENTA Technologies\\ZENTA Assemblo\\Version 1.1\\Install Information";
    Setting(launchertest::W(assemblo), L"App Path", "/opt/assemblo/bin/assemblo");
    Setting(launchertest::W(assemblo), L"InstallVersion", "2.1");
    Setting(L"Software\\ZENTA Technologies\\ZENTA Hub KR470", L"ImageVersion", "4.0");
    Setting(L"Software\\ZENTA Technologies\\ZENTA Table\\Install Information", L"Install Version", "1.5");
    CSupportAboutPage page(nullptr);
    EXPECT_EQ(page.form().versionLabel2->text(), drivers + "\n" + quillon + "10.8\n" +
                                                     CResourceManager::LoadStringFromID(90) + "2.1\n" +
                                                     CResourceManager::LoadStringFromID(91) + "4.0\n" +
                                                     CResourceManager::LoadStringFromID(92) + "1.5");
}

TEST_F(SupportTest, TheAboutPageSaysNotAvailableForAVersionTheInstallationLacks)
{
    const std::string assemblo = "Software\\ZENTA Technologies\\ZENTA Assemblo\\Version 1.1\\Install Information";
    Setting(launchertest::W(assemblo), L"App Path", "/opt/assemblo/bin/assemblo");
    CSupportAboutPage page(nullptr);
    EXPECT_EQ(page.form().versionLabel2->text(), "ZENTA Product Drivers version installed: Not available\n"
                                                 "ZENTA Quillon version installed: not installed\n"
                                                 "ZENTA Assemblo version installed: Not available");
}

TEST_F(SupportTest, DocumentsAreTakenInTheLanguageOrElseInAmericanEnglish)
{
    const std::string french = Document("fr_FR", "License.pdf");
    // Canadian English has a folder of its own, which is passed over.
    Document("en_CA", "License.pdf");
    const std::string american = Documents() + "/en_US/License.pdf";
    const struct {
        const char* language;
        const char* name;
        std::string path;
    } cases[] = {
        {"fr_FR", "License", french},
        {"en_CA", "License", american},
        {"", "License", american},
        {"de_DE", "License", american},
        {"fr_FR", "DriversIntellectualProperty", Documents() + "/en_US/DriversIntellectualProperty.pdf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CSupportAboutPage::GetFilePath(c.name, "pdf", c.language).toStdString(), c.path)
            << c.language << " " << c.name;
}

// Without a viewer, a document that is there is named on stderr once, with the viewers and the
// PATH they were looked for on; a document that is not there names no viewer.
TEST_F(SupportTest, ADocumentOpensAsPdfElseAsTextElseTheBoxNamesTheTextFile)
{
    const struct {
        const char* name;
        bool viewer;
        std::vector<std::string> files;  // in "en_US"
        std::string opened;              // empty: nothing opens
    } cases[] = {
        {"License", true, {"License.pdf", "License.txt"}, "License.pdf"},
        {"License", true, {"License.txt"}, "License.txt"},
        {"DriversIntellectualProperty", true, {"DriversIntellectualProperty.pdf"}, "DriversIntellectualProperty.pdf"},
        {"License", false, {"License.pdf", "License.txt"}, ""},
        {"License", false, {"License.pdf"}, ""},
        {"DriversIntellectualProperty", false, {"DriversIntellectualProperty.txt"}, ""},
        {"DriversIntellectualProperty", true, {}, ""},
    };
    const std::string noViewer = "Tunewell: cannot start the document viewer: xpdf, acroread, kpdf, evince, gpdf "
                                 "on PATH " + m_root + "/path is missing or not executable\n";
    const std::string viewer = m_root + "/path/xpdf";
    for (const auto& c : cases) {
        const std::string trace = std::string(c.name) + (c.viewer ? " with a viewer" : " without a viewer");
        SCOPED_TRACE(trace);
        std::remove(viewer.c_str());
        for (const char* file : {"License.pdf", "License.txt", "DriversIntellectualProperty.pdf",
                                 "DriversIntellectualProperty.txt"})
            std::remove((Documents() + "/en_US/" + file).c_str());
        for (const std::string& file : c.files)
            Document("en_US", file);
        RecordedBoxes boxes;
        CSupportAboutPage page(nullptr);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page, 10000));
        QClickableUrl* link = std::string(c.name) == "License" ? page.form().legalLabel : page.form().intellectualLabel;
        if (c.viewer)
            Stub("path/xpdf");
        zbtest::StderrCapture err(zbtest::SandboxPath("stderr.txt"));
        Click(link);
        EXPECT_EQ(err.Text(), c.viewer || c.files.empty() ? "" : noViewer);
        if (c.opened.empty()) {
            ASSERT_EQ(boxes.boxes.size(), 1u);
            EXPECT_EQ(boxes.boxes[0].parent, &page);
            EXPECT_EQ(boxes.boxes[0].title, CResourceManager::LoadStringFromID(10));
            EXPECT_EQ(boxes.boxes[0].text.toStdString(), CResourceManager::LoadStringFromID(2005).toStdString() + "\n" +
                                                             Documents() + "/en_US/" + c.name + ".txt");
            continue;
        }
        EXPECT_TRUE(boxes.boxes.empty());
        const std::vector<Call> calls = Calls(1);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0], (Call{viewer, Documents() + "/en_US/" + c.opened}));
    }
    EXPECT_TRUE(Records().empty()) << "nothing started without a viewer";
}

TEST_F(SupportTest, TheShippedDocumentsOpenAsText)
{
    const std::string shipped = std::string(ZB_TEST_SOURCE_DIR) + "/../documentation";
    Setting(kDrivers, L"Documentation", shipped);
    CSupportAboutPage page(nullptr);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page, 10000));
    const std::string viewer = m_root + "/path/xpdf";
    EXPECT_EQ(OneStart("path/xpdf", [&] { Click(page.form().legalLabel); }),
              (Call{viewer, shipped + "/en_US/License.txt"}));
    EXPECT_EQ(OneStart("path/xpdf", [&] { Click(page.form().intellectualLabel); }),
              (Call{viewer, shipped + "/en_US/DriversIntellectualProperty.txt"}));
}

TEST_F(SupportTest, TheToolsPageShowsOnlyDiagnosticsAndStartsIt)
{
    CSupportToolsPage page(boost::shared_ptr<CBoardSettingsHelper>(), nullptr);
    EXPECT_EQ(page.ResourceID(), 9);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page, 10000));
    page.repaint();
    const Ui_CSupportToolsPageClass& ui = page.form();
    EXPECT_EQ(ui.diagnosticsLabel->text(), CResourceManager::LoadStringFromID(239));
    EXPECT_EQ(ui.diagnosticsButton->size(), QSize(61, 61));
    EXPECT_EQ(ui.diagnosticsLabel->font().pixelSize(), 11);
    EXPECT_EQ(ui.diagnosticsLabel->buddy(), ui.diagnosticsButton);
    // The link stands beside its button, not above it.
    const QRect button = ui.diagnosticsButton->geometry();
    const QRect link(ui.diagnosticsLabel->mapTo(&page, QPoint(0, 0)), ui.diagnosticsLabel->size());
    EXPECT_LE(std::abs(link.center().y() - button.center().y()), link.height()) << link.top() << " " << button.top();
    std::vector<std::string> visible;
    for (QWidget* child : page.findChildren<QWidget*>())
        if (child->isVisible())
            visible.push_back(child->objectName().toStdString());
    std::sort(visible.begin(), visible.end());
    EXPECT_EQ(visible, (std::vector<std::string>{"diagnosticsButton", "diagnosticsLabel"}));
    EXPECT_TRUE(page.IsQuickmeetEnabled());
    EXPECT_FALSE(page.ShouldVideoToUSBMappingAppear());
    EXPECT_FALSE(page.IsZPUInstalled());
    Setting(L"Software\\ZENTA Technologies\\ZENTA Product Update", L"ExePath", "/opt/zpu/update");
    EXPECT_TRUE(page.IsZPUInstalled());

    const std::string diagnostics = Drivers() + "/ZBDiagnostics";
    for (QWidget* control : {static_cast<QWidget*>(ui.diagnosticsButton), static_cast<QWidget*>(ui.diagnosticsLabel)}) {
        EXPECT_EQ(OneStart("drivers/bin/ZBDiagnostics", [&] { Click(control); }), Call{diagnostics})
            << control->objectName().toStdString();
        ASSERT_TRUE(Ended(diagnostics));
    }
}

TEST_F(SupportTest, EveryPageOpensTheSettingsProgramsHelp)
{
    CSupportMainPage hub(nullptr);
    CSupportContactsPage contacts(nullptr);
    CSupportResourcesPage resources(nullptr);
    CSupportAboutPage about(nullptr);
    CSupportToolsPage tools(boost::shared_ptr<CBoardSettingsHelper>(), nullptr);
    for (CPage* page : std::vector<CPage*>{&hub, &contacts, &resources, &about, &tools}) {
        SCOPED_TRACE(page->ResourceID());
        const Call call = Opened([&] { page->LaunchHelp(); });
        ASSERT_EQ(call.size(), 2u);
        EXPECT_NE(call[1].find("&context=CPTunewell"), std::string::npos) << call[1];
    }
}

}  // namespace support_pages_test
