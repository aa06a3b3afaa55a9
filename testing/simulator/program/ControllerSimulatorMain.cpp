// controller-simulator: a simulated board controller on a pty, for tests and developers.
//
//   controller-simulator --dir FOLDER [--name NAME] [--protocol sp2|legacy] [--baud RATE]
//                        [--device-type N] [--contact-format N] [--long-device-control]
//                        [--frame-mode N] [--status-ms N]
//
// Prints two lines: the link to the pty's device side (FOLDER/NAME) and the control socket
// (FOLDER/NAME.ctl), where one client at a time sends the JSON lines of SimulatorScript.h.
// Only a client of the same user (or root) is served; the socket is the user's alone (0600).
// Ends on SIGTERM or SIGINT, or when the client that connected closes the control socket,
// removing both.

#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "ControllerSimulator.h"
#include "SimulatorScript.h"

namespace {

using zbtest::CControllerSimulator;

struct Options {
    std::string dir;
    std::string name = "controller";
    std::string protocol = "sp2";
    std::map<std::string, int> numbers;  // by option name, without the dashes
    bool longDeviceControl = false;
};

Options Parse(int argc, char** argv)
{
    static const char* const kNumbers[] = {"baud", "device-type", "contact-format", "frame-mode", "status-ms"};
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--long-device-control") {
            options.longDeviceControl = true;
            continue;
        }
        if (i + 1 >= argc || option.rfind("--", 0) != 0)
            throw std::invalid_argument("bad option " + option);
        const std::string key = option.substr(2), value = argv[++i];
        if (key == "dir")
            options.dir = value;
        else if (key == "name")
            options.name = value;
        else if (key == "protocol")
            options.protocol = value;
        else if (std::find(std::begin(kNumbers), std::end(kNumbers), key) != std::end(kNumbers))
            options.numbers[key] = static_cast<int>(std::strtol(value.c_str(), nullptr, 0));
        else
            throw std::invalid_argument("unknown option " + option);
    }
    if (options.dir.empty())
        throw std::invalid_argument("--dir is required");
    if (options.protocol != "sp2" && options.protocol != "legacy")
        throw std::invalid_argument("--protocol is sp2 or legacy");
    return options;
}

template <typename Profile>
void Override(const Options& options, const char* key, Profile& profile, int Profile::*field)
{
    const auto found = options.numbers.find(key);
    if (found != options.numbers.end())
        profile.*field = found->second;
}

std::unique_ptr<CControllerSimulator> MakeSimulator(const Options& options)
{
    if (options.protocol == "legacy") {
        zbtest::LegacyProfile profile;
        Override(options, "baud", profile, &zbtest::LegacyProfile::baud);
        Override(options, "frame-mode", profile, &zbtest::LegacyProfile::frameMode);
        Override(options, "status-ms", profile, &zbtest::LegacyProfile::statusIntervalMs);
        return std::make_unique<CControllerSimulator>(profile, options.dir, options.name);
    }
    const auto type = options.numbers.find("device-type");
    zbtest::Protocol2Profile profile =
        zbtest::StandardProtocol2Profile(type != options.numbers.end() ? static_cast<uint8_t>(type->second) : 0x01);
    Override(options, "baud", profile, &zbtest::Protocol2Profile::baud);
    Override(options, "contact-format", profile, &zbtest::Protocol2Profile::contactFormat);
    Override(options, "status-ms", profile, &zbtest::Protocol2Profile::statusIntervalMs);
    profile.longDeviceControl = options.longDeviceControl;
    return std::make_unique<CControllerSimulator>(profile, options.dir, options.name);
}

// The listening control socket; removed with the object.
class ControlSocket {
public:
    explicit ControlSocket(const std::string& path) : m_path(path)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (path.size() >= sizeof address.sun_path)
            throw std::runtime_error("control socket path too long: " + path);
        std::strcpy(address.sun_path, path.c_str());
        m_fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_fd < 0 || bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error("cannot bind " + path + ": " + std::strerror(errno));
        m_bound = true;
        if (chmod(path.c_str(), 0600) != 0 || listen(m_fd, 1) != 0)
            throw std::runtime_error("cannot listen on " + path + ": " + std::strerror(errno));
    }
    ~ControlSocket()
    {
        if (m_fd >= 0)
            close(m_fd);
        if (m_bound)
            unlink(m_path.c_str());
    }
    int Fd() const { return m_fd; }

private:
    std::string m_path;
    int m_fd = -1;
    bool m_bound = false;
};

bool WriteLine(int fd, std::string line)
{
    line += '\n';
    size_t sent = 0;
    while (sent < line.size()) {
        const ssize_t n = send(fd, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

// The longest script line taken; a client that sends more without a line feed is closed.
constexpr size_t kMaxLine = 1 << 20;

// Whether the client runs as this program's user (or root).
bool SameUser(int client)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(client, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && (peer.uid == getuid() || peer.uid == 0);
}

// Serves one client until it closes; false when a signal ended the program meanwhile.
bool Serve(int client, int signals, zbtest::CSimulatorScript& script)
{
    std::string buffer;
    for (;;) {
        pollfd entries[] = {{client, POLLIN, 0}, {signals, POLLIN, 0}};
        if (poll(entries, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (entries[1].revents & POLLIN)
            return false;
        char chunk[4096];
        const ssize_t n = recv(client, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return true;
        buffer.append(chunk, static_cast<size_t>(n));
        if (buffer.find('\n') == std::string::npos && buffer.size() > kMaxLine) {
            WriteLine(client, R"({"ok":false,"error":"line too long"})");
            return true;
        }
        for (size_t end; (end = buffer.find('\n')) != std::string::npos;) {
            const std::string line = buffer.substr(0, end);
            buffer.erase(0, end + 1);
            if (!line.empty() && !WriteLine(client, script.Run(line)))
                return true;
        }
    }
}

int Run(const Options& options)
{
    sigset_t mask;
    sigemptyset(&mask);
    sigaddset(&mask, SIGTERM);
    sigaddset(&mask, SIGINT);
    pthread_sigmask(SIG_BLOCK, &mask, nullptr);  // before the simulator's thread starts
    const int signals = signalfd(-1, &mask, SFD_CLOEXEC);
    if (signals < 0)
        throw std::runtime_error("no signalfd");

    const std::unique_ptr<CControllerSimulator> simulator = MakeSimulator(options);
    const std::string controlPath = options.dir + "/" + options.name + ".ctl";
    ControlSocket control(controlPath);
    std::printf("%s\n%s\n", simulator->LinkPath().c_str(), controlPath.c_str());
    std::fflush(stdout);

    zbtest::CSimulatorScript script(*simulator);
    for (;;) {
        pollfd entries[] = {{control.Fd(), POLLIN, 0}, {signals, POLLIN, 0}};
        if (poll(entries, 2, -1) < 0 && errno != EINTR)
            break;
        if (entries[1].revents & POLLIN)
            break;
        if (!(entries[0].revents & POLLIN))
            continue;
        const int client = accept4(control.Fd(), nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        if (!SameUser(client)) {
            std::fprintf(stderr, "controller-simulator: refused a client of another user\n");
            close(client);
            continue;
        }
        Serve(client, signals, script);
        close(client);
        break;  // the client's end is the program's end
    }
    close(signals);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        return Run(Parse(argc, argv));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "controller-simulator: %s\n", error.what());
        return 2;
    }
}
