#pragma once
// Helpers for the tests of the serial protocol 2 channel: a connection that keeps what is written
// to it, packets made from bytes, and a recorder that writes every signal of a channel down as a
// line of text ("queryDeviceTypeDone 39 57 2"), numbers in hexadecimal for bytes.

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "CSerialProtocal2.h"
#include "CZBIOPacket.h"
#include "StubConnection.h"

namespace fwtest {

using Bytes = std::vector<uint8_t>;

// A connection that records every packet written to it (report id byte first).
class RecordingConnection : public zbtest::StubConnection {
public:
    explicit RecordingConnection(const tagZBCONNECTIONINFO& info = {}, int outputReportLength = 0)
        : StubConnection(info), m_outputReportLength(outputReportLength)
    {
    }

    void Write(CZBIOPacket* packet) override
    {
        std::unique_ptr<CZBIOPacket> owned(packet);
        const uint8_t* bytes = packet->GetDataWithReportID();
        std::lock_guard<std::mutex> guard(m_lock);
        m_written.emplace_back(bytes, bytes + packet->GetDataSizeWithReportID());
    }
    int GetUSBHIDOutputReportByteLength() override { return m_outputReportLength; }

    std::vector<Bytes> Written()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_written;
    }
    void Forget()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_written.clear();
    }

private:
    int m_outputReportLength;
    std::mutex m_lock;  // guards m_written
    std::vector<Bytes> m_written;
};

// A record of a serial line (port type 1) or of a USB device exchanging reports.
inline tagZBCONNECTIONINFO SerialRecord(const char* path = "/dev/ttyS0")
{
    tagZBCONNECTIONINFO info;
    info.m_eProductFamily = ZB_FAMILY_PROTOCOL2;
    info.m_nPortType = ZB_PORT_SERIAL;
    info.m_strDevicePath = CAtlString(path);
    return info;
}

inline tagZBCONNECTIONINFO UsbRecord(uint16_t productId = 0x160, bool hid = false)
{
    tagZBCONNECTIONINFO info;
    info.m_eProductFamily = ZB_FAMILY_PROTOCOL2;
    info.m_nPortType = ZB_PORT_USB;
    info.m_bIsUSB = true;
    info.m_bIsHID = hid;
    info.m_nUSBProductID = productId;
    return info;
}

// A packet as a port reads it: `reportId` first, then the bytes.
inline std::unique_ptr<CZBIOPacket> Packet(const Bytes& bytes, uint8_t reportId = 0)
{
    auto packet = std::make_unique<CZBIOPacket>();
    Bytes data(bytes);
    packet->FillData(data.data(), static_cast<int>(data.size()), false, false);
    packet->SetReportID(reportId);
    return packet;
}

// A frame of `payload` under `command` with its header and check byte (short up to 14 bytes).
Bytes Frame(uint8_t command, const Bytes& payload);

// Every signal of a channel as one line of text, in order; thread-safe.
class SignalRecorder : public QObject {
public:
    explicit SignalRecorder(CSerialProtocal2& channel, Qt::ConnectionType type = Qt::AutoConnection);

    std::vector<std::string> Lines() const;
    void Clear();

private:
    void Add(const std::string& line);

    mutable std::mutex m_lock;  // guards m_lines
    std::vector<std::string> m_lines;
};

// "0x00 0x01 ..." for failure messages.
std::string Hex(const Bytes& bytes);

}  // namespace fwtest
