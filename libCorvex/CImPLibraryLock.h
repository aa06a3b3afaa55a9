#pragma once
// The image-processing library keeps its work images and tables in class statics shared by every
// board, and each board has its own capture thread. Every engine entry that reaches the library
// holds this one process-wide lock for the whole call.

#include <mutex>

std::mutex& CImPLibraryLock();
