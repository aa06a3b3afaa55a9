#include "CWritingReportThread.h"

#include "GuardedText.h"

CWritingReportThread::CWritingReportThread(CServiceSettings* settings) : m_settings(settings) {}

CWritingReportThread::~CWritingReportThread()
{
    Stop();
    Join();
}

void CWritingReportThread::SetReportPath(const CAtlString& path)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_reportPath = OwnCopy(path);
}

CAtlString CWritingReportThread::GetReportPath() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return OwnCopy(m_reportPath);
}

void CWritingReportThread::Start()
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_writing.load())
        return;
    Rearm();
    m_writing = true;
    try {
        CThreadBase::Start();
    } catch (...) {
        m_writing = false;
        throw;
    }
}

void CWritingReportThread::Join()
{
    std::lock_guard<std::mutex> guard(m_lock);
    CThreadBase::Join();
}

int CWritingReportThread::Run()
{
    m_writing = false;
    return 0;
}
