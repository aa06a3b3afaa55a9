#pragma once
// The threaded port of a serial line (the termios line, the USB-serial adapter): the line is read
// as soon as its descriptor has bytes (a line without one, or whose descriptor hung up, only by
// polling) and at least every 100 ms; all bytes of a read form one packet after a 0 report id,
// and the thread gives way to its reader once the packet is queued; packets are written one a
// wake without their report id, feature packets never. Plug-and-play identification and
// automatic baud detection run on the I/O thread at a caller's request.

#include <atomic>
#include <mutex>

#include "CSerialLine.h"
#include "CThreadedPort.h"

class CThreadedSerialPort : public CThreadedPort {
public:
    static constexpr int kPlugNPlayBufferSize = 256;

    // `line` is the derived port's device, not yet built when this runs; the derived port
    // closes the port before the line goes. `clock` is the line's clock.
    CThreadedSerialPort(CSerialLine& line, IDeviceClock& clock);
    ~CThreadedSerialPort() override;

    bool IsOpen() const { return m_line.IsOpen(); }
    // The line itself, for the line-setting calls made from the caller's thread.
    CSerialLine& Line() { return m_line; }

    // On an open line: detects the controller's line settings on the I/O thread (toggling RTS
    // first when `pulseRTS`) and blocks until done. On a closed line: the last result at once.
    // A Close, or the detection stop event being set, ends a detection under way at its next
    // pause: it sends nothing more and answers as if nothing had answered.
    bool AutoDetectPortBaudRate(bool pulseRTS);
    // The event that ends detections and identifications (null: none), e.g. the stop event of the thread that asks
    // for them; it must outlive its use here. Any thread.
    void SetDetectionStopEvent(tagLINUX_EVENT_HANDLE* event) { m_detectionStop = event; }
    // On an open line: runs the identification on the I/O thread and blocks until done; a Close
    // or the detection stop event ends it as it ends a detection. Returns the zero-terminated
    // identification buffer (unchanged when the line is closed).
    char* PlugNPlayEnumerate();

    // Whether `sequence` occurs in the first `length` bytes of `buffer` (an empty one always).
    static bool FindSequence(const unsigned char* buffer, int length, const unsigned char* sequence,
                             int sequenceLength);

protected:
    std::vector<tagLINUX_EVENT_HANDLE*> WaitHandles(tagLINUX_EVENT_HANDLE* stopEvent) override;
    unsigned long WaitTimeout() override;
    bool OnWake(int index) override;
    void OnThreadEnd() override;

    void IssueRead();
    void IssueWrite();
    void OnPlugNPlayEnumerate();
    void OnAutoDetectPortBaudRate();
    // Sends the probe twice and looks for the answer in `firstLength` bytes read within 200 ms,
    // then with `secondLength` more read within 1500 ms. Sends nothing when the detection ends
    // in the pause before.
    bool TestSequence(const unsigned char* probe, int probeLength, const unsigned char* answer, int answerLength,
                      int firstLength, int secondLength);

private:
    // Hands a request to the I/O thread and waits until it is done or the thread has ended.
    void RunRequest(CWaitEvent& request, CWaitEvent& done);
    // False when the detection ended meanwhile; RTS is set again even then.
    bool PulseRts();
    // A pause of the detection on the line's clock; false when the detection ended.
    bool DetectionPause(uint64_t ms);
    bool DetectionEnded();

    CSerialLine& m_line;
    CWaitEvent m_plugNPlayRequest{false};
    CWaitEvent m_plugNPlayDone{false};
    CWaitEvent m_autoBaudRequest{false};
    CWaitEvent m_autoBaudDone{false};
    CWaitEvent m_ioThreadEnded{true};  // set while no I/O thread serves requests
    // Results: written by the I/O thread before it sets the done event, read after the wait.
    char m_plugNPlayBuffer[kPlugNPlayBufferSize] = {};
    std::atomic<bool> m_autoBaudResult{false};
    std::atomic<bool> m_pulseRTS{true};
    std::atomic<tagLINUX_EVENT_HANDLE*> m_detectionStop{nullptr};
    std::mutex m_requestLock;  // one caller's request at a time
    // I/O thread: what ends a detection (this run's stop event and the detection stop event).
    tagLINUX_EVENT_HANDLE* m_detectionEnds[2] = {};
    // I/O thread: the line's read descriptor as the wait watches it, and whether it hung up.
    tagLINUX_EVENT_HANDLE m_lineHandle;
    int m_lineDescriptor = -1;
    bool m_lineHungUp = false;
    int m_hungUpPolls = 0;
};
