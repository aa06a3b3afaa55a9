// The device-finding page inside the updater window, against the flash engine and a simulated
// board on a pty link that the settings store names as Board1: the query sequence, the table it
// fills, the check marks and what Back and Retry do.
#include <gtest/gtest.h>

#include <cstdio>

#include <QApplication>
#include <QLabel>
#include <QShortcut>
#include <QTreeWidget>

#include "CDeviceFlashEngine.h"
#include "CFindDevice.h"
#include "CFirmwareCheck.h"
#include "CIntroPage.h"
#include "ControllerSimulator.h"
#include "EnumeratorTestFakes.h"
#include "FlashableDevice.h"
#include "NetNamespace.h"
#include "QtEventually.h"
#include "SettingsStore.h"
#include "StubConnection.h"
#include "TestOutput.h"
#include "TestSandbox.h"
#include "WindowFixture.h"

namespace find_device_test {

// The window's SDK client finds only services of the case's own.
RUN_CASES_INSIDE_NET_NAMESPACE(FindDeviceTest);

const wchar_t kFindBoardsKey[] = L"Software\\ZENTA Technologies\\ZENTA Board Drivers";
const wchar_t kFindBoard1Key[] = L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\Board1";
constexpr int kFindWaitMs = 30000;

zbtest::CFlashableDevice::Options CameraBoard()
{
    zbtest::CFlashableDevice::Options device;
    device.deviceType = 0x60;
    device.cameraType = 0x37;
    device.cameraCount = 2;
    device.cameraMask = 0x03;
    device.cameraChannelMode = 2;
    device.serialNumber = "ZB00000042";
    device.versions = {{5, {1, 0, 0, 1}}, {3, {1, 0, 0, 2}}, {7, {1, 0, 0, 3}}, {24, {1, 0, 0, 4}}, {22, {1, 0, 0, 5}}};
    return device;
}

class FindDeviceTest : public flash_window_test::FlashWindowTest {
protected:
    void SetUp() override
    {
        // Boards of an earlier case would open the same line again; the drivers folder is written after.
        ASSERT_EQ(kSettingsOk, RecursivePreferenceDelete(0, kFindBoardsKey, L"com.korvix.Registry"));
        FlashWindowTest::SetUp();
        FindDeviceTimings timings;
        timings.findDeviceDelayMs = 10;
        timings.queryDelayMs = 10;
        timings.clickDelayMs = 20;
        timings.closePauseMs = 5;
        CFindDevice::s_defaultTimings = timings;
        // A serial board reports product id 0: it is taken only with an image for device type 0.
        Image("program/00-1.0.0.0-APP.hex");
    }
    void TearDown() override
    {
        if (m_window)
            if (auto* page = dynamic_cast<CFindDevice*>(m_window->currentPage()))
                page->clickCancelBtn();
        FlashWindowTest::TearDown();
        m_simulator.reset();
        CFindDevice::s_defaultTimings = FindDeviceTimings();
    }

    void StartDevice(const zbtest::CFlashableDevice::Options& device)
    {
        zbtest::Protocol2Profile profile;
        profile.deviceType = device.deviceType;
        profile.baud = CDeviceFlashEngine::kSerialBaudRate;
        m_simulator = std::make_unique<zbtest::CControllerSimulator>(profile, zbtest::TestSandbox::Current()->Root(),
                                                                     "ttyS0");
        m_simulator->PauseHeartbeat(true);
        m_device = zbtest::CFlashableDevice::Install(*m_simulator, device);
        const CAtlString link(m_simulator->LinkPath().c_str());
        ASSERT_EQ(kSettingsOk, WritePreferenceInt(0, kFindBoard1Key, L"IsUSB", 0, L"com.korvix.Registry"));
        ASSERT_EQ(kSettingsOk, WritePreferenceString(0, kFindBoard1Key, L"DevicePath", link, L"com.korvix.Registry"));
        ASSERT_EQ(kSettingsOk,
                  WritePreferenceString(0, kFindBoard1Key, L"FriendlyPortName", L"COM1", L"com.korvix.Registry"));
    }

