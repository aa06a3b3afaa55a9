#pragma once
// The reader thread of a serial protocol 2 channel: waits on the connection's read event (1000 ms
// at a time), takes every waiting packet and feeds it to the channel, which extracts and decodes
// the frames on this thread. The thread ends when no connection (or no read event) is set, or
// when the wait fails; detach with setZBConnection(nullptr) and wait() to stop it.

#include <QThread>

#include <memory>
#include <mutex>

class CSerialProtocal2;
class CZBIOPacket;
class IZBConnection;

class CDeviceDataHandle : public QThread {
    Q_OBJECT

public:
    static constexpr unsigned long kReadWaitMs = 1000;

    explicit CDeviceDataHandle(CSerialProtocal2* channel, QObject* parent = nullptr);
    ~CDeviceDataHandle() override;

    // Stores the connection (not owned; null detaches) under the lock; any thread.
    void setZBConnection(IZBConnection* connection);

protected:
    void run() override;

private:
    // The next waiting packet of the connection, under the lock; null when none or detached.
    std::unique_ptr<CZBIOPacket> TakePacket();

    std::mutex m_lock;                       // guards m_pConnection
    IZBConnection* m_pConnection = nullptr;  // guarded by m_lock
    CSerialProtocal2* m_pChannel;            // fed on this thread
};
