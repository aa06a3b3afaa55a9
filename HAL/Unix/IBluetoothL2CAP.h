#pragma once
// The narrow door to Bluetooth L2CAP: connecting one channel. The socket it gives is a real
// descriptor, read, written and closed through the device I/O.

#include <bluetooth/bluetooth.h>

#include "CHalSeam.h"

class IBluetoothL2CAP {
public:
    virtual ~IBluetoothL2CAP() = default;

    // A connected L2CAP socket from `source` (all zeros: any local adapter) to `destination` on
    // `psm`, or -1. Blocks until the Bluetooth stack connects or gives up.
    virtual int Connect(const bdaddr_t& source, const bdaddr_t& destination, unsigned short psm) = 0;
};

// BlueZ sockets.
IBluetoothL2CAP& SystemBluetoothL2CAP();

typedef CHalSeam<IBluetoothL2CAP, &SystemBluetoothL2CAP> BluetoothL2CAPSeam;
