#include "CSerialLine.h"

#include <poll.h>

#include <algorithm>
#include <vector>

#include "HalLogProducer.h"

namespace {

constexpr uint64_t kReadRetryMs = 100;
constexpr uint64_t kIdentificationWindowMs = 2200;
// How often the identification reads a line that has no descriptor to wait on.
constexpr uint64_t kIdentificationPollMs = 10;
constexpr unsigned char kSixBitStart = 0x08;
constexpr unsigned char kSixBitEnd = 0x09;
constexpr unsigned char kSixBitOffset = 0x20;

const wchar_t kSerialLineLog[] = L"CSerialLine.cpp";

struct LineSetting {
    int rate;
    unsigned char byteSize;
    unsigned char parity;
    unsigned char stopBits;
};

// The auto-baud cycle, in order.
constexpr LineSetting kCycle[] = {
    {9600, 8, 1, 2},
    {9600, 8, 0, 0},
    {19200, 8, 0, 0},
    {57600, 8, 0, 0},
};
constexpr int kCycleLength = sizeof(kCycle) / sizeof(kCycle[0]);

}  // namespace

bool CSerialLine::CycleNextPortBaudRate(int* rate, unsigned char* byteSize, unsigned char* parity,
                                        unsigned char* stopBits)
{
    // The position is the cycle's own: a line may read back another setting than it was given
    // (a pty or an adapter that keeps no parity), so what it reports says nothing of the step.
    if (!GetPortBaudRate(nullptr, nullptr, nullptr, nullptr))
        return false;
    int last = m_cycleIndex.load();
    int index = 0;
    do
        index = (last + 1) % kCycleLength;
    while (!m_cycleIndex.compare_exchange_weak(last, index));
    const LineSetting& next = kCycle[index];
    if (rate && byteSize && parity && stopBits) {
        *rate = next.rate;
        *byteSize = next.byteSize;
        *parity = next.parity;
        *stopBits = next.stopBits;
    }
    if (SetPortBaudRate(next.rate, next.byteSize, next.parity, next.stopBits))
        return true;
    halLogProducer_G.SendLog(kSerialLineLog, __LINE__, 1, L"The line refuses %d/%d/%d/%d; the baud cycle goes on",
                             next.rate, next.byteSize, next.parity, next.stopBits);
    return false;
}

bool CSerialLine::ReadAndWaitAll(unsigned char* buffer, int length, unsigned long* got, int timeoutMs,
                                 tagLINUX_EVENT_HANDLE* const* until, size_t untilCount)
{
    int count = 0;
    if (length > 0 && buffer) {
        const uint64_t deadline = m_clock.NowMs() + static_cast<uint64_t>(timeoutMs > 0 ? timeoutMs : 0);
        // The last try is at the deadline (or after a sleep that overran it): bytes that came
        // within the window count, however the sleeps fell.
        for (;;) {
            const int n = Read(buffer + count, length - count);
            if (n > 0)
                count += n;
            const uint64_t now = m_clock.NowMs();
            if (count >= length || now >= deadline)
                break;
            if (m_clock.SleepMsUnless(std::min(kReadRetryMs, deadline - now), until, untilCount))
                break;
        }
    }
    if (got)
        *got = static_cast<unsigned long>(count);
    return count == length;
}

bool CSerialLine::ReadOne(unsigned char* byte)
{
    return Read(byte, 1) == 1;
}

int CSerialLine::PlugNPlayEnumerate(char* buffer, int max, tagLINUX_EVENT_HANDLE* const* until, size_t untilCount)
{
    if (!IsOpen() || !buffer || max < 1)
        return 0;
    buffer[0] = 0;
    m_identificationEnds = until;
    m_identificationEndsCount = until ? untilCount : 0;
    BeginIdentification();

    unsigned char first = 0;
    bool answered = false;
    if (!IdentificationEnded() && WakeForIdentification(true))
        answered = ReadOne(&first) || (WakeForIdentification(false) && ReadOne(&first));
    const int count = answered ? ScanIdentification(first, buffer, max) : 0;

    EscapeCommFunction(kEscapeClearDtr);
    EscapeCommFunction(kEscapeSetRts);
    EndIdentification();
    m_identificationEnds = nullptr;
    m_identificationEndsCount = 0;
    buffer[count] = 0;
    return count;
}

