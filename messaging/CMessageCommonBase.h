#pragma once
// Base of every message: the common header (id and kind), sizing, and building and reading the
// buffer. A concrete class says how large its content is and how to write and read it.

#include "MessageIntf.h"

class CMessageCommonBase : public MessageIntf {
public:
    explicit CMessageCommonBase(int id) : m_messageID(id) {}

    int GetMessageID() override { return m_messageID; }
    unsigned long GetMessageSize() override { return GetHeaderSize() + GetContentSize(); }
    // Final, so that both ways of sending write the same bytes: a kind says how through its
    // header and content.
    void Serialize(CSmartPointer<MessageBufferIntf>* out) final;
    void SerializeInto(char* data) final;
    // False for a null buffer, a buffer shorter than the header, or a header whose id or kind
    // differ from this object's; otherwise the result of DeserializeContent.
    bool Deserialize(MessageBufferIntf* buffer) override;
    void PrintDebugTrace() override {}

    // Bytes of content; SerializeContent writes exactly that many.
    virtual unsigned long GetContentSize() = 0;
    virtual void SerializeContent(char** cursor) = 0;
    // Reads the content; must not read past GetContentEnd() and returns false when the content
    // does not fit in what is left.
    virtual bool DeserializeContent(char** cursor) = 0;

    static unsigned long GetCommonMessageHeaderSize() { return 5; }
    // Id as int, kind as unsigned byte.
    void SerializeCommonMessageHeader(char** cursor);
    // True only when id and kind equal this object's.
    bool DeserializeCommonMessageHeader(char** cursor);

protected:
    // The whole header: the common one and what the kind adds.
    virtual unsigned long GetHeaderSize() { return GetCommonMessageHeaderSize(); }
    virtual void SerializeHeader(char** cursor) { SerializeCommonMessageHeader(cursor); }
    virtual bool DeserializeHeader(char** cursor) { return DeserializeCommonMessageHeader(cursor); }

    // End of the bytes being read; set while DeserializeContent runs.
    const char* GetContentEnd() const { return m_contentEnd; }

private:
    int m_messageID;
    const char* m_contentEnd = nullptr;
};
