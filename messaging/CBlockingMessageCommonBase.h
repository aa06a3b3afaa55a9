#pragma once
// Base of blocking requests and responses: the header carries the blocking id that pairs a
// response with its request. Wire: id (4), kind (1), blocking id (4), content.

#include "CMessageCommonBase.h"

class CBlockingMessageCommonBase : public CMessageCommonBase {
public:
    explicit CBlockingMessageCommonBase(int id) : CMessageCommonBase(id) {}

    unsigned long GetBlockingID() const { return m_blockingID; }
    void SetBlockingID(unsigned long blockingID) { m_blockingID = blockingID; }

protected:
    unsigned long GetHeaderSize() override;
    void SerializeHeader(char** cursor) override;
    bool DeserializeHeader(char** cursor) override;

private:
    unsigned long m_blockingID = 0;  // 32 bits on the wire
};
