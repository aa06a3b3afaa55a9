#include "FirmwareFiles.h"

namespace FirmwareFiles {

QString ImageFolder(const QString& folder)
{
    QString path = folder;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path + QStringLiteral("Firmware/SP2");
}

}  // namespace FirmwareFiles
