#pragma once
// Devices of the fake libusb backend (FakeUsbBackend.h): protocol-2 boards and a USB-serial
// adapter, for the raw USB and adapter tests and the programs that look for boards on USB.

#include <vector>

#include "FakeUsbBackend.h"

namespace devtest {

// A protocol-2 report descriptor: Report ID 2, Report Count 63, Input 0x0102, Report Count 63,
// Output 0x0102, End Collection (input and output reports of 64 bytes).
inline std::vector<unsigned char> Protocol2ReportDescriptor()
{
    return {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x02, 0x09, 0x01, 0x15, 0x00, 0x26, 0xFF, 0x00,
            0x75, 0x08, 0x95, 0x3F, 0x82, 0x02, 0x01, 0x09, 0x01, 0x95, 0x3F, 0x92, 0x02, 0x01, 0xC0};
}

// Bus 001, device 004, a protocol-2 board with only an interrupt IN endpoint of 64 bytes.
inline CFakeUsbBackend::DeviceSpec InterruptInBoard()
{
    CFakeUsbBackend::DeviceSpec spec;
    spec.productId = 0x0001;
    spec.endpoints = {{0x81, CFakeUsbBackend::kInterrupt, 64}};
    spec.reportDescriptor = Protocol2ReportDescriptor();
    return spec;
}

}  // namespace devtest

namespace devtest {

// Bus 002, device 003, a PL2303 USB-serial adapter (no HID report descriptor).
inline CFakeUsbBackend::DeviceSpec ProlificAdapter()
{
    CFakeUsbBackend::DeviceSpec spec;
    spec.bus = "002";
    spec.file = "003";
    spec.vendorId = 0x067B;
    spec.productId = 0x2303;
    spec.endpoints = {{0x81, CFakeUsbBackend::kInterrupt, 10},
                      {0x02, CFakeUsbBackend::kBulk, 64},
                      {0x83, CFakeUsbBackend::kBulk, 64}};
    return spec;
}

// The 7-byte line coding: rate (little-endian), stop bits, parity, data bits.
inline std::vector<unsigned char> LineCoding(uint32_t rate, unsigned char dataBits, unsigned char parity,
                                             unsigned char stopBits)
{
    return {static_cast<unsigned char>(rate & 0xFF), static_cast<unsigned char>(rate >> 8 & 0xFF),
            static_cast<unsigned char>(rate >> 16 & 0xFF), static_cast<unsigned char>(rate >> 24 & 0xFF),
            stopBits, parity, dataBits};
}

}  // namespace devtest
