#pragma once
// One command waiting for its acknowledgement in the protocol-2 analyser's wait list: the frame to
// resend and when it was last sent. Used by the data thread only.

#include <cstdint>

class CTimer {
public:
    enum State : int32_t {
        STATE_WAITING = 1,
        STATE_ACKNOWLEDGED = 2,
        STATE_GIVEN_UP = 3,
    };
    // CheckTimer results besides the states.
    static constexpr int CHECK_RESEND_NOW = 0;
    static constexpr int CHECK_STILL_WAITING = 1;
    // Time between two sends, and how many resends are made.
    static constexpr long kResendIntervalMs = 500;
    static constexpr int kMaxResends = 5;
    static constexpr int kMaxData = 255;

    // Resend count 0, state given up, the clock started.
    CTimer();
    // Waiting for `command`; copies up to 255 payload bytes (a longer length is cut to 255).
    CTimer(unsigned char command, const unsigned char* data, int length, int form);
    virtual ~CTimer() = default;
    CTimer(const CTimer&) = default;
    CTimer& operator=(const CTimer&) = default;

    // CHECK_RESEND_NOW (the interval has passed and resends are left: counts the resend and
    // restarts the clock), CHECK_STILL_WAITING, STATE_ACKNOWLEDGED or STATE_GIVEN_UP (after the
    // last resend, at the next check).
    int CheckTimer();
    void ResendMessage();
    void ResetAndStart();
    // Milliseconds since the last send.
    uint64_t GetElaspedTime() const;
    bool HasTimeElasped(long ms) const;
    void AckReceived() { m_nState = STATE_ACKNOWLEDGED; }
    void AckNotReceived() {}

    unsigned char GetCommandID() const { return m_nCommandID; }
    const unsigned char* GetData() const { return m_Data; }
    int GetLength() const { return m_nLength; }
    int GetPacketFormat() const { return m_nPacketFormat; }
    int GetResendCount() const { return m_nResendCount; }

private:
    int32_t m_nState = STATE_GIVEN_UP;
    uint64_t m_nStartTime = 0;
    int32_t m_nResendCount = 0;
    unsigned char m_nCommandID = 0;
    unsigned char m_Data[kMaxData] = {};
    int32_t m_nLength = 0;
    int32_t m_nPacketFormat = 0;
};
