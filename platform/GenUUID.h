#pragma once
// New unique identifiers: a prefix and 25 characters of a random UUID in base 32.

#include "CAtlString.h"

class GenUUID {
public:
    // prefix + 25 characters (RFC 4648 extended-hex alphabet) of a new random UUID.
    static CAtlString NewId(const CAtlString& prefix);

    // The first 125 bits of the 16 bytes, most significant first, as 25 characters 0-9A-V.
    static CAtlString Encode(const unsigned char (&uuid)[16]);
};
