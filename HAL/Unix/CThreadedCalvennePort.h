#pragma once
// The port of a touch frame served by the driver daemon (port type 8): the I/O thread reads the
// daemon's output FIFO (each chunk one packet after report id 6) and writes packets, without
// their report id, to the daemon's input FIFO, 20 ms apart. The FIFOs are found in /tmp by the
// name of the driver's device node; the path given to Open is not used. The port is open while
// both FIFOs are; it closes when the daemon closes its end.

#include <string>

#include "CNamedPipePort.h"
#include "CThreadedPort.h"

class CThreadedCalvennePort : public CThreadedPort {
public:
    // Packets shorter than this (report id included) are refused.
    static constexpr int kMinPacketSize = 64;
    static constexpr unsigned char kReportId = 6;

    // On the current device I/O and clock.
    CThreadedCalvennePort();
    CThreadedCalvennePort(IDeviceIO& io, IDeviceClock& clock);
    ~CThreadedCalvennePort() override;

    // Drops the packets waiting to be written, finds the FIFOs and starts the I/O thread, which
    // opens them (waiting a bounded time for the daemon's ends). 2 when no FIFOs are found, -1
    // when the thread cannot start, else 0, whether or not the FIFOs opened: IsOpen tells.
    int Open(const char* path);
    bool IsOpen() const { return m_outputFifo.IsOpen() && m_inputFifo.IsOpen(); }
    // Queues a packet of at least kMinPacketSize bytes while the port is open; deletes others.
    void Write(CZBIOPacket* packet);

    // Looks up the daemon's FIFOs in /tmp: the entries whose names contain the driver node's
    // name, the one with "in" written to, the one with "out" read. True when a FIFO to read
    // was found. Paths are system paths.
    bool GetFPpipeNames();
    const std::string& OutputFifoPath() const { return m_outputPath; }
    const std::string& InputFifoPath() const { return m_inputPath; }

protected:
    std::vector<tagLINUX_EVENT_HANDLE*> WaitHandles(tagLINUX_EVENT_HANDLE* stopEvent) override;
    // Opens both FIFOs: 0, ESRCH when the supervised daemon has gone, EPIPE when a FIFO cannot
    // be opened.
    int OpenDevice(const char* path) override;
    void CloseDevice() override;
    unsigned long WaitTimeout() override { return CThreadBase::WAIT_INFINITE; }
    bool OnWake(int index) override;

private:
    // Opens the write end once the daemon reads its input FIFO, within a bounded wait.
    int OpenOutputFifo(const std::string& path);
    // One read of the output FIFO into a packet: the read's result.
    int IssueRead();
    void IssueWrite();

    IDeviceClock& m_clock;
    CNamedPipePort m_outputFifo;  // the daemon's input FIFO, written
    CNamedPipePort m_inputFifo;   // the daemon's output FIFO, read
    std::string m_outputPath;     // set by Open before the thread starts
    std::string m_inputPath;
    tagLINUX_EVENT_HANDLE m_inputHandle;          // the input FIFO while open; I/O thread only
    tagLINUX_EVENT_HANDLE* m_stopEvent = nullptr;  // of the running thread
};
