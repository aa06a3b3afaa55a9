#pragma once
// The answer to a CIPCACKRequestMessage (id 1026): the request's blocking id and the
// acknowledgement code. Only ACK_CODE acknowledges.

#include "CBlockingResponseMessageBase.h"

class CIPCACKResponseMessage : public CBlockingResponseMessageBase {
public:
    static constexpr int MESSAGE_ID = 1026;
    static constexpr unsigned int ACK_CODE = 3537;

    // Blocking id 0 and code 0, to be read from a buffer.
    CIPCACKResponseMessage();
    CIPCACKResponseMessage(unsigned long blockingID, unsigned int code);
    static void Create(CSmartPointer<CIPCACKResponseMessage>* out, unsigned long blockingID, unsigned int code);

    unsigned int GetCode() const { return m_code; }
    bool IsAcknowledgement() const { return m_code == ACK_CODE; }

    unsigned long GetContentSize() override;
    void SerializeContent(char** cursor) override;
    bool DeserializeContent(char** cursor) override;

private:
    unsigned int m_code;
};
