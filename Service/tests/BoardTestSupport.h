#pragma once
// Fixtures of the board tests: a device connection without a device and board records in the
// service's settings.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "CGlobals.h"
#include "CWaitEvent.h"
#include "CZBConnection.h"
#include "CZBIOPacket.h"
#include "ScaledClock.h"
#include "ServiceLog.h"
#include "StubConnection.h"
#include "TestSandbox.h"

namespace boardtest {

// A connection that opens with a chosen result, records what is written to it and hands out
// packets a test queues. Any thread may use it.
class FakeConnection : public zbtest::StubConnection {
public:
    explicit FakeConnection(const tagZBCONNECTIONINFO& info, int openResult = 0)
        : StubConnection(info), m_openResult(openResult)
    {
    }
    ~FakeConnection() override
    {
        for (CZBIOPacket* packet : m_toRead)
            delete packet;
    }

    int Open() override
    {
        ++m_opens;
        m_open = m_openResult == 0;
        return m_openResult;
    }
    bool IsOpen() override { return m_open; }
    void Close() override
    {
        if (m_onClose)
            m_onClose();
        m_open = false;
    }
    // A serial line: each cycle moves to the next rate of kRates; detection finds m_detectedBaud,
    // or by default nothing and leaves the line at 9600, as a serial port does.
    int SetPortBaudRate(int baud, unsigned char, unsigned char, unsigned char) override
    {
        m_baud = baud;
        return 1;
    }
    int GetPortBaudRate(int* baud, unsigned char* byteSize, unsigned char* parity, unsigned char* stopBits) override
    {
        *baud = m_baud;
        *byteSize = 8;
        *parity = 0;
        *stopBits = 0;
        return 1;
    }
    int CycleNextPortBaudRate(int* baud, unsigned char* byteSize, unsigned char* parity,
                              unsigned char* stopBits) override
    {
        static const int kRates[] = {9600, 19200, 38400};
        m_baud = kRates[m_cycles++ % 3];
        return GetPortBaudRate(baud, byteSize, parity, stopBits);
    }
    bool AutoDetectPortBaudRate(bool) override
    {
        ++m_autoDetects;
        if (m_onAutoDetect)
            m_onAutoDetect();
        m_baud = m_detectedBaud != 0 ? m_detectedBaud : 9600;
        return m_detectedBaud != 0;
    }
    CZBIOPacket* Read() override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_toRead.empty()) {
            m_readEvent.Reset();
            return nullptr;
        }
        CZBIOPacket* packet = m_toRead.front();
        m_toRead.erase(m_toRead.begin());
        return packet;
    }
    tagLINUX_EVENT_HANDLE* GetReadEvent() override { return m_readEvent.GetNativeEvent(); }
    void Write(CZBIOPacket* packet) override
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            const unsigned char* bytes = packet->GetDataWithReportID();
            m_written.emplace_back(bytes, bytes + packet->GetDataSizeWithReportID());
            delete packet;
        }
        if (m_onWrite)
            m_onWrite();
    }
    bool IsUVCFilterInstalled() override { return true; }
    void SetBoardNumber(int board) override { m_board = board; }
    int GetBoardNumber() override { return m_board; }
    int GetUSBHIDInputReportByteLength() override { return m_inReportLength; }
    int GetUSBHIDOutputReportByteLength() override { return m_outReportLength; }

    // Queues a packet (report id first) for the board to read.
    void Deliver(std::vector<unsigned char> bytes)
    {
        CZBIOPacket* packet = new CZBIOPacket();
        packet->FillData(bytes.data(), static_cast<int>(bytes.size()), true, false);
        std::lock_guard<std::mutex> lock(m_lock);
        m_toRead.push_back(packet);
        m_readEvent.Set();
    }
    // Every packet written so far, report id first.
    std::vector<std::vector<unsigned char>> Written()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_written;
    }
    int Opens() const { return m_opens.load(); }
    int Cycles() const { return m_cycles.load(); }
    int AutoDetects() const { return m_autoDetects.load(); }

    int m_inReportLength = 0;
    int m_outReportLength = 0;
    // Runs on the closing thread (the board's data thread) before the connection closes.
    std::function<void()> m_onClose;
    // Runs on the writing thread after each packet is recorded (a device answering). Set it before
    // the board writes.
    std::function<void()> m_onWrite;
    // Runs inside each line speed detection (a probe cycle taking its time). Set it before the
    // board detects.
    std::function<void()> m_onAutoDetect;
    // The rate line speed detection finds; 0 for none.
    int m_detectedBaud = 0;

private:
    const int m_openResult;
    std::atomic<bool> m_open{false};
    std::atomic<int> m_opens{0};
    std::atomic<int> m_board{0};
    std::atomic<int> m_baud{9600};
    std::atomic<int> m_cycles{0};
    std::atomic<int> m_autoDetects{0};
    std::mutex m_lock;
    std::vector<CZBIOPacket*> m_toRead;
    std::vector<std::vector<unsigned char>> m_written;
    CWaitEvent m_readEvent{false};
};

