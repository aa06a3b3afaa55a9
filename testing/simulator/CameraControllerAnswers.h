#pragma once
// The camera controller's side of a camera calibration, played on the simulator's handlers:
//  - lens query AC [target, camera] -> AC [target, camera, 4 x 0, k1, k2, k3, 3 x 0, centre, 0,
//    focal] (big-endian singles at 6, 10, 14, 30 and 38; 42 bytes unless shortened);
//  - alignment control 0F [sub, argument, count] -> 0F [status] (2 unless scripted per sub);
//  - raw column switch B1 [target, 0, 0, 3, on] -> B1 [target, 0, 0, on];
//  - coefficient data 12 [00 60, 12 doubles, most significant byte first] -> 12 [result hi, lo]
//    (0 unless scripted); each upload is kept;
//  - find bezel A7 [target, 0] -> A7 [target, 0, 1] (found), or the scripted bytes;
//  - IR pen status AB [...] is recorded, not answered.
// While the raw columns are on, PenAt gives the B2 report [target, 0, 0, status, column 0,
// column 1] of a pen resting at a board point, as the two cameras see it; PenButton the AB report
// of the pen's button. The test sends them (SendFrame), so every report is one it asked for.
// Thread-safe.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "ControllerDialect.h"
#include "ControllerProfiles.h"

namespace zbtest {

class CControllerSimulator;

// A camera controller the service takes for `model` (camera bars 144 and 155, large walls 147,
// 148 and 149), quick as QuickStandardProtocol2Profile.
Protocol2Profile CameraControllerProfile(int model);

// One camera as the controller knows it: its projection (column = (p0·x + p1·y + p2) /
// (p3·x + p4·y + p5) for a board point) and its lens.
struct SimulatedCamera {
    std::array<double, 6> coefficients{};
    float focal = 0;
    float centre = 0;
    std::array<float, 3> radial{};  // k1, k2, k3

    double Column(double x, double y) const;
};

class CCameraControllerAnswers {
public:
    CCameraControllerAnswers(SimulatedCamera camera0, SimulatedCamera camera1);

    void SetControlStatus(uint8_t sub, uint8_t status);
    void SetCoefficientResult(int result);
    // Lens replies cut to that many bytes (0: the full 42).
    void SetLensReplyLength(size_t bytes);
    void SetBezelReply(std::vector<uint8_t> payload);

    std::vector<SimulatorReply> Answer(uint8_t command, const std::vector<uint8_t>& payload);
    void Install(CControllerSimulator& simulator);
    // The same, the handlers keeping `answers` alive as long as the simulator has them.
    static void Install(CControllerSimulator& simulator, const std::shared_ptr<CCameraControllerAnswers>& answers);

    // The B2 report of a pen at board point (x, y) (status 3: resting; 0: lifted), and one of
    // the columns given.
    SimulatorReply PenAt(double x, double y, uint8_t status = 3) const;
    SimulatorReply ColumnReport(float column0, float column1, uint8_t status) const;
    SimulatorReply PenButton() const;

    bool RawColumnsOn() const;
    // The coefficient uploads, 12 doubles each (camera 0, then camera 1).
    std::vector<std::vector<double>> Uploads() const;
    // The alignment control payloads (sub, argument, count) in order.
    std::vector<std::vector<uint8_t>> Controls() const;
    // The IR pen status payloads in order.
    std::vector<std::vector<uint8_t>> IrPenCommands() const;
    const SimulatedCamera& Camera(int index) const { return m_cameras[index]; }

private:
    std::vector<uint8_t> LensReply(uint8_t target, uint8_t camera) const;

    const SimulatedCamera m_cameras[2];
    mutable std::mutex m_lock;  // guards everything below
    std::map<uint8_t, uint8_t> m_controlStatus;
    int m_coefficientResult = 0;
    size_t m_lensReplyLength = 0;
    std::optional<std::vector<uint8_t>> m_bezelReply;
    uint8_t m_rawTarget = 0;
    bool m_rawOn = false;
    std::vector<std::vector<double>> m_uploads;
    std::vector<std::vector<uint8_t>> m_controls;
    std::vector<std::vector<uint8_t>> m_irPen;
};

}  // namespace zbtest
