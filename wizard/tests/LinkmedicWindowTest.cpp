// The wizard window as built: its title, size, style and buttons, its pictures, every page of the
// page table under its id, Help, which opens the maker's contact-support page from any page, and
// the window's registration with the service (a stand-in server writes the requests down).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDirIterator>
#include <QFile>
#include <QIcon>
#include <QTest>
#include <QUrl>

#include "PictureChecks.h"
#include "TestSourceDir.h"

#include "BoardHelperStandIn.h"
#include "LinkmedicTestSupport.h"
#include "NetNamespace.h"
#include "QtMessageCheck.h"
#include "QtWizardPage.h"
#include "RecordingSdkServer.h"
#include "ZBSDKMessageIds.h"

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
    const char* classes[] = {
        "IntroPage", "HardwareNotFound", "ConnectionType", "CheckCableLength", "SelectComPort",
        "CheckUSBConnections", "NewHardwareFound", "TechSupportPage", "Corvex", "CorvexPen",
        "CorvexCableLength", "CorvexUSBConnections", "ZB6", "ZB6PenTray", "BellagonCamera",
        "BellagonPen", "BellagonEraser", "BellagonCalibration", "PellionConnectionType", "PellionXT",
        "PellionLED", "PellionSystemTest", "PellionGuide", "PellionBezel", "CheckPowerButton",
        "CheckPowerReceptacle", "Orientation", "VideoToUSBPage", "Beamora60Guide", "Beamora60SystemTest",
        "Beamora60TouchSystemPower", "Beamora60Calibration", "Beamora60FirstTimeSetup", "Beamora40PowerCheck",
        "Beamora40VideoImageCheck", "Beamora40VideoCheck", "Beamora40PenCheck", "Beamora40OSDCheck",
        "Beamora40UserManualCheck"};
    for (int id = 0; id <= 38; ++id) {
        ASSERT_NE(wizard.page(id), nullptr) << id;
        EXPECT_STREQ(wizard.page(id)->metaObject()->className(), classes[id]) << id;
        EXPECT_TRUE(wizard.isAncestorOf(wizard.page(id))) << id << " is a child of the wizard";
    }
    EXPECT_EQ(wizard.page(39), nullptr);
    wizard.show();
    ASSERT_TRUE(linkmedictest::Within([&] { return wizard.isVisible(); }));
    EXPECT_EQ(wizard.size(), QSize(690, 480)) << "shown";
}

TEST_F(LinkmedicStubTest, EscapeClosesTheWizard)
{
    LinkmedicQt& wizard = MakeWizard();
    EnterPage(1);
    ASSERT_TRUE(linkmedictest::Within([&] { return wizard.isVisible(); }));
    QTest::keyClick(&wizard, Qt::Key_Escape);
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_EQ(wizard.result(), QDialog::Rejected);
}

TEST_F(LinkmedicStubTest, EveryPictureTheWindowAndItsPagesNameIsADrawing)
{
    const char* names[] = {"zt_logo.png",       "Diagnostics.png",    "GenericSide.png",
                           "BoardIcon.png",     "statusOK.png",       "statusBad.png",
                           "statusQuestion.png", "Touch-based.png",   "Touch-based-Projected.png",
                           "Pen-based.png",     "Pen-based-Projected.png"};
    for (const char* name : names) {
        const QString path = QStringLiteral(":/Resources/") + name;
        const QIcon picture(path);
        const QImage shown = picture.pixmap(32, 32).toImage();
        EXPECT_FALSE(shown.isNull()) << name;
        EXPECT_FALSE(zbtest::OneColour(shown)) << name;
        EXPECT_FALSE(QPixmap(path).isNull()) << name << " as the pages load it";
    }
    // And every other picture among the program's resources.
    for (QDirIterator it(":/Resources", QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        if (it.fileInfo().isDir())
            continue;
        if (!path.endsWith(".png") && !path.endsWith(".svg") && !path.endsWith(".jpg"))
            continue;
        const QImage shown = QIcon(path).pixmap(32, 32).toImage();
        EXPECT_FALSE(shown.isNull() || zbtest::OneColour(shown)) << path.toStdString();
    }
}

TEST_F(LinkmedicStubTest, HelpOpensTheContactSupportPageOnEveryPage)
{
    const std::string opener = Stub("path/xdg-open");
    const QUrl address(LinkmedicQt::helpAddress());
    ASSERT_TRUE(address.isValid());
    EXPECT_EQ(address.path(), "/contactsupport");
    EXPECT_FALSE(address.host().isEmpty());
    LinkmedicQt& wizard = MakeWizard();
    EnterPage(0);
    QAbstractButton* help = wizard.button(QtWizard::HelpButton);
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->text(), "&Help");
    EXPECT_LT(help->geometry().right(), wizard.button(QtWizard::BackButton)->geometry().left()) << "leftmost";
    for (int id : {0, 1, 7, 12, 27}) {
        SCOPED_TRACE(id);
        wizard.setStartId(id);
        wizard.restart();
        ASSERT_EQ(wizard.currentId(), id);
        help->click();
        EXPECT_EQ(Calls(1), (std::vector<launchertest::Call>{{opener, address.toString().toStdString()}}));
    }
}

