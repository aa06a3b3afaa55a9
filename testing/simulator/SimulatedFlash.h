#pragma once
// The flash memory of a simulated protocol-2 device and its upgrade commands, answered as the
// device of `deviceType` and `deviceId`:
//  - F0 [type, id, kind, start] -> [type, id, 1] (0 with refuseUpgrade); the device is now in
//    flash mode. F1 to F3 are answered only in flash mode, and only for this device.
//  - F1 [type, id, pointer32] -> [type, id, pointer32]: the flash pointer is set.
//  - F2 [type, id, data...] -> [type, id, 1, next pointer32] with the data written at the
//    pointer; while refusals are left, one is used instead: [type, id, 0, pointer32], nothing
//    written.
//  - F3 [type, id, kind] -> [type, id, checksumAnswer]; flash mode ends.
// A word-addressed device (model 142) counts its pointer in 16-bit words: the data of pointer p
// lands at byte 2p, and the pointer moves by half the bytes written.
// Camera sets (cameraSet): `deviceId` is the mask of the cameras present; a frame addressed to
// any non-empty subset of it is taken, and its answer carries the mask of the cameras that answer:
// the addressed ones less those that refuse that command (refusingCameras, refusedCommand 0 for
// every command). The cameras that answer write the data.
// Kinds: F0 with a kind bit outside acceptedKinds is refused (status 0); with confirmBootloader,
// F0 of the boot loader kind (bit 1) is answered with F4 [type, id], and the host's F4
// [type, id, 1, normal] then with F0 [type, id, 1].
//
// Thread-safe: the simulator's thread answers, a test reads the memory. Used through a
// simulator's handlers (Install), or directly by a test that plays the line itself (Answer).

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "ControllerDialect.h"

namespace zbtest {

class CControllerSimulator;

class CSimulatedFlash : public std::enable_shared_from_this<CSimulatedFlash> {
public:
    struct Options {
        uint8_t deviceType = 0x01;
        uint8_t deviceId = 0;
        bool wordAddressed = false;
        bool refuseUpgrade = false;
        int dataRefusals = 0;  // data frames refused before the first is written; -1: all
        uint8_t checksumAnswer = 1;
        bool cameraSet = false;
        uint8_t refusingCameras = 0;
        uint8_t refusedCommand = 0;
        uint8_t acceptedKinds = 0xFF;
        bool confirmBootloader = false;
    };

    explicit CSimulatedFlash(const Options& options) : m_options(options) {}

    // Makes `simulator` answer F0 to F3 through this flash; the simulator keeps it alive.
    void Install(CControllerSimulator& simulator);
    // The answers to one frame from the host (none for a command that is not answered).
    std::vector<SimulatorReply> Answer(uint8_t command, const std::vector<uint8_t>& payload);

    // Every byte written, by byte address.
    std::map<uint32_t, uint8_t> Memory() const;
    bool InFlashMode() const;
    // How many data frames were written and refused.
    int DataWrites() const;
    int DataRefusals() const;
    // Kind bits and normal-image flags of the upgrade requests, in order.
    std::vector<std::pair<uint8_t, uint8_t>> UpgradeRequests() const;
    // Whether this flash answers a frame addressed to (type, id).
    bool Addresses(uint8_t type, uint8_t id) const;

private:
    std::vector<SimulatorReply> AnswerData(const std::vector<uint8_t>& payload);
    std::vector<uint8_t> WithPointer(std::vector<uint8_t> head) const;
    // The id byte of an answer to `command` addressed to `id`.
    uint8_t AnsweringId(uint8_t command, uint8_t id) const;
    std::vector<SimulatorReply> AnswerUpgrade(uint8_t command, const std::vector<uint8_t>& payload);

    const Options m_options;
    mutable std::mutex m_lock;  // guards the members below
    std::map<uint32_t, uint8_t> m_memory;
    bool m_flashMode = false;
    uint32_t m_pointer = 0;
    int m_refusalsLeft = m_options.dataRefusals;
    int m_writes = 0;
    int m_refusals = 0;
    std::vector<std::pair<uint8_t, uint8_t>> m_upgradeRequests;
};

}  // namespace zbtest
