#include <sys/ioctl.h>

#include "IDeviceIO.h"
#include "IHiddevBackend.h"

namespace {

// Every call goes through the device I/O seam that is current when the backend is used.
class CSystemHiddevBackend : public IHiddevBackend {
public:
    int Open(const char* path, int flags) override { return IO().Open(path, flags); }
    int Close(int fd) override { return IO().Close(fd); }
    ssize_t ReadUsages(int fd, hiddev_usage_ref* records, size_t bytes) override
    {
        return IO().Read(fd, records, bytes);
    }
    int GetDeviceInfo(int fd, hiddev_devinfo* info) override { return IO().Ioctl(fd, HIDIOCGDEVINFO, info); }
    int SetFlags(int fd, int flags) override { return IO().Ioctl(fd, HIDIOCSFLAG, &flags); }
    int GetReportInfo(int fd, hiddev_report_info* info) override
    {
        return IO().Ioctl(fd, HIDIOCGREPORTINFO, info);
    }
    int GetFieldInfo(int fd, hiddev_field_info* info) override { return IO().Ioctl(fd, HIDIOCGFIELDINFO, info); }
    int GetReport(int fd, hiddev_report_info* info) override { return IO().Ioctl(fd, HIDIOCGREPORT, info); }
    int SetReport(int fd, hiddev_report_info* info) override { return IO().Ioctl(fd, HIDIOCSREPORT, info); }
    int GetUsage(int fd, hiddev_usage_ref* usage) override { return IO().Ioctl(fd, HIDIOCGUSAGE, usage); }
    int SetUsage(int fd, hiddev_usage_ref* usage) override { return IO().Ioctl(fd, HIDIOCSUSAGE, usage); }

private:
    static IDeviceIO& IO() { return DeviceIOSeam::Current(); }
};

}  // namespace

IHiddevBackend& SystemHiddevBackend()
{
    static CSystemHiddevBackend backend;
    return backend;
}
