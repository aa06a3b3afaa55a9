#pragma once
// The table controller's device data packet (format 3): camera blocks, each of them the marker
// 0xFB, a camera number and groups of the marker 0x11, seen, single, and the two edges as
// big-endian 16-bit values in 1/64 pixel. Pure function; any thread.

#include "TableRecords.h"

namespace tablecal {

// Clears edges[0..19] and fills them from the packet: a later group of a camera overwrites an
// earlier one, a block of camera 20 or more is skipped with its groups, decoding stops at a byte
// where a block marker is due that is not 0xFB and at a group cut short by the packet's end.
// An edge below pixel 0 or from 499 on, where the lens table has no entry, makes that camera's
// report unusable (seen 0): clamping it would feed a false tangent on. True when at least one
// block was read, that is when the records are to be handed on.
bool DecodeDeviceDataPacketFormat3(const unsigned char* data, int length, RawEdge_t* edges);

} // namespace tablecal