bool CSerialLine::WakeForIdentification(bool firstTry)
{
    EscapeCommFunction(kEscapeClearDtr);
    EscapeCommFunction(kEscapeClearRts);
    if (!IdentificationPause(kIdentificationPauseMs))
        return false;
    EscapeCommFunction(kEscapeSetDtr);
    if (firstTry && !IdentificationPause(kIdentificationPauseMs))
        return false;
    EscapeCommFunction(kEscapeSetRts);
    return IdentificationPause(kIdentificationPauseMs);
}

bool CSerialLine::IdentificationPause(uint64_t ms)
{
    return !m_clock.SleepMsUnless(ms, m_identificationEnds, m_identificationEndsCount);
}

bool CSerialLine::IdentificationEnded()
{
    return m_identificationEndsCount > 0 &&
           IDeviceClock::WaitForAnyEvent(m_identificationEnds, m_identificationEndsCount, 0);
}

bool CSerialLine::NextIdentificationByte(unsigned char* byte, uint64_t deadline, bool* watchLine)
{
    bool lineWoke = false;
    for (;;) {
        if (m_clock.NowMs() >= deadline || IdentificationEnded())
            return false;
        if (ReadOne(byte))
            return true;
        // A descriptor that wakes the wait with nothing to read has hung up: it is not waited on again.
        if (lineWoke)
            *watchLine = false;
        lineWoke = AwaitIdentificationByte(deadline, *watchLine);
    }
}

bool CSerialLine::AwaitIdentificationByte(uint64_t deadline, bool watchLine)
{
    const uint64_t now = m_clock.NowMs();
    if (now >= deadline)
        return false;
    tagLINUX_EVENT_HANDLE line;
    line.descriptor = watchLine ? ReadDescriptor() : -1;
    line.eventMask = POLLIN;
    std::vector<tagLINUX_EVENT_HANDLE*> events(m_identificationEnds, m_identificationEnds + m_identificationEndsCount);
    events.push_back(&line);
    const uint64_t left = deadline - now;
    const bool woke = m_clock.SleepMsUnless(line.descriptor >= 0 ? left : std::min(kIdentificationPollMs, left),
                                            events.data(), events.size());
    return woke && line.descriptor >= 0;
}

int CSerialLine::ScanIdentification(unsigned char first, char* buffer, int max)
{
    const uint64_t deadline = m_clock.NowMs() + kIdentificationWindowMs;
    const int limit = max - 1;
    int count = 0;
    auto store = [&](unsigned char byte) { buffer[count++] = static_cast<char>(byte); };

    // Phase one: skip to the start of the identification; "M" bytes before it are kept.
    unsigned char endMark = 0;
    unsigned char byte = first;
    bool watchLine = true;
    while (count < limit) {
        if (byte == 'M') {
            store(byte);
        } else if (byte == kSixBitStart || byte == '(') {
            store(byte);
            endMark = byte == '(' ? ')' : kSixBitEnd;
            break;
        }
        if (count >= limit || !NextIdentificationByte(&byte, deadline, &watchLine))
            return count;
    }
    // Phase two: everything up to the end mark.
    while (count < limit && static_cast<unsigned char>(buffer[count - 1]) != endMark) {
        if (!NextIdentificationByte(&byte, deadline, &watchLine))
            return count;
        store(byte);
    }
    const bool sixBit = endMark == kSixBitEnd && static_cast<unsigned char>(buffer[count - 1]) == kSixBitEnd;
    if (sixBit) {
        for (int i = 0; i < count; ++i) {
            if (i == 0 && buffer[0] == 'M')
                continue;
            buffer[i] = static_cast<char>(static_cast<unsigned char>(buffer[i]) + kSixBitOffset);
        }
    }
    return count;
}
