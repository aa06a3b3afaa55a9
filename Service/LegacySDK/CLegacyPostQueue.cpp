#include "CLegacyPostQueue.h"

#include <QMetaObject>

#include "CSocketHandler.h"
#include "ServiceLog.h"
#include "WindowMessages.h"

namespace {
const wchar_t kPostQueueLog[] = L"Service/CLegacyPostQueue";
// Room kept from the start, so that ordinary traffic never grows the queue.
constexpr size_t kInitialRoom = 256;
}  // namespace

CLegacyPostQueue& CLegacyPostQueue::Instance()
{
    static CLegacyPostQueue queue;
    return queue;
}

bool CLegacyPostQueue::PostWindowMessage(HWND window, unsigned int message, unsigned int wParam, long lParam)
{
    return Queue(Post{Post::kWindowMessage, window, 0, message, wParam, lParam, 0});
}

bool CLegacyPostQueue::PostSocketMessage(uint64_t clientId, HWND window, unsigned int message, unsigned int wParam,
                                         long lParam, int kind)
{
    return Queue(Post{Post::kSocketMessage, window, clientId, message, wParam, lParam, kind});
}

bool CLegacyPostQueue::Queue(const Post& post)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) {
        Send(post);
        return true;
    }
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_queued.size() >= kCapacity) {
            ++m_dropped;
            return false;
        }
        if (m_wakePosted && m_wakeApplication.isNull()) {
            // The loop that was to send them has ended.
            m_dropped += m_queued.size();
            m_queued.clear();
            m_wakePosted = false;
        }
        if (m_queued.capacity() == 0)
            m_queued.reserve(kInitialRoom);
        m_queued.push_back(post);
        if (m_wakePosted)
            return true;
        m_wakePosted = true;
        m_wakeApplication = application;
    }
    QMetaObject::invokeMethod(application, [this] { Deliver(); }, Qt::QueuedConnection);
    return true;
}

void CLegacyPostQueue::Deliver()
{
    std::lock_guard<std::mutex> order(m_deliverLock);
    size_t dropped = 0;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_sending.swap(m_queued);
        m_queued.clear();
        m_wakePosted = false;
        m_wakeApplication.clear();
        dropped = m_dropped;
        m_dropped = 0;
    }
    if (dropped)
        DebugServiceLog(kPostQueueLog, __LINE__, ZBLOG_SDK, L"Legacy messages dropped: %d (the queue was full)",
                        static_cast<int>(dropped));
    for (const Post& post : m_sending)
        Send(post);
    m_sending.clear();
}

size_t CLegacyPostQueue::Pending()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_queued.size();
}

void CLegacyPostQueue::Send(const Post& post)
{
    if (post.carrier == Post::kSocketMessage)
        CSocketHandler::PostMsgToClient(post.clientId, post.window, post.message, post.wParam, post.lParam, post.kind);
    else
        PostMessage(post.window, post.message, post.wParam, static_cast<LONG>(post.lParam));
}
