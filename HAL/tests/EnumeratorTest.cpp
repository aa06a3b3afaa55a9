// The device enumerator through its seams: a libusb fake, a built sysfs and /dev tree, a scripted
// Bluetooth adapter; what each family reports, in which order, and what is not reported.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "CCorvexManager.h"
#include "CZBEnumerator.h"
#include "EnumeratorTestFakes.h"
#include "FamilyProcedures.h"

namespace devtest {
namespace {

class EnumeratorTest : public ::testing::Test {
protected:
    std::vector<ReportedConnection> Scan()
    {
        m_enumerator->EnumerateZBConnections(&CConnectionRecorder::Arrival);
        WaitForSkyquillSearches();
        return m_recorder.Arrivals();
    }

    std::vector<ReportedConnection> Lookup(const char* path)
    {
        m_enumerator->FindZBConnection(&CConnectionRecorder::Arrival, CAtlString(path));
        WaitForSkyquillSearches();
        return m_recorder.Arrivals();
    }

    CDiscoverySeams m_seams;
    CDeviceTree& m_tree = m_seams.tree;
    CSysfsBuilder& m_sysfs = m_seams.sysfs;
    CBoardUsbBackend& m_usb = m_seams.usb;
    CFakeBluetoothHci& m_hci = m_seams.hci;
    CFakeNameReader& m_names = m_seams.names;
    CConnectionRecorder m_recorder;
    // Destroyed first: it waits for the slate searches that use the fakes above.
    std::unique_ptr<IZBEnumerator> m_enumerator{CreateIZBEnumerator()};
};

struct FamilyCase {
    const char* name;
    uint16_t vendorId;
    uint16_t productId;
    uint16_t bcdDevice;
    const char* serial;
    // Expected, one entry per connection; no entry: not reported.
    std::vector<ReportedConnection> expected;
};

std::vector<FamilyCase> FamilyCases()
{
    return {
        {"protocol2_board", kMaker, 0x0061, 0x0123, "SN1",
         {{ZB_FAMILY_PROTOCOL2, 4, "001:004:0", "ZENTA Board (0x61) - on USB", "", "", true, false, true, 0x0123,
           0x0061}}},
        {"pen_display_two_interfaces", kMaker, 0x00C2, 0x0200, "",
         {{ZB_FAMILY_PEN_DISPLAY, 4, "001:004:0", "ZENTA Device (0xc2)", "", "001:004:1", true, false, true, 0x0200,
           0x00C2},
          {ZB_FAMILY_PEN_DISPLAY_SECOND, 4, "001:004:1", "ZENTA Device (0xc2)", "", "001:004:0", true, false, true,
           0x0200, 0x00C2}}},
        {"dongle_odd_version", kMaker, 0x0BB8, 0x0003, "",
         {{ZB_FAMILY_LEGACY, 4, "001:004:0", "ZENTA Board (0xbb8) - on USB", "", "", true, false, true, 0x0300,
           0x0BB8}}},
        {"dongle_of_another_vendor", 0x1234, 0x0BB8, 0x0100, "", {}},
        {"prolific_adapter", kMaker, 0x2303, 0x0400, "",
         {{ZB_FAMILY_LEGACY, 2, "001:004:0", "ZENTA Board (0x2303) - on USB", "", "", true, false, true, 0x0400,
           0x2303}}},
        {"projector_without_version", kMaker, 0xB001, 0x0000, "ABC  ",
         {{ZB_FAMILY_PROJECTOR, 4, "001:004:0", "ZENTA Interactive Projector (0xb001) - on USB", "ABC", "", true, true, true,
           0x0100, 0xB001}}},
        {"unknown_maker_product", kMaker, 0x7777, 0x0100, "", {}},
        {"protocol2_id_of_another_vendor", 0x1234, 0x0061, 0x0100, "", {}},
    };
}

void ExpectSame(const ReportedConnection& actual, const ReportedConnection& expected)
{
    EXPECT_EQ(actual.family, expected.family);
    EXPECT_EQ(actual.portType, expected.portType);
    EXPECT_EQ(actual.path, expected.path);
    EXPECT_EQ(actual.friendlyName, expected.friendlyName);
    EXPECT_EQ(actual.serial, expected.serial);
    EXPECT_EQ(actual.associatedPath, expected.associatedPath);
    EXPECT_EQ(actual.isAutoDetected, expected.isAutoDetected);
    EXPECT_EQ(actual.isHid, expected.isHid);
    EXPECT_EQ(actual.isUsb, expected.isUsb);
    EXPECT_EQ(actual.version, expected.version);
    EXPECT_EQ(actual.productId, expected.productId);
}

TEST_F(EnumeratorTest, FullScanAndLookupReportEachFamilyWithItsRecord)
{
    for (const FamilyCase& family : FamilyCases()) {
        SCOPED_TRACE(family.name);
        CBoardUsbBackend usb;
        UsbBackendSeam::CScopedOverride usbOverride(usb);
        usb.AddBoard("001", "004", family.vendorId, family.productId, family.bcdDevice, family.serial);

        for (bool lookup : {false, true}) {
            SCOPED_TRACE(lookup ? "lookup" : "full scan");
            CConnectionRecorder recorder;
            const std::vector<ReportedConnection> reported = lookup ? Lookup("001:004:0") : Scan();
            ASSERT_EQ(reported.size(), family.expected.size());
            for (size_t i = 0; i < reported.size(); ++i) {
                ReportedConnection expected = family.expected[i];
                // The lookup reads no serial-number string from the device.
                if (lookup)
                    expected.serial.clear();
                ExpectSame(reported[i], expected);
            }
        }
    }
}

TEST_F(EnumeratorTest, ProceduresAreTriedInTheirOrderUntilTheCallbackTakesTheDevice)
{
    // A pen display id given a protocol-2 row: the scan tries protocol 2 first, the lookup the
    // pen display first; a refusing callback lets the other procedure report it too.
    CDeviceList table;
    m_enumerator->GetDeviceList(table);
    table.Add(CDevice(kMaker, 0x00C2, ZB_FAMILY_PROTOCOL2, L"Both (0x%x)", L"", 0, 0, false));
    m_enumerator->SetDeviceList(table);
    m_usb.AddBoard("001", "004", kMaker, 0x00C2);

    struct Case {
        bool lookup;
        ConnectionCallback callback;
        std::vector<ZB_PRODUCT_FAMILY> families;
    } cases[] = {
        {false, &CConnectionRecorder::Arrival, {ZB_FAMILY_PROTOCOL2}},
        {true, &CConnectionRecorder::Arrival, {ZB_FAMILY_PEN_DISPLAY, ZB_FAMILY_PEN_DISPLAY_SECOND}},
        {false, &CConnectionRecorder::RefusingArrival,
         {ZB_FAMILY_PROTOCOL2, ZB_FAMILY_PEN_DISPLAY, ZB_FAMILY_PEN_DISPLAY_SECOND}},
    };
    for (const Case& test : cases) {
        CConnectionRecorder recorder;
        if (test.lookup)
            m_enumerator->FindZBConnection(test.callback, CAtlString("001:004:0"));
        else
            m_enumerator->EnumerateZBConnections(test.callback);
        WaitForSkyquillSearches();
        std::vector<ZB_PRODUCT_FAMILY> families;
        for (const ReportedConnection& connection : recorder.Arrivals())
            families.push_back(connection.family);
        EXPECT_EQ(families, test.families);
    }
}

TEST_F(EnumeratorTest, FindDeviceSearchesTheTableAsLastSet)
{
    CDeviceSearch added;
    added.SetPID(0x00C2);
    added.SetProductFamily(ZB_FAMILY_PROTOCOL2);
    CDeviceSearch removed;
    removed.SetPID(0x0061);
    CDevice row;
    EXPECT_FALSE(m_enumerator->FindDevice(added, row));
    ASSERT_TRUE(m_enumerator->FindDevice(removed, row));
    EXPECT_EQ(row.m_nPID, 0x0061);

    CDeviceList table;
    m_enumerator->GetDeviceList(table);
    table.Add(CDevice(kMaker, 0x00C2, ZB_FAMILY_PROTOCOL2, L"Added (0x%x)", L"Added", 7, 9, false));
    ASSERT_TRUE(table.Remove(kMaker, 0x0061));
    m_enumerator->SetDeviceList(table);

    ASSERT_TRUE(m_enumerator->FindDevice(added, row));
    EXPECT_EQ(row.GetModelTypeID(), 7);
    EXPECT_EQ(row.GetModelName(), CAtlString(L"Added"));
    EXPECT_FALSE(m_enumerator->FindDevice(removed, row));
    EXPECT_EQ(row.GetModelTypeID(), 7);  // untouched by the search that found nothing
}

TEST_F(EnumeratorTest, AModelRemovedFromTheTableIsNotReported)
{
    CDeviceList table;
    m_enumerator->GetDeviceList(table);
    ASSERT_TRUE(table.Remove(kMaker, 0x0061));
    m_enumerator->SetDeviceList(table);
    m_usb.AddBoard("001", "004", kMaker, 0x0061);

    EXPECT_TRUE(Scan().empty());
    EXPECT_TRUE(Lookup("001:004:0").empty());
}

TEST_F(EnumeratorTest, ACameraPairIsOneBoardNamedByTheCameraThatSortsFirst)
{
    m_sysfs.AddCameraPair(" BBB ");
    m_usb.AddBoard("001", "005", kMaker, 0xB000, 0x0110);
    m_usb.AddBoard("001", "006", kMaker, 0xB000, 0x0110);

    const std::vector<ReportedConnection> reported = Scan();
    ASSERT_EQ(reported.size(), 1u);
    ExpectSame(reported[0], {ZB_FAMILY_CAMERA, 6, "0b8c_b000_AAA", "ZENTA Board (0xb000) - on USB", "AAA", "0b8c_b000_BBB",
                             true, true, false, 0x0110, 0xB000});
    // Looked up by either camera, the pair is still named by the first.
    EXPECT_EQ(Paths(Lookup("001:006:0")), std::vector<std::string>({"0b8c_b000_AAA"}));
}

TEST_F(EnumeratorTest, ACameraPairHandsTheDeviceLayersLogConsumerToTheCameraEngine)
{
    m_sysfs.AddCameraPair();
    m_usb.AddBoard("001", "005", kMaker, 0xB000, 0x0110);
    m_usb.AddBoard("001", "006", kMaker, 0xB000, 0x0110);
    CLogRecorder log;
    ILogProducer* cameraLog = CCorvexManager::GetLogProducer();
    ASSERT_EQ(cameraLog->GetLogConsumer(), nullptr);
    // Detaches the camera engine's log before the recorder goes.
    struct CDetach {
        ILogProducer* producer;
        ~CDetach() { producer->SetLogConsumer(nullptr); }
    } detach{cameraLog};

    ASSERT_EQ(Scan().size(), 1u);
    EXPECT_EQ(cameraLog->GetLogConsumer(), halLogProducer_G.GetLogConsumer());
    CCorvexManager::SendErrorLog(L"libCorvex/release/CorvexManager", 7, 1, E_FAIL, L"camera note");
    EXPECT_TRUE(log.Contains(L"Error: (0x80004005). camera note"));
}

TEST_F(EnumeratorTest, ACameraWithoutItsSiblingIsNotABoard)
{
    m_sysfs.AddUsbDevice("1-1", 1, 2, "05e3", "0608");
    m_sysfs.AddUsbDevice("1-1.2", 1, 5, "0b8c", "b000", "AAA");
    m_sysfs.AddCamera("1-1.2", "video0");
    m_usb.AddBoard("001", "005", kMaker, 0xB000);

    EXPECT_TRUE(Scan().empty());
}

TEST_F(EnumeratorTest, SlatesAreReportedByTheirNameAfterTheScanReturns)
{
    m_hci.SetSlates({"00:11:22:33:44:55", "00:11:22:33:44:66", "00:11:22:33:44:77"});
    m_names.SetName("00:11:22:33:44:55", "ZENTA Slate QT410");
    m_names.SetName("00:11:22:33:44:66", "ZENTA Slate QT4100");

    const std::vector<ReportedConnection> reported = Scan();
    const std::vector<ReportedConnection> expected = {
        {ZB_FAMILY_SLATE, 5, "00:11:22:33:44:55", "ZENTA Slate (0x82) - on Bluetooth", "", "", true, true, true, 0,
         0x0082},
        {ZB_FAMILY_SLATE, 5, "00:11:22:33:44:66", "Skyquill (0x81) - on Bluetooth", "", "", true, true, true, 0,
         0x0081},
        // No name could be read.
        {ZB_FAMILY_SLATE, 5, "00:11:22:33:44:77", "Skyquill (0x81) - on Bluetooth", "", "", true, true, true, 0,
         0x0081},
    };
    ASSERT_EQ(reported.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        ExpectSame(reported[i], expected[i]);
}

TEST_F(EnumeratorTest, SerialPortsAreEveryNumberedTtySWithoutProbing)
{
    for (const char* name : {"ttyS0", "ttyS12", "ttyS012", "ttyS3x", "ttyUSB0"})
        m_tree.AddFile(std::string("/dev/") + name);

    m_enumerator->FindAllSerialPorts(&CConnectionRecorder::Arrival);
    std::vector<std::string> paths = Paths(m_recorder.Arrivals());
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, std::vector<std::string>({"/dev/ttyS0", "/dev/ttyS12"}));

    // A lookup of a serial path reports it whether or not anything is there.
    CConnectionRecorder recorder;
    const std::vector<ReportedConnection> reported = Lookup("/dev/ttyS3");
    ASSERT_EQ(reported.size(), 1u);
    ExpectSame(reported[0], {ZB_FAMILY_LEGACY, 1, "/dev/ttyS3", "/dev/ttyS3", "", "", true, false, false, 0, 0});
}

TEST_F(EnumeratorTest, PathsThatNameNoDeviceReportNothing)
{
    m_usb.AddBoard("001", "004", kMaker, 0x0061);
    for (const char* path : {"001:009:0", "002:004:0", "", "garbage"}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(Lookup(path).empty());
    }
    m_enumerator->FindZBConnection(&CConnectionRecorder::Arrival, 4u);
    EXPECT_TRUE(m_recorder.Arrivals().empty());
}

TEST_F(EnumeratorTest, ATouchFrameIsNotReportedWhileItsDaemonCannotStart)
{
    for (uint16_t pid : {0x0066, 0x0067, 0x0069}) {
        SCOPED_TRACE(pid);
        CBoardUsbBackend usb;
        UsbBackendSeam::CScopedOverride usbOverride(usb);
        usb.AddBoard("001", "004", kMaker, pid);
        EXPECT_TRUE(Scan().empty());
    }
}

TEST_F(EnumeratorTest, ABoardBelowAVirtualSleepHubIsRecordedForAnyIds)
{
    m_sysfs.AddUsbDevice("1-1", 1, 2, "0409", "005a");
    m_sysfs.AddUsbDevice("1-1.3", 1, 7, "0b8c", "0001");
    m_sysfs.AddUsbClassDevice("1-1.3", "hiddev0");
    m_sysfs.AddUsbDevice("1-2", 1, 8, "0b8c", "000b");
    m_sysfs.AddUsbClassDevice("1-2", "hiddev1");
    m_usb.AddBoard("001", "007", kMaker, 0x0001);
    m_usb.AddBoard("001", "008", kMaker, 0x000B);

    EXPECT_EQ(Scan().size(), 2u);
    EXPECT_TRUE(m_enumerator->DoZBConnectionHaveParentsWithThisVIDPID(CAtlString("001:007:0"), 0x0409, 0x005A));
    EXPECT_TRUE(m_enumerator->DoZBConnectionHaveParentsWithThisVIDPID(CAtlString("001:007:0"), 0x0531, 0x00C1));
    EXPECT_FALSE(m_enumerator->DoZBConnectionHaveParentsWithThisVIDPID(CAtlString("001:008:0"), 0x0409, 0x005A));
}

TEST_F(EnumeratorTest, ARemovalCarriesOnlyThePath)
{
    CZBEnumerator enumerator;
    enumerator.RemoveZBConnection(&CConnectionRecorder::Removal, CAtlString("001:004:0"));
    const std::vector<ReportedConnection> removed = m_recorder.Removals();
    ASSERT_EQ(removed.size(), 1u);
    ExpectSame(removed[0], {ZB_FAMILY_LEGACY, 3, "001:004:0", "001:004:0", "", "", true, true, true, 0, 0});
}

TEST_F(EnumeratorTest, DevicePathsAreNotTranslated)
{
    CAtlString out(L"unchanged");
    EXPECT_FALSE(m_enumerator->GetTranslateDevicePath(L"001:004:0", out));
    EXPECT_EQ(out, CAtlString(L"unchanged"));
}

}  // namespace
}  // namespace devtest
