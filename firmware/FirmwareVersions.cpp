#include "FirmwareVersions.h"

#include <QStringList>

namespace firmware {

QString VersionString(int major, int minor, int build, int patch, bool threePartForm)
{
    if (threePartForm && (major == 0 || major == 1))
        return QString("%1.%2.0.%3").arg(major).arg(minor).arg(build);
    return QString("%1.%2.%3.%4").arg(major).arg(minor).arg(build).arg(patch);
}

int CompareVersionStrings(const QString& a, const QString& b)
{
    const QStringList left = a.split('.');
    const QStringList right = b.split('.');
    if (left.size() != 4 || right.size() != 4)
        return 0;
    for (int i = 0; i < 4; ++i) {
        const int x = left[i].toInt(nullptr, 10);
        const int y = right[i].toInt(nullptr, 10);
        if (x > y)
            return 1;
        if (x < y)
            return -1;
    }
    return 0;
}

int SearchLatestFirmware(const QString& current, const QList<CFirmwareObject*>& files,
                         CFirmwareObject::FirmwareType kind)
{
    QString best = "0.0.0.0";
    int result = -2;
    bool seen = false;
    for (int i = 0; i < files.size(); ++i) {
        const CFirmwareObject* file = files[i];
        if (!file || file->m_eFirmwareType != kind)
            continue;
        if (CompareVersionStrings(file->m_sVersion, current) == 1 &&
            CompareVersionStrings(file->m_sVersion, best) == 1) {
            best = file->m_sVersion;
            result = i;
        }
        seen = true;
    }
    if (seen && result == -2)
        return -1;
    return result;
}

QString FirmwareTypeVersion(const CDeviceInformation& record, CFirmwareObject::FirmwareType kind)
{
    switch (kind) {
    case CFirmwareObject::BOOTLOADER:
        return record.m_sBootloaderVersion;
    case CFirmwareObject::APPLICATION:
        return record.m_sApplicationVersion;
    case CFirmwareObject::MANUFACTURING:
        return record.m_sManufacturingVersion;
    case CFirmwareObject::KERNEL:
        return record.m_sKernelVersion;
    case CFirmwareObject::FILESYSTEM:
        return record.m_sFileSystemVersion;
    default:
        return QString();
    }
}

}  // namespace firmware
