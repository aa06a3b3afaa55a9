#pragma once
// A device connection with no device behind it, for tests to derive from: every call is answered
// neutrally, and a test overrides only the calls it cares about. Header only: for the tests of
// modules that link the device layer.

#include "CZBIOPacket.h"
#include "IZBConnection.h"

namespace zbtest {

// Opens with a failure and is never open; reads nothing, drops what is written, flushes at once.
class StubConnection : public IZBConnection {
public:
    StubConnection() = default;
    explicit StubConnection(const tagZBCONNECTIONINFO& info) : IZBConnection(info) {}

    int Open() override { return 1; }
    bool IsOpen() override { return false; }
    void Close() override {}
    CZBIOPacket* Read() override { return nullptr; }
    tagLINUX_EVENT_HANDLE* GetReadEvent() override { return nullptr; }
    void Write(CZBIOPacket* packet) override { delete packet; }
    bool Flush() override { return true; }
    CAtlString PlugNPlayEnumerate() override { return CAtlString(); }
    int SetPortBaudRate(int, unsigned char, unsigned char, unsigned char) override { return 0; }
    int GetPortBaudRate(int*, unsigned char*, unsigned char*, unsigned char*) override { return 0; }
    int CycleNextPortBaudRate(int*, unsigned char*, unsigned char*, unsigned char*) override { return 0; }
    bool AutoDetectPortBaudRate(bool) override { return false; }
    bool IsUVCFilterInstalled() override { return false; }
    bool IsUVCFilterNeeded() override { return false; }
    bool IsUVCFilterReinstallNeeded() override { return false; }
    void SetBoardNumber(int) override {}
    int GetBoardNumber() override { return 0; }
    int GetUSBHIDInputReportByteLength() override { return 0; }
    int GetUSBHIDOutputReportByteLength() override { return 0; }
};

}  // namespace zbtest
