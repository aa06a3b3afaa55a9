#pragma once
// The server side of one accepted connection's handshake, as a state driven by the listening
// thread's poll loop: write the server's 16 bytes, then read the client's registration message
// (its 4-byte length and the message). Each of the two steps has its own deadline, so one slow
// or silent client never holds up another.

#include <cstdint>
#include <memory>

#include "CSmartPointer.h"
#include "CSocketBase.h"
#include "MessagingSocketIntf.h"

class CServerBase;

class CIncomingHandshake {
public:
    enum Progress { IN_PROGRESS, COMPLETE, FAILED };

    // Takes the accepted descriptor (non-blocking from here on); each step may last `timeoutMs`.
    CIncomingHandshake(CServerBase* server, int descriptor, unsigned long timeoutMs);
    ~CIncomingHandshake();
    CIncomingHandshake(const CIncomingHandshake&) = delete;
    CIncomingHandshake& operator=(const CIncomingHandshake&) = delete;

    // Writes what the socket takes at once. A server without a handshake starts by reading.
    Progress Begin();
    // After a wait reported the socket's handle.
    Progress OnSocketEvent();
    // The deadline passed: the current step has failed.
    void Expire();
    // After FAILED: the log line of the step that failed for want of the peer (a write or read
    // that failed, the end of the stream, or the deadline), null for a malformed registration.
    // The caller logs it.
    const char* GetFailureLine() const { return m_failureLine; }

    uint64_t GetDeadline() const { return m_deadline; }
    tagLINUX_EVENT_HANDLE* GetNativeEvent() const;
    CServerBase* GetServer() const { return m_server; }
    // After COMPLETE: the id the client registered with, and the connection as a messaging
    // socket (the handshake no longer owns it).
    int GetRegistrationID() const { return m_registrationID; }
    void TakeMessagingSocket(CSmartPointer<MessagingSocketIntf>* out);

private:
    enum Step { WRITING_HANDSHAKE, READING_REGISTRATION };

    void StartStep(Step step);
    Progress Write();
    Progress Read();
    // The registration message is in: checks its length and reads its id.
    Progress Finish();
    Progress FailWriting();
    Progress FailReading();

    CServerBase* m_server;
    std::unique_ptr<CSocketBase> m_socket;
    unsigned long m_timeoutMs;
    Step m_step = WRITING_HANDSHAKE;
    uint64_t m_deadline = 0;
    const unsigned char* m_handshake;
    unsigned long m_done = 0;  // bytes of the current step moved
    std::unique_ptr<char[]> m_registration;  // length field and message
    unsigned long m_registrationSize;        // of the message, without its length field
    int m_registrationID = 0;
    const char* m_failureLine = nullptr;
};
