#pragma once
// Version strings of the firmware updater: four decimal numbers joined by dots, compared part by
// part as numbers, and the choice of the newest image file of a kind that a device can take.
// Free functions without state; callable from any thread.

#include <QList>
#include <QString>

#include "CDeviceInformation.h"
#include "CFirmwareObject.h"

namespace firmware {

// "major.minor.build.patch"; in the three-part form (device type 0x01 with major 0 or 1)
// "major.minor.0.build", the patch dropped.
QString VersionString(int major, int minor, int build, int patch, bool threePartForm);
// 1 when `a` is newer than `b`, -1 when older, 0 when equal or when either has not four parts.
// A part that is not a number counts as 0.
int CompareVersionStrings(const QString& a, const QString& b);
// The index in `files` of the first file of `kind` with the highest version strictly newer than
// `current`; -1 when files of the kind exist but none is newer; -2 when there is none of the kind.
int SearchLatestFirmware(const QString& current, const QList<CFirmwareObject*>& files,
                         CFirmwareObject::FirmwareType kind);
// The record's version of a kind; empty for NONE and unknown kinds.
QString FirmwareTypeVersion(const CDeviceInformation& record, CFirmwareObject::FirmwareType kind);

}  // namespace firmware
