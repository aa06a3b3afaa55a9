#include "FirmwareFiles.h"

namespace {

// The device-type piece of a name: hex digits only, at most 16 bits.
bool ReadFirmwareDeviceType(const QString& text, unsigned short& out)
{
    unsigned int value = 0;
    for (const QChar c : text) {
        const ushort code = c.unicode();
        int digit = -1;
        if (code >= '0' && code <= '9')
            digit = code - '0';
        else if (code >= 'A' && code <= 'F')
            digit = code - 'A' + 10;
        else if (code >= 'a' && code <= 'f')
            digit = code - 'a' + 10;
        if (digit < 0)
            return false;
        value = (value << 4) | unsigned(digit);
        if (value > 0xFFFF)
            return false;
    }
    out = static_cast<unsigned short>(value);
    return true;
}

}  // namespace

namespace FirmwareFiles {

QString ImageFolder(const QString& folder)
{
    QString path = folder;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path + QStringLiteral("Firmware/SP2");
}

bool ParseName(const QString& fileName, NameParts& parts)
{
    QString name = fileName;
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    name = name.toUpper();

    const int first = name.indexOf(QLatin1Char('-'));
    const int second = first > 0 ? name.indexOf(QLatin1Char('-'), first + 1) : -1;
    if (second < 0)
        return false;
    NameParts read;
    read.version = name.mid(first + 1, second - first - 1);
    read.kind = name.mid(second + 1);
    if (read.version.isEmpty() || read.kind.isEmpty() || !ReadFirmwareDeviceType(name.left(first), read.deviceType))
        return false;
    parts = read;
    return true;
}

}  // namespace FirmwareFiles
