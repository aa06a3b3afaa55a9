#include "CThreadedCOMPort.h"

CThreadedCOMPort::CThreadedCOMPort() : CThreadedCOMPort(DeviceIOSeam::Current(), DeviceClockSeam::Current()) {}

CThreadedCOMPort::CThreadedCOMPort(IDeviceIO& io, IDeviceClock& clock)
    : CThreadedSerialPort(m_comPort, clock), m_comPort(io, clock)
{
}

CThreadedCOMPort::~CThreadedCOMPort()
{
    Close();
}
