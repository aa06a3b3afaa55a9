#include "CDeviceDataHandle.h"

#include "CSerialProtocal2.h"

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
}
