#include "CThreadedProlificPort.h"

CThreadedProlificPort::CThreadedProlificPort()
    : CThreadedProlificPort(UsbBackendSeam::Current(), DeviceClockSeam::Current())
{
}

CThreadedProlificPort::CThreadedProlificPort(IUsbBackend& usb, IDeviceClock& clock)
    : CThreadedSerialPort(m_prolificPort, clock), m_prolificPort(usb, clock)
{
}

CThreadedProlificPort::~CThreadedProlificPort()
{
    Close();
}

bool CThreadedProlificPort::OnWake(int index)
{
    return CThreadedSerialPort::OnWake(index) && !m_prolificPort.IsDeviceGone();
}
