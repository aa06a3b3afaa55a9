#pragma once
// The updater's record of one queried device: its connection (not owned), type, application id,
// the five firmware versions and its serial numbers. A plain value, copied freely.

#include <QString>

class IZBConnection;

struct CDeviceInformation {
    IZBConnection* m_pZBConnection = nullptr;
    unsigned char m_ucDeviceType = 0;
    int m_nAppID = -1;
    QString m_sBootloaderVersion;
    QString m_sApplicationVersion;
    QString m_sManufacturingVersion;
    QString m_sKernelVersion;
    QString m_sFileSystemVersion;
    // How the device is found on the bus: the USB serial number, or the one the device reported.
    QString m_sUSBSerialNumber;
    // What the user sees: the trimmed serial, or "FFFFFFFFFF" when none is known.
    QString m_sSerialNumber;
    bool m_bPellionASIC = false;
};
