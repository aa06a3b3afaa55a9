#include "CZBConnection.h"

#include <cerrno>

#include "CAtlStringA.h"
#include "CExceptionBase.h"
#include "FPDaemonSupervision.h"
#include "HalLogProducer.h"

namespace {

int LoggedLength(int length, const wchar_t* format)
{
    halLogProducer_G.SendLog(L"ZBConnection", __LINE__, 1, format, length);
    return length;
}

}  // namespace

CZBConnection::CZBConnection(const tagZBCONNECTIONINFO& info) : CZBConnection(info, DeviceClockSeam::Current()) {}

CZBConnection::CZBConnection(const tagZBCONNECTIONINFO& info, IDeviceClock& clock)
    : IZBConnection(info),
      m_hidPort(HiddevBackendSeam::Current(), clock),
      m_usbPort(UsbBackendSeam::Current(), clock),
      m_comPort(DeviceIOSeam::Current(), clock),
      m_btPort(BluetoothL2CAPSeam::Current(), DeviceIOSeam::Current(), clock),
      m_prolificPort(UsbBackendSeam::Current(), clock),
      m_corvexPort(clock),
      m_calvennePort(DeviceIOSeam::Current(), clock)
{
}

CZBConnection::~CZBConnection()
{
    ForgetFPdaemonConnection(this);
    Close();
}

CThreadedPort* CZBConnection::QueuePort()
{
    switch (m_ConnectionInfo.m_nPortType) {
    case ZB_PORT_DEFAULT:
    case ZB_PORT_SERIAL: return &m_comPort;
    case ZB_PORT_PROLIFIC: return &m_prolificPort;
    case ZB_PORT_HID: return &m_hidPort;
    case ZB_PORT_USB: return &m_usbPort;
    case ZB_PORT_BLUETOOTH: return &m_btPort;
    case ZB_PORT_CAMERA: return &m_corvexPort;
    case ZB_PORT_TOUCH_FRAME: return &m_calvennePort;
    default: return nullptr;
    }
}

CThreadedSerialPort* CZBConnection::SerialPort()
{
    switch (m_ConnectionInfo.m_nPortType) {
    case ZB_PORT_DEFAULT:
    case ZB_PORT_SERIAL: return &m_comPort;
    case ZB_PORT_PROLIFIC: return &m_prolificPort;
    default: return nullptr;
    }
}

int CZBConnection::Open()
{
    const CAtlStringA path(m_ConnectionInfo.m_strDevicePath);
    int result;
    if (m_ConnectionInfo.m_nPortType == ZB_PORT_TOUCH_FRAME) {
        result = m_calvennePort.Open(path);
    } else {
        CThreadedPort* port = QueuePort();
        if (!port)
            return 1;
        result = port->Open(path);
    }
    switch (result) {
    case 0: return 0;
    case ENOENT: return 2;
    case EACCES: return 3;
    default: return 1;
    }
}

bool CZBConnection::IsOpen()
{
    switch (m_ConnectionInfo.m_nPortType) {
    case ZB_PORT_DEFAULT:
    case ZB_PORT_SERIAL: return m_comPort.IsOpen();
    case ZB_PORT_PROLIFIC: return m_prolificPort.IsOpen();
    case ZB_PORT_HID: return m_hidPort.IsOpen();
    case ZB_PORT_USB: return m_usbPort.IsOpen();
    case ZB_PORT_BLUETOOTH: return m_btPort.IsOpen();
    case ZB_PORT_CAMERA: return m_corvexPort.IsOpen();
    case ZB_PORT_TOUCH_FRAME: return m_calvennePort.IsOpen();
    default: return false;
    }
}

void CZBConnection::Close()
{
    if (CThreadedPort* port = QueuePort())
        port->Close();
}

CZBIOPacket* CZBConnection::Read()
{
    CThreadedPort* port = QueuePort();
    return port ? port->Read() : nullptr;
}

tagLINUX_EVENT_HANDLE* CZBConnection::GetReadEvent()
{
    CThreadedPort* port = QueuePort();
    return port ? port->GetReadEvent() : nullptr;
}

