#include <bluetooth/bluetooth.h>
#include <bluetooth/hci.h>
#include <bluetooth/hci_lib.h>
#include <unistd.h>

#include "IBluetoothNameReader.h"

namespace {

constexpr int kNameRoom = 248;

class CSystemBluetoothNameReader : public IBluetoothNameReader {
public:
    Result ReadRemoteName(const char* address, int timeoutMs, std::string& name) override
    {
        bdaddr_t remote{};
        if (!address || str2ba(address, &remote) < 0)
            return kNoRoute;
        const int adapter = hci_get_route(&remote);
        if (adapter < 0)
            return kNoRoute;
        const int socket = hci_open_dev(adapter);
        if (socket < 0)
            return kOpenFailed;
        char text[kNameRoom + 1] = {};
        const int result = hci_read_remote_name(socket, &remote, kNameRoom, text, timeoutMs);
        hci_close_dev(socket);
        if (result < 0)
            return kReadFailed;
        name = text;
        return kRead;
    }
};

}  // namespace

IBluetoothNameReader& SystemBluetoothNameReader()
{
    static CSystemBluetoothNameReader reader;
    return reader;
}
