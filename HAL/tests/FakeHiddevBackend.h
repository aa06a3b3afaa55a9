#pragma once
// A hiddev backend for tests: devices by path with their input reports and current values.
// The test queues usage records as the kernel would; each open descriptor is the read end of a
// pipe that is readable while records wait and hangs up when the device is unplugged. Sent
// output and feature reports are recorded with the time of the given clock.

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "IDeviceClock.h"
#include "IHiddevBackend.h"

namespace devtest {

class CFakeHiddevBackend : public IHiddevBackend {
public:
    struct InputReport {
        int id;
        std::vector<int> fieldUsages;  // maxusage of each field
        std::vector<int> values;       // current values, by usage index
    };
    struct SentReport {
        unsigned int type;
        int id;
        std::vector<int> values;  // by usage index
        uint64_t timeMs;
    };

    explicit CFakeHiddevBackend(IDeviceClock& clock) : m_clock(clock) {}
    ~CFakeHiddevBackend() override;

    void AddDevice(const std::string& path, int busnum, int devnum, int productId, std::vector<InputReport> reports);
    // The next Open of the path fails with `error`; the next GetDeviceInfo with `infoError`.
    void FailOpen(const std::string& path, int error, int infoError = 0);

    // Queues records for the open device: usages (index, value) of a report, then its end mark.
    void QueueUsages(const std::string& path, int reportId, const std::vector<std::pair<int, int>>& usages,
                     bool endMark = true);
    void QueueRecords(const std::string& path, const std::vector<hiddev_usage_ref>& records);
    // The device goes: its descriptor hangs up and reads fail.
    void Unplug(const std::string& path);

    std::vector<SentReport> Sent(const std::string& path);
    // Waits up to `timeoutMs` (real time) until `count` reports were sent.
    bool WaitForSent(const std::string& path, size_t count, int timeoutMs);
    int Reads(const std::string& path);
    int Flags(const std::string& path);

    int Open(const char* path, int flags) override;
    int Close(int fd) override;
    ssize_t ReadUsages(int fd, hiddev_usage_ref* records, size_t bytes) override;
    int GetDeviceInfo(int fd, hiddev_devinfo* info) override;
    int SetFlags(int fd, int flags) override;
    int GetReportInfo(int fd, hiddev_report_info* info) override;
    int GetFieldInfo(int fd, hiddev_field_info* info) override;
    int GetReport(int fd, hiddev_report_info* info) override;
    int SetReport(int fd, hiddev_report_info* info) override;
    int GetUsage(int fd, hiddev_usage_ref* usage) override;
    int SetUsage(int fd, hiddev_usage_ref* usage) override;

private:
    struct Device {
        hiddev_devinfo info{};
        std::vector<InputReport> reports;
        int openError = 0;
        int infoError = 0;
        int flags = 0;
        bool unplugged = false;
        int reads = 0;
        std::vector<hiddev_usage_ref> queued;
        std::vector<hiddev_usage_ref> pendingUsages;  // set, not yet sent
        std::vector<SentReport> sent;
        int readFd = -1;
        int writeFd = -1;
    };

    // The caller holds m_lock.
    Device* ByFd(int fd);
    const InputReport* FindReport(const Device& device, int id) const;
    void Signal(Device& device);

    IDeviceClock& m_clock;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::map<std::string, Device> m_devices;  // guarded by m_lock
};

}  // namespace devtest
