#include "FakeHiddevBackend.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace devtest {

CFakeHiddevBackend::~CFakeHiddevBackend()
{
    for (auto& entry : m_devices) {
        if (entry.second.readFd >= 0)
            ::close(entry.second.readFd);
        if (entry.second.writeFd >= 0)
            ::close(entry.second.writeFd);
    }
}

void CFakeHiddevBackend::AddDevice(const std::string& path, int busnum, int devnum, int productId,
                                   std::vector<InputReport> reports)
{
    std::lock_guard<std::mutex> lock(m_lock);
    Device& device = m_devices[path];
    device.info.busnum = static_cast<__u32>(busnum);
    device.info.devnum = static_cast<__u32>(devnum);
    device.info.vendor = static_cast<__s16>(0x0B8C);
    device.info.product = static_cast<__s16>(productId);
    std::sort(reports.begin(), reports.end(), [](const InputReport& a, const InputReport& b) { return a.id < b.id; });
    device.reports = std::move(reports);
}

void CFakeHiddevBackend::FailOpen(const std::string& path, int error, int infoError)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_devices[path].openError = error;
    m_devices[path].infoError = infoError;
}

void CFakeHiddevBackend::QueueUsages(const std::string& path, int reportId,
                                     const std::vector<std::pair<int, int>>& usages, bool endMark)
{
    std::vector<hiddev_usage_ref> records;
    for (const auto& usage : usages) {
        hiddev_usage_ref record{};
        record.report_type = HID_REPORT_TYPE_INPUT;
        record.report_id = static_cast<__u32>(reportId);
        record.field_index = 0;
        record.usage_index = static_cast<__u32>(usage.first);
        record.value = usage.second;
        records.push_back(record);
    }
    if (endMark) {
        hiddev_usage_ref record{};
        record.report_type = HID_REPORT_TYPE_INPUT;
        record.report_id = static_cast<__u32>(reportId);
        record.field_index = HID_FIELD_INDEX_NONE;
        records.push_back(record);
    }
    QueueRecords(path, records);
}

void CFakeHiddevBackend::QueueRecords(const std::string& path, const std::vector<hiddev_usage_ref>& records)
{
    std::lock_guard<std::mutex> lock(m_lock);
    Device& device = m_devices[path];
    device.queued.insert(device.queued.end(), records.begin(), records.end());
    Signal(device);
}

void CFakeHiddevBackend::Unplug(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_lock);
    Device& device = m_devices[path];
    device.unplugged = true;
    if (device.writeFd >= 0)
        ::close(device.writeFd);
    device.writeFd = -1;
}

std::vector<CFakeHiddevBackend::SentReport> CFakeHiddevBackend::Sent(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_devices[path].sent;
}

bool CFakeHiddevBackend::WaitForSent(const std::string& path, size_t count, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_lock);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return m_devices[path].sent.size() >= count; });
}

int CFakeHiddevBackend::Reads(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_devices[path].reads;
}

int CFakeHiddevBackend::Flags(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_devices[path].flags;
}

int CFakeHiddevBackend::Open(const char* path, int /*flags*/)
{
    std::lock_guard<std::mutex> lock(m_lock);
    auto found = m_devices.find(path ? path : "");
    if (found == m_devices.end()) {
        errno = ENOENT;
        return -1;
    }
    Device& device = found->second;
    if (device.openError) {
        errno = device.openError;
        device.openError = 0;
        return -1;
    }
    int fds[2];
    if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0)
        return -1;
    device.readFd = fds[0];
    device.writeFd = fds[1];
    device.unplugged = false;
    Signal(device);
    return device.readFd;
}

int CFakeHiddevBackend::Close(int fd)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (Device* device = ByFd(fd)) {
        if (device->writeFd >= 0)
            ::close(device->writeFd);
        device->readFd = -1;
        device->writeFd = -1;
    }
    return ::close(fd);
}

ssize_t CFakeHiddevBackend::ReadUsages(int fd, hiddev_usage_ref* records, size_t bytes)
{
    std::lock_guard<std::mutex> lock(m_lock);
    Device* device = ByFd(fd);
    if (!device || device->unplugged) {
        errno = ENODEV;
        return -1;
    }
    ++device->reads;
    const size_t count = std::min(bytes / sizeof(hiddev_usage_ref), device->queued.size());
    if (count == 0) {
        errno = EAGAIN;
        return -1;
    }
    std::copy(device->queued.begin(), device->queued.begin() + static_cast<long>(count), records);
    device->queued.erase(device->queued.begin(), device->queued.begin() + static_cast<long>(count));
    if (device->queued.empty()) {
        char drained[16];
        while (::read(device->readFd, drained, sizeof(drained)) > 0) {
        }
    }
    return static_cast<ssize_t>(count * sizeof(hiddev_usage_ref));
}

