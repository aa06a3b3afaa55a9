#pragma once
// The byte record of a camera's parameters: format 1 written, formats 0 and 1 read, integers
// big-endian. Encode and Decode return the codes raised by the streams; nothing leaves them.

#include <cstdint>

#include "CCorvexCameraParameters.h"
#include "CInputStream.h"
#include "COutputStream.h"

class CCorvexCameraParameterCodec {
public:
    // Version 1 or 255 writes format 1; 0 answers E_NOTIMPL, others ERROR_BAD_FORMAT, nothing
    // written.
    static HRESULT Encode(COutputStream* stream, CCorvexCameraParameters* parameters, uint8_t version);
    // Stores each value as soon as it is read: a failed decode keeps what came before. A lens block
    // shorter than 28 bytes is ERROR_BAD_FORMAT; bytes past the 28th are skipped.
    static HRESULT Decode(CInputStream* stream, CCorvexCameraParameters* parameters);

    // Raise the streams' codes.
    static void EncodeV1(COutputStream* stream, CCorvexCameraParameters* parameters);
    static void EncodeV0(COutputStream* stream, CCorvexCameraParameters* parameters);
    static void DecodeV1(uint16_t header, CInputStream* stream, CCorvexCameraParameters* parameters);
    static void DecodeV0(uint16_t header, CInputStream* stream, CCorvexCameraParameters* parameters);
};
