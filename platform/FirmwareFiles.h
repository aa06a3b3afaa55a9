#pragma once
// Where the suite keeps protocol-2 firmware images.
// Free functions without state; callable from any thread.

#include <QString>

namespace FirmwareFiles {

// The image folder "Firmware/SP2" under `folder`, joined by one '/'.
QString ImageFolder(const QString& folder);

}  // namespace FirmwareFiles
