#pragma once
// A USB HID device reached through the kernel's hiddev interface. Input reports are rebuilt from
// the usage records the kernel queues (one byte per usage, report id first); output and feature
// reports are sent by setting their usages one by one. After Open only the port's I/O thread
// uses it, except for the friendly name.

#include <linux/hiddev.h>

#include <atomic>
#include <deque>
#include <vector>

#include "CAtlString.h"
#include "CPortLabel.h"
#include "IDeviceClock.h"
#include "IHiddevBackend.h"

class CHIDPort {
public:
    // Usage records held for one read and for one report sent; also the most usages of a report.
    static constexpr int kMaxUsages = 1024;
    // The maker's USB dongle: its reports lose their last two bytes.
    static constexpr int kDongleProductId = 3000;

    explicit CHIDPort(IHiddevBackend& hiddev = HiddevBackendSeam::Current(),
                      IDeviceClock& clock = DeviceClockSeam::Current());
    virtual ~CHIDPort();
    CHIDPort(const CHIDPort&) = delete;
    CHIDPort& operator=(const CHIDPort&) = delete;

    // Waits 1 s, opens the hiddev file, reads its information, asks for usage records with
    // end-of-report marks and learns the input reports (sizes and current values). 0, or the
    // errno of the failed open or of the first two requests.
    int Open(const char* path);
    void Close();
    bool IsOpen() const { return m_bOpen; }
    // The descriptor to poll, -1 when closed.
    int GetDescriptor() const { return m_fd; }

    // Reads the queued usage records and places every report they complete, one after another,
    // into `buf` (never more than `size` bytes; records of reports that do not fit stay queued for
    // the next call). When the device is quiet, a report whose usages came only in part is
    // delivered. Returns the byte count; 0 when closed or nothing is complete.
    int Read(unsigned char* buf, int size);
    // Whether records wait that the last Read could not place for want of room.
    bool HasPendingUsages() const { return !m_usageQueue.empty(); }
    // Whether the last read failed for another reason than an empty queue (device removed).
    bool IsDeviceGone() const { return m_bDeviceGone; }

    // Sends an output report: data[0] the report id, then one byte per usage. Returns the result
    // of sending the report; -1 (nothing sent) for no data or more than kMaxUsages usages.
    int Write(const unsigned char* data, int len);
    // The same as a feature report; true unless it was refused for its size.
    bool SetFeatureReport(const unsigned char* data, int len);

    // Asks the device for the report's current values and keeps them in the report's cache.
    void GetReport(hiddev_report_info info, int count);

    int GetProductID() const;
    // The most usages of any input report: a report is this many bytes after its id.
    int GetInputReportLength() const { return m_nInputReportLength; }

    // The label of raw-data traces; any thread.
    void SetFriendlyPortName(const CAtlString& name) { m_friendlyPortName.Set(name); }
    CAtlString GetFriendlyPortName() const { return m_friendlyPortName.Get(); }

protected:
    // Turns the queued records into reports in `buf`, up to `size` bytes; returns the byte count.
    int ProcessUsageQueue(unsigned char* buf, int size);
    // Copies the current report's cache to buf + offset; returns the new offset.
    int CopyCache(unsigned char* buf, int offset);
    bool HaveAllUsages(int reportId) const;
    bool HaveUsagesToCopy(int reportId) const;
    void ResetUsageIndexCache(int reportId);

private:
    // What handling the record at the front of the queue does.
    enum class RecordAction { Drop, EndOfReport, Restart, Store };

    RecordAction Classify(const hiddev_usage_ref& record) const;
    // Whether the record would copy its report out.
    bool WouldCopy(const hiddev_usage_ref& record, RecordAction action) const;
    // Bytes that copying the report out places in the buffer.
    int CopyLength(int reportId) const;
    bool HasReport(int reportId) const;
    void Store(const hiddev_usage_ref& record);
    // Copies the current report out and clears its received flags; returns the new offset.
    int CopyOut(unsigned char* buf, int offset);
    int SendReport(unsigned int reportType, const unsigned char* data, int len);
    void LearnInputReports();

    IHiddevBackend& m_hiddev;
    IDeviceClock& m_clock;
    int m_fd = -1;
    int m_nInputReportLength = 0;
    std::atomic<bool> m_bOpen{false};  // written by the I/O thread, read by any
    bool m_bDeviceGone = false;
    hiddev_devinfo m_deviceInfo{};
    hiddev_usage_ref m_outputUsages[kMaxUsages];
    hiddev_usage_ref m_inputUsages[kMaxUsages];
    std::deque<hiddev_usage_ref> m_usageQueue;
    std::vector<std::vector<unsigned char>> m_reportCaches;  // by report id: id, then a byte per usage
    std::vector<std::vector<bool>> m_receivedFlags;          // by report id: usage received since the last copy
    int m_nCurrentReportId = 0;
    bool m_bJustCopied = false;
    CPortLabel m_friendlyPortName;
};
