#include "CHIDPort.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "HalLogProducer.h"
#include "TraceBuffer.h"

namespace {

const wchar_t kHidPortLog[] = L"HAL/Unix/HIDPort";
constexpr uint64_t kOpenSettleMs = 1000;
constexpr int kHiddevFlags = HIDDEV_FLAG_UREF | HIDDEV_FLAG_REPORT;
// Report ids are 8-bit; a device that names more reports than that is not believed.
constexpr int kMaxReportId = HID_REPORT_ID_MAX;

bool NothingWaits(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

}  // namespace

CHIDPort::CHIDPort(IHiddevBackend& hiddev, IDeviceClock& clock) : m_hiddev(hiddev), m_clock(clock)
{
    std::memset(m_outputUsages, 0, sizeof(m_outputUsages));
    std::memset(m_inputUsages, 0, sizeof(m_inputUsages));
}

CHIDPort::~CHIDPort()
{
    Close();
}

int CHIDPort::Open(const char* path)
{
    Close();
    m_clock.SleepMs(kOpenSettleMs);
    m_fd = m_hiddev.Open(path ? path : "", O_RDWR | O_NONBLOCK);
    if (m_fd < 0)
        return errno;
    if (m_hiddev.GetDeviceInfo(m_fd, &m_deviceInfo) < 0 || m_hiddev.SetFlags(m_fd, kHiddevFlags) < 0) {
        const int error = errno;
        Close();
        return error;
    }
    m_bDeviceGone = false;
    m_usageQueue.clear();
    m_nCurrentReportId = 0;
    m_bJustCopied = false;
    LearnInputReports();
    m_bOpen = true;
    return 0;
}

void CHIDPort::LearnInputReports()
{
    m_nInputReportLength = 0;
    hiddev_report_info info{};
    info.report_type = HID_REPORT_TYPE_INPUT;
    info.report_id = HID_REPORT_ID_FIRST;
    for (int reports = 0; reports <= kMaxReportId && m_hiddev.GetReportInfo(m_fd, &info) >= 0; ++reports) {
        const int reportId = static_cast<int>(info.report_id);
        if (reportId > kMaxReportId)
            break;
        if (static_cast<int>(m_reportCaches.size()) < reportId + 1) {
            m_reportCaches.resize(static_cast<size_t>(reportId) + 1);
            m_receivedFlags.resize(static_cast<size_t>(reportId) + 1);
        }
        int usages = 0;
        for (unsigned int field = 0; field < info.num_fields; ++field) {
            hiddev_field_info fieldInfo{};
            fieldInfo.report_type = info.report_type;
            fieldInfo.report_id = info.report_id;
            fieldInfo.field_index = field;
            m_hiddev.GetFieldInfo(m_fd, &fieldInfo);
            usages = std::max(usages, static_cast<int>(std::min<unsigned int>(fieldInfo.maxusage, kMaxUsages)));
        }
        m_reportCaches[reportId].resize(static_cast<size_t>(usages) + 1, 0);
        m_receivedFlags[reportId].resize(static_cast<size_t>(usages), false);
        m_nInputReportLength = std::max(m_nInputReportLength, usages);
        GetReport(info, usages);
        info.report_id |= HID_REPORT_ID_NEXT;
    }
}

void CHIDPort::Close()
{
    if (m_fd >= 0)
        m_hiddev.Close(m_fd);
    m_fd = -1;
    m_bOpen = false;
}

void CHIDPort::GetReport(hiddev_report_info info, int count)
{
    const int reportId = static_cast<int>(info.report_id);
    if (!HasReport(reportId))
        return;
    std::vector<unsigned char>& cache = m_reportCaches[reportId];
    cache[0] = static_cast<unsigned char>(reportId);
    if (m_hiddev.GetReport(m_fd, &info) < 0)
        return;
    count = std::min({count, kMaxUsages, static_cast<int>(cache.size()) - 1});
    for (int i = 0; i < count; ++i) {
        hiddev_usage_ref& usage = m_inputUsages[i];
        usage = hiddev_usage_ref{};
        usage.report_type = info.report_type;
        usage.report_id = info.report_id;
        usage.field_index = 0;
        usage.usage_index = static_cast<unsigned int>(i);
        if (m_hiddev.GetUsage(m_fd, &usage) >= 0)
            cache[1 + i] = static_cast<unsigned char>(usage.value & 0xFF);
    }
}

int CHIDPort::Read(unsigned char* buf, int size)
{
    if (!m_bOpen || size <= 0 || !buf)
        return 0;
    const ssize_t got = m_hiddev.ReadUsages(m_fd, m_inputUsages, sizeof(m_inputUsages));
    if (got < 0 && !NothingWaits(errno))
        m_bDeviceGone = true;
    const size_t records = got > 0 ? static_cast<size_t>(got) / sizeof(hiddev_usage_ref) : 0;

    if (records == 0 && m_usageQueue.empty()) {
        // The device is quiet: a report that came only in part is delivered now.
        if (!HaveUsagesToCopy(m_nCurrentReportId) || CopyLength(m_nCurrentReportId) > size)
            return 0;
        const int count = CopyOut(buf, 0);
        m_bJustCopied = true;
        return count;
    }
    m_usageQueue.insert(m_usageQueue.end(), m_inputUsages, m_inputUsages + records);
    const int count = ProcessUsageQueue(buf, size);
    TraceBuffer(buf, count, true, GetProductID(), GetFriendlyPortName());
    return count;
}

CHIDPort::RecordAction CHIDPort::Classify(const hiddev_usage_ref& record) const
{
    const int reportId = static_cast<int>(record.report_id);
    if (record.field_index == HID_FIELD_INDEX_NONE)
        return RecordAction::EndOfReport;
    if (!HasReport(reportId) || record.usage_index >= m_receivedFlags[reportId].size())
        return RecordAction::Drop;  // outside the layout learnt at Open
    return m_receivedFlags[reportId][record.usage_index] ? RecordAction::Restart : RecordAction::Store;
}

bool CHIDPort::WouldCopy(const hiddev_usage_ref& record, RecordAction action) const
{
    switch (action) {
    case RecordAction::EndOfReport:
        return !m_bJustCopied;
    case RecordAction::Restart:
        return true;
    case RecordAction::Store: {
        const std::vector<bool>& flags = m_receivedFlags[record.report_id];
        return std::count(flags.begin(), flags.end(), true) + 1 == static_cast<long>(flags.size());
    }
    case RecordAction::Drop:
        break;
    }
    return false;
}

int CHIDPort::ProcessUsageQueue(unsigned char* buf, int size)
{
    int offset = 0;
    m_nCurrentReportId = 0;
    while (!m_usageQueue.empty()) {
        const hiddev_usage_ref record = m_usageQueue.front();
        const RecordAction action = Classify(record);
        const int reportId = static_cast<int>(record.report_id);
        if (WouldCopy(record, action) && offset + CopyLength(reportId) > size) {
            if (offset > 0)
                break;  // the caller's next read takes it
            // A report larger than the whole buffer can never be delivered.
            halLogProducer_G.SendLog(kHidPortLog, __LINE__, kHalTraceLevel, L"HID report %d dropped: %d bytes do not fit %d",
                                     reportId, CopyLength(reportId), size);
            ResetUsageIndexCache(reportId);
            m_usageQueue.pop_front();
            continue;
        }
        m_usageQueue.pop_front();
        if (action == RecordAction::Drop)
            continue;
        m_nCurrentReportId = reportId;
        switch (action) {
        case RecordAction::EndOfReport:
            if (m_bJustCopied)
                m_bJustCopied = false;
            else
                offset = CopyOut(buf, offset);
            break;
        case RecordAction::Restart:
            offset = CopyOut(buf, offset);
            m_bJustCopied = true;
            Store(record);
            break;
        case RecordAction::Store:
            Store(record);
            if (HaveAllUsages(reportId)) {
                offset = CopyOut(buf, offset);
                m_bJustCopied = true;
            }
            break;
        case RecordAction::Drop:
            break;
        }
    }
    return offset;
}

void CHIDPort::Store(const hiddev_usage_ref& record)
{
    const int reportId = static_cast<int>(record.report_id);
    m_reportCaches[reportId][0] = static_cast<unsigned char>(reportId);
    m_reportCaches[reportId][1 + record.usage_index] = static_cast<unsigned char>(record.value & 0xFF);
    m_receivedFlags[reportId][record.usage_index] = true;
}

int CHIDPort::CopyOut(unsigned char* buf, int offset)
{
    const int next = CopyCache(buf, offset);
    ResetUsageIndexCache(m_nCurrentReportId);
    return next;
}

int CHIDPort::CopyLength(int reportId) const
{
    if (!HasReport(reportId))
        return 0;
    const int length = static_cast<int>(m_reportCaches[reportId].size());
    return GetProductID() == kDongleProductId ? std::max(0, length - 2) : length;
}

int CHIDPort::CopyCache(unsigned char* buf, int offset)
{
    const int length = CopyLength(m_nCurrentReportId);
    if (length > 0)
        std::memcpy(buf + offset, m_reportCaches[m_nCurrentReportId].data(), static_cast<size_t>(length));
    return offset + length;
}

bool CHIDPort::HasReport(int reportId) const
{
    return reportId >= 0 && reportId < static_cast<int>(m_reportCaches.size()) && !m_reportCaches[reportId].empty();
}

bool CHIDPort::HaveAllUsages(int reportId) const
{
    if (!HasReport(reportId))
        return true;
    const std::vector<bool>& flags = m_receivedFlags[reportId];
    return std::all_of(flags.begin(), flags.end(), [](bool received) { return received; });
}

bool CHIDPort::HaveUsagesToCopy(int reportId) const
{
    if (!HasReport(reportId))
        return false;
    const std::vector<bool>& flags = m_receivedFlags[reportId];
    return std::any_of(flags.begin(), flags.end(), [](bool received) { return received; });
}

void CHIDPort::ResetUsageIndexCache(int reportId)
{
    if (HasReport(reportId))
        std::fill(m_receivedFlags[reportId].begin(), m_receivedFlags[reportId].end(), false);
}

int CHIDPort::Write(const unsigned char* data, int len)
{
    if (!data || len < 1)
        return -1;
    TraceBuffer(data, len, false, GetProductID(), GetFriendlyPortName());
    return SendReport(HID_REPORT_TYPE_OUTPUT, data, len);
}

bool CHIDPort::SetFeatureReport(const unsigned char* data, int len)
{
    if (!data || len < 1 || len - 1 > kMaxUsages)
        return false;
    SendReport(HID_REPORT_TYPE_FEATURE, data, len);
    return true;
}

int CHIDPort::SendReport(unsigned int reportType, const unsigned char* data, int len)
{
    const int usages = len - 1;
    if (usages > kMaxUsages) {
        halLogProducer_G.SendLog(kHidPortLog, __LINE__, kHalTraceLevel, L"HID report %d not sent: %d usages, at most %d",
                                 static_cast<int>(data[0]), usages, kMaxUsages);
        errno = EMSGSIZE;
        return -1;
    }
    for (int i = 0; i < usages; ++i) {
        hiddev_usage_ref& usage = m_outputUsages[i];
        usage = hiddev_usage_ref{};
        usage.report_type = reportType;
        usage.report_id = data[0];
        usage.field_index = 0;
        usage.usage_index = static_cast<unsigned int>(i);
        usage.usage_code = 0;
        usage.value = data[i + 1];
        m_hiddev.SetUsage(m_fd, &usage);
    }
    hiddev_report_info info{};
    info.report_type = reportType;
    info.report_id = data[0];
    info.num_fields = 1;
    return m_hiddev.SetReport(m_fd, &info);
}

int CHIDPort::GetProductID() const
{
    return static_cast<uint16_t>(m_deviceInfo.product);
}