    // The window with the page on show; the engine's periods the device's unless a case shortens them.
    CFindDevice* OpenPage(const FlashEngineTimings& timings = FlashEngineTimings())
    {
        CDeviceFlashWizardQt& window = Open();
        if (!window.m_pFlashEngine)
            return nullptr;
        FlashEngineTimings shortPauses = timings;
        shortPauses.dropConnectionPauseMs = 5;
        window.m_pFlashEngine->setTimings(shortPauses);
        if (!zbtest::Eventually([&] { return window.m_pFlashEngine->channelReady(); }, kFindWaitMs))
            return nullptr;
        auto* page = new CFindDevice(&window);
        window.addPage(page);
        window.show();
        return page;
    }
    // The page with Board1 under query and its first query sent; the device then stops answering
    // and nothing times out, so a case gives the answers by hand.
    CFindDevice* OpenPageDrivenByHand()
    {
        FindDeviceTimings timings = CFindDevice::s_defaultTimings;
        timings.queryDelayMs = 600000;
        CFindDevice::s_defaultTimings = timings;
        FlashEngineTimings engineTimings;
        engineTimings.queryMs = 600000;
        CFindDevice* page = OpenPage(engineTimings);
        if (!page ||
            !zbtest::EventuallyHandlingEvents([&] { return page->m_pCurrentConnection != nullptr; }, kFindWaitMs))
            return nullptr;
        m_simulator.reset();
        page->queryDeviceInfo();
        return page;
    }
    bool Headline(CFindDevice* page, const QString& text)
    {
        return zbtest::EventuallyHandlingEvents([&] { return page->m_lblStatus->text() == text; }, kFindWaitMs);
    }
    void SavePicture(const char* name)
    {
        QApplication::processEvents();
        const QImage picture = m_window->grab().toImage();
        EXPECT_TRUE(picture.save(QString::fromStdString(zbtest::TestOutputFolder() + "/" + name + ".png"))) << name;
    }
    static void Click(QTreeWidgetItem* row, Qt::CheckState state)
    {
        row->setCheckState(1, state);
        Q_EMIT row->treeWidget()->itemClicked(row, 1);
    }

    std::unique_ptr<zbtest::CControllerSimulator> m_simulator;
    std::shared_ptr<zbtest::CFlashableDevice> m_device;
    devtest::CDiscoverySeams m_seams;
};

TEST_F(FindDeviceTest, ACameraBoardIsQueriedWithItsCamerasAndListedPerKind)
{
    StartDevice(CameraBoard());
    Image("program/60-1.0.0.9-APP.hex");
    Image("program/60-1.0.0.1-BOOT.hex");
    Image("program/37-1.0.0.9-APP.hex");
    CFindDevice* page = OpenPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Headline(page, "Select a ZENTA interactive product to upgrade.")) << page->m_lblDetail->text().toStdString();

    ASSERT_EQ(page->m_deviceList.size(), 1);
    const CDeviceInformation& board = page->m_deviceList[0].first;
    EXPECT_EQ(board.m_ucDeviceType, 0x60);
    EXPECT_EQ(board.m_nAppID, 7);
    EXPECT_EQ(board.m_sSerialNumber, "ZB00000042");
    EXPECT_EQ(QStringList({board.m_sBootloaderVersion, board.m_sApplicationVersion, board.m_sManufacturingVersion,
                           board.m_sFileSystemVersion, board.m_sKernelVersion}),
              QStringList({"1.0.0.1", "1.0.0.2", "1.0.0.3", "1.0.0.4", "1.0.0.5"}));
    EXPECT_EQ(page->m_cameraAddresses, QList<unsigned char>({1, 2}));
    ASSERT_EQ(page->m_attachedDevices.size(), 1);
    ASSERT_EQ(page->m_attachedDevices[0].second.size(), 2);
    for (const CDeviceInformation& camera : page->m_attachedDevices[0].second) {
        EXPECT_EQ(camera.m_ucDeviceType, 0x37);
        EXPECT_EQ(camera.m_sSerialNumber, "ZB00000042");
        EXPECT_EQ(camera.m_sApplicationVersion, "1.0.0.2");
        EXPECT_EQ(camera.m_sManufacturingVersion, "1.0.0.3");
        EXPECT_TRUE(camera.m_sKernelVersion.isEmpty()) << "the cameras are not asked for the kernel";
    }

