// The two-camera board's USB page in a wizard under Xvfb: the device list read through the
// libusb seam (root hubs left out, cameras counted by product id), the verdicts and the restore
// button; the restore of the cameras' factory parameters over fake cameras with the board
// service's stop and start recorded by a stub, also when the stop cannot be issued and when the
// camera engine throws. And the pen page that leads to the support page.

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "CCorvexCameraParameterCodec.h"
#include "CCorvexManager.h"
#include "CFakeCorvexEngine.h"
#include "COutputStream.h"
#include "CorvexPen.h"
#include "CorvexUSBConnections.h"
#include "SystemTestPage.h"
#include "FakeUsbBackend.h"
#include "IDeviceClock.h"
#include "IUsbBackend.h"
#include "LinkmedicTestSupport.h"
#include "PictureChecks.h"
#include "QtMessageCheck.h"
#include "TestOutput.h"
#include "UsbDiscovery.h"
#include "WidgetChecks.h"

namespace live2_usb_page_test {

using Devices = std::vector<devtest::CFakeUsbBackend::DeviceSpec>;

devtest::CFakeUsbBackend::DeviceSpec Device(const char* bus, const char* file, uint16_t vendor, uint16_t product)
{
    devtest::CFakeUsbBackend::DeviceSpec spec;
    spec.bus = bus;
    spec.file = file;
    spec.vendorId = vendor;
    spec.productId = product;
    return spec;
}

// A bus list that notes whether another thread could take the device layer's USB lock while
// it was rescanned.
class LockCheckingUsb : public devtest::CFakeUsbBackend {
public:
    using devtest::CFakeUsbBackend::CFakeUsbBackend;
    int FindDevices() override
    {
        const bool free = std::async(std::launch::async, [] {
                              if (!mUsbMutex.try_lock())
                                  return false;
                              mUsbMutex.unlock();
                              return true;
                          }).get();
        if (free)
            ++rescansUnlocked;
        return devtest::CFakeUsbBackend::FindDevices();
    }
    int rescansUnlocked = 0;
};

// An engine whose enumeration fails by throwing, as a broken camera stack may.
class ThrowingEngine : public CFakeCorvexEngine {
public:
    HRESULT EnumerateCameras(std::vector<std::shared_ptr<ICorvexCamera>>&) override
    {
        throw std::runtime_error("camera stack gone");
    }
};

const char kDetects[] = "Your computer detects your ZENTA product's cameras.";
const char kNoCameras[] =
    "Your computer does not detect your ZENTA product's cameras. Check the cables connecting the cameras to the hub "
    "on the back of the interactive whiteboard.";
const char kOneCamera[] =
    "Your computer does not detect one of your ZENTA product's cameras. Check the cables connecting the cameras to "
    "the hub on the back of the interactive whiteboard.";

class Live2UsbPageTest : public linkmedictest::LinkmedicStubTest {
protected:
    void SetUp() override
    {
        linkmedictest::LinkmedicStubTest::SetUp();
        MakeWizard();
        m_page = qobject_cast<CorvexUSBConnections*>(Wizard().page(11));
        ASSERT_NE(m_page, nullptr);
        m_page->m_nStopWaitMs = 300;
        m_page->m_makeCameraManager = [this] {
            auto manager = std::make_unique<CCorvexManager>();
            manager->SetEngine(m_engine);
            return manager;
        };
    }

    // Shows the page over these devices.
    void Show(const Devices& devices)
    {
        for (const auto& device : devices)
            m_usb.AddDevice(device);
        EnterPage(11);
        Wizard().resize(700, 560);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Wizard()));
    }

    // The texts of the page's labels in their grid order (row, then column), the heading first.
    QStringList Lines() const
    {
        QStringList lines;
        QGridLayout* grid = qobject_cast<QGridLayout*>(m_page->layout());
        for (int row = 0; row < grid->rowCount(); ++row)
            for (int index = 0; index < grid->count(); ++index) {
                int r, c, rs, cs;
                grid->getItemPosition(index, &r, &c, &rs, &cs);
                auto* label = qobject_cast<QLabel*>(grid->itemAt(index)->widget());
                if (r == row && label && !label->text().isEmpty())
                    lines << label->text();
            }
        return lines;
    }

    // The grid row of a widget of the page; -1 when it is not in the grid.
    int RowOf(QWidget* widget) const
    {
        QGridLayout* grid = qobject_cast<QGridLayout*>(m_page->layout());
        const int index = grid->indexOf(widget);
        if (index < 0)
            return -1;
        int row, column, rowSpan, columnSpan;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        return column == 0 ? row : -1;
    }

    // Camera i of the engine, with a parent path of its own.
    std::shared_ptr<CFakeCorvexCamera> AddCamera(const char* parent) { return m_fakeEngine.AddCamera(parent); }

    static void StoreBackup(const char* identifier, unsigned short exposure)
    {
        CCorvexCameraParameters parameters;
        parameters.SetExposureValue(exposure);
        CRegistryOutputStream out{CAtlString(identifier)};
        ASSERT_EQ(S_OK, CCorvexCameraParameterCodec::Encode(&out, &parameters, CCorvexCameraParameterCodec::kLatestVersion));
        ASSERT_EQ(S_OK, out.Close());
    }

    // The service stub's starts, by argument, in the order they happened.
    std::vector<std::string> ServiceCalls(size_t count)
    {
        std::vector<std::string> records = Records();
        EXPECT_TRUE(zbtest::Eventually([&] { return (records = Records()).size() >= count && StubsSettled(); }, 10000));
        records = RecordsInStartOrder();
        std::vector<std::string> calls;
        for (const std::string& record : records) {
            const launchertest::Call call = ReadCall(record);
            calls.push_back(call.size() > 1 ? call[1] : std::string());
        }
        return calls;
    }

    IDeviceClock& m_clock = SystemDeviceClock();
    devtest::CFakeUsbBackend m_usb{m_clock};
    UsbBackendSeam::CScopedOverride m_useUsb{m_usb};
    CFakeCorvexEngine m_fakeEngine;
    ICorvexEngine* m_engine = &m_fakeEngine;
    CorvexUSBConnections* m_page = nullptr;
};

