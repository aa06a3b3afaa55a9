#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "CBlockRecycler.h"
#include "CMessageBuffer.h"

namespace {

using Blocks = CBlockRecycler<40>;

}  // namespace

// Blocks taken on one thread and given back on another come round again, and no block is ever
// held by two owners at once: each owner writes its mark over the whole block and finds it intact.
TEST(CBlockRecycler, BlocksGivenOnAnotherThreadComeBackAndAreNeverHeldTwice)
{
    constexpr int kRounds = 200;
    constexpr size_t kPerRound = 3 * Blocks::BATCH + 7;
    std::mutex lock;
    std::vector<void*> handed;  // taken by the producer, waiting for the consumer
    std::atomic<bool> finished{false};
    std::set<void*> seen;
    std::atomic<int> damaged{0};
    std::thread consumer([&] {
        for (;;) {
            std::vector<void*> mine;
            {
                std::lock_guard<std::mutex> guard(lock);
                mine.swap(handed);
            }
            for (void* block : mine) {
                const uintptr_t mark = reinterpret_cast<uintptr_t>(block);
                for (size_t at = 0; at + sizeof mark <= 40; at += sizeof mark)
                    if (std::memcmp(static_cast<char*>(block) + at, &mark, sizeof mark) != 0)
                        ++damaged;
                Blocks::Give(block);
            }
            if (mine.empty() && finished)
                return;
            std::this_thread::yield();
        }
    });
    for (int round = 0; round < kRounds; ++round) {
        std::vector<void*> taken;
        for (size_t i = 0; i < kPerRound; ++i) {
            void* block = Blocks::Take();
            const uintptr_t mark = reinterpret_cast<uintptr_t>(block);
            for (size_t at = 0; at + sizeof mark <= 40; at += sizeof mark)
                std::memcpy(static_cast<char*>(block) + at, &mark, sizeof mark);
            taken.push_back(block);
            seen.insert(block);
        }
        std::lock_guard<std::mutex> guard(lock);
        handed.insert(handed.end(), taken.begin(), taken.end());
    }
    finished = true;
    consumer.join();
    EXPECT_EQ(damaged, 0);
    // Far fewer distinct blocks than were taken: they came back from the other thread.
    EXPECT_LT(seen.size(), size_t(kRounds) * kPerRound / 4);
}

// Message buffers of every size still hold their bytes whole when their objects are recycled
// across threads.
TEST(CBlockRecycler, MessageBuffersMadeOnOneThreadAndReleasedOnAnotherKeepTheirBytes)
{
    for (unsigned long size : {1ul, CMessageBuffer::INLINE_SIZE, CMessageBuffer::INLINE_SIZE + 1, 5000ul}) {
        SCOPED_TRACE(size);
        std::vector<CSmartPointer<MessageBufferIntf>> made;
        for (int round = 0; round < 3; ++round) {
            std::thread maker([&] {
                for (int i = 0; i < 500; ++i) {
                    CSmartPointer<MessageBufferIntf> buffer;
                    CMessageBuffer::Create(&buffer, size);
                    char* data = nullptr;
                    buffer->GetInternalBuffer(&data, nullptr);
                    std::memset(data, 'a' + i % 26, size);
                    made.push_back(buffer);
                }
            });
            maker.join();
            for (size_t i = 0; i < made.size(); ++i) {
                char* data = nullptr;
                unsigned long got = 0;
                made[i]->GetInternalBuffer(&data, &got);
                ASSERT_EQ(got, size);
                EXPECT_EQ(std::string(data, size), std::string(size, char('a' + i % 26)));
            }
            made.clear();  // released here, on another thread than the maker's
        }
    }
}

#ifdef ZB_BLOCKS_POISONED
// Under the address sanitizer a block given back is out of bounds as a whole until it is taken
// again, on whichever thread, and then usable as a whole: a use after return is reported, and a
// block that moved through the shared list or a thread's end is never reported wrongly.
TEST(CBlockRecycler, AGivenBlockIsPoisonedWholeUntilTakenAgainOnAnyThread)
{
    constexpr size_t kCount = 3 * Blocks::THREAD_BLOCKS;
    std::vector<void*> given;
    std::thread giver([&] {
        std::vector<void*> taken;
        for (size_t i = 0; i < kCount; ++i)
            taken.push_back(Blocks::Take());
        for (void* block : taken) {
            Blocks::Give(block);
            EXPECT_EQ(__asan_region_is_poisoned(block, 1), block);
            EXPECT_EQ(__asan_region_is_poisoned(static_cast<char*>(block) + 39, 1), static_cast<char*>(block) + 39);
        }
        given = taken;
    });
    giver.join();  // its own blocks went to the shared list as it ended
    std::set<void*> fromGiver(given.begin(), given.end());
    size_t reused = 0;
    std::vector<void*> taken;
    for (size_t i = 0; i < kCount; ++i) {
        void* block = Blocks::Take();
        ASSERT_EQ(__asan_region_is_poisoned(block, 40), nullptr);
        std::memset(block, 0x5a, 40);
        reused += fromGiver.count(block);
        taken.push_back(block);
    }
    EXPECT_GT(reused, 0u);
    for (void* block : taken)
        Blocks::Give(block);
}

// A burst of large blocks given back leaves a bounded store behind: what the shared list does
// not keep goes back to the system (and, under the sanitizer, is not handed out again soon).
TEST(CBlockRecycler, LargeBlocksGivenBackInABurstAreKeptOnlyUpToABoundInBytes)
{
    using Large = CBlockRecycler<8192>;
    constexpr size_t kCount = 3 * Large::SHARED_BLOCKS;
    std::set<void*> given;
    std::thread giver([&] {
        std::vector<void*> taken;
        for (size_t i = 0; i < kCount; ++i)
            taken.push_back(Large::Take());
        for (void* block : taken)
            Large::Give(block);
        given.insert(taken.begin(), taken.end());
    });
    giver.join();  // its own blocks went to the shared list as it ended
    size_t reused = 0;
    std::thread taker([&] {
        std::vector<void*> taken;
        for (size_t i = 0; i < kCount; ++i)
            taken.push_back(Large::Take());
        for (void* block : taken)
            reused += given.count(block);
        for (void* block : taken)
            Large::Give(block);
    });
    taker.join();
    EXPECT_GT(reused, 0u);
    EXPECT_LE(reused * 8192, Large::SHARED_BYTES);
}
#endif