TEST_F(LinkmedicStubTest, HelpWithoutAWebBrowserNamesThePageOnStandardErrorAndStaysOnThePage)
{
    // Only the stubs' folder, which holds no xdg-open: no browser to be found.
    setenv("PATH", (m_root + "/path").c_str(), 1);
    unsetenv("BROWSER");
    unsetenv("DEFAULT_BROWSER");
    LinkmedicQt& wizard = MakeWizard();
    EnterPage(1);
    ASSERT_EQ(wizard.currentId(), 1);
    zbtest::ExpectQtWarnings browserless({"web browser"});
    testing::internal::CaptureStderr();
    wizard.button(QtWizard::HelpButton)->click();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("cannot open the support page " + LinkmedicQt::helpAddress().toStdString()),
              std::string::npos)
        << errors;
    EXPECT_EQ(wizard.currentId(), 1);
    EXPECT_TRUE(wizard.isVisible());
}

TEST(LinkmedicDesktopEntry, StartsTheProgramUnderItsTitleWithItsIcon)
{
    const QString source = QString::fromUtf8(zbtest::TestSourceDir()) + QStringLiteral("/../..");
    QFile entry(source + QStringLiteral("/artwork/desktop/linkmedic.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(entry.readAll()).split('\n');
    EXPECT_EQ(lines.value(0), "[Desktop Entry]");
    for (const char* line : {"Type=Application", "Name=ZENTA Connection Wizard", "Exec=Linkmedic", "Icon=linkmedic",
                             "Terminal=false"})
        EXPECT_TRUE(lines.contains(QString::fromLatin1(line))) << line;
    // The icon the install puts beside it, as "linkmedic.svg".
    QtTestApplication application("offscreen", "zbwizard_tests");
    const QIcon icon(source + QStringLiteral("/artwork/pictures/Tunewell/Wizard.svg"));
    EXPECT_FALSE(zbtest::OneColour(icon.pixmap(48, 48).toImage()));
}


// The requests of the stand-in server whose message id is `id`, each as its fields after the id.
std::vector<std::string> RequestsOf(const std::vector<std::string>& lines, int id)
{
    std::vector<std::string> found;
    const std::string prefix = std::to_string(id) + " ";
    for (const std::string& line : lines)
        if (line.compare(0, prefix.size(), prefix) == 0)
            found.push_back(line.substr(prefix.size()));
    return found;
}

TEST(LinkmedicRegistration, TheWindowIsRegisteredForMouseEventsOfEveryBoardAndDeregisteredAtTheEnd)
{
    RUN_INSIDE_NET_NAMESPACE();
    RecordingSdkServer server;
    server.SetBoardList({});
    server.Start();
    auto application = boardhelperstandin::OffscreenApplication();
    auto wizard = std::make_unique<LinkmedicQt>();
    const std::string window = std::to_string(static_cast<unsigned long>(wizard->winId()));
    ASSERT_TRUE(linkmedictest::Within([&] {
        return !RequestsOf(server.Requests(), ZBSDKMsg::MOUSE_EVENTS).empty();
    })) << "the window asks for mouse events";
    std::vector<std::string> lines = server.Requests();
    EXPECT_EQ(RequestsOf(lines, ZBSDKMsg::REGISTER_PROJECTED_WINDOW), std::vector<std::string>{window + " 0"})
        << "attached without XML";
    EXPECT_EQ(RequestsOf(lines, ZBSDKMsg::MOUSE_EVENTS), std::vector<std::string>{window + " 1 -1"})
        << "mouse-event kind 1 for every board";
    EXPECT_TRUE(RequestsOf(lines, ZBSDKMsg::DEREGISTER_WINDOW).empty());

    wizard.reset();
    ASSERT_TRUE(linkmedictest::Within([&] {
        return !RequestsOf(server.Requests(), ZBSDKMsg::DEREGISTER_WINDOW).empty();
    })) << "the window is deregistered with the wizard";
    EXPECT_EQ(RequestsOf(server.Requests(), ZBSDKMsg::DEREGISTER_WINDOW), std::vector<std::string>{window});
}

}  // namespace linkmedicwindowtest
