// The second process of the inter-program message tests: receives messages for one window
// handle and prints each on a line of its own.
//
//   ipc_test_peer <handle> [<callback delay ms>]
//
// Prints "READY" once the server runs, then "MSG <number>" or "MSG <number> <arg> ..." per
// message, as the callback sees it. Ends when its standard input ends.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "CIPCServer.h"
#include "IIPCEventInterface.h"

namespace {

class PrintingSink : public IIPCEventInterface {
public:
    explicit PrintingSink(int delayMs) : m_delay(delayMs) {}

    void OnIPCMessageReceived(UINT message) override
    {
        std::printf("MSG %u\n", message);
        Finish();
    }

    void OnIPCMessageReceived(UINT message, int* arguments, int count) override
    {
        std::printf("MSG %u", message);
        for (int i = 0; i < count; ++i)
            std::printf(" %d", arguments[i]);
        std::printf("\n");
        Finish();
    }

private:
    void Finish()
    {
        std::fflush(stdout);
        std::this_thread::sleep_for(m_delay);
    }

    std::chrono::milliseconds m_delay;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const uintptr_t handle = std::strtoul(argv[1], nullptr, 10);
    PrintingSink sink(argc > 2 ? std::atoi(argv[2]) : 0);
    CIPCServer server(reinterpret_cast<HWND>(handle), &sink);
    std::printf("READY\n");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
