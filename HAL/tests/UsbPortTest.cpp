// The raw USB device class over the fake libusb backend: opening and claiming, the report sizes
// and endpoints it learns, and how it reads and writes by product.

#include <gtest/gtest.h>

#include <cerrno>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

#include "CUSBPort.h"
#include "FakeUsbBackend.h"
#include "TestClocks.h"
#include "UsbTestDevices.h"

using devtest::CFakeUsbBackend;

namespace {

typedef std::vector<unsigned char> Bytes;
typedef CFakeUsbBackend::Call Call;

Bytes Counting(int count, int first)
{
    Bytes bytes(static_cast<size_t>(count));
    std::iota(bytes.begin(), bytes.end(), static_cast<unsigned char>(first));
    return bytes;
}

class UsbPortTest : public testing::Test {
protected:
    Bytes Read()
    {
        Bytes buffer(CUSBPort::kMaxReadLength + 1);
        const int count = port.Read(buffer.data());
        return count < 0 ? Bytes() : Bytes(buffer.begin(), buffer.begin() + count);
    }

    CManualClock clock;
    CFakeUsbBackend usb{clock};
    CUSBPort port{usb, clock};
};

TEST_F(UsbPortTest, AnInterruptInOnlyDeviceReadsByInterruptAndWritesBySetReport)
{
    usb.AddDevice(devtest::InterruptInBoard());
    ASSERT_EQ(port.Open("001:004:0"), 0);
    EXPECT_EQ(port.GetInputReportLength(), 64);
    EXPECT_EQ(port.GetOutputReportLength(), 64);
    EXPECT_EQ(port.GetReadLength(), 64);
    EXPECT_EQ(port.GetReadTransfer(), CUSBPort::Transfer::Interrupt);
    EXPECT_EQ(port.GetWriteTransfer(), CUSBPort::Transfer::Control);

    usb.QueueInput(Counting(64, 2));
    EXPECT_EQ(Read(), Counting(64, 2));
    const Call read = usb.Calls("InterruptRead").back();
    EXPECT_EQ(read.target, 0x81);
    EXPECT_EQ(read.size, 64);
    EXPECT_EQ(read.timeoutMs, 45);

    const unsigned char report[] = {2, 0xE1, 0x00};
    const unsigned char feature[] = {4, 0x01};
    port.Write(report, 3);
    port.SetFeatureReport(feature, 2);
    const auto controls = usb.Calls("Control");
    const Call write = controls[controls.size() - 2];
    EXPECT_EQ(write.target, 0x21);
    EXPECT_EQ(write.request, 9);
    EXPECT_EQ(write.value, 0x0202);
    EXPECT_EQ(write.index, 0);
    EXPECT_EQ(write.data, Bytes(report, report + 3));
    EXPECT_GT(write.timeoutMs, 0);  // never a wait without limit
    const Call setFeature = controls.back();
    EXPECT_EQ(setFeature.value, 0x0304);
    EXPECT_EQ(setFeature.timeoutMs, 10000);
}

TEST_F(UsbPortTest, BulkEndpointsAreReadAndWrittenByBulkTransfers)
{
    auto spec = devtest::InterruptInBoard();
    spec.endpoints = {{0x82, CFakeUsbBackend::kBulk, 32}, {0x01, CFakeUsbBackend::kBulk, 32}};
    usb.AddDevice(spec);
    ASSERT_EQ(port.Open("001:004:0"), 0);

    usb.QueueInput(Counting(32, 0));
    EXPECT_EQ(Read().size(), 32u);
    EXPECT_EQ(usb.Calls("BulkRead").back().target, 0x82);
    const unsigned char report[] = {2, 7};
    port.Write(report, 2);
    const Call write = usb.Calls("BulkWrite").back();
    EXPECT_EQ(write.target, 0x01);
    EXPECT_EQ(write.data, Bytes(report, report + 2));
    EXPECT_GT(write.timeoutMs, 0);
}

TEST_F(UsbPortTest, AnInterfaceHeldByAKernelDriverIsDetachedAndClaimed)
{
    auto spec = devtest::InterruptInBoard();
    spec.kernelDriverBound = true;
    usb.AddDevice(spec);
    ASSERT_EQ(port.Open("001:004:0"), 0);

    const auto calls = usb.Calls();
    std::vector<std::string> opening;
    for (const Call& call : calls) {
        if (call.name != "Control")
            opening.push_back(call.name);
    }
    EXPECT_EQ(opening, (std::vector<std::string>{"Open", "Claim", "Detach", "Close", "Open", "Claim"}));
    EXPECT_EQ(usb.OpenHandles(), 1);
}

TEST_F(UsbPortTest, OpenFailuresGiveTheirCodesAndLeaveNoHandle)
{
    struct Case {
        const char* name;
        const char* path;
        int openErrno;
        int claimResult;
        int expected;
    } cases[] = {
        {"NoSuchDevice", "001:009:0", 0, 0, CUSBPort::kNotFound},
        {"NoSuchBus", "002:004:0", 0, 0, CUSBPort::kNotFound},
        {"EmptyPath", "", 0, 0, CUSBPort::kNotFound},
        {"CannotOpen", "001:004:0", EACCES, 0, EACCES},
        {"CannotClaim", "001:004:0", 0, -EPERM, CUSBPort::kNotClaimed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CManualClock caseClock;
        CFakeUsbBackend caseUsb(caseClock);
        auto spec = devtest::InterruptInBoard();
        spec.openErrno = c.openErrno;
        spec.claimResult = c.claimResult;
        caseUsb.AddDevice(spec);
        CUSBPort casePort(caseUsb, caseClock);
        EXPECT_EQ(casePort.Open(c.path), c.expected);
        EXPECT_FALSE(casePort.IsOpen());
        EXPECT_EQ(caseUsb.OpenHandles(), 0);
    }
}

TEST_F(UsbPortTest, AReportDescriptorThatCannotBeReadLeavesTheSizesZero)
{
    auto spec = devtest::InterruptInBoard();
    spec.reportDescriptor.clear();
    usb.AddDevice(spec);
    ASSERT_EQ(port.Open("001:004:0"), 0);

    EXPECT_EQ(port.GetInputReportLength(), 0);
    EXPECT_EQ(port.GetOutputReportLength(), 0);
    const auto requests = usb.Calls("Control");
    ASSERT_EQ(requests.size(), 5u);
    for (const Call& request : requests) {
        EXPECT_EQ(request.target, 0x81);
        EXPECT_EQ(request.request, 6);
        EXPECT_EQ(request.value, 0x2200);
        EXPECT_EQ(request.size, 4096);
    }
    EXPECT_EQ(clock.Sleeps(), 5);
}

TEST_F(UsbPortTest, ThePathNamesTheInterfaceToClaimAndAddress)
{
    auto spec = devtest::InterruptInBoard();
    spec.interfaceNumber = 1;
    usb.AddDevice(spec);
    ASSERT_EQ(port.Open("001:004:1"), 0);
    EXPECT_EQ(port.GetInterfaceNumber(), 1);
    EXPECT_EQ(usb.Calls("Claim").back().target, 1);
    EXPECT_EQ(usb.Calls("Control").back().index, 1);

    port.Close();
    EXPECT_EQ(usb.Calls("Release").back().target, 1);
    EXPECT_EQ(usb.OpenHandles(), 0);
    EXPECT_FALSE(port.IsOpen());
}

struct ProductCase {
    const char* name;
    uint16_t productId;
    int readTimeoutMs;
    Bytes transferred;
    Bytes delivered;
    Bytes written;  // what a write of {5, 0xAA, 0xBB} sends
};

void PrintTo(const ProductCase& c, std::ostream* os)
{
    *os << c.name;
}


class UsbPortProducts : public UsbPortTest, public testing::WithParamInterface<ProductCase> {};

TEST_P(UsbPortProducts, ReportIdsAndTimeOutsFollowTheProduct)
{
    auto spec = devtest::InterruptInBoard();
    spec.productId = GetParam().productId;
    usb.AddDevice(spec);
    ASSERT_EQ(port.Open("001:004:0"), 0);

    usb.QueueInput(GetParam().transferred);
    EXPECT_EQ(Read(), GetParam().delivered);
    EXPECT_EQ(usb.Calls("InterruptRead").back().timeoutMs, GetParam().readTimeoutMs);
    const unsigned char report[] = {5, 0xAA, 0xBB};
    port.Write(report, 3);
    EXPECT_EQ(usb.Calls("Control").back().data, GetParam().written);
}

Bytes Prefixed(unsigned char first, Bytes rest)
{
    rest.insert(rest.begin(), first);
    return rest;
}

INSTANTIATE_TEST_SUITE_P(
    Usb, UsbPortProducts,
    testing::Values(
        ProductCase{"Protocol2Board", 0x0001, 45, Counting(64, 1), Counting(64, 1), {5, 0xAA, 0xBB}},
        ProductCase{"FastProduct", 255, 10, Counting(8, 1), Counting(8, 1), {5, 0xAA, 0xBB}},
        // The dongle: the first 62 bytes move up one place, 63 delivered.
        ProductCase{"Dongle", 3000, 45, Counting(64, 1), Prefixed(0, Counting(62, 1)), {0xAA, 0xBB}},
        ProductCase{"DriverlessTouchFrame", 0x0066, 45, Counting(64, 1), Prefixed(0, Counting(64, 1)), {0xAA, 0xBB}},
        ProductCase{"OtherDriverlessTouchFrame", 0x0067, 45, Counting(3, 9), {0, 9, 10, 11}, {0xAA, 0xBB}}),
    [](const testing::TestParamInfo<ProductCase>& info) { return info.param.name; });

TEST_F(UsbPortTest, ADeviceThatGoesAwayFailsItsTransfersAndIsMarkedGone)
{
    usb.AddDevice(devtest::InterruptInBoard());
    ASSERT_EQ(port.Open("001:004:0"), 0);
    EXPECT_EQ(port.Read(Bytes(2048).data()), -ETIMEDOUT);
    EXPECT_FALSE(port.IsDeviceGone());
    usb.Unplug();
    EXPECT_EQ(port.Read(Bytes(2048).data()), -ENODEV);
    EXPECT_TRUE(port.IsDeviceGone());
}

}  // namespace
