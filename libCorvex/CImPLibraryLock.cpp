#include "CImPLibraryLock.h"

std::mutex& CImPLibraryLock()
{
    static std::mutex lock;
    return lock;
}
