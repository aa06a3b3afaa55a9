// The flash progress page against the flashable simulator: the status line through a flash in
// order and the progress bar, the outcome and the final page, cameras before the controller, the
// failure message box with the camera positions, Retry, the texts and result codes after a
// failure, an unreadable image, and the quiet automatic run that closes the window by itself.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "CFinalPage.h"
#include "FlashProgressFixture.h"

namespace flash_progress_test {

using flash_progress_fixture::FlashPagesFixture;
using flash_progress_fixture::Runs;
using flash_progress_fixture::RunBytes;
using flash_progress_fixture::Strings;

class FlashProgressTest : public FlashPagesFixture {
protected:
    // The check page for Board1 as `options`, entered and passed with Next.
    CFlashProgress* Flash(const zbtest::CFlashableDevice::Options& options, const std::string& main,
                          const std::string& attached = "", int cameraMask = 0, const QStringList& versions = {},
                          bool automatic = false, bool quiet = false)
    {
        StartDevice(options);
        CDeviceFlashWizardQt& window = OpenWindow(automatic, quiet);
        const CDeviceInformation device = FoundDevice(options.deviceType, 7, "1.0.0.1");
        auto* check = new CFirmwareCheck(&window, device, main.empty() ? nullptr : Listed(main), cameraMask, versions,
                                         attached.empty() ? nullptr : Listed(attached));
        window.addPage(check);
        for (int row = 0; row < check->m_pTable->rowCount(); ++row)
            m_checkRows.push_back({check->m_pTable->item(row, 0)->text().toStdString(),
                                   check->m_pTable->item(row, 1)->text().toStdString(),
                                   check->m_pTable->item(row, 2)->text().toStdString()});
        if (!automatic)
            window.m_pNextButton->click();
        return WatchProgress();
    }
    QString Instruction() const { return m_page->m_pInstructionLabel->text(); }

    std::vector<std::vector<std::string>> m_checkRows;  // the check page's table before Next
    const Runs m_mainRuns{{0, 0x200}};
    const Runs m_cameraRuns{{0, 0x100}};
};

TEST_F(FlashProgressTest, AFlashShowsEveryStepInOrderAndLeadsToTheFinalPage)
{
    ProgramImage("60-2.0.0.1-APP.hex", m_mainRuns);
    CFlashProgress* page = Flash(flash_progress_fixture::Controller(0x60), "60-2.0.0.1-APP.hex");
    ASSERT_NE(page, nullptr);
    CDeviceFlashWizardQt& window = *m_window;
    EXPECT_FALSE(window.m_pBackButton->isEnabled());
    EXPECT_FALSE(window.m_pNextButton->isEnabled());
    EXPECT_TRUE(window.m_pCancelButton->isDefault());
    EXPECT_EQ(page->m_pTitleLabel->text(), "Firmware is being upgraded.");
    EXPECT_EQ(Instruction(), "WARNING: Do not turn off or switch user or unplug the device until the upgrade is complete.");
    EXPECT_TRUE(page->m_pStatusLine->isReadOnly());
    Save("flash-progress-start");
    ASSERT_TRUE(Outcome(page)) << Status();

    EXPECT_EQ(m_status, Strings({"Parsing firmware file...", "Restarting interactive product to bootloader...",
                                 "Querying application ID...", "Waiting for device...",
                                 "Sending request for firmware update...", "Updating master controller firmware...",
                                 "Checking flash checksum...", "Firmware upgrade successful"}))
        << Status();
    EXPECT_TRUE(std::is_sorted(m_progress.begin(), m_progress.end())) << "progress never goes back";
    EXPECT_GT(m_progress.size(), 3u);
    EXPECT_EQ(m_progress.back(), 100);
    EXPECT_EQ(m_device->MainFlash().Memory(), RunBytes(m_mainRuns));
    EXPECT_EQ(window.m_nResultCode, 0);
    EXPECT_FALSE(window.m_pCancelButton->isEnabled());
    EXPECT_FALSE(window.m_pCancelButton->isDefault());
    EXPECT_TRUE(window.m_pNextButton->isDefault());
    EXPECT_TRUE(Boxes().empty());
    Save("flash-progress-success");

    window.m_pNextButton->click();
    auto* final = dynamic_cast<CFinalPage*>(window.currentPage());
    ASSERT_NE(final, nullptr);
    EXPECT_EQ(final->m_pHeadingLabel->text(), "Firmware upgrade complete");
    EXPECT_EQ(m_device->Reboots(), std::vector<uint8_t>({0})) << "no reboot sent by the page after a success";
    Save("final-after-success");
    window.m_pNextButton->click();
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return !window.isVisible(); }, 5000)) << "Finish closes";
}