    QTreeWidget* tree = page->m_pDeviceTree;
    ASSERT_EQ(tree->topLevelItemCount(), 2) << "boot loader and application: the kinds with files";
    QTreeWidgetItem* boot = tree->topLevelItem(0);
    QTreeWidgetItem* app = tree->topLevelItem(1);
    EXPECT_EQ(boot->text(3), "Up-to-date");
    EXPECT_EQ(boot->childCount(), 0);
    EXPECT_EQ(app->text(2), "1.0.0.2");
    EXPECT_EQ(app->text(3), "1.0.0.9");
    EXPECT_EQ(app->text(4), "ZB00000042");
    ASSERT_EQ(app->childCount(), 2);
    EXPECT_EQ(app->child(1)->text(3), "1.0.0.9");
    EXPECT_EQ(tree->headerItem()->text(2), "Current\nVersion");
    SavePicture("find-device-camera-board");

    // The board row takes both cameras along.
    Click(app, Qt::Checked);
    EXPECT_EQ(app->child(0)->checkState(1), Qt::Checked);
    EXPECT_EQ(app->child(1)->checkState(1), Qt::Checked);
    EXPECT_EQ(page->m_nCameraIDs, 3);
    EXPECT_EQ(page->m_cameraVersions, QStringList({"1.0.0.2", "1.0.0.2"}));
    EXPECT_TRUE(m_window->m_pNextButton->isEnabled());

    // Another row of the device unchecks the first; an up-to-date row keeps Next off.
    Click(boot, Qt::Checked);
    EXPECT_EQ(app->checkState(1), Qt::Unchecked);
    EXPECT_EQ(app->child(0)->checkState(1), Qt::Unchecked);
    EXPECT_EQ(page->m_lblDetail->text(), "This device's firmware is up-to-date. No update necessary.");
    EXPECT_FALSE(m_window->m_pNextButton->isEnabled());

    // A single camera row, then its uncheck clears the whole selection.
    Click(app->child(1), Qt::Checked);
    EXPECT_EQ(boot->checkState(1), Qt::Unchecked);
    EXPECT_EQ(page->m_nCameraIDs, 2);
    EXPECT_EQ(page->m_nSelectedFirmware, -1);
    EXPECT_TRUE(m_window->m_pNextButton->isEnabled());
    Click(app->child(1), Qt::Unchecked);
    EXPECT_EQ(page->m_nSelectedDevice, -1);
    EXPECT_EQ(page->m_nSelectedAttachedFirmware, -1);
    EXPECT_FALSE(m_window->m_pNextButton->isEnabled());

    // Ctrl+Shift+F: every file its own row, the window resizable.
    QShortcut* shortcut = m_window->findChild<QShortcut*>();
    ASSERT_NE(shortcut, nullptr);
    EXPECT_EQ(shortcut->key(), QKeySequence("Ctrl+Shift+F"));
    Q_EMIT shortcut->activated();
    EXPECT_TRUE(page->m_bAllVersions);
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    for (int i = 0; i < 2; ++i) {
        QTreeWidgetItem* row = tree->topLevelItem(i);
        const bool bootRow = row->data(9, Qt::DisplayRole).toInt() == CFirmwareObject::BOOTLOADER;
        EXPECT_EQ(row->text(3), bootRow ? "1.0.0.1" : "1.0.0.9") << "a file equal to the device shows its version";
        EXPECT_EQ(row->childCount(), bootRow ? 0 : 2);
    }
    EXPECT_NE(m_window->maximumSize(), QSize(705, 420));
    SavePicture("find-device-all-versions");

    // Back closes every connection (a leak would show under the leak checker) and gives the intro.
    m_window->m_pBackButton->click();
    EXPECT_NE(dynamic_cast<CIntroPage*>(m_window->currentPage()), nullptr);
    EXPECT_EQ(m_window->m_pNextButton->text(), "&Next >");
}

