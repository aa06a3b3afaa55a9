#include "CDeviceDataHandle.h"

#include "CSerialProtocal2.h"
#include "CThreadBase.h"
#include "CZBIOPacket.h"
#include "IZBConnection.h"

CDeviceDataHandle::CDeviceDataHandle(CSerialProtocal2* channel, QObject* parent)
    : QThread(parent), m_pChannel(channel)
{
}

CDeviceDataHandle::~CDeviceDataHandle()
{
    setZBConnection(nullptr);
    wait();
}

void CDeviceDataHandle::setZBConnection(IZBConnection* connection)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_pConnection = connection;
}

void CDeviceDataHandle::run()
{
    for (;;) {
        tagLINUX_EVENT_HANDLE* readEvent = nullptr;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            if (m_pConnection)
                readEvent = m_pConnection->GetReadEvent();
        }
        if (!readEvent)
            return;
        const int result = CThreadBase::WaitForEvents(&readEvent, 1, kReadWaitMs);
        if (result == CThreadBase::WAIT_TIMEOUT_RESULT)
            continue;
        if (result != 0)
            return;
        while (std::unique_ptr<CZBIOPacket> packet = TakePacket()) {
            m_pChannel->DataIn(packet.get());
            m_pChannel->ProcessDataSP2();
        }
    }
}

std::unique_ptr<CZBIOPacket> CDeviceDataHandle::TakePacket()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return std::unique_ptr<CZBIOPacket>(m_pConnection ? m_pConnection->Read() : nullptr);
}
