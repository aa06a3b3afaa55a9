#pragma once
// Status reports of protocol-2 devices, under a name that Xlib's Status macro leaves alone.

#include "Sp2TestSupport.h"

namespace sp2test {

// A status report of a device type with its status bits.
inline Bytes StatusReport(unsigned char deviceType, unsigned char bits = 0)
{
    return Frame(0x00, {deviceType, bits});
}

}  // namespace sp2test