TEST_F(FindDeviceTest, VersionAnswersBecomeStringsByDeviceType)
{
    const struct {
        unsigned char type;
        std::vector<uint8_t> numbers;  // empty: every version query unsupported
        const char* version;
    } cases[] = {{0x01, {1, 5, 7, 9}, "1.5.0.7"}, {0x01, {2, 5, 7, 9}, "2.5.7.9"}, {0x5C, {1, 5, 7, 9}, "1.5.7.9"},
                 {0x5C, {}, "0.0.0.0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.version);
        zbtest::CFlashableDevice::Options device;
        device.deviceType = c.type;
        for (uint8_t selector : {3, 5, 7, 22, 24}) {
            if (c.numbers.empty())
                device.unsupportedSelectors.insert(selector);
            else
                device.versions[selector] = c.numbers;
        }
        StartDevice(device);
        CFindDevice* page = OpenPage();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(Headline(page, "Select a ZENTA interactive product to upgrade."))
            << page->m_lblDetail->text().toStdString();
        ASSERT_EQ(page->m_deviceList.size(), 1);
        const CDeviceInformation& record = page->m_deviceList[0].first;
        for (const QString& version : {record.m_sBootloaderVersion, record.m_sApplicationVersion,
                                       record.m_sManufacturingVersion, record.m_sFileSystemVersion,
                                       record.m_sKernelVersion})
            EXPECT_EQ(version.toStdString(), c.version);
        page->clickCancelBtn();
        m_window.reset();
        m_simulator.reset();
    }
}

TEST_F(FindDeviceTest, ChannelModeOneTakesTheLowestCameraBitsWithoutAskingAddresses)
{
    zbtest::CFlashableDevice::Options device = CameraBoard();
    device.cameraCount = 3;
    device.cameraChannelMode = 1;
    device.cameraMask = 0;  // an address query would name no camera at all
    StartDevice(device);
    Image("program/60-1.0.0.9-APP.hex");
    Image("program/37-1.0.0.9-APP.hex");
    CFindDevice* page = OpenPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Headline(page, "Select a ZENTA interactive product to upgrade."));
    EXPECT_EQ(page->m_cameraAddresses, QList<unsigned char>({1, 2, 4}));
    EXPECT_TRUE(page->m_bAllCamerasTogether);
    ASSERT_EQ(page->m_attachedDevices.size(), 1);
    EXPECT_EQ(page->m_attachedDevices[0].second.size(), 3);
    QTreeWidgetItem* app = page->m_pDeviceTree->topLevelItem(0);
    ASSERT_EQ(app->childCount(), 3);
    // Cameras go together: one camera row takes them all.
    Click(app->child(2), Qt::Checked);
    EXPECT_EQ(page->m_nCameraIDs, 7);
    EXPECT_EQ(app->child(0)->checkState(1), Qt::Checked);
    EXPECT_TRUE(m_window->m_pNextButton->isEnabled());
}

TEST_F(FindDeviceTest, ARemovedDeviceLeavesTheTableAndALateAnswerChangesNothing)
{
    StartDevice(CameraBoard());
    Image("program/60-1.0.0.9-APP.hex");
    CFindDevice* page = OpenPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Headline(page, "Select a ZENTA interactive product to upgrade."));
    ASSERT_EQ(page->m_deviceList.size(), 1);
    const QString path = page->m_deviceList[0].first.m_pZBConnection->GetDevicePath();

    // An answer with no device under query is dropped.
    page->onQueryFirmwareVerDone(9, 9, 9, 9);
    page->onQueryDeviceTypeDone(0x63, 0x39, 4);
    EXPECT_EQ(page->m_deviceList[0].first.m_sApplicationVersion, "1.0.0.2");
    EXPECT_EQ(page->m_deviceList[0].first.m_ucDeviceType, 0x60);
    EXPECT_EQ(page->m_pDeviceTree->topLevelItemCount(), 1);

    page->deviceDisconnected(path.toStdWString().c_str());
    EXPECT_TRUE(page->m_deviceList.isEmpty());
    EXPECT_TRUE(page->m_attachedDevices.isEmpty());
    EXPECT_TRUE(page->m_attachedFirmware.isEmpty());
    EXPECT_EQ(page->m_pDeviceTree->topLevelItemCount(), 0);
    // The page no longer lists it and the device layer does not own it: the page released it
    // (a second release would show under the address checker).
}

