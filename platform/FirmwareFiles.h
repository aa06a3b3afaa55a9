#pragma once
// Where the suite keeps protocol-2 firmware images and how their file names read.
// Free functions without state; callable from any thread.

#include <QString>

namespace FirmwareFiles {

// The image folder "Firmware/SP2" under `folder`, joined by one '/'.
QString ImageFolder(const QString& folder);

// The pieces of an image file name <device type in hex>-<version>-<kind>[.<extension>]:
// the extension (from the last '.') is dropped and the rest read in upper case.
struct NameParts {
    unsigned short deviceType = 0;
    QString version;  // the text between the first and second '-', e.g. "1.2.3.4"
    QString kind;     // the text after the second '-', e.g. "APP"
};
// Reads `fileName` (no folder). False, `parts` untouched, unless the device type is hex digits
// only, not empty and at most 0xFFFF, and the version and kind are not empty.
bool ParseName(const QString& fileName, NameParts& parts);

}  // namespace FirmwareFiles
