#pragma once
// The kernel device manager's (udev) events on the "usb" subsystem, as the device notifier
// hears them.

#include <memory>
#include <string>

#include "CHalSeam.h"

// One monitor on the "udev" netlink source, filtered to the "usb" subsystem, receiving from its
// creation on: events that come while nobody reads wait in it.
class IUdevMonitor {
public:
    virtual ~IUdevMonitor() = default;

    // Readable while an event waits; for poll.
    virtual int Descriptor() const = 0;
    // Takes one waiting event without blocking: true with its device node (empty when it has
    // none), false when none could be taken.
    virtual bool Receive(std::string& node) = 0;
};

class IUdev {
public:
    virtual ~IUdev() = default;

    // A new monitor, receiving; null when udev cannot be reached.
    virtual std::unique_ptr<IUdevMonitor> CreateUsbMonitor() = 0;
};

// libudev itself.
IUdev& SystemUdev();

typedef CHalSeam<IUdev, &SystemUdev> UdevSeam;
