#include "SerialLineControl.h"

#include <sys/ioctl.h>
#include <termios.h>

namespace {

BOOL Flow(int fd, int action)
{
    return tcflow(fd, action) == 0;
}

// Sets or clears one modem line and tells whether it now has that state.
BOOL ChangeModemLine(int fd, int line, bool on)
{
    int bits = line;
    ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &bits);
    int now = 0;
    if (ioctl(fd, TIOCMGET, &now) != 0)
        return FALSE;
    return ((now & line) != 0) == on;
}

void SetStatusBit(DWORD& status, DWORD bit, bool on)
{
    status = on ? (status | bit) : (status & ~bit);
}

}  // namespace

BOOL GetCommState(int fd, _DCB* dcb)
{
    termios attributes;
    if (!dcb || tcgetattr(fd, &attributes) != 0)
        return FALSE;
    return DcbFromTermios(attributes, dcb);
}

bool DcbFromTermios(const termios& attributes, _DCB* dcb)
{
    uint8_t byteSize = 0;
    switch (attributes.c_cflag & CSIZE) {
    case CS5:
        byteSize = 5;
        break;
    case CS6:
        byteSize = 6;
        break;
    case CS7:
        byteSize = 7;
        break;
    case CS8:
        byteSize = 8;
        break;
    default:
        return false;
    }
    dcb->BaudRate = static_cast<uint32_t>(cfgetospeed(&attributes));
    dcb->ByteSize = byteSize;
    if (!(attributes.c_cflag & PARENB))
        dcb->Parity = 0;
    else
        dcb->Parity = (attributes.c_cflag & PARODD) ? 1 : 2;
    if (!(attributes.c_cflag & CSTOPB))
        dcb->StopBits = 0;
    else
        dcb->StopBits = byteSize == 5 ? 1 : 2;
    return true;
}

BOOL SetCommState(int, _DCB*)
{
    return 0;
}

BOOL GetCommModemStatus(int fd, DWORD* status)
{
    int lines = 0;
    if (!status || ioctl(fd, TIOCMGET, &lines) != 0)
        return FALSE;
    SetStatusBit(*status, MS_CTS_ON, lines & TIOCM_CTS);
    SetStatusBit(*status, MS_DSR_ON, lines & TIOCM_DSR);
    SetStatusBit(*status, MS_RING_ON, lines & TIOCM_RI);
    SetStatusBit(*status, MS_RLSD_ON, lines & TIOCM_CD);
    return TRUE;
}

BOOL EscapeCommFunction(int fd, DWORD function)
{
    switch (function) {
    case SETXOFF:
        return Flow(fd, TCIOFF);
    case SETXON:
        return Flow(fd, TCION);
    case SETBREAK:
        return Flow(fd, TCOOFF);
    case CLRBREAK:
        return Flow(fd, TCOON);
    case SETRTS:
        return ChangeModemLine(fd, TIOCM_RTS, true);
    case CLRRTS:
        return ChangeModemLine(fd, TIOCM_RTS, false);
    case SETDTR:
        return ChangeModemLine(fd, TIOCM_DTR, true);
    case CLRDTR:
        return ChangeModemLine(fd, TIOCM_DTR, false);
    default:
        return 0;
    }
}

BOOL SetCommBreak(int fd)
{
    return Flow(fd, TCOOFF);
}

BOOL ClearCommBreak(int fd)
{
    return Flow(fd, TCOON);
}
