#pragma once
// The interactive table's controller side of the table orientation, played on the simulator's
// handlers:
//  - A2 (get bezel profiles) is answered A2 [0] (profiles ready), or A2 [1] while failures are
//    scripted;
//  - A0 [block hi, block lo] is answered A0 [block hi, block lo, kBlockBytes bytes] with block
//    `block` of the transfer memory, whose byte i is TransferByte(i); a block of 79 or more
//    carries no bytes; one answer can be scripted to carry another block;
//  - the report mode is the protocol's own device control (02 [08, 08] on, 02 [08, 00] off),
//    answered with bit 3 of the control byte, as every protocol-2 controller does.
// The device data packets of a contact (command 04, format 3: one block per camera, edges in
// 1/64 pixel) come from the table model of the orientation's tests: 20 cameras of known
// projection matrices (the ideal ones unless given) and a finger of kFingerRadius.
// The service's device table has no table controller, so its status reports leave the board's
// model as it is: a test gives model 169 through the diagnostics call ZBSDKSetBoardModelNumber, as
// any client may for a model the service cannot look up, and the model stays.
// Thread-safe; make it on the thread of the table dialogs, as it builds the process's lens table.

#include <cstdint>
#include <mutex>
#include <vector>

#include "ControllerDialect.h"
#include "ControllerProfiles.h"
#include "coenginetypes.h"

namespace zbtest {

class CControllerSimulator;

// A quick standard protocol-2 controller that reports its contacts in format 3.
Protocol2Profile QuickTableProfile();

class CTableAnswers {
public:
    static constexpr int kBlocks = 79;
    static constexpr int kBlockBytes = 128;  // 79 blocks: 10112 bytes, the 20 profiles and more

    // Cameras: 20 projection matrices, or null for the ideal ones.
    explicit CTableAnswers(const ProjMatrix_t* cameras = nullptr);

    // The table's cameras from now on: 20 projection matrices.
    void SetCameras(const ProjMatrix_t* cameras);

    // Byte `index` of the transfer memory.
    static uint8_t TransferByte(int index);

    // The next `count` profile requests fail (A2 [1]).
    void FailProfileRequests(int count);
    // The next request for block `asked` is answered with block `answered`.
    void AnswerBlockWith(int asked, int answered);

    std::vector<SimulatorReply> Answer(uint8_t command, const std::vector<uint8_t>& payload);
    void Install(CControllerSimulator& simulator);

    // What was asked, in order of arrival.
    int ProfileRequests() const;
    std::vector<int> BlockRequests() const;

    // The payload of a device data packet of a finger at the table point (x, y) (display heights),
    // every report marked not single unless `single`; of no contact at all.
    std::vector<uint8_t> ContactPacket(double x, double y, bool single = true) const;
    std::vector<uint8_t> NoContactPacket() const;
    // Those packets sent by the simulator as device data (command 04).
    void SendContact(CControllerSimulator& simulator, double x, double y, bool single = true) const;
    void SendNoContact(CControllerSimulator& simulator) const;

private:
    SimulatorReply Block(int asked);

    mutable std::mutex m_lock;  // guards everything below
    ProjMatrix_t m_cameras[20];
    int m_failures = 0;
    int m_profileRequests = 0;
    std::vector<int> m_blockRequests;
    int m_substituteAsked = -1;
    int m_substituteAnswered = -1;
};

}  // namespace zbtest
