#include "CSerialProtocal2.h"

CSerialProtocal2::CSerialProtocal2(QObject* parent) : QObject(parent) {}
CSerialProtocal2::~CSerialProtocal2() = default;
void CSerialProtocal2::setZBConnection(IZBConnection* connection)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_pConnection = connection;
}
IZBConnection* CSerialProtocal2::getZBConnection()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_pConnection;
}
void CSerialProtocal2::setCurDeviceType(unsigned char deviceType, unsigned char target)
{
    m_ucCurDeviceType.store(deviceType);
    m_ucTarget.store(target);
}
bool CSerialProtocal2::SendSP2Command(unsigned char, const unsigned char*, int) { return false; }
bool CSerialProtocal2::FrameChecksumAndSendData(unsigned char, const unsigned char*, int, int) { return false; }
int CSerialProtocal2::CalculateFrameChecksum(unsigned char*, int) { return 0; }
bool CSerialProtocal2::WriteDataOut(const unsigned char*, int, bool, unsigned char) { return false; }
void CSerialProtocal2::DataIn(CZBIOPacket*) {}
void CSerialProtocal2::ProcessDataSP2() {}