TEST_F(FindDeviceTest, TheDeviceUnderQueryRemovedEndsAsAGiveUpAndItsLateAnswersAreDropped)
{
    StartDevice(CameraBoard());
    CFindDevice* page = OpenPageDrivenByHand();
    ASSERT_NE(page, nullptr);
    const QString path = page->m_pCurrentConnection->GetDevicePath();
    ASSERT_EQ(page->m_deviceList.size(), 1);
    EXPECT_EQ(page->m_lblDetail->text(), "Querying device type...");

    page->deviceDisconnected(path.toStdWString().c_str());
    EXPECT_EQ(page->m_pCurrentConnection, nullptr);
    EXPECT_TRUE(page->m_deviceList.isEmpty());
    EXPECT_FALSE(page->m_bScanOK);
    EXPECT_EQ(page->m_lblStatus->text(), "Errors occurred while retrieving device information.");
    EXPECT_EQ(m_window->m_pNextButton->text(), "Retry");

    page->onQueryDeviceTypeDone(0x60, 0x37, 2);
    page->onQuerySerialNumberDone("LATE");
    page->onQueryDeviceTypeTimeout();
    EXPECT_TRUE(page->m_deviceList.isEmpty());
    EXPECT_TRUE(page->m_attachedDevices.isEmpty());
    EXPECT_EQ(page->m_lblStatus->text(), "Errors occurred while retrieving device information.");
}

TEST_F(FindDeviceTest, ArrivalsDuringAQueryAreFilteredAndStackedLatestFirst)
{
    StartDevice(CameraBoard());
    FindDeviceTimings timings = CFindDevice::s_defaultTimings;
    timings.queryDelayMs = 600000;  // Board1 stays the device under query
    CFindDevice::s_defaultTimings = timings;
    CFindDevice* page = OpenPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return page->m_pCurrentConnection != nullptr; }, kFindWaitMs));
    EXPECT_FALSE(page->m_bProductSeen) << "a serial board reports product id 0";

    const struct {
        unsigned short productId;
        bool stacked;
    } cases[] = {{0x00, true}, {0x60, false}, {0x42, true}, {0x77, true}, {0xFF, true}};  // 0: an image for type 0 is listed
    std::vector<std::unique_ptr<zbtest::StubConnection>> arrivals;
    QList<IZBConnection*> expected;
    for (const auto& c : cases) {
        tagZBCONNECTIONINFO info;
        info.m_nUSBProductID = c.productId;
        info.m_strDevicePath = CAtlString(QString("/dev/bus/usb/001/%1").arg(c.productId).toStdWString().c_str());
        arrivals.push_back(std::make_unique<zbtest::StubConnection>(info));
        page->deviceConnected(arrivals.back().get());
        if (c.stacked)
            expected.append(arrivals.back().get());
        else
            (void)arrivals.back().release();  // an ignored arrival is released by the page
    }
    EXPECT_EQ(page->m_pendingConnections, expected) << "the top of the stack is the latest arrival";
    EXPECT_TRUE(page->m_bProductSeen);

    // A queued connection that departs only leaves the stack.
    page->deviceDisconnected(arrivals[3].get());
    expected.removeAll(arrivals[3].get());
    EXPECT_EQ(page->m_pendingConnections, expected);
    // A path notice carries no object: the stacked one is the page's to release.
    expected.removeAll(arrivals[4].release());
    page->deviceDisconnected(QString("/DEV/BUS/USB/001/255").toStdWString().c_str());
    EXPECT_EQ(page->m_pendingConnections, expected) << "paths compare without case";
    page->m_pendingConnections.clear();
}

