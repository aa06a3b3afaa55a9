#pragma once
// Recycles memory blocks of one size between threads, for the small objects every message makes
// on one thread and frees on another (message buffers, queue events). Each thread keeps up to
// THREAD_BLOCKS blocks of its own; beyond that, batches of BATCH blocks move to or from one shared
// list under a lock, so a block costs a lock only once per batch. The shared list keeps at most
// SHARED_BLOCKS (no more than about SHARED_BYTES of large blocks); further blocks go back to the
// system.
//
// Threads: any thread. A block may be given back on another thread than the one that took it.

#include <cstddef>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ZB_BLOCKS_POISONED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZB_BLOCKS_POISONED 1
#endif
#endif
#ifdef ZB_BLOCKS_POISONED
#include <sanitizer/asan_interface.h>
#endif

template <size_t Size>
class CBlockRecycler {
public:
    static constexpr size_t BATCH = 64;
    static constexpr size_t THREAD_BLOCKS = 2 * BATCH;
    static constexpr size_t SHARED_BYTES = 1024 * 1024;
    static constexpr size_t SHARED_BLOCKS =
        SHARED_BYTES / Size < 2 * BATCH ? 2 * BATCH : SHARED_BYTES / Size < 16 * 1024 ? SHARED_BYTES / Size : 16 * 1024;

    static void* Take()
    {
        if (Ended())
            return ::operator new(Size);
        ThreadBlocks& own = Own();
        if (own.blocks.empty())
            Refill(own.blocks);
        if (own.blocks.empty())
            return ::operator new(Size);
        void* block = own.blocks.back();
        own.blocks.pop_back();
#ifdef ZB_BLOCKS_POISONED
        ASAN_UNPOISON_MEMORY_REGION(block, Size);
#endif
        return block;
    }

    static void Give(void* block)
    {
        if (!block)
            return;
        if (Ended()) {
            ::operator delete(block);
            return;
        }
#ifdef ZB_BLOCKS_POISONED
        ASAN_POISON_MEMORY_REGION(block, Size);
#endif
        ThreadBlocks& own = Own();
        own.blocks.push_back(block);
        if (own.blocks.size() >= THREAD_BLOCKS)
            Spill(own.blocks);
    }

private:
    struct Shared {
        std::mutex lock;
        std::vector<void*> blocks;  // guarded by lock
    };
    // A thread's own blocks; they go back to the shared list when the thread ends.
    struct ThreadBlocks {
        std::vector<void*> blocks;
        ThreadBlocks() { blocks.reserve(THREAD_BLOCKS); }
        ~ThreadBlocks()
        {
            while (!blocks.empty())
                Spill(blocks);
            Ended() = true;
        }
    };

    // Never destroyed: blocks may come back while the process's statics are destroyed.
    static Shared& Common()
    {
        static Shared* shared = new Shared;
        return *shared;
    }
    // Whether the thread's own blocks are gone (the thread is ending): blocks then come from the
    // system and go back to it.
    static bool& Ended()
    {
        thread_local bool ended = false;
        return ended;
    }
    static ThreadBlocks& Own()
    {
        thread_local ThreadBlocks own;
        return own;
    }
    static void Refill(std::vector<void*>& own)
    {
        Shared& shared = Common();
        std::lock_guard<std::mutex> guard(shared.lock);
        const size_t count = shared.blocks.size() < BATCH ? shared.blocks.size() : BATCH;
        own.insert(own.end(), shared.blocks.end() - count, shared.blocks.end());
        shared.blocks.resize(shared.blocks.size() - count);
    }
    // Moves the newest BATCH blocks (or all, when fewer) away from the thread.
    static void Spill(std::vector<void*>& own)
    {
        const size_t count = own.size() < BATCH ? own.size() : BATCH;
        Shared& shared = Common();
        {
            std::lock_guard<std::mutex> guard(shared.lock);
            const size_t kept = shared.blocks.size() + count <= SHARED_BLOCKS ? count : SHARED_BLOCKS - shared.blocks.size();
            shared.blocks.insert(shared.blocks.end(), own.end() - count, own.end() - count + kept);
            for (size_t i = kept; i < count; ++i) {
                void* block = own[own.size() - count + i];
#ifdef ZB_BLOCKS_POISONED
                ASAN_UNPOISON_MEMORY_REGION(block, Size);
#endif
                ::operator delete(block);
            }
        }
        own.resize(own.size() - count);
    }
};

// Gives a class's heap objects recycled blocks; objects of a derived class of another size come
// from the system's allocator.
template <class Object>
struct RecycledBlocks {
    static void* operator new(size_t size)
    {
        return size == sizeof(Object) ? CBlockRecycler<sizeof(Object)>::Take() : ::operator new(size);
    }
    static void operator delete(void* block, size_t size)
    {
        if (size == sizeof(Object))
            CBlockRecycler<sizeof(Object)>::Give(block);
        else
            ::operator delete(block);
    }
};
