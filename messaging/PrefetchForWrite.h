#pragma once
// Asks for the cache line at `address` to be owned for writing, so that stores to memory another
// core touched last do not stall the next atomic step or lock until they have gone out. Only a
// hint: it never faults.

inline void PrefetchForWrite(const void* address)
{
#if defined(__x86_64__) || defined(__i386__)
    // PREFETCHW even where the compiler's target does not say so (older cores take it as a no-op).
    asm volatile("prefetchw %0" : : "m"(*static_cast<const char*>(address)));
#else
    __builtin_prefetch(address, 1);
#endif
}
