// The updater's pages from the welcome to the end in one window against the flashable simulator:
// the device search finds Board1, one row is checked, the check page shows what is written, the
// progress page flashes it and the final page closes the window.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

#include "CFinalPage.h"
#include "CFindDevice.h"
#include "CIntroPage.h"
#include "FlashProgressFixture.h"

namespace end_to_end_pages_test {

using flash_progress_fixture::FlashPagesFixture;
using flash_progress_fixture::Runs;
using flash_progress_fixture::Strings;

class EndToEndPagesTest : public FlashPagesFixture {
protected:
    void SetUp() override
    {
        FlashPagesFixture::SetUp();
        m_findTimings = CFindDevice::s_defaultTimings;
        CFindDevice::s_defaultTimings.findDeviceDelayMs = 50;
        CFindDevice::s_defaultTimings.queryDelayMs = 50;
        CFindDevice::s_defaultTimings.clickDelayMs = 20;
    }
    void TearDown() override
    {
        FlashPagesFixture::TearDown();
        CFindDevice::s_defaultTimings = m_findTimings;
    }
    FindDeviceTimings m_findTimings;
};

TEST_F(EndToEndPagesTest, AnInteractiveRunGoesFromTheWelcomeToTheFinalPage)
{
    zbtest::CFlashableDevice::Options options = flash_progress_fixture::Controller(0x52);
    options.versions = {{3, {1, 0, 0, 1}}, {5, {1, 0, 0, 9}}, {7, {1, 0, 0, 0}}, {22, {1, 0, 0, 0}}, {24, {1, 0, 0, 0}}};
    options.mainFlash.wordAddressed = true;  // its images count in 16-bit words
    StartDevice(options);
    const Runs runs{{0, 0x300}};
    ProgramImage("52-2.0.0.1-APP.hex", runs);
    // A board on a serial line arrives without a product id (0): the search asks it only when
    // some image is listed for device type 0.
    ProgramImage("00-1.0.0.0-APP.hex", runs);
    CDeviceFlashWizardQt& window = OpenWindow();
    ASSERT_NE(dynamic_cast<CIntroPage*>(window.currentPage()), nullptr);
    Save("end-to-end-intro");
    window.m_pNextButton->click();
    auto* search = dynamic_cast<CFindDevice*>(window.currentPage());
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return search->m_pDeviceTree->topLevelItemCount() > 0; },
                                                 flash_progress_fixture::kFlashWaitMs))
        << search->m_lblStatus->text().toStdString() << " / " << search->m_lblDetail->text().toStdString() << "\n"
        << Status();
    Save("end-to-end-device-search");
    QTreeWidgetItem* row = search->m_pDeviceTree->topLevelItem(0);
    row->setCheckState(1, Qt::Checked);
    Q_EMIT search->m_pDeviceTree->itemClicked(row, 1);
    ASSERT_TRUE(window.m_pNextButton->isEnabled());
    window.m_pNextButton->click();

    auto* check = dynamic_cast<CFirmwareCheck*>(window.currentPage());
    ASSERT_NE(check, nullptr);
    ASSERT_EQ(check->m_pTable->rowCount(), 1);
    EXPECT_EQ(check->m_pTable->item(0, 0)->text(), "Controller Application firmware");
    EXPECT_EQ(check->m_pTable->item(0, 1)->text(), "1.0.0.1");
    EXPECT_EQ(check->m_pTable->item(0, 2)->text(), "2.0.0.1");
    Save("end-to-end-firmware-check");
    window.m_pNextButton->click();

    CFlashProgress* page = WatchProgress();
    ASSERT_TRUE(Outcome(page)) << Status();
    EXPECT_EQ(m_status.back(), "Firmware upgrade successful") << Status();
    EXPECT_TRUE(std::is_sorted(m_progress.begin(), m_progress.end()));
    EXPECT_EQ(m_progress.back(), 100);
    EXPECT_EQ(m_device->MainFlash().Memory(), flash_progress_fixture::RunBytes(runs));
    Save("end-to-end-progress");
    window.m_pNextButton->click();
    ASSERT_NE(dynamic_cast<CFinalPage*>(window.currentPage()), nullptr);
    Save("end-to-end-final");
    window.m_pNextButton->click();
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return !window.isVisible(); }, 5000));
    EXPECT_EQ(window.m_nResultCode, 0);
}

}  // namespace end_to_end_pages_test
