// The slate search and the slate connection check over a scripted Bluetooth adapter.

#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "BluetoothDiscovery.h"
#include "IBluetoothHci.h"

namespace {

const char kSlateA[] = "00:11:22:33:44:55";
const char kSlateB[] = "00:11:22:33:44:66";
const char kKeyboard[] = "00:11:22:33:44:77";

class CScriptedHci : public IBluetoothHci {
public:
    int GetRoute() override { return route; }
    int Inquiry(int adapter, int length, std::vector<BluetoothInquiryAnswer>& found) override
    {
        EXPECT_EQ(adapter, route);
        EXPECT_EQ(length, 8);
        ++inquiries;
        if (failingInquiries > 0) {
            --failingInquiries;
            return -1;
        }
        found = answers;
        return static_cast<int>(found.size());
    }
    std::vector<int> UpAdapters() override
    {
        ++adapterLookups;
        std::vector<int> ids;
        for (const auto& adapter : connections)
            ids.push_back(adapter.first);
        return ids;
    }
    int GetConnections(int adapter, int maxCount, std::vector<std::string>& addresses) override
    {
        EXPECT_EQ(maxCount, 10);
        if (failingAdapters.count(adapter)) {
            errno = EIO;
            return -1;
        }
        addresses = connections[adapter];
        return 0;
    }

    int route = 0;
    int failingInquiries = 0;
    int inquiries = 0;
    int adapterLookups = 0;
    std::vector<BluetoothInquiryAnswer> answers;
    std::map<int, std::vector<std::string>> connections;  // by up adapter
    std::map<int, bool> failingAdapters;
};

std::vector<std::string> handedOver;

bool RecordSlate(ConnectionCallback, const char* address, CDeviceList* table)
{
    EXPECT_EQ(table, nullptr);
    handedOver.push_back(address);
    return true;
}

std::vector<std::string> ListedSlates()
{
    std::lock_guard<std::mutex> lock(btDeviceListLock);
    std::vector<std::string> addresses;
    for (const bluetooth_device_info& entry : btDeviceList)
        addresses.push_back(entry.address);
    return addresses;
}

class BluetoothDiscoveryTest : public testing::Test {
protected:
    void SetUp() override
    {
        handedOver.clear();
        std::lock_guard<std::mutex> lock(btDeviceListLock);
        btDeviceList.clear();
    }

    void FindSlates(std::vector<std::string> addresses)
    {
        hci.answers.clear();
        for (const std::string& address : addresses)
            hci.answers.push_back({address, {0x80, 0x05, 0x00}});
        EnumerateBluetoothDevices(nullptr, &RecordSlate);
        handedOver.clear();
    }

