#include "KavioFlashPacer.h"

#include <algorithm>
#include <utility>

#include "IDeviceClock.h"

bool KavioFlashPacer::Holding() const
{
    return !m_queue.empty() || DeviceNowMs() < m_resumeAt;
}

void KavioFlashPacer::Run(Step step)
{
    if (Holding())
        m_queue.push_back(Item{0, std::move(step)});
    else
        step();
}

void KavioFlashPacer::Pause(int ms)
{
    if (ms <= 0)
        return;
    if (m_queue.empty())
        m_resumeAt = std::max(m_resumeAt, DeviceNowMs()) + static_cast<uint64_t>(ms);
    else
        m_queue.push_back(Item{ms, Step()});
}

void KavioFlashPacer::RunDue()
{
    while (!m_queue.empty() && DeviceNowMs() >= m_resumeAt) {
        Item item = std::move(m_queue.front());
        m_queue.pop_front();
        if (!item.step) {
            m_resumeAt = DeviceNowMs() + static_cast<uint64_t>(item.pauseMs);
            continue;
        }
        std::deque<Item> later;
        later.swap(m_queue);
        const unsigned generation = m_generation;
        item.step();
        if (generation != m_generation)
            continue;  // the step cleared the queue: what waited is dropped too
        for (Item& queued : later)
            m_queue.push_back(std::move(queued));
    }
}

void KavioFlashPacer::Clear()
{
    m_queue.clear();
    m_resumeAt = 0;
    ++m_generation;
}

uint64_t KavioFlashPacer::NextDueMs() const
{
    return m_queue.empty() ? 0 : std::max<uint64_t>(m_resumeAt, 1);
}