int CFakeHiddevBackend::GetDeviceInfo(int fd, hiddev_devinfo* info)
{
    std::lock_guard<std::mutex> lock(m_lock);
    Device* device = ByFd(fd);
    if (!device || device->infoError) {
        errno = device ? device->infoError : EBADF;
        return -1;
    }
    *info = device->info;
    return 0;
}

int CFakeHiddevBackend::SetFlags(int fd, int flags)
{
    std::lock_guard<std::mutex> lock(m_lock);
    Device* device = ByFd(fd);
    if (!device) {
        errno = EBADF;
        return -1;
    }
    device->flags = flags;
    return 0;
}

int CFakeHiddevBackend::GetReportInfo(int fd, hiddev_report_info* info)
{
    std::lock_guard<std::mutex> lock(m_lock);
    Device* device = ByFd(fd);
    if (!device || info->report_type != HID_REPORT_TYPE_INPUT) {
        errno = EINVAL;
        return -1;
    }
    const InputReport* report = nullptr;
    if (info->report_id & HID_REPORT_ID_FIRST) {
        report = device->reports.empty() ? nullptr : &device->reports.front();
    } else if (info->report_id & HID_REPORT_ID_NEXT) {
        const int current = static_cast<int>(info->report_id & HID_REPORT_ID_MASK);
        for (const InputReport& candidate : device->reports) {
            if (candidate.id > current) {
                report = &candidate;
                break;
            }
        }
    } else {
        report = FindReport(*device, static_cast<int>(info->report_id));
    }
    if (!report) {
        errno = EINVAL;
        return -1;
    }
    info->report_id = static_cast<__u32>(report->id);
    info->num_fields = static_cast<__u32>(report->fieldUsages.size());
    return 0;
}

int CFakeHiddevBackend::GetFieldInfo(int fd, hiddev_field_info* info)
{
    std::lock_guard<std::mutex> lock(m_lock);
    Device* device = ByFd(fd);
    const InputReport* report = device ? FindReport(*device, static_cast<int>(info->report_id)) : nullptr;
    if (!report || info->field_index >= report->fieldUsages.size()) {
        errno = EINVAL;
        return -1;
    }
    info->maxusage = static_cast<__u32>(report->fieldUsages[info->field_index]);
    return 0;
}

int CFakeHiddevBackend::GetReport(int fd, hiddev_report_info* info)
{
    std::lock_guard<std::mutex> lock(m_lock);
    Device* device = ByFd(fd);
    if (!device || !FindReport(*device, static_cast<int>(info->report_id))) {
        errno = EINVAL;
        return -1;
    }
    return 0;
}

int CFakeHiddevBackend::SetReport(int fd, hiddev_report_info* info)
{
    std::lock_guard<std::mutex> lock(m_lock);
    Device* device = ByFd(fd);
    if (!device) {
        errno = EBADF;
        return -1;
    }
    SentReport sent{info->report_type, static_cast<int>(info->report_id), {}, m_clock.NowMs()};
    for (const hiddev_usage_ref& usage : device->pendingUsages) {
        if (usage.report_type != info->report_type || usage.report_id != info->report_id)
            continue;
        if (sent.values.size() <= usage.usage_index)
            sent.values.resize(usage.usage_index + 1, 0);
        sent.values[usage.usage_index] = usage.value;
    }
    device->pendingUsages.clear();
    device->sent.push_back(sent);
    m_changed.notify_all();
    return 0;
}

int CFakeHiddevBackend::GetUsage(int fd, hiddev_usage_ref* usage)
{
    std::lock_guard<std::mutex> lock(m_lock);
    Device* device = ByFd(fd);
    const InputReport* report = device ? FindReport(*device, static_cast<int>(usage->report_id)) : nullptr;
    if (!report || usage->usage_index >= report->values.size()) {
        errno = EINVAL;
        return -1;
    }
    usage->value = report->values[usage->usage_index];
    return 0;
}

int CFakeHiddevBackend::SetUsage(int fd, hiddev_usage_ref* usage)
{
    std::lock_guard<std::mutex> lock(m_lock);
    Device* device = ByFd(fd);
    if (!device) {
        errno = EBADF;
        return -1;
    }
    device->pendingUsages.push_back(*usage);
    return 0;
}

CFakeHiddevBackend::Device* CFakeHiddevBackend::ByFd(int fd)
{
    for (auto& entry : m_devices) {
        if (fd >= 0 && entry.second.readFd == fd)
            return &entry.second;
    }
    return nullptr;
}

const CFakeHiddevBackend::InputReport* CFakeHiddevBackend::FindReport(const Device& device, int id) const
{
    for (const InputReport& report : device.reports) {
        if (report.id == id)
            return &report;
    }
    return nullptr;
}

void CFakeHiddevBackend::Signal(Device& device)
{
    if (device.writeFd >= 0 && !device.queued.empty()) {
        const char byte = 1;
        (void)::write(device.writeFd, &byte, 1);
    }
}

}  // namespace devtest
