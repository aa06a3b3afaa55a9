// The Bluetooth slate family: the slate procedure, the slate search threads and the removal check.

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "BluetoothDiscovery.h"
#include "CZBConnection.h"
#include "FamilyProcedures.h"
#include "IBluetoothNameReader.h"
#include "ThreadName.h"

namespace {

constexpr uint16_t kSlatePid = 0x0081;
constexpr uint16_t kQT410Pid = 0x0082;
const char kQT410Name[] = "ZENTA Slate QT410";
constexpr int kNameTimeoutMs = 25000;

// Counts the slate search threads that run, so that their owner can wait for them.
class CSlateSearches {
public:
    // Never destroyed: a search may outlive the statics of the process.
    static CSlateSearches& Instance()
    {
        static CSlateSearches* searches = new CSlateSearches;
        return *searches;
    }

    void Start(ConnectionCallback callback)
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            ++m_running;
        }
        try {
            std::thread([this, callback] {
                SetCurrentThreadName("bt-inquiry");
                btEnumThread(callback);
                Finished();
            }).detach();
        } catch (const std::system_error&) {
            std::fprintf(stderr, "Bluetooth search thread could not be started\n");
            Finished();
        }
    }

    void WaitUntilIdle()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_idle.wait(lock, [this] { return m_running == 0; });
    }

private:
    static void btEnumThread(ConnectionCallback callback) { EnumerateBluetoothDevices(callback, &SkyquillEnumProc); }

    void Finished()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (--m_running == 0)
            m_idle.notify_all();
    }

    std::mutex m_lock;
    std::condition_variable m_idle;
    int m_running = 0;  // guarded by m_lock
};

}  // namespace

bool IsDeviceAnSkyquillDevice(const char* address, uint16_t* version, uint16_t* productId, uint16_t* usagePage,
                              uint16_t* usage)
{
    if (!address || !version || !productId || !usagePage || !usage)
        return false;
    *version = 0;
    *productId = kSlatePid;
    *usagePage = 0;
    *usage = 0;
    std::string name;
    switch (BluetoothNameReaderSeam::Current().ReadRemoteName(address, kNameTimeoutMs, name)) {
    case IBluetoothNameReader::kNoRoute:
        std::printf("Device is not available.\n");
        break;
    case IBluetoothNameReader::kOpenFailed:
        std::printf("HCI device open failed.\n");
        break;
    case IBluetoothNameReader::kRead:
        if (name == kQT410Name) {
            *productId = kQT410Pid;
            std::printf("Set Product Id to QT410.\n");
        } else {
            std::printf("Set Product Id to QT310.\n");
        }
        break;
    case IBluetoothNameReader::kReadFailed:
        break;
    }
    std::fflush(stdout);
    return true;
}

bool SkyquillEnumProc(ConnectionCallback callback, const char* address, CDeviceList* /*table*/)
{
    uint16_t version = 0, productId = 0, usagePage = 0, usage = 0;
    if (!IsDeviceAnSkyquillDevice(address, &version, &productId, &usagePage, &usage))
        return true;
    tagZBCONNECTIONINFO record =
        DeviceRecord(ZB_FAMILY_SLATE, ZB_PORT_BLUETOOTH, CAtlString(address), version, productId, true, true);
    IZBConnection* connection = CreateIZBConnection(&record);
    return connection ? callback(connection) : true;
}

void FindSkyquillDevices(ConnectionCallback callback)
{
    CSlateSearches::Instance().Start(callback);
}

void WaitForSkyquillSearches()
{
    CSlateSearches::Instance().WaitUntilIdle();
}

bool CheckSkyquillDevicesRemoved(ConnectionCallback removal)
{
    return CheckBluetoothDevicesRemoved(removal, &SkyquillEnumProc);
}
