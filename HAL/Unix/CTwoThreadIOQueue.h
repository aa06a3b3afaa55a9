#pragma once
// The two packet queues of a port: the read queue (I/O thread -> user) and the write queue
// (users -> I/O thread), each with its own lock and manual-reset event. The read event is set
// when a packet comes to an empty queue and reset by the Read that finds it empty, so the user
// drains until it gets null and pays one set and one reset per batch. Every pop of the write
// queue resets its event. The read queue holds at most kReadQueueCap packets: a device that
// sends faster than its user reads loses its oldest input, which is counted.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

#include "CSCriticalSection.h"
#include "CWaitEvent.h"
#include "CZBIOPacket.h"

class IDeviceClock;

class CTwoThreadIOQueue {
public:
    // Throws CSystemException when an event cannot be made. `clock` paces Flush.
    CTwoThreadIOQueue();
    explicit CTwoThreadIOQueue(IDeviceClock& clock);
    // Deletes the packets still queued, read queue first. The owner has stopped its I/O thread.
    virtual ~CTwoThreadIOQueue();
    CTwoThreadIOQueue(const CTwoThreadIOQueue&) = delete;
    CTwoThreadIOQueue& operator=(const CTwoThreadIOQueue&) = delete;

    static constexpr size_t kReadQueueCap = 4096;

    // I/O thread: appends a packet the queue now owns, setting the read event (outside the lock)
    // when the queue was empty; drops the oldest packet when the read queue is full.
    void FillReadQueue(CZBIOPacket* packet);
    // Read packets dropped so far because the read queue was full.
    unsigned long DroppedReadPackets();
    // Deletes the read packets not taken yet and resets the read event: input of a device that
    // was closed never reaches a later user.
    void DiscardReadQueue();
    // User: the oldest read packet (the caller owns it), or null once the queue is empty, which
    // resets the read event. A packet queued from then on sets it again.
    CZBIOPacket* Read();

    // Any user thread: appends a packet the queue now owns and sets the write event.
    void Write(CZBIOPacket* packet);
    // I/O thread: the oldest packet to write (the caller owns it) or null; resets the write event.
    CZBIOPacket* EmptyWriteQueue();
    // Resets the write event without touching the queue.
    void ClearWriteEvent();
    // Whether packets wait to be written.
    bool HasPacketsToWrite();

    // Up to 64 checks 10 ms apart for an empty write queue; true as soon as it is empty.
    bool Flush();

    tagLINUX_EVENT_HANDLE* GetReadEvent() const { return m_read.event.GetNativeEvent(); }
    tagLINUX_EVENT_HANDLE* GetWriteEvent() const { return m_write.event.GetNativeEvent(); }

private:
    // One direction: its packets, its event, and the lock of both.
    struct Direction {
        // Appends and sets the event.
        void Append(CZBIOPacket* packet);
        // The oldest packet or null; resets the event either way.
        CZBIOPacket* Pop();
        bool IsEmpty();
        // Deletes the packets left, oldest first; no lock (the I/O thread has ended).
        void DeleteAll();

        std::deque<std::unique_ptr<CZBIOPacket>> packets;  // guarded by lock
        CWaitEvent event{false};
        CSCriticalSection lock;
    };

    Direction m_read;   // I/O thread -> user
    std::atomic<unsigned long> m_droppedReads{0};
    Direction m_write;  // users -> I/O thread
    IDeviceClock& m_clock;
};
