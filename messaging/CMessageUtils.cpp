#include "CMessageUtils.h"

#include "CMessageConstants.h"
#include "CSerializer.h"
#include "CSmartPointer.h"

namespace {

// The buffer's bytes when it holds at least `size` of them, else null. The caller holds the
// buffer: a reference taken here would cost two atomic steps per message.
char* BytesIfAtLeast(MessageBufferIntf* buffer, unsigned long size)
{
    if (!buffer)
        return nullptr;
    char* data = nullptr;
    unsigned long length = 0;
    buffer->GetInternalBuffer(&data, &length);
    return data && length >= size ? data : nullptr;
}

}  // namespace

int CMessageUtils::DecodeMessageID(MessageBufferIntf* buffer)
{
    char* cursor = BytesIfAtLeast(buffer, 4);
    return cursor ? CSerializer::DeserializeInt(&cursor) : 0;
}

unsigned char CMessageUtils::DecodeMessageType(MessageBufferIntf* buffer)
{
    char* data = BytesIfAtLeast(buffer, 5);
    return data ? static_cast<unsigned char>(data[4]) : CMessageConstants::MESSAGE_TYPE_ASYNC;
}

unsigned long CMessageUtils::DecodeBlockingID(MessageBufferIntf* buffer)
{
    char* data = BytesIfAtLeast(buffer, 9);
    if (!data || static_cast<unsigned char>(data[4]) != CMessageConstants::MESSAGE_TYPE_BLOCKING_RESPONSE)
        return 0;
    char* cursor = data + 5;
    return CSerializer::DeserializeUnsignedLong(&cursor);
}
