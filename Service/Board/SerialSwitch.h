#pragma once
// One output of a board's input to a second computer (a guest laptop or a video source) over a
// serial line, in the legacy controllers' 6-byte summed frames: positions, the pointer's state
// (contact, buttons, tool) and keys. The board makes it, shared-owned, when the display's control
// program asks for it, and makes it active while that computer gets the input. The switch owns its
// connection and closes it when it goes.
//
// Frames: [low byte of the sum of bytes 1..4] [command] [d1] [d2] [d3] [high byte of that sum].
//
// Threads: the board's data thread calls every operation except OnKeyboardEvent, which the legacy
// window's thread calls. The class-wide current switch (the one that last had a contact down) is
// guarded by s_currentLock and held weakly, so a key never reaches a switch that is gone.

#include <cstdint>
#include <memory>
#include <mutex>

#include "CAtlString.h"

class CZENTABoard;
class IZBConnection;

namespace ZENTABoardPrivate {
// Where a board's input goes; 100 reloads the switch configuration.
enum SERIAL_SWITCH_SETTING : int32_t {
    SERIAL_SWITCH_HOST = 0,
    SERIAL_SWITCH_GUEST_LAPTOP = 1,
    SERIAL_SWITCH_RELOAD = 100,
};
}  // namespace ZENTABoardPrivate

class SerialSwitch : public std::enable_shared_from_this<SerialSwitch> {
public:
    static constexpr unsigned char kStatusCommand = 0xA4;
    static constexpr unsigned char kKeyCommand = 0x93;
    static constexpr unsigned char kKeepAliveCommand = 0x16;
    static constexpr unsigned char kContactBit = 0x80;
    static constexpr unsigned char kButton1Bit = 0x10;
    static constexpr unsigned char kButton2Bit = 0x08;
    // An open line gets a status and the keep-alives after this long without a status.
    static constexpr uint32_t kKeepAliveMs = 500;
    // A closed line is tried again at most this often.
    static constexpr uint32_t kReopenMs = 5000;

    // The registered message ("SERIAL_SWITCH_PORT_UPDATE_MSG") that tells the display's control
    // window the result of an open: wParam the switch type, lParam 1 open, 0 not.
    static const unsigned int m_uiSwitchPortStatusMsg;

    // Makes a serial connection (port type 1) to the device path, named "External laptop serial
    // switch" for the laptop type and "Video serial switch" otherwise, and opens it.
    SerialSwitch(CZENTABoard* board, CAtlString devicePath, ZENTABoardPrivate::SERIAL_SWITCH_SETTING type);
    virtual ~SerialSwitch();
    SerialSwitch(const SerialSwitch&) = delete;
    SerialSwitch& operator=(const SerialSwitch&) = delete;

    // Opens a closed connection and sets its line (laptop: 9600 8O2; video: 9600 8N1), then
    // tells the control window; whether the connection is open. False without a connection or when
    // it was open already.
    bool OpenPort();
    // Sends the position: x and y low bytes, then x bits 8-11 low and y bits 8-11 high.
    void HandleXY(unsigned char code, long x, long y);
    // Button 1 or 2 down or up, then the status; other buttons change nothing.
    void OnButtonDown(int button);
    void OnButtonUp(int button);
    void OnContactDown();
    void OnContactUp();
    // Takes a virtual tool of 0, 1, 2, 4, 8 or 16 (any other keeps the old one); sends the status.
    void OnToolChange(unsigned long virtualTool);
    void SendStatusMessage();
    void SendKeyboardEvent(bool down, unsigned char key);
    // The legacy window's key for the current switch, if any; always false (the key goes on).
    static bool OnKeyboardEvent(bool down, unsigned char key);
    // This switch becomes the current one (keys go to it).
    void BringToForeground();
    // Writes one frame; nothing while the connection is closed.
    void SendBoardPacketToRemote(unsigned char command, unsigned char data1, unsigned char data2,
                                 unsigned char data3);
    // The periodic check: re-open, keep-alive, and the board's fall-back to the host computer.
    void CheckSerialSwitch();
    ZENTABoardPrivate::SERIAL_SWITCH_SETTING GetSwitchType() const { return m_eSwitchType; }
    unsigned char GetState() const { return m_byState; }
    unsigned char GetTool() const { return m_byTool; }
    // The current switch; null when none (or it is gone).
    static std::shared_ptr<SerialSwitch> GetCurrentSerialSwitch();

private:
    CZENTABoard* const m_pBoard;  // the owner
    const std::unique_ptr<IZBConnection> m_pPort;
    const ZENTABoardPrivate::SERIAL_SWITCH_SETTING m_eSwitchType;
    long m_nLastX = 0;
    long m_nLastY = 0;
    uint32_t m_dwLastMessageTime = 0;
    unsigned char m_byState = 0;
    unsigned char m_byTool = 0;

    static std::mutex s_currentLock;
    static std::weak_ptr<SerialSwitch> s_current;  // guarded by s_currentLock
};
