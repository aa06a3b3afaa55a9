#pragma once
// Fixtures of the legacy SDK tests: a Qt application on the "minimal" platform whose event loop
// the tests turn, the service log's queued lines, and a plain blocking client of the legacy socket.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "CServiceSettings.h"
#include "QtTestApplication.h"
#include "ServiceLog.h"

namespace legacytest {

// Turns the event loop until the condition holds or the time is up; the condition's last answer.
inline bool PumpUntil(const std::function<bool()>& condition, int timeoutMs = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Turns the event loop for a while.
inline void Pump(int milliseconds)
{
    PumpUntil([] { return false; }, milliseconds);
}

// The application object of one test.
class QtApplication : public QtTestApplication {
public:
    QtApplication() : QtTestApplication("minimal", "legacy") {}
};

// The service log of one test, every level on; the texts of the lines queued so far.
class LogLines {
public:
    explicit LogLines(unsigned long traceFlags = 0xFF)
    {
        m_settings.SetTraceFlags(traceFlags);
        ConstructServiceLog();
        AttachServiceLogSettings(&m_settings);
    }
    ~LogLines()
    {
        DeconstructServiceLog();
        AttachServiceLogSettings(nullptr);
    }

    // Takes the queued lines into the list and answers it.
    const std::vector<std::string>& Lines()
    {
        unsigned int remaining = 0;
        while (tagZBLOGMESSAGE* message = GetNextLogMessageFromQueue(&remaining)) {
            m_lines.emplace_back(CAtlStringToAscii(message->strMessage));
            delete message;
        }
        return m_lines;
    }
    int Count(const std::string& text)
    {
        int count = 0;
        for (const std::string& line : Lines())
            count += line == text;
        return count;
    }

private:
    CServiceSettings m_settings;
    std::vector<std::string> m_lines;
};

// A blocking client on 127.0.0.1 whose waits turn the event loop, so that the service side runs.
class Client {
public:
    // `receiveBuffer`: the kernel's receive buffer of the client, when not 0.
    explicit Client(unsigned short port, int receiveBuffer = 0) : m_socket(socket(AF_INET, SOCK_STREAM, 0))
    {
        if (receiveBuffer)
            setsockopt(m_socket, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_port = htons(port);
        inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
        m_connected = connect(m_socket, reinterpret_cast<sockaddr*>(&server), sizeof server) == 0;
    }
    ~Client() { Close(); }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    bool IsConnected() const { return m_connected; }
    unsigned short LocalPort() const
    {
        sockaddr_in local{};
        socklen_t length = sizeof local;
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&local), &length);
        return ntohs(local.sin_port);
    }
    void Close()
    {
        if (m_socket >= 0)
            close(m_socket);
        m_socket = -1;
    }
    bool Send(const std::vector<uint8_t>& bytes)
    {
        return send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // Up to `count` bytes, fewer when the time is up or the server ended the connection.
    std::vector<uint8_t> Read(size_t count, int timeoutMs = 5000)
    {
        std::vector<uint8_t> bytes;
        PumpUntil(
            [&] {
                uint8_t buffer[4096];
                pollfd ready{m_socket, POLLIN, 0};
                if (poll(&ready, 1, 0) != 1)
                    return false;
                const ssize_t got = recv(m_socket, buffer, std::min(sizeof buffer, count - bytes.size()), 0);
                if (got <= 0) {
                    m_ended = true;
                    return true;
                }
                bytes.insert(bytes.end(), buffer, buffer + got);
                return bytes.size() >= count;
            },
            timeoutMs);
        return bytes;
    }
    // Whether the server ended the connection (reading what is still there).
    bool WaitForEnd(int timeoutMs = 5000)
    {
        PumpUntil(
            [&] {
                Read(1 << 16, 0);
                return m_ended;
            },
            timeoutMs);
        return m_ended;
    }

private:
    int m_socket;
    bool m_connected = false;
    bool m_ended = false;
};

// Bytes of a big-endian dword.
inline void AppendDWord(std::vector<uint8_t>& bytes, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<uint8_t>(value >> shift));
}

}  // namespace legacytest