TEST_F(FlashProgressTest, SelectedCamerasAreFlashedBeforeTheController)
{
    ProgramImage("60-2.0.0.1-APP.hex", m_mainRuns);
    ProgramImage("37-3.0.0.1-APP.hex", m_cameraRuns);
    CFlashProgress* page = Flash(flash_progress_fixture::CameraBoard(0x05, 2), "60-2.0.0.1-APP.hex",
                                 "37-3.0.0.1-APP.hex", 0x05, {"3.0.0.0", "2.9.0.0"});
    EXPECT_EQ(m_checkRows, (std::vector<std::vector<std::string>>{{"Master Application firmware", "1.0.0.1", "2.0.0.1"},
                                                                 {"Camera 0 Application firmware", "3.0.0.0", "3.0.0.1"},
                                                                 {"Camera 2 Application firmware", "2.9.0.0", "3.0.0.1"}}));
    ASSERT_TRUE(Outcome(page)) << Status();
    EXPECT_EQ(m_status.back(), "Firmware upgrade successful") << Status();
    const auto camera = std::find(m_status.begin(), m_status.end(), "Updating camera firmware...");
    const auto master = std::find(m_status.begin(), m_status.end(), "Updating master controller firmware...");
    EXPECT_LT(camera, master) << Status();
    EXPECT_NE(master, m_status.end()) << Status();
    EXPECT_EQ(m_device->CameraFlash().Memory(), RunBytes(m_cameraRuns));
    EXPECT_EQ(m_device->MainFlash().Memory(), RunBytes(m_mainRuns));
}

TEST_F(FlashProgressTest, TheFailureBoxNamesTheCameraPositionsThatFailed)
{
    const struct {
        int mask;
        const char* text;
    } cases[] = {
        {0x06, "Failure detected.\n\nUnable to upgrade firmware on camera position(s): top left, top right"},
        {0x10, "Failure detected."},
        {0x0F, "Failure detected.\n\nUnable to upgrade firmware on camera position(s): bottom left, top left, "
               "top right, bottom right"},
        {0x19, "Failure detected.\n\nUnable to upgrade firmware on camera position(s): bottom left, bottom right"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CFlashProgress::failureText(c.mask).toStdString(), c.text) << c.mask;
}

TEST_F(FlashProgressTest, CamerasRefusingTheirBlocksFailWithABoxAndRetry)
{
    ProgramImage("60-2.0.0.1-APP.hex", m_mainRuns);
    ProgramImage("37-3.0.0.1-APP.hex", m_cameraRuns);
    zbtest::CFlashableDevice::Options options = flash_progress_fixture::CameraBoard(0x0F, 4);
    options.cameraFlash.refusingCameras = 0x06;
    options.cameraFlash.refusedCommand = 0xF2;
    CFlashProgress* page = Flash(options, "60-2.0.0.1-APP.hex", "37-3.0.0.1-APP.hex", 0x0F,
                                 {"1.0.0.0", "1.0.0.0", "1.0.0.0", "1.0.0.0"});
    ASSERT_TRUE(Outcome(page)) << Status();
    CDeviceFlashWizardQt& window = *m_window;
    EXPECT_EQ(m_status.back(), "The camera firmware upgrade failed.") << Status();
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return !Boxes().empty(); }, 5000));
    QMessageBox* box = Boxes().front();
    EXPECT_EQ(box->parentWidget(), &window);
    EXPECT_EQ(box->windowTitle(), "Upgrade Failure");
    EXPECT_EQ(box->text(), "Failure detected.\n\nUnable to upgrade firmware on camera position(s): top left, top right");
    EXPECT_EQ(page->m_pProgressBar->value(), 100);
    EXPECT_EQ(window.m_pBackButton->text(), "Retry");
    EXPECT_TRUE(window.m_pBackButton->isEnabled());
    EXPECT_EQ(window.m_pNextButton->text(), "&Next >");
    EXPECT_TRUE(window.m_pNextButton->isDefault());
    EXPECT_FALSE(window.m_pCancelButton->isEnabled());
    EXPECT_EQ(Instruction(), "Press Retry to try again. Press Next to quit.");
    Save("flash-progress-camera-failure");
    box->close();

    window.m_pBackButton->click();
    EXPECT_EQ(window.currentPage(), page) << "Retry stays on the page";
    EXPECT_FALSE(window.m_pBackButton->isEnabled());
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return window.m_bFlashing; }, 10000)) << "the flash again";
    EXPECT_FALSE(window.m_pCancelButton->isEnabled()) << "Cancel stays disabled";
    ASSERT_TRUE(Outcome(page)) << Status();
    EXPECT_EQ(m_status.back(), "The camera firmware upgrade failed.");
    EXPECT_FALSE(window.m_pCancelButton->isEnabled());
}