TEST_F(Live2UsbPageTest, ListLeavesOutRootHubsAndCountsCamerasByProductId)
{
    struct Case {
        const char* name;
        Devices devices;
        QStringList lines;  // after the heading
        bool button;
    };
    const Case cases[] = {
        {"two cameras and root hubs",
         {Device("001", "001", 0x1D6B, 0x0002), Device("001", "004", 0x0B8C, 0xB000),
          Device("002", "001", 0x1D6B, 0x0001), Device("002", "003", 0x1234, 0xB000)},
         {"Bus 001 Device 004: ID b8c:b000", "Bus 002 Device 003: ID 1234:b000", kDetects},
         true},
        {"a hub of product 3 is listed", {Device("002", "003", 0x1D6B, 0x0003), Device("002", "005", 0x0B8C, 0xB000)},
         {"Bus 002 Device 003: ID 1d6b:3", "Bus 002 Device 005: ID b8c:b000", kOneCamera}, false},
        {"no camera", {Device("003", "002", 0x046D, 0xC077)}, {"Bus 003 Device 002: ID 46d:c077", kNoCameras}, false},
        {"three cameras",
         {Device("001", "002", 0x0B8C, 0xB000), Device("001", "003", 0x0B8C, 0xB000),
          Device("001", "004", 0x0B8C, 0xB000)},
         {"Bus 001 Device 002: ID b8c:b000", "Bus 001 Device 003: ID b8c:b000", "Bus 001 Device 004: ID b8c:b000"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LockCheckingUsb usb{m_clock};
        UsbBackendSeam::CScopedOverride useUsb{usb};
        for (const auto& device : c.devices)
            usb.AddDevice(device);
        m_page->ExecutePage();
        QStringList expected{"<b>Devices found:</b>"};
        expected << c.lines;
        EXPECT_EQ(expected.join("\n").toStdString(), Lines().join("\n").toStdString());
        EXPECT_EQ(c.button, m_page->restoreButton() != nullptr);
        EXPECT_EQ(0, usb.rescansUnlocked) << "the scan holds the device layer's USB lock";
    }
}

TEST_F(Live2UsbPageTest, VerdictAndButtonShowBelowTheListAndLeadToSupport)
{
    ASSERT_NO_FATAL_FAILURE(Show({Device("001", "001", 0x1D6B, 0x0002), Device("001", "004", 0x0B8C, 0xB000),
                                  Device("001", "005", 0x0B8C, 0xB000)}));
    EXPECT_EQ(m_page->title().toStdString(), std::string("Check that the USB cable connects correctly to your ZENTA product."));
    QPushButton* button = m_page->restoreButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text().toStdString(), "Restore Camera Defaults");
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(2 + 3, RowOf(button)) << "the row below the verdict's";
    const QStringList lines = Lines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.last().toStdString(), kDetects);
    EXPECT_TRUE(zbtest::CutOffTexts(Wizard()).isEmpty()) << zbtest::CutOffTexts(Wizard()).join("\n").toStdString();
    Screenshot("usb-page-two-cameras");
    EXPECT_EQ(7, m_page->nextId());

    // A second visit scans again and shows one list, not two.
    m_page->ExecutePage();
    EXPECT_EQ(lines.join("\n").toStdString(), Lines().join("\n").toStdString());
}

