#include "BluetoothDiscovery.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "IBluetoothHci.h"

std::vector<bluetooth_device_info> btDeviceList;
std::mutex btDeviceListLock;

namespace {

constexpr int kInquiryLength = 8;  // × 1.28 s
constexpr int kInquiryAttempts = 11;
constexpr int kConnectionListRoom = 10;
constexpr uint32_t kSlateClass = 0x000580;
constexpr uint32_t kLimitedDiscoverableSlateClass = 0x002580;

uint32_t ClassOfDevice(const BluetoothInquiryAnswer& answer)
{
    return static_cast<uint32_t>(answer.deviceClass[0]) | static_cast<uint32_t>(answer.deviceClass[1]) << 8 |
           static_cast<uint32_t>(answer.deviceClass[2]) << 16;
}

// Lists the slate unless it is listed; returns the list's size. The caller holds the lock.
size_t ListSlate(const std::string& address)
{
    for (const bluetooth_device_info& entry : btDeviceList) {
        if (address == entry.address)
            return btDeviceList.size();
    }
    bluetooth_device_info entry{};
    std::snprintf(entry.address, sizeof(entry.address), "%s", address.c_str());
    btDeviceList.push_back(entry);
    BluetoothSlateListedEvent().Set();
    return btDeviceList.size();
}

}  // namespace

CWaitEvent& BluetoothSlateListedEvent()
{
    static CWaitEvent listed(false);
    return listed;
}

bool AnyBluetoothSlateListed()
{
    std::lock_guard<std::mutex> lock(btDeviceListLock);
    return !btDeviceList.empty();
}

void EnumerateBluetoothDevices(ConnectionCallback callback, DeviceTextProc procedure)
{
    IBluetoothHci& hci = BluetoothHciSeam::Current();
    const int adapter = hci.GetRoute();
    if (adapter < 0)
        return;
    std::vector<BluetoothInquiryAnswer> answers;
    int count = -1;
    for (int attempt = 0; attempt < kInquiryAttempts && count < 0; ++attempt)
        count = hci.Inquiry(adapter, kInquiryLength, answers);
    if (count < 0)
        return;

    for (const BluetoothInquiryAnswer& answer : answers) {
        std::printf("found %s class=%x:%x:%x\n", answer.address.c_str(), answer.deviceClass[0], answer.deviceClass[1],
                    answer.deviceClass[2]);
        const uint32_t deviceClass = ClassOfDevice(answer);
        if (deviceClass != kSlateClass && deviceClass != kLimitedDiscoverableSlateClass)
            continue;
        size_t size = 0;
        {
            std::lock_guard<std::mutex> lock(btDeviceListLock);
            size = ListSlate(answer.address);
        }
        std::printf("Added device %s to the list (current list size: %d).\n", answer.address.c_str(),
                    static_cast<int>(size));
        if (procedure)
            procedure(callback, answer.address.c_str(), nullptr);
    }
    std::fflush(stdout);
}

bool CheckBluetoothDevicesRemoved(ConnectionCallback callback, DeviceTextProc procedure)
{
    if (!AnyBluetoothSlateListed())
        return true;
    IBluetoothHci& hci = BluetoothHciSeam::Current();
    std::set<std::string> connected;
    bool anyListRead = false;
    for (int adapter : hci.UpAdapters()) {
        std::vector<std::string> addresses;
        if (hci.GetConnections(adapter, kConnectionListRoom, addresses) < 0) {
            std::perror("Can't get connection list");
            continue;
        }
        anyListRead = true;
        connected.insert(addresses.begin(), addresses.end());
    }

    std::string removed;
    size_t remaining = 0;
    {
        std::lock_guard<std::mutex> lock(btDeviceListLock);
        if (anyListRead) {
            for (bluetooth_device_info& entry : btDeviceList)
                entry.missing = connected.count(entry.address) == 0;
        }
        for (auto it = btDeviceList.begin(); it != btDeviceList.end(); ++it) {
            if (it->missing) {
                removed = it->address;
                btDeviceList.erase(it);
                break;
            }
        }
        remaining = btDeviceList.size();
    }
    if (removed.empty())
        return anyListRead;
    if (procedure)
        procedure(callback, removed.c_str(), nullptr);
    std::printf("Removed device %s from the list(current list size:%d).\n", removed.c_str(), static_cast<int>(remaining));
    std::fflush(stdout);
    return true;
}
