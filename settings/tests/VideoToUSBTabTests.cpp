// The video-to-USB tab: its picture and its link each start the video-to-USB tool once.

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <boost/make_shared.hpp>

#include <cstdlib>
#include <memory>
#include <vector>

#include "CSettings.h"
#include "CVideoToUSBPage.h"
#include "CZentaBoard.h"
#include "LauncherTestSupport.h"
#include "StderrCapture.h"
#include "QClickableUrl.h"
#include "QtTestApplication.h"
#include "SignalWiring.h"
#include "XvfbFixture.h"

namespace video_to_usb_tab_test {

class VideoToUSBTabTest : public zbtest::OnXvfb<launchertest::LauncherTest> {
protected:
    void SetUp() override
    {
        zbtest::OnXvfb<launchertest::LauncherTest>::SetUp();
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        m_application = std::make_unique<QtTestApplication>("xcb", "zbsettings_tests");
        m_tool = Stub("drivers/bin/VideoToUSB");
    }
    void TearDown() override
    {
        m_application.reset();
        zbtest::OnXvfb<launchertest::LauncherTest>::TearDown();
    }

    std::vector<bool> Marks() const
    {
        const CSettings& record = *m_board->getSettings();
        return {record.hardwareChanged(),          record.orientChanged(),
                record.mouseChanged(),             record.videoOutputChanged(),
                record.advancedSettingsChanged(),  record.penAndButtonSettingsChanged(),
                record.iconStripSettingsChanged(), record.usbPortChanged(),
                record.getProximitySettings().Changed};
    }

    std::unique_ptr<QtTestApplication> m_application;
    std::string m_tool;
    boost::shared_ptr<CZentaBoard> m_board = boost::make_shared<CZentaBoard>(1);
};

TEST_F(VideoToUSBTabTest, ThePictureAndTheLinkEachStartTheToolOnce)
{
    CVideoToUSBPage tab(m_board, "Video and Input Touch Settings", nullptr);
    tab.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab, 10000));
    EXPECT_EQ(tab.objectName(), "VideoToUSBPageClass");
    EXPECT_EQ(tab.form().videoToUSBButton->size(), QSize(61, 61));
    EXPECT_EQ(tab.form().videoToUSBButton->iconSize(), QSize(61, 61));
    EXPECT_EQ(tab.form().videoToUSBLabel->text(), "Video and Input Touch Settings");
    EXPECT_EQ(tab.form().videoToUSBLabel->font().pixelSize(), 11);
    EXPECT_TRUE(tab.form().videoToUSBLabel->font().underline());
    EXPECT_EQ(tab.form().videoToUSBLabel->buddy(), tab.form().videoToUSBButton);
    const std::vector<bool> marks = Marks();
    zbsettings::RegisterSignalTypes();  // a spy records UINT arguments only once the type is known
    QSignalSpy changed(&tab, &CSettingsPage::SettingsChanged);
    QSignalSpy selected(&tab, &CSettingsPage::ControlSelected);
    QSignalSpy message(&tab, &CSettingsPage::MessageToMain);

    const struct {
        const char* name;
        QWidget* widget;
    } cases[] = {{"picture", tab.form().videoToUSBButton}, {"link", tab.form().videoToUSBLabel}};
    for (const auto& c : cases) {
        QTest::mouseClick(c.widget, Qt::LeftButton, {}, QPoint(5, 5));
        const std::vector<launchertest::Call> calls = Calls(1);
        ASSERT_EQ(calls.size(), 1u) << c.name;
        EXPECT_EQ(calls[0], launchertest::Call{m_tool}) << c.name;
    }
    EXPECT_EQ(changed.count() + selected.count() + message.count(), 0);
    EXPECT_EQ(Marks(), marks);
}

TEST_F(VideoToUSBTabTest, AMissingToolIsNamedWithThePathLookedFor)
{
    std::remove(m_tool.c_str());
    // Entered again now that the application has its name: a case before this one in the same
    // process leaves its own folder where the named application reads first.
    Setting(launchertest::kInstallInformation, L"Drivers Directory", m_root + "/drivers");
    CVideoToUSBPage tab(m_board, "Video and Input Touch Settings", nullptr);
    tab.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab, 10000));
    zbtest::StderrCapture err(zbtest::SandboxPath("stderr.txt"));
    QTest::mouseClick(tab.form().videoToUSBButton, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(err.Text(), "Tunewell: cannot start the video-to-USB mapping program: " + m_tool +
                              " is missing or not executable\n");
    EXPECT_TRUE(Calls(0).empty());
}

}  // namespace video_to_usb_tab_test
