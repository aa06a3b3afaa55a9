#pragma once
// Looks into a received message buffer before anybody knows its class.

#include "MessageBufferIntf.h"

class CMessageUtils {
public:
    // The big-endian id in the first 4 bytes; 0 for a buffer shorter than 4 bytes.
    static int DecodeMessageID(MessageBufferIntf* buffer);
    // The kind byte at offset 4; 1 (asynchronous) for a buffer shorter than 5 bytes.
    static unsigned char DecodeMessageType(MessageBufferIntf* buffer);
    // The blocking id at offset 5 of a blocking response of at least 9 bytes; 0 otherwise.
    static unsigned long DecodeBlockingID(MessageBufferIntf* buffer);
};
