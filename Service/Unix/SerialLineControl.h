#pragma once
// Win32 serial line control over termios on an open descriptor.

#include <cstdint>

#include "WinDefs.h"

// The line state record of GetCommState: the baud rate is termios's output-speed code.
struct _DCB {
    uint32_t BaudRate = 0;
    uint8_t ByteSize = 0;
    uint8_t Parity = 0;    // 0 none, 1 odd, 2 even
    uint8_t StopBits = 0;  // 0 one, 1 one and a half, 2 two
};
typedef _DCB DCB;

// Modem status bits.
constexpr DWORD MS_CTS_ON = 0x10;
constexpr DWORD MS_DSR_ON = 0x20;
constexpr DWORD MS_RING_ON = 0x40;
constexpr DWORD MS_RLSD_ON = 0x80;

// EscapeCommFunction functions.
constexpr DWORD SETXOFF = 1;
constexpr DWORD SETXON = 2;
constexpr DWORD SETRTS = 3;
constexpr DWORD CLRRTS = 4;
constexpr DWORD SETDTR = 5;
constexpr DWORD CLRDTR = 6;
constexpr DWORD SETBREAK = 8;
constexpr DWORD CLRBREAK = 9;

// False for a null record, unreadable attributes or a character size other than 5 to 8.
BOOL GetCommState(int fd, _DCB* dcb);
// The record of the attributes; false (the record untouched) for a character size other than 5 to 8.
struct termios;
bool DcbFromTermios(const termios& attributes, _DCB* dcb);
// The line is left unchanged; 0.
BOOL SetCommState(int fd, _DCB* dcb);
// Sets or clears 0x10 (CTS), 0x20 (DSR), 0x40 (ring), 0x80 (carrier) from the lines and keeps the
// other bits; false, the status untouched, when the lines cannot be read.
BOOL GetCommModemStatus(int fd, DWORD* status);
// 1/2 suspend/resume input, 8/9 suspend/resume output (tcflow succeeded); 3/4 RTS and 5/6 DTR set or
// cleared (the line now has the requested state); 0 for any other function.
BOOL EscapeCommFunction(int fd, DWORD function);
// Suspend and resume output; no break condition is sent.
BOOL SetCommBreak(int fd);
BOOL ClearCommBreak(int fd);
