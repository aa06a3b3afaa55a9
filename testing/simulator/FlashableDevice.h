#pragma once
// A protocol-2 device that the firmware updater can query and flash, played on the simulator's
// handlers. It runs its application or its boot loader:
//  - 01 system query -> [type, 1 (, camera type, camera count)];
//  - 80 [type, target, selector]: 10 -> [type, target, 10, id] with id 0 in the boot loader (also
//    for the camera type), 2 -> [type, target, 2, length, characters], versions -> [type,
//    target, selector, four numbers]; a selector listed as unsupported -> FF [80];
//  - 83 [type, 0, argument]: 0 enters the boot loader (unless reboots are ignored), 1 the
//    application; answered [type, 0, argument];
//  - 88 [type, 0, 1] -> [type, 0, 1, capability bytes]; 90 [three bytes] -> the same bytes (FF [90]
//    when it is unsupported);
//  - B3 [type, target, 31 00 0D|0E 01] -> the request followed by the camera address or the
//    channel mode;
//  - F0 to F4 only in the boot loader, to the main flash (the device type) or to the camera
//    set's flash (the camera type, addressed by camera mask). A good checksum of the main flash
//    restarts the device into its new application, which reports unasked again.
// Thread-safe: the simulator's thread answers, a test reads the state.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "ControllerDialect.h"
#include "SimulatedFlash.h"

namespace zbtest {

class CControllerSimulator;

class CFlashableDevice {
public:
    struct Options {
        uint8_t deviceType = 0x60;
        uint8_t cameraType = 0;  // 0: no cameras
        uint8_t cameraCount = 0;
        uint8_t cameraMask = 0;  // the camera positions present
        uint8_t applicationId = 7;
        bool inBootLoader = false;
        int rebootsIgnored = 0;  // reboots into the boot loader that leave it running; -1 all
        std::vector<uint8_t> capability;
        uint8_t cameraChannelMode = 0;
        std::string serialNumber = "ZB00000001";
        std::map<uint8_t, std::vector<uint8_t>> versions;  // selector -> four numbers
        std::set<uint8_t> unsupportedSelectors;
        bool powerOverrideUnsupported = false;  // 90 -> FF [90]
        // The flashes of the device and of its cameras; their device type and id are filled in.
        CSimulatedFlash::Options mainFlash;
        CSimulatedFlash::Options cameraFlash;
    };

    explicit CFlashableDevice(const Options& options);

    // Makes `simulator` answer as this device; the simulator keeps it alive.
    static std::shared_ptr<CFlashableDevice> Install(CControllerSimulator& simulator, const Options& options);
    std::vector<SimulatorReply> Answer(uint8_t command, const std::vector<uint8_t>& payload);

    bool InBootLoader() const;
    // The reboot arguments heard, in order.
    std::vector<uint8_t> Reboots() const;
    // The power override payloads heard, in order.
    std::vector<std::vector<uint8_t>> PowerOverrides() const;
    CSimulatedFlash& MainFlash() { return *m_mainFlash; }
    CSimulatedFlash& CameraFlash() { return *m_cameraFlash; }

private:
    std::vector<SimulatorReply> AnswerDeviceInfo(const std::vector<uint8_t>& payload);
    std::vector<SimulatorReply> AnswerReboot(const std::vector<uint8_t>& payload);
    std::vector<SimulatorReply> AnswerMainFlash(uint8_t command, const std::vector<uint8_t>& payload);

    const Options m_options;
    std::shared_ptr<CSimulatedFlash> m_mainFlash;
    std::shared_ptr<CSimulatedFlash> m_cameraFlash;
    mutable std::mutex m_lock;  // guards the members below
    bool m_inBootLoader;
    int m_rebootsIgnored;
    std::vector<uint8_t> m_reboots;
    std::vector<std::vector<uint8_t>> m_powerOverrides;
};

}  // namespace zbtest
