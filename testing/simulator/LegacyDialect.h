#pragma once
// A legacy 6-byte-frame controller (see CControllerSimulator.h for what it sends and answers).

#include "ControllerDialect.h"
#include "ControllerProfiles.h"
#include "LegacyBars.h"
#include "LegacyCodec.h"

namespace zbtest {

class CLegacyDialect : public CControllerDialect {
public:
    CLegacyDialect(const LegacyProfile& profile, CFrameLog& log, int64_t nowMs);

    void Heard(const std::vector<uint8_t>& bytes, int hostRate, int64_t nowMs, ISimulatorOutbox& out) override;
    void Tick(int64_t nowMs, int hostRate, ISimulatorOutbox& out) override;
    int64_t NextTickMs() const override { return m_nextStatusMs; }
    void SetTray(uint8_t mask, ISimulatorOutbox& out) override;
    void SetButtons(uint8_t mask, ISimulatorOutbox& out) override;
    void SendBadChecksum(const SimulatorReply& frame, ISimulatorOutbox& out) override;
    void SendFrame(const SimulatorReply& frame, ISimulatorOutbox& out, int delayMs = 0) override;

    int FrameMode() const { return m_mode; }

private:
    void ContactChanged(int pointer, ContactEvent event, ISimulatorOutbox& out) override;
    void Answer(const LegacyPayload& heard, ISimulatorOutbox& out);
    // Offers a heard frame to the bars' flash personalities; true when one took it.
    bool TakenByBarFlash(const LoggedFrame& heard, const LegacyPayload& payload, ISimulatorOutbox& out);
    void Send(const LegacyPayload& payload, ISimulatorOutbox& out, int delayMs = 0);
    LegacyPayload Status() const;
    bool AnyContactDown() const;

    LegacyProfile m_profile;
    CLegacyBarAnswers m_bars;
    LegacyDecoder m_decoder;
    int m_mode;  // the frame mode this controller sends in
    int m_rate;  // the line rate it speaks at (a baud command changes it)
    int64_t m_nextStatusMs;
    uint8_t m_tools = 0;
    uint8_t m_buttons = 0;
};

}  // namespace zbtest
