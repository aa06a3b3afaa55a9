#include "IBluetoothL2CAP.h"

#include <bluetooth/l2cap.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace {

constexpr uint16_t kMtu = 48;
constexpr uint16_t kFlushTimeoutInfinite = 0xFFFF;

sockaddr_l2 L2capAddress(const bdaddr_t& address, unsigned short psm)
{
    sockaddr_l2 result;
    std::memset(&result, 0, sizeof result);
    result.l2_family = AF_BLUETOOTH;
    result.l2_psm = htobs(psm);
    bacpy(&result.l2_bdaddr, &address);
    return result;
}

class CSystemBluetoothL2CAP : public IBluetoothL2CAP {
public:
    int Connect(const bdaddr_t& source, const bdaddr_t& destination, unsigned short psm) override
    {
        const int fd = ::socket(AF_BLUETOOTH, SOCK_SEQPACKET | SOCK_CLOEXEC, BTPROTO_L2CAP);
        if (fd < 0)
            return -1;
        const sockaddr_l2 local = L2capAddress(source, 0);
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) < 0) {
            ::close(fd);
            return -1;
        }
        SetBasicOptions(fd);
        const sockaddr_l2 remote = L2capAddress(destination, psm);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&remote), sizeof remote) < 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }

private:
    // MTU 48 both ways, no flush time-out, basic mode; the result is not needed.
    static void SetBasicOptions(int fd)
    {
        l2cap_options options;
        std::memset(&options, 0, sizeof options);
        socklen_t length = sizeof options;
        ::getsockopt(fd, SOL_L2CAP, L2CAP_OPTIONS, &options, &length);
        options.omtu = kMtu;
        options.imtu = kMtu;
        options.flush_to = kFlushTimeoutInfinite;
        options.mode = L2CAP_MODE_BASIC;
        ::setsockopt(fd, SOL_L2CAP, L2CAP_OPTIONS, &options, sizeof options);
    }
};

}  // namespace

IBluetoothL2CAP& SystemBluetoothL2CAP()
{
    static CSystemBluetoothL2CAP l2cap;
    return l2cap;
}
