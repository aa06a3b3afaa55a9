// The firmware check page: its rows for each mix of images and device, the table and texts, the
// buttons in both modes, the hand-over to the engine on Next, each power-override outcome (answer,
// refusal, no answer) leading to the progress page, and Back and Cancel closing the connection once.

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "CFindDevice.h"
#include "FlashProgressFixture.h"
#include "StubConnection.h"

namespace firmware_check_test {

using flash_progress_fixture::FlashPagesFixture;

class CountedConnection : public zbtest::StubConnection {
public:
    CountedConnection(int* closes, int* deletes) : m_closes(closes), m_deletes(deletes) {}
    ~CountedConnection() override { ++*m_deletes; }
    void Close() override { ++*m_closes; }
    int* m_closes;
    int* m_deletes;
};

class FirmwareCheckTest : public FlashPagesFixture {
protected:
    // An image object of the name (only the name is read).
    CFirmwareObject* Named(const std::string& name)
    {
        m_images.push_back(std::make_unique<CFirmwareObject>());
        EXPECT_TRUE(m_images.back()->parse(QString::fromStdString(Image("named/" + name))));
        return m_images.back().get();
    }
    // Window without a simulator: an image in the program folder gives it an engine.
    CDeviceFlashWizardQt& Plain(bool automatic = false)
    {
        Image("program/60-1.0.0.1-APP.hex");
        return OpenWindow(automatic);
    }
    static std::vector<std::vector<std::string>> Cells(const QTableWidget& table)
    {
        std::vector<std::vector<std::string>> rows;
        for (int row = 0; row < table.rowCount(); ++row) {
            std::vector<std::string> cells;
            for (int column = 0; column < table.columnCount(); ++column)
                cells.push_back(table.item(row, column) ? table.item(row, column)->text().toStdString() : "<none>");
            rows.push_back(cells);
        }
        return rows;
    }
    std::vector<std::unique_ptr<CFirmwareObject>> m_images;
};

TEST_F(FirmwareCheckTest, RowsNameEachTargetWithItsCurrentAndNewVersion)
{
    CDeviceFlashWizardQt& window = Plain();
    CDeviceInformation device;
    device.m_sApplicationVersion = "1.0.0.5";
    device.m_sBootloaderVersion = "0.9.0.1";
    using Rows = std::vector<std::vector<std::string>>;
    const struct {
        const char* what;
        unsigned char type;
        const char* main;
        const char* attached;
        int mask;
        QStringList cameraVersions;
        int kind;
        Rows rows;
    } cases[] = {
        {"main only", 0x60, "60-2.0.0.1-APP.hex", nullptr, 0, {}, 1,
         {{"Controller Application firmware", "1.0.0.5", "2.0.0.1"}}},
        {"boot loader image", 0x60, "60-2.0.0.2-BOOT.hex", nullptr, 0, {}, 0,
         {{"Controller Bootloader firmware", "0.9.0.1", "2.0.0.2"}}},
        {"master and cameras 0 and 2", 0x60, "60-2.0.0.1-APP.hex", "37-3.0.0.1-APP.hex", 5, {"3.0.0.0", "2.9.0.0"}, 1,
         {{"Master Application firmware", "1.0.0.5", "2.0.0.1"},
          {"Camera 0 Application firmware", "3.0.0.0", "3.0.0.1"},
          {"Camera 2 Application firmware", "2.9.0.0", "3.0.0.1"}}},
        {"cameras only", 0x60, nullptr, "37-3.0.0.1-MAN.hex", 2, {"3.0.0.0"}, 2,
         {{"Camera 1 Manufacturing firmware", "3.0.0.0", "3.0.0.1"}}},
        {"mask 0", 0x60, "60-2.0.0.1-APP.hex", "37-3.0.0.1-APP.hex", 0, {}, 1,
         {{"Master Application firmware", "1.0.0.5", "2.0.0.1"}}},
        {"negative mask", 0x60, nullptr, "37-3.0.0.1-APP.hex", -1, {}, 1, {}},
        {"ACP device", 0x58, "58-2.0.0.1-APP.bin", "60-3.0.0.1-MAN.hex", 3, {"1.1.1.1", "1.2.2.2"}, 1,
         {{"Controller Application firmware", "1.0.0.5", "2.0.0.1"},
          {"Controller Manufacturing firmware", "1.1.1.1", "3.0.0.1"},
          {"Controller Manufacturing firmware", "1.2.2.2", "3.0.0.1"}}},
        {"no images", 0x60, nullptr, nullptr, 3, {}, 5, {}},
    };
    for (const auto& c : cases) {
        device.m_ucDeviceType = c.type;
        auto* page = new CFirmwareCheck(&window, device, c.main ? Named(c.main) : nullptr, c.mask, c.cameraVersions,
                                        c.attached ? Named(c.attached) : nullptr);
        window.addPage(page);
        EXPECT_EQ(page->m_nPageKind, c.kind) << c.what;
        EXPECT_EQ(Cells(*page->m_pTable), c.rows) << c.what;
        if (c.main)
            EXPECT_EQ(page->m_rows.value(0).first, CFirmwareCheck::kDeviceRow) << c.what;
        for (int i = c.main ? 1 : 0; i < page->m_rows.size(); ++i)
            EXPECT_EQ(page->m_rows.at(i).first, i - (c.main ? 1 : 0)) << c.what;
    }
}

TEST_F(FirmwareCheckTest, TheTableCannotBeSelectedOrEditedAndThePageSaysWhatNextDoes)
{
    CDeviceFlashWizardQt& window = Plain();
    CDeviceInformation device;
    device.m_ucDeviceType = 0x60;
    auto* page = new CFirmwareCheck(&window, device, Named("60-2.0.0.1-APP.hex"), 3, {"1.0.0.0", "1.0.0.1"},
                                    Named("37-3.0.0.1-APP.hex"));
    window.addPage(page);
    const QTableWidget& table = *page->m_pTable;
    EXPECT_EQ(table.size(), QSize(444, 210));
    EXPECT_EQ(table.minimumSize(), table.maximumSize());
    EXPECT_FALSE(table.isSortingEnabled());
    EXPECT_EQ(table.columnCount(), 3);
    const int widths[] = {220, 110, 110};
    const char* headings[] = {"Device", "Current Version", "New Version"};
    for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(table.columnWidth(column), widths[column]);
        // Headings and labels wrap inside their fixed column rather than being cut.
        const auto needed = [&](const QString& text) {
            return table.fontMetrics()
                .boundingRect(QRect(0, 0, table.columnWidth(column) - 8, 1000), Qt::TextWordWrap, text)
                .height();
        };
        EXPECT_LE(needed(table.horizontalHeaderItem(column)->text()), table.horizontalHeader()->height()) << column;
        for (int row = 0; row < table.rowCount(); ++row)
            EXPECT_LE(needed(table.item(row, column)->text()), table.rowHeight(row)) << row << "," << column;
        EXPECT_EQ(table.horizontalHeaderItem(column)->text(), headings[column]);
    }
    EXPECT_TRUE(table.verticalHeader()->isHidden());
    EXPECT_EQ(table.editTriggers(), QAbstractItemView::NoEditTriggers);
    for (int row = 0; row < table.rowCount(); ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(table.item(row, column)->flags(), Qt::NoItemFlags) << row << "," << column;

    QStringList texts;
    for (const QLabel* label : page->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_EQ(texts, QStringList({"Selected upgrade(s):", "Click Next to start the upgrade.",
                                  "WARNING: Do not turn off or unplug the device until the upgrade is complete."}));
    EXPECT_TRUE(page->findChildren<QLabel*>().last()->wordWrap());
    EXPECT_TRUE(window.m_pBackButton->isEnabled());
    EXPECT_TRUE(window.m_pNextButton->isEnabled());
    EXPECT_TRUE(window.m_pCancelButton->isEnabled());
    EXPECT_EQ(window.m_pNextButton->text(), "&Next >");
    Save("firmware-check");
}

TEST_F(FirmwareCheckTest, InAutomaticModeNextReadsFinishAndClicksItself)
{
    // A device type without a power override: the engine answers at once that it is unsupported.
    CDeviceFlashWizardQt& window = Plain(true);
    CDeviceInformation device;
    device.m_ucDeviceType = 0x6B;
    window.addPage(new CFirmwareCheck(&window, device, window.m_firmwareList.value(0), 0, {}, nullptr));
    EXPECT_EQ(window.m_pNextButton->text(), "Finish");
    EXPECT_TRUE(window.m_pCancelButton->isHidden());
    EXPECT_FALSE(window.m_pNextButton->isHidden());
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents(
        [&] { return dynamic_cast<CFlashProgress*>(window.currentPage()) != nullptr; }, flash_progress_fixture::kFlashWaitMs));
}

TEST_F(FirmwareCheckTest, BackAndCancelCloseTheConnectionOnce)
{
    CDeviceFlashWizardQt& window = Plain();
    int closes = 0, deletes = 0;
    CDeviceInformation device;
    device.m_ucDeviceType = 0x60;
    device.m_pZBConnection = new CountedConnection(&closes, &deletes);
    window.addPage(new CFirmwareCheck(&window, device, window.m_firmwareList.value(0), 0, {}, nullptr));
    window.m_pBackButton->click();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(deletes, 1);
    EXPECT_NE(dynamic_cast<CFindDevice*>(window.currentPage()), nullptr) << "a fresh device search";

    device.m_pZBConnection = new CountedConnection(&closes, &deletes);
    auto* page = new CFirmwareCheck(&window, device, window.m_firmwareList.value(0), 0, {}, nullptr);
    window.addPage(page);
    page->clickCancelBtn();
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(deletes, 2);
    page->clickCancelBtn();
    EXPECT_EQ(closes, 2) << "nothing left to close";
    window.addPage(new CFindDevice(&window));
    EXPECT_EQ(deletes, 2) << "destroying the page does not close a connection";
}

TEST_F(FirmwareCheckTest, NextHandsTheDeviceToTheEngineWhichTakesOverItsPower)
{
    StartDevice(flash_progress_fixture::Controller(0x60));
    ProgramImage("60-2.0.0.1-APP.hex", {{0, 0x40}});
    CDeviceFlashWizardQt& window = OpenWindow();
    const CDeviceInformation device = FoundDevice(0x60, 7, "1.0.0.1");
    window.addPage(new CFirmwareCheck(&window, device, Listed("60-2.0.0.1-APP.hex"), 0, {}, nullptr));
    window.m_pNextButton->click();
    EXPECT_NE(dynamic_cast<CFirmwareCheck*>(window.currentPage()), nullptr) << "on show until the engine answers";
    EXPECT_EQ(window.m_pFlashEngine->currentConnection(), device.m_pZBConnection);
    CFlashProgress* progress = WatchProgress();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(m_device->PowerOverrides(), std::vector<std::vector<uint8_t>>({{0x57, 0, 1}}));
    EXPECT_TRUE(Outcome(progress)) << Status();
}

TEST_F(FirmwareCheckTest, AnUnsupportedOrUnansweredPowerOverrideStillLeadsToTheFlash)
{
    const struct {
        const char* what;
        bool unsupported;
        bool silent;
    } cases[] = {{"unsupported", true, false}, {"no answer", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        zbtest::CFlashableDevice::Options options = flash_progress_fixture::Controller(0x60);
        options.powerOverrideUnsupported = c.unsupported;
        StartDevice(options);
        m_simulator->Silence(0x90, c.silent);
        m_timings.powerOverrideMs = 1000;  // the progress page starts the flash before the repeat times out
        const flash_progress_fixture::Runs runs{{0, 0x40}};
        ProgramImage("60-2.0.0.1-APP.hex", runs);
        CDeviceFlashWizardQt& window = OpenWindow();
        const CDeviceInformation device = FoundDevice(0x60, 7, "1.0.0.1");
        window.addPage(new CFirmwareCheck(&window, device, Listed("60-2.0.0.1-APP.hex"), 0, {}, nullptr));
        window.m_pNextButton->click();
        CFlashProgress* progress = WatchProgress();
        ASSERT_TRUE(Outcome(progress)) << Status();
        EXPECT_EQ(m_status.back(), "Firmware upgrade successful") << Status();
        EXPECT_EQ(m_device->MainFlash().Memory(), flash_progress_fixture::RunBytes(runs));
        EXPECT_EQ(m_device->PowerOverrides().size(), c.unsupported ? 1u : 0u) << "a silent device hears nothing";
        m_window.reset();
        m_page = nullptr;
        m_simulator.reset();
    }
}

TEST_F(FirmwareCheckTest, BackBeforeThePowerOverrideAnswerClosesTheEnginesConnectionOnce)
{
    StartDevice(flash_progress_fixture::Controller(0x60));
    ProgramImage("60-2.0.0.1-APP.hex", {{0, 0x40}});
    CDeviceFlashWizardQt& window = OpenWindow();
    const CDeviceInformation device = FoundDevice(0x60, 7, "1.0.0.1");
    window.addPage(new CFirmwareCheck(&window, device, Listed("60-2.0.0.1-APP.hex"), 0, {}, nullptr));
    window.m_pNextButton->click();
    window.m_pBackButton->click();
    EXPECT_EQ(window.m_pFlashEngine->currentConnection(), nullptr);
    EXPECT_NE(dynamic_cast<CFindDevice*>(window.currentPage()), nullptr);
    // The late answer finds no check page; nothing else happens.
    zbtest::EventuallyHandlingEvents([] { return false; }, 300);
    EXPECT_NE(dynamic_cast<CFindDevice*>(window.currentPage()), nullptr);
}

}  // namespace firmware_check_test
