#include "CBTPort.h"

#include <cstring>

namespace {

const unsigned char kFeatureRequest[] = {0x53, 0x03, 0x00};

}  // namespace

CBTPort::CBTPort() : CBTPort(BluetoothL2CAPSeam::Current(), DeviceIOSeam::Current()) {}

CBTPort::CBTPort(IBluetoothL2CAP& l2cap, IDeviceIO& io) : m_l2cap(l2cap), m_io(io) {}

CBTPort::~CBTPort()
{
    Close();
}

int CBTPort::Open(const char* address)
{
    Close();
    bdaddr_t destination;
    if (!address || str2ba(address, &destination) < 0)
        return 1;
    bdaddr_t anyAdapter;
    std::memset(&anyAdapter, 0, sizeof anyAdapter);
    const int control = l2cap_connect(&anyAdapter, &destination, kControlPsm);
    if (control < 0)
        return 1;
    const int interrupt = l2cap_connect(&anyAdapter, &destination, kInterruptPsm);
    if (interrupt < 0) {
        m_io.Close(control);
        return 1;
    }
    m_control = control;
    m_interrupt = interrupt;
    m_open = true;
    return 0;
}

void CBTPort::Close()
{
    if (!m_open.exchange(false))
        return;
    m_io.Close(m_control.exchange(-1));
    m_io.Close(m_interrupt.exchange(-1));
}

int CBTPort::Read(unsigned char* buffer, int length)
{
    if (!m_open || length <= 0 || !buffer)
        return 0;
    const int count = static_cast<int>(m_io.Read(m_interrupt, buffer, static_cast<size_t>(length)));
    if (count <= 0)
        return count;
    std::memmove(buffer, buffer + 1, static_cast<size_t>(count - 1));
    return count - 1;
}

void CBTPort::Write(const unsigned char*, int) {}

bool CBTPort::SetFeatureReport(const unsigned char*, int)
{
    if (m_open)
        m_io.Write(m_control, kFeatureRequest, sizeof kFeatureRequest);
    return true;
}

int CBTPort::l2cap_connect(bdaddr_t* source, bdaddr_t* destination, unsigned short psm)
{
    if (!source || !destination)
        return -1;
    return m_l2cap.Connect(*source, *destination, psm);
}
