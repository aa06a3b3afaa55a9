// touch-frame-daemon: stands in for the touch frame's driver daemon, with the simulated frame
// behind it. The service starts it as "/usr/sbin/fpdervel_daemon /instanceid<N>" (a test puts it
// there in a mount namespace of its own); a third argument names a device-tree root whose /tmp
// takes the FIFOs instead.
//
// Makes the FIFOs /tmp/fpdervel<N>-tl-in (the service's commands, read) and -out (the frame's
// reports after their report id, written), 0600, and answers each command as the frame does.
// TOUCH_FRAME_MODEL names the frame's model (3901 or 4100, the default). TOUCH_FRAME_CONTROL names
// a FIFO the test writes lines to: "take" (the user took the current target) and "timeout" (no
// touch came in time). Ends on SIGTERM, or when the service closes its end of the commands.

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "TouchFrameStream.h"

namespace {

using zbtest::CTouchFrameStream;

constexpr size_t kCommandBytes = 64;
// Reports leave apart, so that the service reads each on its own.
constexpr auto kReportGap = std::chrono::milliseconds(30);

void Send(int fd, const std::vector<CTouchFrameStream::Report>& reports)
{
    for (const CTouchFrameStream::Report& report : reports) {
        if (write(fd, report.data() + 1, report.size() - 1) < 0)
            return;
        std::this_thread::sleep_for(kReportGap);
    }
}

// The lines of the control FIFO that one read gave, with what was left of a line before.
void Control(int fd, std::string& pending, CTouchFrameStream& frame, int out)
{
    char buffer[256];
    const ssize_t count = read(fd, buffer, sizeof buffer);
    if (count <= 0)
        return;
    pending.append(buffer, static_cast<size_t>(count));
    for (size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
        const std::string line = pending.substr(0, end);
        pending.erase(0, end + 1);
        if (line == "take")
            Send(out, frame.TargetTaken());
        else if (line == "timeout")
            Send(out, frame.TimedOut());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    std::string instance = "0";
    if (argc > 1 && std::strncmp(argv[1], "/instanceid", 11) == 0)
        instance = argv[1] + 11;
    // A device-tree root before /tmp, for the device layer's own tests.
    const std::string root = argc > 2 ? argv[2] : "";
    const std::string in = root + "/tmp/fpdervel" + instance + "-tl-in";
    const std::string out = root + "/tmp/fpdervel" + instance + "-tl-out";
    if ((mkfifo(in.c_str(), 0600) != 0 && errno != EEXIST) || (mkfifo(out.c_str(), 0600) != 0 && errno != EEXIST))
        return 1;
    const char* model = std::getenv("TOUCH_FRAME_MODEL");
    CTouchFrameStream frame(model ? static_cast<unsigned>(std::atoi(model)) : CTouchFrameStream::kModel162);

    const int commands = open(in.c_str(), O_RDONLY | O_NONBLOCK);
    const int reports = open(out.c_str(), O_WRONLY);  // once the service reads
    if (commands < 0 || reports < 0)
        return 1;
    int control = -1;
    if (const char* path = std::getenv("TOUCH_FRAME_CONTROL")) {
        control = open(path, O_RDONLY | O_NONBLOCK);
        // A writer of its own keeps the FIFO from reading as ended between the test's lines.
        if (control >= 0)
            open(path, O_WRONLY | O_NONBLOCK);
    }
    bool heard = false;
    std::string pending;
    for (;;) {
        pollfd fds[2] = {{commands, POLLIN, 0}, {control, POLLIN, 0}};
        if (poll(fds, control >= 0 ? 2 : 1, -1) < 0 && errno != EINTR)
            return 1;
        if (control >= 0 && (fds[1].revents & POLLIN))
            Control(control, pending, frame, reports);
        if (!(fds[0].revents & (POLLIN | POLLHUP)))
            continue;
        unsigned char buffer[4096];
        const ssize_t count = read(commands, buffer, sizeof buffer);
        if (count == 0) {
            if (heard)
                return 0;  // the service has gone
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        if (count < 0)
            continue;
        heard = true;
        for (size_t at = 0; at < static_cast<size_t>(count); at += kCommandBytes)
            Send(reports, frame.Heard(buffer + at, std::min(kCommandBytes, static_cast<size_t>(count) - at)));
    }
}
