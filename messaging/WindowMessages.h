#pragma once
// Window messages between the programs of the suite. A program is named by the class name of its
// main window; its window handle is the class's id in g_classNameArrayIPC (no window object
// stands behind it). A registered message number is a hash of the message's name, the same in
// every program. Each handle has a 16-byte handshake: the identity of the inter-program server
// that its program runs, whose loopback port is published in the port table of the settings
// store (user scope, organisation "ZENTA Technologies", application "IPCServerPort", key path
// "libAppCommunicator", one integer per handshake).
//
// Threads: every function may be called from any thread.

#include <array>

#include "CSCriticalSection.h"
#include "WinDefs.h"

class CConnectionManager;

// Number of entries of g_classNameArrayIPC.
constexpr int kWindowClassCount = 35;
// The class names; a handle is an entry's position counted from 1.
extern const wchar_t* const g_classNameArrayIPC[kWindowClassCount];

// Serialises the port-table reads and writes of this process.
extern CSCriticalSection csLockHandlingFile_G;
// The connection manager of the process's inter-program servers and clients: made on first use
// (a process that never uses it starts none of its threads), destroyed at exit.
CConnectionManager& IPCConnectionManager();

// Bytes of a handshake; the first kHandshakeNameLength are printable and name the port value.
constexpr int kHandshakeSize = 16;
constexpr int kHandshakeNameLength = 15;

// Window-message numbers used between the programs.
constexpr UINT WM_CLOSE = 16;
constexpr UINT WM_COMMAND = 273;
constexpr UINT WM_USER = 1024;

// 0 for null, 0xC000 for an empty name; otherwise 0xC000 plus the sum of every character times
// its position (from 1), in wrapping 32-bit arithmetic, modulo 0x3FFF.
UINT RegisterIPCMessage(const wchar_t* name);
UINT RegisterWindowMessage(const wchar_t* name);

// The handle of the first table entry equal to the name (exact, case-sensitive), 1 for a name
// that is in no entry (and for null).
HWND FindWindowClassID(const wchar_t* className);
// The class's handle when a program with that class answers on its inter-program server now;
// otherwise none (0). The title is ignored.
HWND FindWindow(const wchar_t* className);
HWND FindWindow(const wchar_t* className, const wchar_t* title);

// Fills 16 bytes: "HW" and the handle's value in 13 digits of base 32 ("0"-"9", "A"-"V"), then a
// zero byte. Distinct handles give distinct handshakes.
void ConvertHWNDToHandshake(HWND window, unsigned char* handshake);
// The same as a value.
std::array<unsigned char, kHandshakeSize> HandshakeOfWindow(HWND window);

// The port published for the handshake; 0 when none is, and for a null handshake.
int GetServerPortToPreference(const unsigned char* handshake);
// Publishes the port for the handshake; nothing for a null handshake.
void WriteServerPortToPreference(const unsigned char* handshake, unsigned short port);

// Hands the message with the arguments wParam, lParam to the window's program; nonzero when it
// was written to a connection to that program, 0 when the program is not reachable.
BOOL PostMessage(HWND window, UINT message, UINT wParam, LONG lParam);
// Inert: always 0, and `result` is left as it was. A synchronous message with an answer is
// CIPCClient::SendMessage.
LONG SendMessage(HWND window, UINT message, UINT wParam, LONG lParam);
LONG SendMessageTimeout(HWND window, UINT message, UINT wParam, LONG lParam, UINT flags, UINT timeoutMs,
                        unsigned long* result);
