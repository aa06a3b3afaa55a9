// The USB-serial adapter over the fake libusb backend: control lines and line coding as USB
// class requests, the baud cycle, and the plug-and-play identification.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CProlificPort.h"
#include "CWaitEvent.h"
#include "FakeUsbBackend.h"
#include "TestClocks.h"
#include "UsbTestDevices.h"

using devtest::CFakeUsbBackend;
using devtest::LineCoding;

namespace {

typedef std::vector<unsigned char> Bytes;
typedef CFakeUsbBackend::Call Call;

const char kAdapterPath[] = "002:003:0";

bool IsLineState(const Call& call)
{
    return call.name == "Control" && call.target == 0x21 && call.request == 0x22;
}

bool IsLineCoding(const Call& call)
{
    return call.name == "Control" && (call.request == 0x20 || call.request == 0x21) &&
           (call.target == 0x21 || call.target == 0xA1);
}

class ProlificPortTest : public testing::Test {
protected:
    void SetUp() override { usb.AddDevice(devtest::ProlificAdapter()); }

    std::vector<int> LineStatesSent()
    {
        std::vector<int> states;
        for (const Call& call : usb.Calls()) {
            if (IsLineState(call))
                states.push_back(call.value);
        }
        return states;
    }

    CManualClock clock;
    CFakeUsbBackend usb{clock};
    CProlificPort port{usb, clock};
};

TEST_F(ProlificPortTest, OpenClearsDtrThenSetsRts)
{
    ASSERT_EQ(port.Open(kAdapterPath), 0);
    EXPECT_EQ(LineStatesSent(), (std::vector<int>{0, 2}));
    EXPECT_EQ(port.GetControlLineState(), 2u);
    for (const Call& call : usb.Calls()) {
        if (IsLineState(call)) {
            EXPECT_EQ(call.index, 0);
            EXPECT_EQ(call.size, 0);
            EXPECT_EQ(call.timeoutMs, 100);
        }
    }
}

TEST_F(ProlificPortTest, OpenFailuresSendNoControlLines)
{
    EXPECT_EQ(port.Open("002:009:0"), CUSBPort::kNotFound);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_TRUE(LineStatesSent().empty());
    EXPECT_FALSE(port.EscapeCommFunction(CSerialLine::kEscapeSetDtr));
    EXPECT_FALSE(port.SetPortBaudRate(9600, 8, 0, 0));
    EXPECT_FALSE(port.GetPortBaudRate(nullptr, nullptr, nullptr, nullptr));
    EXPECT_TRUE(usb.Calls("Control").empty());
}

TEST_F(ProlificPortTest, EachEscapeFunctionSendsTheWholeControlLineState)
{
    ASSERT_EQ(port.Open(kAdapterPath), 0);  // RTS set, DTR clear: 2
    struct Case {
        unsigned long function;
        int state;
    } cases[] = {
        {CSerialLine::kEscapeSetDtr, 3},  {CSerialLine::kEscapeClearRts, 1}, {CSerialLine::kEscapeSetXoff, 1},
        {CSerialLine::kEscapeSetBreak, 1}, {CSerialLine::kEscapeSetRts, 3},  {CSerialLine::kEscapeClearDtr, 2},
        {7, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        EXPECT_TRUE(port.EscapeCommFunction(c.function));
        EXPECT_EQ(LineStatesSent().back(), c.state);
    }
    unsigned long status = 0x5A;
    EXPECT_FALSE(port.GetCommModemStatus(&status));
    EXPECT_EQ(status, 0x5Au);
}

TEST_F(ProlificPortTest, TheLineCodingIsReadAndWrittenAsSevenBytes)
{
    ASSERT_EQ(port.Open(kAdapterPath), 0);
    usb.SetLineCoding(LineCoding(115200, 8, 0, 0));
    int rate = 0;
    unsigned char byteSize = 0;
    unsigned char parity = 9;
    unsigned char stopBits = 9;
    ASSERT_TRUE(port.GetPortBaudRate(&rate, &byteSize, &parity, &stopBits));
    EXPECT_EQ(rate, 115200);
    EXPECT_EQ(byteSize, 8);
    EXPECT_EQ(parity, 0);
    EXPECT_EQ(stopBits, 0);
    const Call get = usb.Calls("Control").back();
    EXPECT_EQ(get.target, 0xA1);
    EXPECT_EQ(get.request, 0x21);
    EXPECT_EQ(get.size, 7);
    EXPECT_EQ(get.timeoutMs, 100);

    ASSERT_TRUE(port.SetPortBaudRate(57600, 7, 2, 1));
    const Call set = usb.Calls("Control").back();
    EXPECT_EQ(set.target, 0x21);
    EXPECT_EQ(set.request, 0x20);
    EXPECT_EQ(set.data, LineCoding(57600, 7, 2, 1));
    EXPECT_EQ(usb.LineCoding(), LineCoding(57600, 7, 2, 1));
}

// An adapter that reads back no parity steps on just as one that keeps it.
TEST_F(ProlificPortTest, TheBaudCycleStepsThroughTheFourSettingsWhateverTheAdapterReadsBack)
{
    ASSERT_EQ(port.Open(kAdapterPath), 0);
    for (const bool noParity : {false, true}) {
        usb.SetReadsBackNoParity(noParity);
        const Bytes expected[] = {LineCoding(9600, 8, 1, 2), LineCoding(9600, 8, 0, 0), LineCoding(19200, 8, 0, 0),
                                  LineCoding(57600, 8, 0, 0), LineCoding(9600, 8, 1, 2)};
        port.RestartBaudCycle();
        for (const Bytes& coding : expected) {
            int rate = 0;
            unsigned char byteSize = 0;
            unsigned char parity = 0;
            unsigned char stopBits = 0;
            ASSERT_TRUE(port.CycleNextPortBaudRate(&rate, &byteSize, &parity, &stopBits)) << noParity;
            EXPECT_EQ(usb.Calls("Control").back().data, coding) << noParity;
            EXPECT_EQ(LineCoding(static_cast<uint32_t>(rate), byteSize, parity, stopBits), coding) << noParity;
        }
    }
}

TEST_F(ProlificPortTest, PlugAndPlayListensAt1200Baud7BitsAndRestoresTheEarlierCoding)
{
    ASSERT_EQ(port.Open(kAdapterPath), 0);
    usb.SetLineCoding(LineCoding(19200, 8, 0, 0));
    const size_t before = usb.Calls().size();
    const std::string reply = "(ZBX)";
    usb.QueueInput(Bytes(reply.begin(), reply.end()));

    char buffer[256] = {};
    EXPECT_EQ(port.PlugNPlayEnumerate(buffer, sizeof(buffer)), 5);
    EXPECT_EQ(std::string(buffer), reply);

    std::vector<Call> calls = usb.Calls();
    calls.erase(calls.begin(), calls.begin() + static_cast<long>(before));
    std::vector<Bytes> codingsSet;
    std::vector<int> states;
    bool readBeforeListening = false;
    for (const Call& call : calls) {
        if (IsLineCoding(call) && call.request == 0x21)
            readBeforeListening = codingsSet.empty();
        if (IsLineCoding(call) && call.request == 0x20)
            codingsSet.push_back(call.data);
        if (IsLineState(call))
            states.push_back(call.value);
    }
    EXPECT_TRUE(readBeforeListening);
    EXPECT_EQ(codingsSet, (std::vector<Bytes>{LineCoding(1200, 7, 0, 0), LineCoding(19200, 8, 0, 0)}));
    // From RTS alone (2): RTS off, DTR on; the wake-up (DTR off, RTS off, DTR on, RTS on); then
    // DTR off, RTS on.
    EXPECT_EQ(states, (std::vector<int>{0, 1, 0, 0, 1, 3, 2, 2}));
    EXPECT_EQ(usb.LineCoding(), LineCoding(19200, 8, 0, 0));
}

TEST_F(ProlificPortTest, AnIdentificationToldToEndBeforeItBeginsWaitsNoPauseAndRestoresTheCoding)
{
    ASSERT_EQ(port.Open(kAdapterPath), 0);
    usb.SetLineCoding(LineCoding(19200, 8, 0, 0));
    CWaitEvent stop(true);
    tagLINUX_EVENT_HANDLE* ends[] = {stop.GetNativeEvent()};
    const int sleeps = clock.Sleeps();
    char buffer[8] = "x";
    EXPECT_EQ(port.PlugNPlayEnumerate(buffer, sizeof(buffer), ends, 1), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(clock.Sleeps(), sleeps);
    EXPECT_EQ(usb.LineCoding(), LineCoding(19200, 8, 0, 0));
}

TEST_F(ProlificPortTest, BytesGoByBulkTransfersOnTheAdaptersEndpoints)
{
    ASSERT_EQ(port.Open(kAdapterPath), 0);
    usb.QueueInput({0x55, 0xAA});
    unsigned char buffer[16] = {};
    EXPECT_EQ(port.Read(buffer, sizeof(buffer)), 2);
    const Call read = usb.Calls("BulkRead").back();
    EXPECT_EQ(read.target, 0x83);
    EXPECT_EQ(read.timeoutMs, 1000);

    const unsigned char bytes[] = {0x18, 0x16, 0x02};
    port.Write(bytes, 3);
    const Call write = usb.Calls("BulkWrite").back();
    EXPECT_EQ(write.target, 0x02);
    EXPECT_EQ(write.data, Bytes(bytes, bytes + 3));
    EXPECT_EQ(write.timeoutMs, 1000);
}

}  // namespace
