#pragma once
// The one connection implementation: it holds one threaded port of every kind and forwards each
// operation to the port its record's port type selects; the other ports are never opened.
// Unknown port types (7 and above 8) open nothing: Open fails, reads give nothing, writes are
// discarded. The connection adds no lock: reading belongs to one consumer thread, writing and
// flushing may come from any thread.

#include "CThreadedBTPort.h"
#include "CThreadedCOMPort.h"
#include "CThreadedCalvennePort.h"
#include "CThreadedHIDPort.h"
#include "CThreadedProlificPort.h"
#include "CThreadedUSBPort.h"
#include "CThreadedVirtualCorvexPort.h"
#include "IZBConnection.h"

class CZBConnection : public IZBConnection {
public:
    // Copies the record and builds the seven ports; throws CExceptionBase when a port cannot
    // get its events.
    explicit CZBConnection(const tagZBCONNECTIONINFO& info);
    // The same with ports that run on `clock` (which outlives them) instead of the current one.
    CZBConnection(const tagZBCONNECTIONINFO& info, IDeviceClock& clock);
    // Closes, and leaves the touch-frame daemon's supervision, before the ports go.
    ~CZBConnection() override;

    // 0 success, 2 no such device, 3 permission denied, 1 any other failure.
    int Open() override;
    bool IsOpen() override;
    void Close() override;
    CZBIOPacket* Read() override;
    tagLINUX_EVENT_HANDLE* GetReadEvent() override;
    void Write(CZBIOPacket* packet) override;
    bool Flush() override;
    // The serial identification (port types 0 to 2), "DOES NOT APPLY" (3 to 6 and 8), else empty.
    CAtlString PlugNPlayEnumerate() override;
    // The serial line operations: port types 0 to 2; 0 (false) for the others.
    int SetPortBaudRate(int baudRate, unsigned char byteSize, unsigned char parity, unsigned char stopBits) override;
    int GetPortBaudRate(int* baudRate, unsigned char* byteSize, unsigned char* parity,
                        unsigned char* stopBits) override;
    int CycleNextPortBaudRate(int* baudRate, unsigned char* byteSize, unsigned char* parity,
                              unsigned char* stopBits) override;
    bool AutoDetectPortBaudRate(bool pulseRTS) override;
    void SetDetectionStopEvent(tagLINUX_EVENT_HANDLE* event) override;
    bool IsUVCFilterInstalled() override { return true; }
    bool IsUVCFilterNeeded() override { return false; }
    bool IsUVCFilterReinstallNeeded() override { return false; }
    // Stores the number; the HID and raw USB ports also take "<friendly name> (<n>)" as their
    // name ("unknown" for an empty friendly name).
    void SetBoardNumber(int boardNumber) override;
    // -1 until SetBoardNumber.
    int GetBoardNumber() override { return m_nBoardNumber; }
    // The raw USB port's report lengths (logged); 0 for other port types.
    int GetUSBHIDInputReportByteLength() override;
    int GetUSBHIDOutputReportByteLength() override;

protected:
    // The port of the packet-queue operations: types 0 to 6 and 8; null for the others.
    CThreadedPort* QueuePort();
    // The serial port of types 0 to 2; null for the others.
    CThreadedSerialPort* SerialPort();

    // Built in this order, destroyed in the reverse.
    CThreadedHIDPort m_hidPort;
    CThreadedUSBPort m_usbPort;
    CThreadedCOMPort m_comPort;
    CThreadedBTPort m_btPort;
    CThreadedProlificPort m_prolificPort;
    CThreadedVirtualCorvexPort m_corvexPort;
    CThreadedCalvennePort m_calvennePort;
    int m_nBoardNumber = -1;
};

// A connection for the record, owned by the caller; null for a null record or when the
// connection cannot be built (the error is traced).
IZBConnection* CreateIZBConnection(tagZBCONNECTIONINFO* info);
// A default connection: family 0, port type 0, everything empty except m_bReserved1.
IZBConnection* CreateIZBConnection();
