#include "CProlificPort.h"

#include <cerrno>

namespace {

constexpr int kBulkInEndpoint = 0x83;
constexpr int kBulkOutEndpoint = 0x02;
constexpr int kBulkTimeoutMs = 1000;
constexpr int kProlificControlTimeoutMs = 100;

// USB CDC class requests to the interface.
constexpr int kProlificClassInterfaceOut = 0x21;
constexpr int kProlificClassInterfaceIn = 0xA1;
constexpr int kSetLineCoding = 0x20;
constexpr int kGetLineCoding = 0x21;
constexpr int kSetControlLineState = 0x22;
constexpr int kLineCodingSize = 7;

constexpr uint32_t kDtr = 0x1;
constexpr uint32_t kRts = 0x2;

constexpr int kIdentificationRate = 1200;
constexpr unsigned char kIdentificationByteSize = 7;

}  // namespace

CProlificPort::CProlificPort(IUsbBackend& usb, IDeviceClock& clock) : CUSBPort(usb, clock), CSerialLine(clock)
{
}

CProlificPort::~CProlificPort()
{
    CUSBPort::Close();
}

int CProlificPort::Open(const char* path)
{
    const int result = CUSBPort::Open(path);
    if (result != 0)
        return result;
    EscapeCommFunction(kEscapeClearDtr);
    EscapeCommFunction(kEscapeSetRts);
    return 0;
}

int CProlificPort::Read(unsigned char* buffer, int length)
{
    if (!IsOpen() || !buffer || length < 1)
        return 0;
    return Checked(Usb().BulkRead(Handle(), kBulkInEndpoint, reinterpret_cast<char*>(buffer), length, kBulkTimeoutMs));
}

void CProlificPort::Write(const unsigned char* data, int length)
{
    if (!IsOpen() || !data || length < 1)
        return;
    int written = 0;
    while (written < length) {
        const int n = Checked(Usb().BulkWrite(Handle(), kBulkOutEndpoint, reinterpret_cast<const char*>(data + written),
                                              length - written, kBulkTimeoutMs));
        if (n < 1)
            return;
        written += n;
    }
}

bool CProlificPort::EscapeCommFunction(unsigned long function)
{
    if (!IsOpen())
        return false;
    uint32_t state = m_controlLineState;
    switch (function) {
    case kEscapeSetRts:
        state |= kRts;
        break;
    case kEscapeClearRts:
        state &= ~kRts;
        break;
    case kEscapeSetDtr:
        state |= kDtr;
        break;
    case kEscapeClearDtr:
        state &= ~kDtr;
        break;
    default:
        break;  // XON/XOFF and break are not supported: the state is sent again
    }
    m_controlLineState = state;
    return Checked(Usb().ControlMsg(Handle(), kProlificClassInterfaceOut, kSetControlLineState, static_cast<int>(state), 0,
                                    nullptr, 0, kProlificControlTimeoutMs)) == 0;
}

bool CProlificPort::GetCommModemStatus(unsigned long* /*status*/)
{
    return false;
}

bool CProlificPort::GetPortBaudRate(int* rate, unsigned char* byteSize, unsigned char* parity, unsigned char* stopBits)
{
    if (!IsOpen())
        return false;
    unsigned char coding[kLineCodingSize] = {};
    const int got = Checked(Usb().ControlMsg(Handle(), kProlificClassInterfaceIn, kGetLineCoding, 0, 0,
                                             reinterpret_cast<char*>(coding), kLineCodingSize, kProlificControlTimeoutMs));
    if (got < 1)
        return false;
    if (rate)
        *rate = coding[0] | coding[1] << 8 | coding[2] << 16;
    if (byteSize)
        *byteSize = coding[6];
    if (parity)
        *parity = coding[5];
    if (stopBits)
        *stopBits = coding[4];
    return true;
}

bool CProlificPort::SetPortBaudRate(int rate, unsigned char byteSize, unsigned char parity, unsigned char stopBits)
{
    if (!IsOpen())
        return false;
    const uint32_t baud = static_cast<uint32_t>(rate);
    unsigned char coding[kLineCodingSize] = {
        static_cast<unsigned char>(baud & 0xFF), static_cast<unsigned char>(baud >> 8 & 0xFF),
        static_cast<unsigned char>(baud >> 16 & 0xFF), static_cast<unsigned char>(baud >> 24 & 0xFF),
        stopBits, parity, byteSize,
    };
    return Checked(Usb().ControlMsg(Handle(), kProlificClassInterfaceOut, kSetLineCoding, 0, 0, reinterpret_cast<char*>(coding),
                                    kLineCodingSize, kProlificControlTimeoutMs)) > 0;
}

void CProlificPort::BeginIdentification()
{
    m_bSavedCoding = GetPortBaudRate(&m_savedRate, &m_savedByteSize, &m_savedParity, &m_savedStopBits);
    EscapeCommFunction(kEscapeClearRts);
    EscapeCommFunction(kEscapeSetDtr);
    IdentificationPause(CSerialLine::kIdentificationPauseMs);
    SetPortBaudRate(kIdentificationRate, kIdentificationByteSize, 0, 0);
}

void CProlificPort::EndIdentification()
{
    if (m_bSavedCoding)
        SetPortBaudRate(m_savedRate, m_savedByteSize, m_savedParity, m_savedStopBits);
}
