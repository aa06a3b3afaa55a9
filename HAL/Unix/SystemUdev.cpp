#include <libudev.h>

#include "IUdev.h"

namespace {

class CSystemUdevMonitor : public IUdevMonitor {
public:
    CSystemUdevMonitor(udev* context, udev_monitor* monitor) : m_context(context), m_monitor(monitor) {}
    ~CSystemUdevMonitor() override
    {
        udev_monitor_unref(m_monitor);
        udev_unref(m_context);
    }
    CSystemUdevMonitor(const CSystemUdevMonitor&) = delete;
    CSystemUdevMonitor& operator=(const CSystemUdevMonitor&) = delete;

    int Descriptor() const override { return udev_monitor_get_fd(m_monitor); }

    bool Receive(std::string& node) override
    {
        udev_device* device = udev_monitor_receive_device(m_monitor);
        if (!device)
            return false;
        const char* text = udev_device_get_devnode(device);
        node = text ? text : "";
        udev_device_unref(device);
        return true;
    }

private:
    udev* m_context;
    udev_monitor* m_monitor;
};

class CSystemUdev : public IUdev {
public:
    std::unique_ptr<IUdevMonitor> CreateUsbMonitor() override
    {
        udev* context = udev_new();
        if (!context)
            return nullptr;
        udev_monitor* monitor = udev_monitor_new_from_netlink(context, "udev");
        if (!monitor) {
            udev_unref(context);
            return nullptr;
        }
        if (udev_monitor_filter_add_match_subsystem_devtype(monitor, "usb", nullptr) < 0 ||
            udev_monitor_enable_receiving(monitor) < 0) {
            udev_monitor_unref(monitor);
            udev_unref(context);
            return nullptr;
        }
        return std::make_unique<CSystemUdevMonitor>(context, monitor);
    }
};

}  // namespace

IUdev& SystemUdev()
{
    static CSystemUdev udevService;
    return udevService;
}
