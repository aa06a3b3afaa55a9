#include <bluetooth/bluetooth.h>
#include <bluetooth/hci.h>
#include <bluetooth/hci_lib.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "IBluetoothHci.h"

namespace {

std::string AddressText(const bdaddr_t& address)
{
    char text[18] = {};
    ba2str(&address, text);
    return text;
}

int CollectAdapter(int /*socket*/, int adapter, long argument)
{
    reinterpret_cast<std::vector<int>*>(argument)->push_back(adapter);
    return 0;  // go on with the next adapter
}

class CSystemBluetoothHci : public IBluetoothHci {
public:
    int GetRoute() override { return hci_get_route(nullptr); }

    int Inquiry(int adapter, int length, std::vector<BluetoothInquiryAnswer>& answers) override
    {
        answers.clear();
        inquiry_info* found = nullptr;
        const int count = hci_inquiry(adapter, length, 0, nullptr, &found, IREQ_CACHE_FLUSH);
        for (int i = 0; i < count; ++i) {
            BluetoothInquiryAnswer answer;
            answer.address = AddressText(found[i].bdaddr);
            for (int b = 0; b < 3; ++b)
                answer.deviceClass[b] = found[i].dev_class[b];
            answers.push_back(answer);
        }
        bt_free(found);
        return count;
    }

    std::vector<int> UpAdapters() override
    {
        std::vector<int> adapters;
        hci_for_each_dev(HCI_UP, &CollectAdapter, reinterpret_cast<long>(&adapters));
        return adapters;
    }

    int GetConnections(int adapter, int maxCount, std::vector<std::string>& addresses) override
    {
        addresses.clear();
        const int sock = socket(AF_BLUETOOTH, SOCK_RAW | SOCK_CLOEXEC, BTPROTO_HCI);
        if (sock < 0)
            return -1;
        const size_t size = sizeof(hci_conn_list_req) + static_cast<size_t>(maxCount) * sizeof(hci_conn_info);
        std::unique_ptr<char[]> buffer(new char[size]());
        hci_conn_list_req* list = reinterpret_cast<hci_conn_list_req*>(buffer.get());
        list->dev_id = static_cast<uint16_t>(adapter);
        list->conn_num = static_cast<uint16_t>(maxCount);
        const int result = ioctl(sock, HCIGETCONNLIST, list);
        const int error = errno;
        close(sock);
        if (result < 0) {
            errno = error;
            return -1;
        }
        for (int i = 0; i < list->conn_num && i < maxCount; ++i)
            addresses.push_back(AddressText(list->conn_info[i].bdaddr));
        return 0;
    }
};

}  // namespace

IBluetoothHci& SystemBluetoothHci()
{
    static CSystemBluetoothHci hci;
    return hci;
}
