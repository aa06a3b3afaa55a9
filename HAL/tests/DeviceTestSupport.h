#pragma once
// Helpers of the device-layer tests: a folder tree standing in for /dev and /sys, a recorder of
// the device layer's log lines, and a wait for packets from a threaded port.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "CDeviceRoots.h"
#include "CThreadBase.h"
#include "CZBIOPacket.h"
#include "ILogProducer.h"
#include "MonotonicClock.h"

namespace devtest {

// A fresh folder below the test's temporary folder, made the device roots while the object lives.
class CDeviceTree {
public:
    CDeviceTree();
    ~CDeviceTree();

    // Creates the file (and its folders) below the root, from a system path.
    void AddFile(const std::string& systemPath, const std::string& content = "");
    void AddFolder(const std::string& systemPath);
    // Creates a symbolic link at the system path with the target as given (relative or absolute).
    void AddLink(const std::string& systemPath, const std::string& target);
    const std::string& Root() const { return m_root; }

private:
    std::string m_root;
    CDeviceRoots m_roots;
    DeviceRootsSeam::CScopedOverride m_override;
};

// Records the lines of the device layer's log while the object lives.
class CLogRecorder : public ILogConsumer {
public:
    struct Line {
        std::wstring file;
        unsigned long line;
        unsigned char level;
        std::wstring text;
    };

    CLogRecorder() { halLogProducer_G.SetLogConsumer(this); }
    ~CLogRecorder() override { halLogProducer_G.SetLogConsumer(nullptr); }

    void OnReceiveLog(const wchar_t* file, unsigned long line, unsigned char level, const wchar_t* text) override;
    std::vector<Line> Lines();
    // The texts of the lines at this level, in order.
    std::vector<std::wstring> Texts(unsigned char level);
    bool Contains(const std::wstring& text);

private:
    std::mutex m_lock;
    std::vector<Line> m_lines;  // guarded by m_lock
};

// The bytes of a packet, report id first.
std::vector<unsigned char> Bytes(const CZBIOPacket& packet);
// A new packet of these bytes, report id first.
CZBIOPacket* NewPacket(std::vector<unsigned char> bytes, bool feature = false);

// Collects packets from a port's read side until `count` came or `timeoutMs` passed.
template <class Port>
std::vector<std::vector<unsigned char>> WaitForPackets(Port& port, size_t count, int timeoutMs)
{
    std::vector<std::vector<unsigned char>> packets;
    const uint64_t deadline = MonotonicClock::Milliseconds() + static_cast<uint64_t>(timeoutMs);
    while (packets.size() < count) {
        while (CZBIOPacket* raw = port.Read()) {
            std::unique_ptr<CZBIOPacket> packet(raw);
            packets.push_back(Bytes(*packet));
        }
        const uint64_t now = MonotonicClock::Milliseconds();
        if (packets.size() >= count || now >= deadline)
            break;
        tagLINUX_EVENT_HANDLE* readEvent = port.GetReadEvent();
        CThreadBase::WaitForEvents(&readEvent, 1, static_cast<unsigned long>(deadline - now));
    }
    return packets;
}

}  // namespace devtest
