#pragma once
// Work started on a thread of its own while the calling thread goes on, such as the pieces of a
// program's start-up.

#include <functional>
#include <thread>

// Starts `job` on a new thread placed on another processor than the one the calling thread is on
// now, and then free to run wherever the caller may: the system often queues a new thread on its
// creator's processor, where the two then take turns while other processors idle, and the creator
// waits as long as the job runs. Where the caller may run on that processor only, the thread starts
// there too. Any thread; the caller joins the thread as any other.
std::thread StartBeside(std::function<void()> job);