TEST_F(Live2UsbPageTest, RestoreWritesTheBackupOfCameraZeroAndStartsTheServiceAgain)
{
    Stub("drivers/bin/ZENTABoardService");
    std::shared_ptr<CFakeCorvexCamera> first = AddCamera("w510cam0");
    std::shared_ptr<CFakeCorvexCamera> second = AddCamera("w510cam1");
    ASSERT_NO_FATAL_FAILURE(StoreBackup("W510CAM0", 35));
    ASSERT_NO_FATAL_FAILURE(Show({Device("001", "004", 0x0B8C, 0xB000), Device("001", "005", 0x0B8C, 0xB000)}));
    ASSERT_NE(m_page->restoreButton(), nullptr);

    QTest::mouseClick(m_page->restoreButton(), Qt::LeftButton);

    EXPECT_EQ(m_page->restoreLabel(0)->text().toStdString(), std::string("Restored camera: W510CAM0"));
    EXPECT_EQ(m_page->restoreLabel(1)->text().toStdString(), std::string("Failed to load camera defaults"));
    EXPECT_TRUE(m_page->restoreLabel(0)->isVisible());
    EXPECT_EQ(2 + 4, RowOf(m_page->restoreLabel(0)));
    EXPECT_EQ(2 + 5, RowOf(m_page->restoreLabel(1)));
    EXPECT_EQ(1, first->saveCount);
    EXPECT_EQ(35, first->saved.GetExposureValue());
    EXPECT_EQ(0, second->saveCount);
    EXPECT_EQ((std::vector<std::string>{"-stop", "-start"}), ServiceCalls(2));
    Screenshot("usb-page-restored");

    // Back on the page later: a new scan, without the old result lines.
    m_page->ExecutePage();
    EXPECT_EQ(nullptr, m_page->restoreLabel(0));
    EXPECT_EQ(4, Lines().size()) << Lines().join("\n").toStdString();
}

TEST_F(Live2UsbPageTest, CamerasThatRefuseOrCannotBeDecodedOrComeThird)
{
    Stub("drivers/bin/ZENTABoardService");
    std::shared_ptr<CFakeCorvexCamera> refusing = AddCamera("cam_a");
    std::shared_ptr<CFakeCorvexCamera> garbled = AddCamera("cam_b");
    std::shared_ptr<CFakeCorvexCamera> third = AddCamera("cam_c");
    refusing->saveResult = E_FAIL;
    ASSERT_NO_FATAL_FAILURE(StoreBackup("CAM_A", 20));
    {
        const unsigned char junk[3] = {0x00, 0x7F, 0x01};
        CRegistryOutputStream out{CAtlString("CAM_B")};
        ASSERT_EQ(S_OK, out.Write(3, junk));
        ASSERT_EQ(S_OK, out.Close());
    }
    ASSERT_NO_FATAL_FAILURE(StoreBackup("CAM_C", 20));
    ASSERT_NO_FATAL_FAILURE(Show({Device("001", "004", 0x0B8C, 0xB000), Device("001", "005", 0x0B8C, 0xB000)}));

    m_page->restoreFactoryDefaults();

    EXPECT_EQ(m_page->restoreLabel(0)->text().toStdString(), std::string("Failed to restore: CAM_A"));
    EXPECT_TRUE(m_page->restoreLabel(1)->text().isEmpty()) << "an undecodable backup is skipped";
    EXPECT_FALSE(m_page->restoreLabel(1)->isVisible());
    EXPECT_EQ(0, garbled->saveCount);
    EXPECT_EQ(0, third->saveCount) << "no line for a third camera, and no write";
    EXPECT_EQ((std::vector<std::string>{"-stop", "-start"}), ServiceCalls(2));
}

TEST_F(Live2UsbPageTest, StopThatCannotBeIssuedRunsTheRestoreAfterFiveTriesWithoutTheWait)
{
    // No service program installed: every stop fails, the start too.
    AddCamera("cam_a");
    AddCamera("cam_b");
    ASSERT_NO_FATAL_FAILURE(StoreBackup("CAM_A", 20));
    ASSERT_NO_FATAL_FAILURE(StoreBackup("CAM_B", 20));
    ASSERT_NO_FATAL_FAILURE(Show({Device("001", "004", 0x0B8C, 0xB000), Device("001", "005", 0x0B8C, 0xB000)}));
    m_page->m_nStopWaitMs = 20000;

    QElapsedTimer clock;
    clock.start();
    m_page->restoreFactoryDefaults();

    EXPECT_LT(clock.elapsed(), 15000) << "no wait after a stop that was never issued";
    EXPECT_EQ(m_page->restoreLabel(0)->text().toStdString(), std::string("Restored camera: CAM_A"));
    EXPECT_EQ(m_page->restoreLabel(1)->text().toStdString(), std::string("Restored camera: CAM_B"));
}

