#pragma once
// A blocking inter-program message (id 1025): a window-message number and its arguments; the
// receiver answers with a CIPCACKResponseMessage (id 1026) once its callback has returned.

#include "CBlockingRequestMessageBase.h"
#include "CIPCMessageContent.h"

class CIPCACKRequestMessage : public CBlockingRequestMessageBase {
public:
    static constexpr int MESSAGE_ID = 1025;

    // Empty, to be read from a buffer.
    CIPCACKRequestMessage();
    // Copies the arguments (see CIPCMessageContent).
    CIPCACKRequestMessage(UINT message, const int* arguments, int count);
    static void Create(CSmartPointer<CIPCACKRequestMessage>* out, UINT message, const int* arguments, int count);

    const CIPCMessageContent& GetContent() const { return m_content; }

    unsigned long GetContentSize() override;
    void SerializeContent(char** cursor) override;
    bool DeserializeContent(char** cursor) override;

private:
    CIPCMessageContent m_content;
};