inline tagZBCONNECTIONINFO ConnectionInfo(const wchar_t* path, int portType = ZB_PORT_NONE,
                                          unsigned short productId = 0x0001)
{
    tagZBCONNECTIONINFO info;
    info.m_eProductFamily = ZB_FAMILY_LEGACY;
    info.m_nPortType = portType;
    info.m_strDevicePath = path;
    info.m_strFriendlyPortName = path;
    info.m_nUSBProductID = productId;
    return info;
}

inline CServiceSettings& Settings()
{
    return theApp_G.m_serviceSettings;
}

inline CBoardRouter& Router()
{
    return theApp_G.m_boardRouter;
}

// A new board record for the device path; its number.
inline int AddBoard(const wchar_t* path, BOARD_STATUS status = BOARD_STATUS_CLOSED, bool usb = false)
{
    return Settings().FoundZENTABoard(path, false, false, usb, path, status, 0, 0x0001, CAtlString(),
                                      ZB_FAMILY_LEGACY);
}

// A new record that holds the connection; its number.
inline int AddBoard(IZBConnection* connection)
{
    const int board = AddBoard(connection->GetDevicePath().GetString());
    Settings().SetBoardIZBConnectionPtr(board, connection);
    return board;
}

// How much faster than real time the ports of simulated lines run: the line's pauses, speed probes
// and read windows take a quarter of their time, still long enough for the simulator to answer on
// a loaded machine.
constexpr uint64_t kFastPortFactor = 4;

// The fast clock of a connection's own ports, made before them and gone after them.
class PortClock {
protected:
    PortClock() : m_clock(kFastPortFactor) {}

    CScaledClock m_clock;
};

// A serial connection to the line at `path` (a simulated controller's) whose ports run on a fast
// clock of their own. The board and every other reader of the clock seam keep their clock.
class SimulatedSerialLine : private PortClock, public CZBConnection {
public:
    explicit SimulatedSerialLine(const std::string& path)
        : CZBConnection(ConnectionInfo(CAtlString(path.c_str()).GetString(), ZB_PORT_SERIAL), m_clock)
    {
    }
};

// The record of a protocol-2 board on the serial line at `path` that keeps the stored line rate
// (no speed probes: the simulator answers none, so they would only run their whole cycle); its
// number.
inline int AddSerialProtocol2Board(const std::string& path)
{
    const int board = AddBoard(new SimulatedSerialLine(path));
    Settings().SetBoardIsSerialProtocol2(board, true);
    Settings().SetBoardIsDoAutoDetectCommStateNextOpen(board, false);
    return board;
}

// That board brought on line; its number. Not waited for.
inline int BringSerialProtocol2BoardOnline(const std::string& path)
{
    const int board = AddSerialProtocol2Board(path);
    Router().BringBoardOnline(board);
    return board;
}

// Takes the board off line and gives its record a new connection (destroying the old one), so
// that one record serves several cases: making a record is slow.
inline void ReplaceConnection(int board, IZBConnection* connection)
{
    Router().TakeBoardOffline(board, BOARD_STATUS_CLOSED);
    IZBConnection* old = Settings().GetBoardIZBConnectionPtr(board);
    Settings().SetBoardIZBConnectionPtr(board, connection);
    delete old;
}

inline bool Online(int board)
{
    return Settings().GetBoardCZENTABoardPtr(board) != nullptr;
}

// Every board off line and the list empty (its connections destroyed).
inline void ResetBoards()
{
    Router().TakeAllBoardsOffline();
    Settings().EmptyBoardList();
}

// Makes the router forget its tool board once the case's own board objects are gone: a board
// object made by a case, not by the router, is named the tool board by its status and tool
// changes. Only while no local board is on line, else a tool change of no board is not taken.
inline void ForgetToolBoard()
{
    if (Router().GetToolBoard())
        Router().HandleToolChange(nullptr, 0, 0, 0, false, 0, true, TM_UNKNOWN, false);
}

// After every case BoardPointerCheck.cpp fails one that leaves the router a current board, a tool
// board or a camera group member the list does not hold: the next case would use it after it is
// gone. A case's own board objects are gone before TearDown.
class BoardRecordsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        ResetBoards();
        ForgetToolBoard();
    }
};

// The service log written to a file of the sandbox while the object lives, with `traceFlags`.
class LogCapture {
public:
    explicit LogCapture(unsigned long traceFlags) : m_path(zbtest::SandboxPath("board-test.log"))
    {
        ConstructServiceLog();
        AttachServiceLogSettings(&Settings());
        Settings().SetTraceFlags(traceFlags);
        EXPECT_TRUE(OpenServiceLogFile(CAtlString(m_path.c_str())));
    }
    ~LogCapture()
    {
        CloseServiceLogFile(true);
        DeconstructServiceLog();
        AttachServiceLogSettings(nullptr);
        Settings().SetTraceFlags(1);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Everything logged so far.
    std::string Text()
    {
        FlushQueuedMsgsToLogFile();
        return zbtest::ReadFile(m_path);
    }
    size_t Count(const std::string& part)
    {
        const std::string text = Text();
        size_t count = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
            ++count;
        return count;
    }

private:
    std::string m_path;
};

}  // namespace boardtest