TEST_F(Live2UsbPageTest, EngineThatThrowsStillStartsTheService)
{
    Stub("drivers/bin/ZENTABoardService");
    ThrowingEngine throwing;
    m_engine = &throwing;
    ASSERT_NO_FATAL_FAILURE(Show({Device("001", "004", 0x0B8C, 0xB000), Device("001", "005", 0x0B8C, 0xB000)}));

    {
        zbtest::ExpectQtWarnings logged({"camera engine failed while restoring defaults: camera stack gone"});
        m_page->restoreFactoryDefaults();
        EXPECT_EQ(1u, logged.Seen()) << "the failure is logged";
    }

    EXPECT_EQ((std::vector<std::string>{"-stop", "-start"}), ServiceCalls(2));
    EXPECT_EQ(m_page->restoreLabel(0)->text().toStdString(), std::string("Failed to restore camera defaults"));
    EXPECT_TRUE(m_page->restoreLabel(0)->isVisible()) << "the user sees the failure";
    EXPECT_TRUE(m_page->restoreLabel(1)->text().isEmpty());
}

TEST_F(Live2UsbPageTest, PenPageTellsHowToCheckThePen)
{
    auto* pen = qobject_cast<CorvexPen*>(Wizard().page(9));
    ASSERT_NE(pen, nullptr);
    EnterPage(9);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Wizard()));
    EXPECT_EQ(pen->title().toStdString(), std::string("ZENTA Board W510 Series Pen"));
    QStringList texts;
    for (QLabel* label : pen->findChildren<QLabel*>())
        if (!label->text().isEmpty())
            texts << label->text();
    EXPECT_EQ("<b>To test the pen</b>\nPush the pen tip with your finger.\nIf the pen's light does not flash, replace "
              "the pen's battery.",
              texts.join("\n").toStdString());
    bool picture = false;
    for (QLabel* label : pen->findChildren<QLabel*>())
        if (label->pixmap() && !label->pixmap()->isNull()) {
            picture = true;
            EXPECT_FALSE(zbtest::OneColour(label->pixmap()->toImage()));
            EXPECT_LE(label->pixmap()->width(), 200);
            EXPECT_LE(label->pixmap()->height(), 80);
        }
    EXPECT_TRUE(picture) << ":/Resources/PenTest.png";
    EXPECT_TRUE(zbtest::CutOffTexts(Wizard()).isEmpty()) << zbtest::CutOffTexts(Wizard()).join("\n").toStdString();
    EXPECT_EQ(7, pen->nextId());
    Screenshot("pen-page");
}

}  // namespace live2_usb_page_test

namespace live2_usb_page_test {

// The same pages with every widget drawn at twice the size.
class Live2ScaledPagesTest : public Live2UsbPageTest {
protected:
    void SetUp() override
    {
        setenv("QT_SCALE_FACTOR", "2", 1);
        Live2UsbPageTest::SetUp();
    }
    void TearDown() override
    {
        Live2UsbPageTest::TearDown();
        unsetenv("QT_SCALE_FACTOR");
    }
    void ExpectNothingCutOff(const char* name)
    {
        SCOPED_TRACE(name);
        EXPECT_TRUE(zbtest::CutOffTexts(Wizard()).isEmpty()) << zbtest::CutOffTexts(Wizard()).join("; ").toStdString();
        Screenshot(name);
    }
};

TEST_F(Live2ScaledPagesTest, NoTextIsCutOffAtTwiceTheScale)
{
    Stub("drivers/bin/ZENTABoardService");
    AddCamera("w510cam0");
    AddCamera("w510cam1");
    ASSERT_NO_FATAL_FAILURE(StoreBackup("W510CAM0", 35));
    ASSERT_NO_FATAL_FAILURE(Show({Device("001", "001", 0x1D6B, 0x0002), Device("001", "004", 0x0B8C, 0xB000),
                                  Device("001", "005", 0x0B8C, 0xB000)}));
    ASSERT_NE(m_page->restoreButton(), nullptr);
    m_page->restoreFactoryDefaults();
    ExpectNothingCutOff("usb-page-scaled");

    EnterPage(9);
    Wizard().restart();
    ASSERT_EQ(9, Wizard().currentId());
    ExpectNothingCutOff("pen-page-scaled");

    // Without a service both system tests end by their time-outs.
    for (const int id : {21, 29}) {
        auto* page = qobject_cast<SystemTestPage*>(Wizard().page(id));
        ASSERT_NE(page, nullptr);
        page->m_nErrorsTimeoutMs = 100;
        EnterPage(id);
        Wizard().restart();
        ASSERT_EQ(id, Wizard().currentId());
        QTest::mouseClick(page->testButton(), Qt::LeftButton);
        EXPECT_TRUE(linkmedictest::Within([&] { return page->resetButton()->isEnabled(); }));
        ExpectNothingCutOff(id == 21 ? "system-test-scaled" : "projector-system-test-scaled");
    }
}

}  // namespace live2_usb_page_test