TEST_F(FlashProgressTest, AfterAFailureNextRebootsIntoTheApplicationAndTheFinalPageSaysSo)
{
    ProgramImage("60-2.0.0.1-APP.hex", m_mainRuns);
    zbtest::CFlashableDevice::Options options = flash_progress_fixture::Controller(0x60);
    options.mainFlash.checksumAnswer = 0;
    CFlashProgress* page = Flash(options, "60-2.0.0.1-APP.hex");
    ASSERT_TRUE(Outcome(page)) << Status();
    CDeviceFlashWizardQt& window = *m_window;
    EXPECT_EQ(m_status.back(), "Firmware upgrade failed") << Status();
    EXPECT_TRUE(Boxes().empty()) << "no camera failed";
    EXPECT_EQ(window.m_nResultCode, -1);

    window.m_pNextButton->click();
    auto* final = dynamic_cast<CFinalPage*>(window.currentPage());
    ASSERT_NE(final, nullptr);
    EXPECT_EQ(final->m_pHeadingLabel->text(), "Unable to upgrade the application firmware in the interactive product.");
    EXPECT_EQ(final->m_pOrientLabel->text(),
              "Don't unplug or turn off the device, because it could be permanently disabled. Contact ZENTA Technical "
              "Support, or try to upgrade the firmware again.");
    EXPECT_EQ(window.m_nResultCode, -5);
    EXPECT_EQ(window.m_pBackButton->text(), "< &Back") << "Retry stays behind";
    EXPECT_FALSE(window.m_pBackButton->isEnabled());
    EXPECT_EQ(window.m_pFlashEngine->currentConnection(), nullptr) << "the connection dropped";
    EXPECT_TRUE(m_simulator->Log().WaitForCount(
        [](const zbtest::LoggedFrame& f) { return f.IsFrom(0x83); }, 2, flash_progress_fixture::kFlashWaitMs));
    EXPECT_EQ(m_device->Reboots(), std::vector<uint8_t>({0, 1}));
    Save("final-after-failure");
}

TEST_F(FlashProgressTest, AFailedFlashRetriedSucceedsOnTheSamePage)
{
    ProgramImage("60-2.0.0.1-APP.hex", m_mainRuns);
    zbtest::CFlashableDevice::Options options = flash_progress_fixture::Controller(0x60);
    options.mainFlash.dataRefusals = 4;
    m_timings.dataTransferMs = 1000;  // a refused block is a time-out
    CFlashProgress* page = Flash(options, "60-2.0.0.1-APP.hex");
    ASSERT_TRUE(Outcome(page)) << Status();
    EXPECT_EQ(m_status.back(), "Firmware upgrade failed") << Status();
    m_window->m_pBackButton->click();
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_window->m_bFlashing; }, 10000));
    ASSERT_TRUE(Outcome(page)) << Status();
    EXPECT_EQ(m_status.back(), "Firmware upgrade successful") << Status();
    EXPECT_EQ(m_window->m_nResultCode, 0);
    EXPECT_EQ(m_device->MainFlash().Memory(), RunBytes(m_mainRuns));
}

TEST_F(FlashProgressTest, AnUnreadableImageSaysSoAndEndsWithMinusFour)
{
    zbtest::WriteText(Program() + "/60-2.0.0.1-APP.hex", ":0200000001\n");
    zbtest::CFlashableDevice::Options options = flash_progress_fixture::Controller(0x60);
    CFlashProgress* page = Flash(options, "60-2.0.0.1-APP.hex");
    ASSERT_TRUE(Outcome(page)) << Status();
    EXPECT_EQ(m_status.back(), "Unable to read firmware file") << Status();
    EXPECT_FALSE(page->m_bImageRead);
    m_window->m_pNextButton->click();
    auto* final = dynamic_cast<CFinalPage*>(m_window->currentPage());
    ASSERT_NE(final, nullptr);
    EXPECT_EQ(final->m_pOrientLabel->text(), "Unable to load the selected firmware file. Contact ZENTA Technical Support.");
    EXPECT_EQ(m_window->m_nResultCode, -4);
}

TEST_F(FlashProgressTest, QuietAutomaticRunsCloseTheWindowWithTheirResultCode)
{
    const struct {
        const char* what;
        int refusingCameras;
        int dataRefusals;
        int resultCode;
    } cases[] = {{"success", 0, 0, 0}, {"cameras refuse", 0x06, 0, -5}, {"a block refused four times", 0, 4, -5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramImage("60-2.0.0.1-APP.hex", m_mainRuns);
        ProgramImage("37-3.0.0.1-APP.hex", m_cameraRuns);
        zbtest::CFlashableDevice::Options options = flash_progress_fixture::CameraBoard(0x0F, 4);
        options.cameraFlash.refusingCameras = static_cast<uint8_t>(c.refusingCameras);
        options.cameraFlash.refusedCommand = 0xF2;
        options.cameraFlash.dataRefusals = c.dataRefusals;
        m_timings.dataTransferMs = c.dataRefusals ? 1000 : PageTimings().dataTransferMs;  // a refusal is a time-out
        m_window.reset();
        m_page = nullptr;
        CFlashProgress* page = Flash(options, "60-2.0.0.1-APP.hex", "37-3.0.0.1-APP.hex", 0x0F, {}, true, true);
        ASSERT_NE(page, nullptr) << "the check page passed by itself";
        m_window->show();
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return !m_window->isVisible(); },
                                                     flash_progress_fixture::kFlashWaitMs))
            << Status();
        EXPECT_EQ(m_window->m_nResultCode, c.resultCode) << Status();
        EXPECT_TRUE(Boxes().empty()) << "no message box when quiet";
        EXPECT_EQ(m_window->findChildren<QMessageBox*>().size(), 0);
        m_window.reset();
        m_simulator.reset();
    }
}

}  // namespace flash_progress_test