TEST_F(FindDeviceTest, AutomaticModeChecksTheNewestFilesRowAndGoesOnByItself)
{
    StartDevice(CameraBoard());
    const std::string main = Image("files/60-1.0.0.9-APP.hex");
    const std::string typeZero = Image("files/00-1.0.0.0-APP.hex");
    FindDeviceTimings timings = CFindDevice::s_defaultTimings;
    const FindDeviceTimings shortTimings = timings;
    timings.findDeviceDelayMs = 600000;  // the window's own first page never searches
    CFindDevice::s_defaultTimings = timings;
    CDeviceFlashWizardQt& window = Open("{6ba7b810-9dad-11d1-80b4-00c04fd430c8}", main.c_str(), typeZero.c_str());
    ASSERT_TRUE(window.m_bAutoMode);
    ASSERT_NE(window.m_pFlashEngine, nullptr);
    ASSERT_TRUE(zbtest::Eventually([&] { return window.m_pFlashEngine->channelReady(); }, kFindWaitMs));
    window.m_sDevicePath = QString::fromStdString(m_simulator->LinkPath());
    CFindDevice::s_defaultTimings = shortTimings;
    auto* page = new CFindDevice(&window);
    window.addPage(page);
    window.show();
    EXPECT_TRUE(window.m_pNextButton->isHidden());
    EXPECT_TRUE(window.m_pBackButton->isHidden());

    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return dynamic_cast<CFirmwareCheck*>(window.currentPage()); },
                                                 kFindWaitMs));
    auto* check = dynamic_cast<CFirmwareCheck*>(window.currentPage());
    ASSERT_NE(check->m_pMainFirmware, nullptr);
    EXPECT_EQ(check->m_pMainFirmware->m_sVersion, "1.0.0.9");
    EXPECT_EQ(check->m_deviceInformation.m_sSerialNumber, "ZB00000042");
    EXPECT_EQ(check->m_pAttachedFirmware, nullptr);
    // The next page holds the device's connection now.
    IZBConnection* connection = check->m_deviceInformation.m_pZBConnection;
    ASSERT_NE(connection, nullptr);
    check->m_deviceInformation.m_pZBConnection = nullptr;
    connection->Close();
    delete connection;
}

TEST_F(FindDeviceTest, ThreeCapabilityTimeOutsLeadToTheChannelModeWhoseTimeOutGivesTheDeviceUp)
{
    StartDevice(CameraBoard());
    CFindDevice* page = OpenPageDrivenByHand();
    ASSERT_NE(page, nullptr);
    page->onQueryDeviceTypeDone(0x60, 0x37, 2);
    EXPECT_EQ(page->m_lblDetail->text(), "Querying device capability...");
    ASSERT_EQ(page->m_attachedDevices.size(), 1);

    page->onQueryDeviceCapabilityTimeout();
    EXPECT_EQ(page->m_lblDetail->text(), "Unable to query the device's capability. Retrying...");
    page->onQueryDeviceCapabilityTimeout();
    page->onQueryDeviceCapabilityTimeout();
    EXPECT_EQ(page->m_lblDetail->text(),
              "Unable to query the device's capability. Trying querying the device's address.");
    EXPECT_EQ(page->m_deviceList.size(), 1) << "not given up yet";
    EXPECT_TRUE(page->m_bScanOK);

    page->onQueryCameraChannelModeTimeout();
    EXPECT_TRUE(page->m_deviceList.isEmpty());
    EXPECT_TRUE(page->m_attachedDevices.isEmpty());
    EXPECT_EQ(page->m_pCurrentConnection, nullptr);
    EXPECT_FALSE(page->m_bScanOK);
    EXPECT_EQ(page->m_lblStatus->text(), "Errors occurred while retrieving device information.");
    EXPECT_EQ(m_window->m_pNextButton->text(), "Retry");
    SavePicture("find-device-errors");
}

