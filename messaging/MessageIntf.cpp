#include "MessageIntf.h"

#include <cstring>

void MessageIntf::SerializeInto(char* data)
{
    CSmartPointer<MessageBufferIntf> buffer;
    Serialize(&buffer);
    char* bytes = nullptr;
    unsigned long size = 0;
    if (buffer)
        buffer->GetInternalBuffer(&bytes, &size);
    if (bytes && size)
        std::memcpy(data, bytes, size);
}
