#pragma once
// The board SDK server's 16-byte identifier: sent as the handshake on every connection to the
// service's SDK server and carried by the discovery queries that look for it. The service and
// every client program use this one constant.

inline constexpr unsigned char ZBSDKGUID[16] = {0x5a, 0x42, 0x53, 0x44, 0x4b, 0x2d, 0x8e, 0x41,
                                                0xb7, 0x3c, 0x19, 0xd2, 0x64, 0xf0, 0xa5, 0x07};