TEST_F(FindDeviceTest, CamerasWithoutAnAddressAreListedButCannotBeChecked)
{
    StartDevice(CameraBoard());
    Image("program/60-1.0.0.9-APP.hex");
    Image("program/37-1.0.0.9-APP.hex");
    CFindDevice* page = OpenPageDrivenByHand();
    ASSERT_NE(page, nullptr);
    page->onQueryDeviceTypeDone(0x60, 0x37, 3);
    page->onQueryDeviceCapabilityDone(0x60, 0x37, false);
    page->onQueryCameraChannelModeDone(2);
    page->onQueryCameraAddressDone(0x01);  // three cameras, one address
    EXPECT_EQ(page->m_cameraAddresses, QList<unsigned char>({1}));
    // Main device, then the one addressed camera, for each kind.
    for (int i = 0; i < 2; ++i)
        page->onQuerySerialNumberDone("ZB7");
    for (int i = 0; i < 2; ++i)
        page->onQueryAppIDDone(7);
    for (int i = 0; i < 2; ++i)
        page->onQueryBootloaderVerDone(1, 0, 0, 1);
    for (int i = 0; i < 2; ++i)
        page->onQueryFirmwareVerDone(1, 0, 0, 2);
    EXPECT_EQ(page->m_lblDetail->text(), "Querying manufacturing firmware version...");
    for (int i = 0; i < 2; ++i)
        page->onQueryManufacturingVerDone(1, 0, 0, 3);
    EXPECT_EQ(page->m_lblDetail->text(), "Querying file system firmware version...");
    page->onQueryFileSystemVerDone(1, 0, 0, 4);
    page->onQueryKernelVerDone(1, 0, 0, 5);
    ASSERT_EQ(page->m_lblStatus->text(), "Select a ZENTA interactive product to upgrade.");
    ASSERT_EQ(page->m_attachedDevices.size(), 1);
    const QList<CDeviceInformation>& cameras = page->m_attachedDevices[0].second;
    ASSERT_EQ(cameras.size(), 3);
    EXPECT_EQ(cameras[0].m_sApplicationVersion, "1.0.0.2");
    EXPECT_TRUE(cameras[1].m_sApplicationVersion.isEmpty()) << "a camera without an address is not asked";

    QTreeWidgetItem* app = page->m_pDeviceTree->topLevelItem(0);
    ASSERT_EQ(app->childCount(), 3);
    EXPECT_TRUE(app->child(0)->flags() & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(app->child(1)->flags() & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(app->child(2)->flags() & Qt::ItemIsUserCheckable);
    Click(app, Qt::Checked);
    EXPECT_EQ(page->m_nCameraIDs, 1);
    EXPECT_EQ(app->child(0)->checkState(1), Qt::Checked);
    EXPECT_NE(app->child(2)->checkState(1), Qt::Checked);
    Click(app->child(2), Qt::Checked);
    EXPECT_EQ(page->m_nCameraIDs, 1) << "an unaddressed camera row changes nothing";
    SavePicture("find-device-unaddressed-cameras");
}

TEST_F(FindDeviceTest, ASerialBoardIsQueriedWithoutAnImageForTypeZeroButAUsbOneIsNot)
{
    StartDevice(CameraBoard());
    Image("program/60-1.0.0.9-APP.hex");
    std::remove(Image("program/00-1.0.0.0-APP.hex").c_str());
    CFindDevice* page = OpenPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(m_window->determineSupportedFirmware(0).isEmpty());
    ASSERT_TRUE(Headline(page, "Select a ZENTA interactive product to upgrade.")) << page->m_lblDetail->text().toStdString();
    ASSERT_EQ(page->m_deviceList.size(), 1) << "the board on the serial line reports product id 0";
    EXPECT_EQ(page->m_deviceList[0].first.m_ucDeviceType, 0x60);

    // A USB device without a product id stays unlisted; the page releases it.
    tagZBCONNECTIONINFO info;
    info.m_nUSBProductID = 0;
    info.m_nPortType = ZB_PORT_USB;
    page->deviceConnected(new zbtest::StubConnection(info));
    EXPECT_EQ(page->m_pCurrentConnection, nullptr);
    EXPECT_TRUE(page->m_pendingConnections.isEmpty());
}

TEST_F(FindDeviceTest, AConnectionTheEngineDropsForABootModeArrivalIsNeverReadAgain)
{
    StartDevice(CameraBoard());
    CFindDevice* page = OpenPageDrivenByHand();
    ASSERT_NE(page, nullptr);
    page->onQueryDeviceTypeDone(0x60, 0x37, 2);
    ASSERT_EQ(page->m_attachedDevices.size(), 1);
    ASSERT_EQ(m_window->m_pFlashEngine->currentConnection(), page->m_pCurrentConnection);

    // The engine closes and deletes its connection and announces the device in boot mode.
    tagZBCONNECTIONINFO info;
    info.m_nUSBProductID = 0xFF;
    info.m_strDevicePath = L"/dev/bus/usb/001/099";
    auto* bootMode = new zbtest::StubConnection(info);
    ASSERT_TRUE(m_window->m_pFlashEngine->HandleSP2Arrival(bootMode));
    EXPECT_EQ(m_window->m_pFlashEngine->currentConnection(), nullptr);
    EXPECT_EQ(page->m_pCurrentConnection, bootMode) << "the dropped device ends and the arrival is next";
    EXPECT_TRUE(page->m_deviceList.isEmpty());
    EXPECT_TRUE(page->m_attachedDevices.isEmpty());
    EXPECT_TRUE(page->m_attachedFirmware.isEmpty());
    EXPECT_FALSE(page->m_bScanOK);

    // Notices and Cancel meet no record of the deleted connection (the address checker watches).
    page->deviceDisconnected(L"/dev/ttyS9");
    page->onQueryDeviceTypeTimeout();
    page->clickCancelBtn();
    // The arrival not yet queried is released with the page.
}

TEST_F(FindDeviceTest, AnExtenderGetsASecondRecordForTheBoardBehindIt)
{
    const struct {
        const char* name;
        unsigned char behindType;
        int behindCameras;
        int records;  // after the second device type answer
    } cases[] = {{"a board behind", 0x5C, 0, 2}, {"the extender again", 0x42, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartDevice(CameraBoard());
        CFindDevice* page = OpenPageDrivenByHand();
        ASSERT_NE(page, nullptr);
        page->onQueryDeviceTypeDone(0x42, 0, 0);
        EXPECT_EQ(page->m_lblDetail->text(), "Querying device serial number...");
        page->onQuerySerialNumberDone("EXT1");
        page->onQueryAppIDDone(3);
        page->onQueryBootloaderVerDone(1, 0, 0, 1);
        page->onQueryFirmwareVerDone(1, 0, 0, 2);
        page->onQueryManufacturingVerDone(1, 0, 0, 3);
        ASSERT_EQ(page->m_deviceList.size(), 2);
        EXPECT_EQ(page->m_deviceList[1].first.m_pZBConnection, page->m_deviceList[0].first.m_pZBConnection);
        EXPECT_EQ(page->m_deviceList[1].first.m_ucDeviceType, 0);
        EXPECT_EQ(page->m_lblDetail->text(), "Querying device type...");
        EXPECT_TRUE(page->m_bFollowUpPending);
        EXPECT_TRUE(page->m_deviceList[0].first.m_sFileSystemVersion.isEmpty()) << "not asked of the extender";

        page->onQueryDeviceTypeDone(c.behindType, 0, c.behindCameras);
        if (c.records == 0) {
            EXPECT_EQ(page->m_deviceList.size(), 1) << "the second record goes and the device ends";
            EXPECT_EQ(page->m_pCurrentConnection, nullptr);
        } else {
            page->onQuerySerialNumberDone("ZB9");
            page->onQueryAppIDDone(4);
            page->onQueryBootloaderVerDone(2, 0, 0, 0);
            page->onQueryFirmwareVerDone(2, 0, 0, 1);
            page->onQueryManufacturingVerDone(2, 0, 0, 2);
            page->onQueryFileSystemVerDone(2, 0, 0, 3);
            page->onQueryKernelVerDone(2, 0, 0, 4);
            ASSERT_EQ(page->m_deviceList.size(), c.records);
            const CDeviceInformation& behind = page->m_deviceList[1].first;
            EXPECT_EQ(behind.m_ucDeviceType, c.behindType);
            EXPECT_EQ(behind.m_sSerialNumber, "ZB9");
            EXPECT_EQ(behind.m_sKernelVersion, "2.0.0.4");
            EXPECT_EQ(page->m_deviceList[0].first.m_sSerialNumber, "EXT1");
            EXPECT_EQ(page->m_pCurrentConnection, nullptr);
        }
        page->clickCancelBtn();
        m_window.reset();
    }
}

TEST_F(FindDeviceTest, NothingFoundInTheSearchTimeOffersRetry)
{
    FlashEngineTimings timings;
    timings.findDeviceMs = 300;
    CFindDevice* page = OpenPage(timings);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Headline(page, "No ZENTA products found"));
    EXPECT_EQ(page->m_lblDetail->text(), "Check your ZENTA product's computer and power connections.");
    EXPECT_EQ(m_window->m_pNextButton->text(), "Retry");
    EXPECT_TRUE(m_window->m_pNextButton->isEnabled());
    EXPECT_TRUE(m_window->m_pBackButton->isEnabled());
    SavePicture("find-device-nothing-found");

    m_window->m_pNextButton->click();
    EXPECT_EQ(m_window->currentPage(), page) << "Retry stays on the page";
    EXPECT_EQ(page->m_lblStatus->text(), "Scanning for connected devices. Please wait...");
    EXPECT_FALSE(m_window->m_pNextButton->isEnabled());
    ASSERT_TRUE(Headline(page, "No ZENTA products found"));
}

}  // namespace find_device_test
