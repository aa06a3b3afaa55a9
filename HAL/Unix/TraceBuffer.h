#pragma once
// The raw-data log line of the HID and raw USB ports.

#include "CAtlString.h"

// Logs "<port>: RAW DATA IN  <[0x..,0x..] " (or "OUT\t\t>") at level 8, or at level 2 for the
// frequent status and acknowledgement packets of a protocol-2 product. An empty port name is
// replaced by the product's friendly name and " (?)". Nothing for no data.
void TraceBuffer(const unsigned char* data, int length, bool incoming, int productId, const CAtlString& portName);
