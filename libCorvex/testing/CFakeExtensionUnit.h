#pragma once
// The cameras' extension unit 5 over an emulated serial flash, for the camera engine's tests. It
// stands in for the device I/O while it lives and answers the extension-unit requests on the
// descriptors it serves; every other call goes to the device I/O that was current before it (the
// system's or another fake's). Transfers are recorded, failures can be injected, and the flash can
// be seeded with bytes or with a parameter record.
//
// The flash behaves like NOR flash: an erase sets its sector to FF, a write can only clear bits.
// A read-back of the command block answers the last command with bit 0 of its command byte set
// when the command failed, and for a read the bytes read.

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "CCorvexCameraExtensionUnit.h"
#include "CCorvexCameraParameters.h"
#include "IDeviceIO.h"

class CFakeExtensionUnit : public IDeviceIO {
public:
    static constexpr unsigned int kFlashSize = 0x3800;

    struct Transfer {
        unsigned long request = 0;
        uint8_t unit = 0;
        uint8_t selector = 0;
        std::vector<uint8_t> bytes;  // what was sent (set) or answered (get)
        int error = 0;               // errno of a failed request, else 0
        std::chrono::steady_clock::time_point at;
    };

    CFakeExtensionUnit();
    ~CFakeExtensionUnit() override;
    CFakeExtensionUnit(const CFakeExtensionUnit&) = delete;
    CFakeExtensionUnit& operator=(const CFakeExtensionUnit&) = delete;

    // A real descriptor (an eventfd) served as the unit; closed through Close or at destruction.
    int OpenUnit();
    // Descriptors opened on `path` from now on are served (an eventfd when the path opens nowhere).
    void ServePath(const std::string& path);

    // The flash.
    void SeedFlash(unsigned short address, const std::vector<uint8_t>& bytes);
    // The record of these parameters at 2048, as the camera keeps it.
    void SeedRecord(const CCorvexCameraParameters& parameters);
    std::vector<uint8_t> Flash(unsigned short address, unsigned int count);

    // Injected failures, in force until changed.
    // Requests of this number fail with `error` after `successes` more of them succeed; error 0
    // lifts it.
    void FailRequests(unsigned long request, int error, int successes = 0);
    // Erases of this sector fail (the request fails with EIO).
    void FailErase(unsigned char sector, bool fail = true);
    // Flash reads and writes touching addresses from `address` on report failure in their status.
    void FailFlashFrom(unsigned int address);

    // What was asked.
    std::vector<Transfer> Transfers();
    std::vector<CCorvexCameraExtensionUnit::ControlMapping> Mappings();
    // The set transfers of selector 4 that carried this command kind: 0x88 erase, 4 write, 0 read.
    std::vector<Transfer> FlashCommands(unsigned char kind);
    // The value a control holds (the bytes last set, little-endian as sent).
    std::vector<uint8_t> Control(unsigned char selector);
    void SetControl(unsigned char selector, const std::vector<uint8_t>& bytes);
    void ClearRecord();

    int Open(const char* path, int flags) override;
    int Close(int fd) override;
    ssize_t Read(int fd, void* buffer, size_t length) override;
    ssize_t Write(int fd, const void* data, size_t length) override;
    int Ioctl(int fd, unsigned long request, void* argument) override;
    void* Mmap(size_t length, int protection, int flags, int fd, off_t offset) override;
    int Munmap(void* address, size_t length) override;
    int GetAttributes(int fd, termios* attributes) override;
    int SetAttributes(int fd, int when, const termios* attributes) override;
    int Flow(int fd, int action) override;
    int FlushQueues(int fd, int queues) override;
    bool DescriptorsPollable() const override { return m_previous.DescriptorsPollable(); }
    bool PathNamesDevice(const char* path, int fd) override { return m_previous.PathNamesDevice(path, fd); }

private:
    struct Injected {
        int error = 0;
        int successes = 0;
    };
    // Under m_lock. 0 or the errno the request fails with.
    int Inject(unsigned long request);
    int Transferred(unsigned long request, CCorvexCameraExtensionUnit::ControlTransfer& transfer);
    int FlashCommand(const uint8_t* block);
    bool FlashRangeFails(unsigned int address, unsigned int count) const;

    IDeviceIO& m_previous;
    std::mutex m_lock;  // guards every member below
    std::set<int> m_served;
    std::set<int> m_own;  // eventfds made here
    std::set<std::string> m_paths;
    std::vector<uint8_t> m_flash;
    std::map<unsigned char, std::vector<uint8_t>> m_controls;
    std::vector<uint8_t> m_reply;  // the command block a read-back answers
    std::map<unsigned long, Injected> m_injected;
    std::set<unsigned char> m_failingErases;
    unsigned int m_failFlashFrom = kFlashSize;
    std::vector<Transfer> m_transfers;
    std::vector<CCorvexCameraExtensionUnit::ControlMapping> m_mappings;
    DeviceIOSeam::CScopedOverride m_override;  // last: installed once the rest is ready
};