void CZBConnection::Write(CZBIOPacket* packet)
{
    if (m_ConnectionInfo.m_nPortType == ZB_PORT_TOUCH_FRAME) {
        m_calvennePort.Write(packet);
        return;
    }
    if (CThreadedPort* port = QueuePort())
        port->Write(packet);
    else
        delete packet;
}

bool CZBConnection::Flush()
{
    CThreadedPort* port = QueuePort();
    return port ? port->Flush() : false;
}

CAtlString CZBConnection::PlugNPlayEnumerate()
{
    if (CThreadedSerialPort* port = SerialPort())
        return CAtlString(port->PlugNPlayEnumerate());
    return QueuePort() ? CAtlString(L"DOES NOT APPLY") : CAtlString();
}

int CZBConnection::SetPortBaudRate(int baudRate, unsigned char byteSize, unsigned char parity, unsigned char stopBits)
{
    CThreadedSerialPort* port = SerialPort();
    return port ? port->Line().SetPortBaudRate(baudRate, byteSize, parity, stopBits) : 0;
}

int CZBConnection::GetPortBaudRate(int* baudRate, unsigned char* byteSize, unsigned char* parity,
                                   unsigned char* stopBits)
{
    CThreadedSerialPort* port = SerialPort();
    return port ? port->Line().GetPortBaudRate(baudRate, byteSize, parity, stopBits) : 0;
}

int CZBConnection::CycleNextPortBaudRate(int* baudRate, unsigned char* byteSize, unsigned char* parity,
                                         unsigned char* stopBits)
{
    CThreadedSerialPort* port = SerialPort();
    return port ? port->Line().CycleNextPortBaudRate(baudRate, byteSize, parity, stopBits) : 0;
}

bool CZBConnection::AutoDetectPortBaudRate(bool pulseRTS)
{
    CThreadedSerialPort* port = SerialPort();
    return port ? port->AutoDetectPortBaudRate(pulseRTS) : false;
}

void CZBConnection::SetDetectionStopEvent(tagLINUX_EVENT_HANDLE* event)
{
    if (CThreadedSerialPort* port = SerialPort())
        port->SetDetectionStopEvent(event);
}

void CZBConnection::SetBoardNumber(int boardNumber)
{
    m_nBoardNumber = boardNumber;
    const int portType = m_ConnectionInfo.m_nPortType;
    if (portType != ZB_PORT_HID && portType != ZB_PORT_USB)
        return;
    const CAtlString friendly = m_ConnectionInfo.m_strFriendlyPortName;
    CAtlString name;
    name.Format(L"%s (%d)", friendly.IsEmpty() ? L"unknown" : friendly.GetString(), boardNumber);
    if (portType == ZB_PORT_HID)
        m_hidPort.SetFriendlyPortName(name);
    else
        m_usbPort.SetFriendlyPortName(name);
}

int CZBConnection::GetUSBHIDInputReportByteLength()
{
    if (m_ConnectionInfo.m_nPortType != ZB_PORT_USB)
        return 0;
    return LoggedLength(m_usbPort.USBPort().GetInputReportLength(), L"Return %d from GetUSBHIDInputReportByteLengt.");
}

int CZBConnection::GetUSBHIDOutputReportByteLength()
{
    if (m_ConnectionInfo.m_nPortType != ZB_PORT_USB)
        return 0;
    return LoggedLength(m_usbPort.USBPort().GetOutputReportLength(), L"Return %d from GetUSBHIDOutputReportByteLength.");
}

IZBConnection* CreateIZBConnection(tagZBCONNECTIONINFO* info)
{
    if (!info)
        return nullptr;
    try {
        return new CZBConnection(*info);
    } catch (CExceptionBase& error) {
        error.PrintDebugTrace();
        return nullptr;
    }
}

IZBConnection* CreateIZBConnection()
{
    tagZBCONNECTIONINFO info;
    info.m_bReserved1 = true;
    return CreateIZBConnection(&info);
}
