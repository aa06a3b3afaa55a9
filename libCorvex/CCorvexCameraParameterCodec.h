#pragma once
// The byte record of a camera's parameters on any parameter stream. Format 1 is written (version
// 1 or 255); formats 0 and 1 are read. Values are stored through the record's setters as soon as
// they are read, so a failed decode keeps what came before the failure.

#include "CCorvexCameraParameters.h"
#include "CInputStream.h"
#include "COutputStream.h"

class CCorvexCameraParameterCodec {
public:
    static constexpr unsigned char kLatestVersion = 255;
    static constexpr unsigned short kLensBlockLength = 28;

    // 0, E_POINTER for a null argument, E_NOTIMPL for version 0, HRESULT_FROM_WIN32(ERROR_BAD_FORMAT)
    // for versions 2 to 254, or the code a stream raised. Raises nothing.
    static HRESULT Encode(COutputStream* stream, CCorvexCameraParameters* parameters, unsigned char version);
    // 0, E_POINTER, HRESULT_FROM_WIN32(ERROR_BAD_FORMAT) for an unknown format or a lens block
    // shorter than 28 bytes (a longer one gives its first 28 and the rest is skipped), or the code
    // a stream raised (E_PENDING when the record is cut short; a lens block length or bezel point
    // count beyond the bytes the stream has left fails so before any of it is read). Raises nothing.
    static HRESULT Decode(CInputStream* stream, CCorvexCameraParameters* parameters);

    // These throw the failure code (HRESULT).
    static void EncodeV1(COutputStream* stream, CCorvexCameraParameters* parameters);
    static void EncodeV0(COutputStream* stream, CCorvexCameraParameters* parameters);
    static void DecodeV1(unsigned short header, CInputStream* stream, CCorvexCameraParameters* parameters);
    static void DecodeV0(unsigned short header, CInputStream* stream, CCorvexCameraParameters* parameters);
};
