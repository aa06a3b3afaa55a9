#pragma once
// The flash personalities of a legacy controller's bars: they take the host's flash frames before
// the controller's own answers (ILegacyBarFlash; a LegacyProfile lists them in barFlash). Rate
// changes and link resets (0x18, 0xB0 .. 0x99) stay the controller's and the camera bar's.
//
// Camera bar (CSimulatedCameraBarFlash), devices 0 to 3 (cameras) and 8 (controller):
//  - Version 1, one transfer at a time, of device 8 or of device 4 (every camera):
//    B0 [dev, 11, 1] -> B0 [dev, 0, 5]; B3 [0, dev, sector] -> B3 [0, 0, 0];
//    B3 [1|2, size hi, size lo] -> B3 [1|2, 0, 0]; FF [FF, EE, EE] -> B3 [254, 0, 0], then every
//    frame is four image bytes answered by the next request B3 [254, 0, 0], until 16380 bytes
//    came: B3 [7, 0, 1 XOR every byte]. Then B3 [11, 0, 0] programs the cameras (B3 [4, cam, step]
//    for steps 5, 10, 15, then a reset answer B0 [cam, 0, 0] of each camera), B3 [5, 0, 0] the
//    controller (B0 [8, 0, 0]).
//  - Version 2: B0 [dev, FF, 0] restarts a device into its boot loader (BF [dev, 0, 0]), or out of
//    it once its sector was programmed or verified (B0 [dev, FF, 0]); BF [dev, 0, FF] -> BF [dev,
//    0, 1]; BF [10|dev, start] echoes the block start; BD [3 bytes] are the block's frames; BF
//    [20|dev, n] -> BF [20|dev, frames received]; BF [30|dev, 8F, 0] -> the sector's MD5 digest
//    (32640 bytes) as BF [30|dev, i, digest[i]], i from 15 to 0; BF [40|dev, 0, sector] -> the
//    same frame (digest request); BF [30|dev, i, byte] is the host's digest, BF [30|dev, 80|sector,
//    1] ends it -> BF [30|dev, 0, 1 when it matches, else 0]; BF [50|dev, 0, 0] programs -> BF
//    [50|dev, 0, 1].
// Display tool bar (CSimulatedDisplayBarFlash): B3 [0, 10, 0] -> B3 [0, 10, 0]; B3 [13, length]
// -> B3 [13, 0, 0]; FF [FF, EE, EE] -> B3 [FE, 0, 0], then four stream bytes a frame, each answered
// by the next request, until `length` bytes came: B3 [7, 0, 1 XOR every byte]; B3 [12, 0, 0] ->
// B3 [14, 0, 0] (or B3 [15, code, 0] with programFailure).
//
// Thread-safe: the simulator's thread answers, a test reads what was written.

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "LegacyCodec.h"

namespace zbtest {

class ILegacyBarFlash {
public:
    virtual ~ILegacyBarFlash() = default;
    // True when the frame `heard` was this bar's; its answers are appended to `replies`.
    virtual bool Take(const LegacyPayload& heard, std::vector<LegacyPayload>& replies) = 0;
};

class CSimulatedCameraBarFlash : public ILegacyBarFlash {
public:
    struct Options {
        int digestMismatches = 0;         // digests (0x30 8F) answered spoiled first
        int verifyFailures = 0;           // digest checks answered 0 first
        std::set<int> droppedFrames;      // version-2 frames (index in the sector) lost once
        int shortAcknowledgements = 0;    // block acknowledgements answered one frame short first
        bool spoilChecksum = false;       // version-1 XOR answers are off
    };

    explicit CSimulatedCameraBarFlash(const Options& options) : m_options(options) {}

    bool Take(const LegacyPayload& heard, std::vector<LegacyPayload>& replies) override;

    // What device `device` holds: 64 KiB, 0xFF where nothing was programmed.
    std::vector<uint8_t> Flash(uint8_t device) const;
    // The version-2 sector image device `device` received last (32640 bytes, 0xFF-padded).
    std::vector<uint8_t> Received(uint8_t device) const;
    int Digests() const;        // digests answered
    int BlockFrames() const;    // version-2 block frames heard
    int Programmed(uint8_t device) const;  // sectors programmed or verified into flash

private:
    struct Version2Device {
        bool boot = false;
        bool done = false;
        std::vector<uint8_t> memory;
        int blockStart = 0;
        int count = 0;
        std::array<uint8_t, 16> hostDigest{};
        int sector = 0;
    };
    enum class Stage { kIdle, kStarted, kReady, kSized, kReceiving, kChecked };

    bool TakeVersion1(const LegacyPayload& heard, std::vector<LegacyPayload>& replies);
    bool TakeVersion2(const LegacyPayload& heard, std::vector<LegacyPayload>& replies);
    void AnswerVersion2(Version2Device& state, uint8_t device, const LegacyPayload& heard,
                        std::vector<LegacyPayload>& replies);
    std::array<uint8_t, 16> Digest(const std::vector<uint8_t>& memory) const;
    void Commit(uint8_t device, uint32_t start, const std::vector<uint8_t>& bytes, size_t length);

    const Options m_options;
    mutable std::mutex m_lock;  // guards the members below
    int m_digestMismatchesLeft = m_options.digestMismatches;
    int m_verifyFailuresLeft = m_options.verifyFailures;
    std::set<int> m_dropLeft = m_options.droppedFrames;
    int m_shortAcknowledgementsLeft = m_options.shortAcknowledgements;
    std::map<uint8_t, std::vector<uint8_t>> m_flash;
    std::map<uint8_t, int> m_programmed;
    std::map<uint8_t, Version2Device> m_devices;
    int m_blockDevice = -1;  // the device of the last block start
    int m_digests = 0;
    int m_blockFrames = 0;
    // The version-1 transfer.
    Stage m_stage = Stage::kIdle;
    uint8_t m_v1Device = 0;
    uint8_t m_v1Sector = 0;
    std::vector<uint8_t> m_v1Received;
};

class CSimulatedDisplayBarFlash : public ILegacyBarFlash {
public:
    struct Options {
        bool spoilChecksum = false;
        int programFailure = 0;  // when non-zero, programming answers B3 [15, code, 0]
    };

    explicit CSimulatedDisplayBarFlash(const Options& options) : m_options(options) {}

    bool Take(const LegacyPayload& heard, std::vector<LegacyPayload>& replies) override;

    // The stream the bar received (its announced length) and whether it was programmed.
    std::vector<uint8_t> Stream() const;
    bool Programmed() const;
    int FlashRequests() const;

private:
    enum class Stage { kIdle, kRequested, kSized, kReceiving, kChecked };

    const Options m_options;
    mutable std::mutex m_lock;  // guards the members below
    Stage m_stage = Stage::kIdle;
    size_t m_length = 0;
    std::vector<uint8_t> m_stream;
    bool m_programmed = false;
    int m_requests = 0;
};

}  // namespace zbtest
