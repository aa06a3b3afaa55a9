#pragma once
// One report between a port and its user: an owned byte buffer whose first byte is the report id.

class CZBIOPacket {
public:
    // An empty packet: no buffer, size 0, not a feature report.
    CZBIOPacket();
    virtual ~CZBIOPacket();
    CZBIOPacket(const CZBIOPacket&) = delete;
    CZBIOPacket& operator=(const CZBIOPacket&) = delete;

    // Replaces the buffer with a copy of `size` bytes of `data`. Without a report id in the data
    // a 0 report id is put in front (size + 1 bytes). A negative size counts as 0.
    void FillData(unsigned char* data, int size, bool hasReportId, bool featureReport);
    // The same from `count` int values, each stored as its low byte. Note the order of the flags.
    void FillData(bool featureReport, bool hasReportId, int count, ...);

    // The first byte, 0 when there is no buffer.
    unsigned char GetReportID() const;
    // Overwrites the first byte; nothing when there is no buffer.
    void SetReportID(unsigned char reportId);

    // The buffer (null when empty) and the bytes after the report id (null when empty).
    unsigned char* GetDataWithReportID() const { return m_pData; }
    unsigned char* GetDataWithoutReportID() const { return m_pData ? m_pData + 1 : nullptr; }
    int GetDataSizeWithReportID() const { return m_nDataSize; }
    // -1 for an empty packet.
    int GetDataSizeWithoutReportID() const { return m_nDataSize - 1; }

    // Sent to a HID device as a feature report (set-feature) rather than an output report.
    bool m_bFeatureReport;

private:
    void Allocate(int size);

    unsigned char* m_pData;  // owned array; first byte the report id
    int m_nDataSize;         // bytes at m_pData, report id included
};
