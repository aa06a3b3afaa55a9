#pragma once
// A protocol-2 controller (see CControllerSimulator.h for what it sends and answers).

#include "ControllerDialect.h"
#include "ControllerProfiles.h"
#include "Sp2Codec.h"

namespace zbtest {

class CProtocol2Dialect : public CControllerDialect {
public:
    CProtocol2Dialect(const Protocol2Profile& profile, CFrameLog& log, int64_t nowMs);

    void Heard(const std::vector<uint8_t>& bytes, int hostRate, int64_t nowMs, ISimulatorOutbox& out) override;
    void Tick(int64_t nowMs, int hostRate, ISimulatorOutbox& out) override;
    int64_t NextTickMs() const override;
    void SetTray(uint8_t mask, ISimulatorOutbox& out) override;
    void SetButtons(uint8_t mask, ISimulatorOutbox& out) override;
    void SendBadChecksum(const SimulatorReply& frame, ISimulatorOutbox& out) override;
    void SendFrame(const SimulatorReply& frame, ISimulatorOutbox& out, int delayMs = 0) override;

private:
    void ContactChanged(int pointer, ContactEvent event, ISimulatorOutbox& out) override;
    void Restarted(int64_t nowMs) override;
    void Answer(const LoggedFrame& heard, ISimulatorOutbox& out);
    void AnswerDeviceControl(const std::vector<uint8_t>& payload, ISimulatorOutbox& out);
    void AnswerDeviceInfo(const std::vector<uint8_t>& payload, ISimulatorOutbox& out);
    void AnswerRoomControl(const std::vector<uint8_t>& payload, ISimulatorOutbox& out);
    void AnswerThresholds(uint8_t command, const std::vector<uint8_t>& payload, size_t kindAt,
                          ISimulatorOutbox& out);
    void AnswerTestData(uint8_t command, const std::vector<uint8_t>& payload, ISimulatorOutbox& out);
    LoggedFrame Encoded(uint8_t command, const std::vector<uint8_t>& payload) const;
    void Send(uint8_t command, std::vector<uint8_t> payload, ISimulatorOutbox& out, int delayMs = 0);
    std::vector<uint8_t> StatusPayload() const;
    std::vector<uint8_t> SinglePointerReport(int pointer, const Contact& contact) const;
    std::vector<uint8_t> MultiContactReport(int changedPointer) const;

    Protocol2Profile m_profile;
    Sp2Decoder m_decoder;
    bool m_hostAsked = false;  // a status request came: reports answer requests from now on
    // When the status reply queued last goes out (frame log clock): a contact report never
    // overtakes it, so the host never reads contact bits older than the report before them.
    int64_t m_statusReplyDueMs = 0;
    // When the contact report queued last goes out: reports leave in the order of the contacts,
    // and no other frame queued after it overtakes it.
    int64_t m_contactReportDueMs = 0;
    int64_t m_nextStatusMs;
    uint8_t m_leds = 0;
};

}  // namespace zbtest
