#pragma once
// The Bluetooth adapter calls of the slate search and the slate connection check (BlueZ HCI).

#include <cstdint>
#include <string>
#include <vector>

#include "CHalSeam.h"

// One device that answered an inquiry.
struct BluetoothInquiryAnswer {
    std::string address;       // "XX:XX:XX:XX:XX:XX"
    uint8_t deviceClass[3];    // class of device, lowest byte first
};

class IBluetoothHci {
public:
    virtual ~IBluetoothHci() = default;

    // The first local adapter's id, -1 when there is none.
    virtual int GetRoute() = 0;
    // A general inquiry of `length` × 1.28 s on the adapter, any number of answers, the adapter's
    // inquiry cache flushed first. The number of answers, -1 on failure.
    virtual int Inquiry(int adapter, int length, std::vector<BluetoothInquiryAnswer>& answers) = 0;
    // The ids of the local adapters that are up.
    virtual std::vector<int> UpAdapters() = 0;
    // The remote addresses of the adapter's open connections (at most `maxCount`): 0, or -1 with
    // errno when the list cannot be read.
    virtual int GetConnections(int adapter, int maxCount, std::vector<std::string>& addresses) = 0;
};

// BlueZ itself.
IBluetoothHci& SystemBluetoothHci();

typedef CHalSeam<IBluetoothHci, &SystemBluetoothHci> BluetoothHciSeam;
