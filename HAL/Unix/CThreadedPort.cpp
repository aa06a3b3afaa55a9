#include "CThreadedPort.h"

#include "CExceptionBase.h"

// One run of the I/O thread; its stop event is the port's for that run.
class CThreadedPort::CIOThread : public CThreadBase {
public:
    explicit CIOThread(CThreadedPort& port) : m_port(port) { SetThreadName("port-io"); }
    ~CIOThread() override
    {
        Stop();
        Join();
    }

    int Run() override
    {
        m_port.RunThread(GetStopEvent().GetNativeEvent());
        return 0;
    }

private:
    CThreadedPort& m_port;
};

CThreadedPort::CThreadedPort() = default;

CThreadedPort::CThreadedPort(IDeviceClock& clock) : m_queue(clock) {}

CThreadedPort::~CThreadedPort()
{
    Close();
}

int CThreadedPort::Open(const char* path)
{
    Close();
    m_path = path ? path : "";
    m_openedEvent.Reset();
    m_openResult = 0;
    m_thread = std::make_unique<CIOThread>(*this);
    m_threadRunning = true;
    try {
        StartIOThread(*m_thread);
    } catch (CExceptionBase&) {
        m_threadRunning = false;
        m_thread.reset();
        return -1;
    }
    tagLINUX_EVENT_HANDLE* opened = m_openedEvent.GetNativeEvent();
    while (CThreadBase::WaitForEvents(&opened, 1, CThreadBase::WAIT_INFINITE) != 0) {
    }
    const int result = m_openResult;
    if (result != 0)
        Close();  // the thread ends by itself; no thread object outlives a failed open
    return result;
}

void CThreadedPort::Close()
{
    if (!m_thread)
        return;
    m_thread->Stop();
    m_thread->Join();
    m_thread.reset();
    m_threadRunning = false;
    m_queue.DiscardReadQueue();
}

void CThreadedPort::StartIOThread(CThreadBase& thread)
{
    thread.Start();
}

void CThreadedPort::SignalOpened(int result)
{
    m_openResult = result;
    m_openedEvent.Set();
}

void CThreadedPort::QueueReport(unsigned char* data, int count)
{
    auto packet = std::make_unique<CZBIOPacket>();
    packet->FillData(data, count, true, false);
    m_queue.FillReadQueue(packet.release());
}

void CThreadedPort::QueueReport(unsigned char reportId, unsigned char* data, int count)
{
    auto packet = std::make_unique<CZBIOPacket>();
    packet->FillData(data, count, false, false);
    packet->SetReportID(reportId);
    m_queue.FillReadQueue(packet.release());
}

void CThreadedPort::RunThread(tagLINUX_EVENT_HANDLE* stopEvent)
{
    RunIOThread(stopEvent);
    if (!m_openedEvent.IsSet())
        SignalOpened(-1);
    m_threadRunning = false;
}

void CThreadedPort::RunIOThread(tagLINUX_EVENT_HANDLE* stopEvent)
{
    std::vector<tagLINUX_EVENT_HANDLE*> handles = WaitHandles(stopEvent);
    const int result = OpenDevice(m_path.c_str());
    SignalOpened(result);
    if (result == 0) {
        for (;;) {
            const int index = CThreadBase::WaitForEvents(handles.data(), handles.size(), WaitTimeout());
            if (index >= 0 && handles[static_cast<size_t>(index)] == stopEvent)
                break;
            if (!OnWake(index))
                break;
        }
        CloseDevice();
    }
    OnThreadEnd();
}
