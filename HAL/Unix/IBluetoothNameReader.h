#pragma once
// Reading the name of a remote Bluetooth device through the local adapter that reaches it
// (BlueZ HCI), for the slate procedure.

#include <string>

#include "CHalSeam.h"

class IBluetoothNameReader {
public:
    enum Result {
        kNoRoute,     // no local adapter reaches the address
        kOpenFailed,  // the adapter could not be opened
        kReadFailed,  // the name request failed or timed out
        kRead,        // `name` holds the remote name
    };

    virtual ~IBluetoothNameReader() = default;

    // Finds the adapter for `address` ("XX:XX:XX:XX:XX:XX"), opens it, reads the remote name (at
    // most 248 bytes, waiting up to `timeoutMs`) and closes the adapter again.
    virtual Result ReadRemoteName(const char* address, int timeoutMs, std::string& name) = 0;
};

// BlueZ itself.
IBluetoothNameReader& SystemBluetoothNameReader();

typedef CHalSeam<IBluetoothNameReader, &SystemBluetoothNameReader> BluetoothNameReaderSeam;
