#pragma once
// The threaded port pattern: one device with one I/O thread that alone touches it. The thread
// opens the device, signals the opened event, then waits on the port's handles until its stop
// event; read packets go to the queue's read side, packets to send come from its write side.
// Each Open runs a fresh thread; Close stops and joins it, and the thread closes the device.

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "CThreadBase.h"
#include "CTwoThreadIOQueue.h"
#include "CWaitEvent.h"

class CThreadedPort {
public:
    // Poll mask of a device descriptor: readable, urgent data, error, hang-up.
    static constexpr uint32_t kDeviceEventMask = 27;
    static constexpr int kReadBufferSize = 2048;

    // `clock` paces the queue's Flush.
    CThreadedPort();
    explicit CThreadedPort(IDeviceClock& clock);
    // A derived class calls Close in its own destructor, before its device goes.
    virtual ~CThreadedPort();
    CThreadedPort(const CThreadedPort&) = delete;
    CThreadedPort& operator=(const CThreadedPort&) = delete;

    // Closes a running thread first, then starts the I/O thread on a copy of the path and waits
    // until it has tried the device. 0 when the device is open (the thread runs), else the
    // device's error code, or -1 when the thread cannot be started (no thread runs).
    int Open(const char* path);
    // Stops and joins the I/O thread, which closes the device; the input not read is dropped.
    void Close();
    // Whether the I/O thread has been started and not yet ended.
    bool IsThreadRunning() const { return m_threadRunning.load(); }

    // The queue's sides: Write takes ownership; Read's packet belongs to the caller.
    void Write(CZBIOPacket* packet) { m_queue.Write(packet); }
    CZBIOPacket* Read() { return m_queue.Read(); }
    tagLINUX_EVENT_HANDLE* GetReadEvent() const { return m_queue.GetReadEvent(); }
    bool Flush() { return m_queue.Flush(); }

protected:
    // Starts the thread object made for this Open; throws CExceptionBase when it cannot.
    virtual void StartIOThread(CThreadBase& thread);

    // The I/O thread's body: open, then wait and dispatch until the stop event. A port with a
    // pattern of its own overrides it and calls SignalOpened once it has tried the device.
    virtual void RunIOThread(tagLINUX_EVENT_HANDLE* stopEvent);

    // Hooks of the default body, all on the I/O thread, called in this order.
    // The handles to wait on, in index order, the stop event among them. A handle on the device
    // gets its descriptor in OpenDevice.
    virtual std::vector<tagLINUX_EVENT_HANDLE*> WaitHandles(tagLINUX_EVENT_HANDLE* stopEvent) = 0;
    // Opens the device: 0, or an error code.
    virtual int OpenDevice(const char* path) = 0;
    // Closes the device the thread opened, when it leaves its loop.
    virtual void CloseDevice() = 0;
    // Time-out of the next wait in ms (CThreadBase::WAIT_INFINITE: none).
    virtual unsigned long WaitTimeout() = 0;
    // Acts on a wait's result other than the stop event: a handle's index, WAIT_TIMEOUT_RESULT or
    // WAIT_FAILED_RESULT. False ends the thread (the device is closed).
    virtual bool OnWake(int index) = 0;
    // Last step of the thread, whether the device opened or not.
    virtual void OnThreadEnd() {}

    const std::string& Path() const { return m_path; }
    // Marks the device open attempt done with its result; Open returns it.
    void SignalOpened(int result);
    // Queues a copy of `count` bytes as a read packet: bytes that start with their report id, or
    // `reportId` followed by the bytes.
    void QueueReport(unsigned char* data, int count);
    void QueueReport(unsigned char reportId, unsigned char* data, int count);

    CTwoThreadIOQueue m_queue;
    unsigned char m_readBuffer[kReadBufferSize];  // I/O thread only

private:
    class CIOThread;
    void RunThread(tagLINUX_EVENT_HANDLE* stopEvent);

    std::string m_path;                  // written by Open before the thread starts
    std::unique_ptr<CIOThread> m_thread; // the caller's side: Open and Close
    CWaitEvent m_openedEvent{false};
    std::atomic<int> m_openResult{0};
    std::atomic<bool> m_threadRunning{false};
};
