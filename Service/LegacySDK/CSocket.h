#pragma once
// A TCP socket over a POSIX descriptor, which it owns: non-blocking and closed on exec. Failures
// set the platform's last error to the matching Windows Sockets code. Every call answers false
// (or 0) when there is no descriptor.
//
// Readiness is reported through Qt socket notifiers on the thread that enables them (the
// service's main thread): the given notify function receives the descriptor and an event
// (read, write, accept or close) as the legacy window's socket message carries them.

#include <sys/socket.h>

#include <functional>
#include <memory>

class QSocketNotifier;

class CSocket {
public:
    // Socket events, as the socket message carries them.
    static constexpr long FD_READ = 0x01;
    static constexpr long FD_WRITE = 0x02;
    static constexpr long FD_ACCEPT = 0x08;
    static constexpr long FD_CLOSE = 0x20;
    using NotifyFunction = std::function<void(int socket, long event)>;

    CSocket();
    // Closes the descriptor.
    virtual ~CSocket();
    CSocket(const CSocket&) = delete;
    CSocket& operator=(const CSocket&) = delete;

    // A new socket of the type with SO_REUSEADDR, bound to the port of the IPv4 address (dotted
    // text; null: 127.0.0.1). On failure nothing is left open.
    bool Create(unsigned short port, int type = SOCK_STREAM, const char* address = nullptr);
    bool Bind(unsigned short port, const char* address);
    bool Listen(int backlog);
    // Takes a waiting connection into `connected`, which must have no descriptor.
    virtual bool Accept(CSocket& connected);
    bool ShutDown(int how = SHUT_RDWR);
    // Stops the notifications and closes the descriptor.
    virtual void Close();
    bool SetSockOpt(int option, const void* value, socklen_t length, int level = SOL_SOCKET);
    // recv and send: the byte count, -1 on failure (errno holds why), 0 without descriptor.
    virtual long Receive(void* buffer, size_t count, int flags = 0);
    virtual long Send(const void* buffer, size_t count, int flags = 0);

    // The local port; 0 when unbound or unknown.
    unsigned short GetLocalPort() const;
    int GetSocketHandle() const { return m_socket; }
    bool IsListening() const { return m_listening; }

    // Reports readiness from now on: a listener its connections as FD_ACCEPT, a connected socket
    // its data as FD_READ and its end (or an error) as FD_CLOSE.
    void EnableNotifications(NotifyFunction notify);
    // Whether FD_WRITE is reported when the socket can take more data.
    void WatchWritable(bool watch);
    // Pauses (false) or resumes the reports of read, accept and close.
    void SetNotificationsEnabled(bool enabled);

    // Notifications; nothing here.
    virtual void OnAccept(int) {}
    virtual void OnClose(int) {}
    virtual void OnReceive(int) {}

protected:
    int m_socket = -1;
    bool m_listening = false;

private:
    // Whether a connected socket has data (false: its peer is gone or it failed).
    bool HasDataOrEnded() const;

    NotifyFunction m_notify;
    std::unique_ptr<QSocketNotifier> m_readNotifier;
    std::unique_ptr<QSocketNotifier> m_writeNotifier;
};

// The Windows Sockets code of an errno value (10000 + the matching code; 0 for 0).
unsigned long SocketErrorFromErrno(int error);
