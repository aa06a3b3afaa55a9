#pragma once
// A posted inter-program message (id 1024): a window-message number and its arguments, sent
// without an answer.

#include "CAsyncMessageBase.h"
#include "CIPCMessageContent.h"

class CIPCMessage : public CAsyncMessageBase {
public:
    static constexpr int MESSAGE_ID = 1024;

    // Empty, to be read from a buffer.
    CIPCMessage();
    // Copies the arguments (see CIPCMessageContent).
    CIPCMessage(UINT message, const int* arguments, int count);
    static void Create(CSmartPointer<CIPCMessage>* out, UINT message, const int* arguments, int count);

    const CIPCMessageContent& GetContent() const { return m_content; }

    unsigned long GetContentSize() override;
    void SerializeContent(char** cursor) override;
    bool DeserializeContent(char** cursor) override;

private:
    CIPCMessageContent m_content;
};
