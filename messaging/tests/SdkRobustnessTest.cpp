// Every SDK message reader against frames cut short and counts that promise more than the
// frame holds: each is refused cleanly, and no reader asks for memory out of proportion to the
// frame it reads.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <new>

#include "MessagingTestDoubles.h"
#include "SdkTestSupport.h"

namespace {

// Allocation watch of this thread: while a limit is set, every request to new is recorded and
// one above the limit is refused (std::bad_alloc) instead of being made.
thread_local size_t t_limit = 0;
thread_local size_t t_largest = 0;
thread_local bool t_exceeded = false;

// Memory a reader may ask for, in one request, for a frame of `size` bytes: its records take
// more room in memory than on the wire, but never more than this.
size_t ReasonableFor(size_t size)
{
    return 64 * size + 4096;
}

struct ReadOutcome {
    bool accepted;
    size_t largestRequest;
    bool exceeded;
};

ReadOutcome ReadWatched(const SdkSample& sample, const std::string& bytes)
{
    CSmartPointer<MessageIntf> message = sample.empty();
    CSmartPointer<MessageBufferIntf> buffer = BufferOf(bytes);
    t_largest = 0;
    t_exceeded = false;
    t_limit = ReasonableFor(bytes.size());
    bool accepted = false;
    try {
        accepted = message->Deserialize(buffer);
    } catch (const std::bad_alloc&) {
        accepted = false;
    }
    t_limit = 0;
    return {accepted, t_largest, t_exceeded};
}

// The allocation functions that ours stand in front of (AddressSanitizer's, or the C++
// library's), so that every other check on new and delete stays as it is.
template <class Function>
Function Next(const char* name)
{
    void* next = dlsym(RTLD_NEXT, name);
    if (!next)
        std::abort();
    return reinterpret_cast<Function>(next);
}

using NewFunction = void* (*)(size_t);
using DeleteFunction = void (*)(void*);
using SizedDeleteFunction = void (*)(void*, size_t);
using NothrowNewFunction = void* (*)(size_t, const std::nothrow_t&);

void Watch(size_t size)
{
    if (!t_limit)
        return;
    t_largest = std::max(t_largest, size);
    if (size > t_limit) {
        t_exceeded = true;
        throw std::bad_alloc();
    }
}

std::string WithCount(std::string bytes, size_t offset, int width, uint32_t value)
{
    for (int i = 0; i < width; ++i)
        bytes[offset + i] = static_cast<char>(value >> (8 * (width - 1 - i)));
    return bytes;
}

}  // namespace

void* operator new(size_t size)
{
    static const NewFunction next = Next<NewFunction>("_Znwm");
    Watch(size);
    return next(size);
}

void* operator new[](size_t size)
{
    static const NewFunction next = Next<NewFunction>("_Znam");
    Watch(size);
    return next(size);
}

void operator delete(void* memory) noexcept
{
    static const DeleteFunction next = Next<DeleteFunction>("_ZdlPv");
    next(memory);
}

void operator delete[](void* memory) noexcept
{
    static const DeleteFunction next = Next<DeleteFunction>("_ZdaPv");
    next(memory);
}

void operator delete(void* memory, size_t size) noexcept
{
    static const SizedDeleteFunction next = Next<SizedDeleteFunction>("_ZdlPvm");
    next(memory, size);
}

void operator delete[](void* memory, size_t size) noexcept
{
    static const SizedDeleteFunction next = Next<SizedDeleteFunction>("_ZdaPvm");
    next(memory, size);
}

// The nothrow forms too: when AddressSanitizer is linked into the program (clang's), the next
// delete is the C++ library's, which frees only what the C++ library's new gave.
void* operator new(size_t size, const std::nothrow_t& tag) noexcept
{
    static const NothrowNewFunction next = Next<NothrowNewFunction>("_ZnwmRKSt9nothrow_t");
    return next(size, tag);
}

void* operator new[](size_t size, const std::nothrow_t& tag) noexcept
{
    static const NothrowNewFunction next = Next<NothrowNewFunction>("_ZnamRKSt9nothrow_t");
    return next(size, tag);
}

TEST(SdkRobustness, FramesCutAtEveryOffsetAreRefused)
{
    for (const SdkSample& sample : SdkSamples()) {
        const std::string& bytes = SdkExpectedBytes().at(sample.name);
        const size_t meaningful = bytes.size() - sample.padding;
        for (size_t cut = 0; cut <= bytes.size(); ++cut) {
            const ReadOutcome outcome = ReadWatched(sample, bytes.substr(0, cut));
            EXPECT_EQ(outcome.accepted, cut >= meaningful) << sample.name << " cut at " << cut;
            EXPECT_FALSE(outcome.exceeded) << sample.name << " cut at " << cut << " asked for "
                                           << outcome.largestRequest;
        }
    }
}

TEST(SdkRobustness, CountsBeyondTheFrameAreRefused)
{
    size_t checked = 0;
    for (const SdkSample& sample : SdkSamples()) {
        const std::string& bytes = SdkExpectedBytes().at(sample.name);
        for (const auto& [offset, width] : sample.counts) {
            const std::vector<uint32_t> huge =
                width == 2 ? std::vector<uint32_t>{0xFFFF, 0x8000}
                           : std::vector<uint32_t>{0x7FFFFFFF, 0xFFFFFFF, 0xFFFFFF, 0x10000};
            for (uint32_t value : huge) {
                const ReadOutcome outcome = ReadWatched(sample, WithCount(bytes, offset, width, value));
                EXPECT_FALSE(outcome.accepted) << sample.name << " count at " << offset << " = " << value;
                EXPECT_FALSE(outcome.exceeded) << sample.name << " count at " << offset << " = " << value
                                               << " asked for " << outcome.largestRequest;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 100u);
}

TEST(SdkRobustness, WatchCatchesAnOversizedRequest)
{
    t_limit = 16;
    t_exceeded = false;
    EXPECT_THROW(delete[] new char[1024], std::bad_alloc);
    t_limit = 0;
    EXPECT_TRUE(t_exceeded);
}
