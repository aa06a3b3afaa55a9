#pragma once
// The hiddev calls of the device layer, one typed call per request. Results and errno as the
// kernel gives them: 0 or more on success, -1 with errno on failure. Descriptors are real ones,
// so they can be polled.

#include <linux/hiddev.h>
#include <sys/types.h>

#include "CHalSeam.h"

class IHiddevBackend {
public:
    virtual ~IHiddevBackend() = default;

    virtual int Open(const char* path, int flags) = 0;
    virtual int Close(int fd) = 0;
    // Reads queued usage records (HIDDEV_FLAG_UREF): a byte count, or -1 (EAGAIN when none wait).
    virtual ssize_t ReadUsages(int fd, hiddev_usage_ref* records, size_t bytes) = 0;

    virtual int GetDeviceInfo(int fd, hiddev_devinfo* info) = 0;         // HIDIOCGDEVINFO
    virtual int SetFlags(int fd, int flags) = 0;                         // HIDIOCSFLAG
    virtual int GetReportInfo(int fd, hiddev_report_info* info) = 0;     // HIDIOCGREPORTINFO
    virtual int GetFieldInfo(int fd, hiddev_field_info* info) = 0;       // HIDIOCGFIELDINFO
    virtual int GetReport(int fd, hiddev_report_info* info) = 0;         // HIDIOCGREPORT
    virtual int SetReport(int fd, hiddev_report_info* info) = 0;         // HIDIOCSREPORT
    virtual int GetUsage(int fd, hiddev_usage_ref* usage) = 0;           // HIDIOCGUSAGE
    virtual int SetUsage(int fd, hiddev_usage_ref* usage) = 0;           // HIDIOCSUSAGE
};

// The kernel's hiddev interface, through the device I/O seam.
IHiddevBackend& SystemHiddevBackend();

typedef CHalSeam<IHiddevBackend, &SystemHiddevBackend> HiddevBackendSeam;