    CScriptedHci hci;
    BluetoothHciSeam::CScopedOverride useHci{hci};
};

TEST_F(BluetoothDiscoveryTest, SlatesArePointingDevicesOfTheTwoSlateClasses)
{
    hci.answers = {{kSlateA, {0x80, 0x05, 0x00}}, {kKeyboard, {0x40, 0x05, 0x00}}, {kSlateB, {0x80, 0x25, 0x00}}};
    EnumerateBluetoothDevices(nullptr, &RecordSlate);
    EXPECT_EQ(handedOver, (std::vector<std::string>{kSlateA, kSlateB}));
    EXPECT_EQ(ListedSlates(), (std::vector<std::string>{kSlateA, kSlateB}));
}

TEST_F(BluetoothDiscoveryTest, AFailingInquiryIsTriedElevenTimesInAll)
{
    hci.answers = {{kSlateA, {0x80, 0x05, 0x00}}};
    hci.failingInquiries = 10;
    EnumerateBluetoothDevices(nullptr, &RecordSlate);
    EXPECT_EQ(hci.inquiries, 11);
    EXPECT_EQ(handedOver.size(), 1u);

    hci.inquiries = 0;
    hci.failingInquiries = 11;
    handedOver.clear();
    EnumerateBluetoothDevices(nullptr, &RecordSlate);
    EXPECT_EQ(hci.inquiries, 11);
    EXPECT_TRUE(handedOver.empty());
}

TEST_F(BluetoothDiscoveryTest, WithoutAnAdapterNoInquiryIsMade)
{
    hci.route = -1;
    EnumerateBluetoothDevices(nullptr, &RecordSlate);
    EXPECT_EQ(hci.inquiries, 0);
    EXPECT_TRUE(ListedSlates().empty());
}

TEST_F(BluetoothDiscoveryTest, ASlateFoundAgainIsHandedOverAgainButListedOnce)
{
    hci.answers = {{kSlateA, {0x80, 0x05, 0x00}}};
    EnumerateBluetoothDevices(nullptr, &RecordSlate);
    EnumerateBluetoothDevices(nullptr, &RecordSlate);
    EXPECT_EQ(handedOver.size(), 2u);
    EXPECT_EQ(ListedSlates(), (std::vector<std::string>{kSlateA}));

    // When it goes, it is reported removed once.
    hci.connections[0] = {};
    CheckBluetoothDevicesRemoved(nullptr, &RecordSlate);
    CheckBluetoothDevicesRemoved(nullptr, &RecordSlate);
    EXPECT_EQ(handedOver, (std::vector<std::string>{kSlateA, kSlateA, kSlateA}));
}

TEST_F(BluetoothDiscoveryTest, ASlateNoLongerConnectedIsRemovedOnePerCheck)
{
    FindSlates({kSlateA, kSlateB});
    hci.connections[0] = {kSlateB};
    CheckBluetoothDevicesRemoved(nullptr, &RecordSlate);
    EXPECT_EQ(handedOver, (std::vector<std::string>{kSlateA}));
    EXPECT_EQ(ListedSlates(), (std::vector<std::string>{kSlateB}));

    hci.connections[0] = {};
    CheckBluetoothDevicesRemoved(nullptr, &RecordSlate);
    CheckBluetoothDevicesRemoved(nullptr, &RecordSlate);
    EXPECT_EQ(handedOver, (std::vector<std::string>{kSlateA, kSlateB}));
    EXPECT_TRUE(ListedSlates().empty());
}

TEST_F(BluetoothDiscoveryTest, ASlateConnectedThroughAnyAdapterStays)
{
    FindSlates({kSlateA, kSlateB});
    hci.connections[0] = {kSlateA};
    hci.connections[1] = {kSlateB};
    CheckBluetoothDevicesRemoved(nullptr, &RecordSlate);
    EXPECT_TRUE(handedOver.empty());
    EXPECT_EQ(ListedSlates().size(), 2u);
}

TEST_F(BluetoothDiscoveryTest, AnAdapterWhoseListCannotBeReadDecidesNothing)
{
    FindSlates({kSlateA, kSlateB});
    hci.connections[0] = {};
    hci.failingAdapters[0] = true;
    CheckBluetoothDevicesRemoved(nullptr, &RecordSlate);
    EXPECT_TRUE(handedOver.empty());

    hci.connections[1] = {kSlateB};
    CheckBluetoothDevicesRemoved(nullptr, &RecordSlate);
    EXPECT_EQ(handedOver, (std::vector<std::string>{kSlateA}));
}

TEST_F(BluetoothDiscoveryTest, TheCheckAsksTheAdaptersOnlyForListedSlatesAndSaysWhetherItCouldDecide)
{
    // No slate listed: nothing to ask (the adapters' calls open a Bluetooth socket each).
    EXPECT_TRUE(CheckBluetoothDevicesRemoved(nullptr, &RecordSlate));
    EXPECT_EQ(hci.adapterLookups, 0);

    BluetoothSlateListedEvent().Reset();
    FindSlates({kSlateA});
    EXPECT_TRUE(BluetoothSlateListedEvent().IsSet());
    // No adapter up, or none whose list can be read: undecided.
    EXPECT_FALSE(CheckBluetoothDevicesRemoved(nullptr, &RecordSlate));
    hci.connections[0] = {kSlateA};
    hci.failingAdapters[0] = true;
    EXPECT_FALSE(CheckBluetoothDevicesRemoved(nullptr, &RecordSlate));
    hci.failingAdapters.clear();
    EXPECT_TRUE(CheckBluetoothDevicesRemoved(nullptr, &RecordSlate));
    EXPECT_EQ(hci.adapterLookups, 3);
    EXPECT_TRUE(handedOver.empty());
}

}  // namespace
