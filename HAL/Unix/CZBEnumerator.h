#pragma once
// The device enumerator of a process: the full scan, the lookup by path, the serial scan, and
// the two notifier threads of hot-plug. It owns the device model table, which the protocol-2
// procedure reads, also on the notifier thread, and each board's data thread looks up in place
// without a lock: the table is set only before any board is online. Registration and
// unregistration belong to one thread (the owner's).

#include <memory>

#include "CBtRemovalNotifier.h"
#include "CDeviceNotifier.h"
#include "IZBEnumerator.h"

class CZBEnumerator : public IZBEnumerator {
public:
    // The model table filled with every built-in model.
    CZBEnumerator();
    // Unregisters, waits for the slate searches still running, then drops the table.
    ~CZBEnumerator() override;
    CZBEnumerator(const CZBEnumerator&) = delete;
    CZBEnumerator& operator=(const CZBEnumerator&) = delete;

    bool EnumerateZBConnections(ConnectionCallback callback) override;
    void FindZBConnection(ConnectionCallback callback, CAtlString path) override;
    void FindAllSerialPorts(ConnectionCallback callback) override;
    bool DoZBConnectionHaveParentsWithThisVIDPID(CAtlString path, unsigned int vendorId,
                                                 unsigned int productId) override;
    void FindZBConnection(ConnectionCallback /*callback*/, unsigned int /*number*/) override {}
    // Starts listening to udev before the full scan, so that a device that comes or goes while
    // the scan runs is reported by the device notifier once.
    void RegisterDeviceNotification(ConnectionCallback arrival, ConnectionCallback removal) override;
    void UnRegisterDeviceNotification() override;
    void GetDeviceList(CDeviceList& table) override { table = m_deviceList; }
    // Looks in the table itself: no copy of it.
    bool FindDevice(const CDeviceSearch& search, CDevice& found) override
    {
        return m_deviceList.FindFirst(search, found);
    }
    void SetDeviceList(const CDeviceList& table) override { m_deviceList = table; }
    bool GetTranslateDevicePath(const wchar_t* /*path*/, CAtlString& /*out*/) override { return false; }

    // Hands the removal callback a connection that carries only the path (family 0, port type 3,
    // the path also as friendly name, auto-detected, HID and USB).
    void RemoveZBConnection(ConnectionCallback removal, CAtlString path);

private:
    // The full scan; with `baseline`, also the maker-device entries of the same walk.
    void ScanAndReport(ConnectionCallback callback, DeviceEntryList* baseline);
    // Starts the thread; a notifier whose thread cannot start is dropped (and logged).
    template <class Notifier>
    void StartNotifier(std::unique_ptr<Notifier>& notifier);

    CDeviceList m_deviceList;
    std::unique_ptr<CDeviceNotifier> m_pDeviceNotifier;
    std::unique_ptr<CBtRemovalNotifier> m_pBtRemovalNotifier;
};
