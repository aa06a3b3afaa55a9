#pragma once
// Rules for path and file-name text shared by the path classes: validity on every platform,
// repairs, the normal form, and the conversions between wide text and the UTF-8 handed to the
// C library.

#include "CAtlString.h"

// False when the name holds any of | > < ? * " : ('/' and '\' are not tested).
bool FileNameIsValidForAllPlatforms(const CAtlString& name);
// False when the path holds any of | > < ? * "; a ':' is allowed only as the drive colon of a
// leading "X:\".
bool FilePathIsValidForAllPlatforms(const CAtlString& path);
// Removes every | > < ? * " and ':' in place.
void FixFileNameInvalidCharacters(CAtlString& name);
// Removes every | > < ? * " in place, then every ':' except the drive colon of a leading "X:\".
void FixFilePathInvalidCharacters(CAtlString& path);
// When the last ':' stands beyond index 3 and is followed by '\', cuts the path in place to
// begin at the drive letter before that ':' ("C:\docs\D:\pic.png" -> "D:\pic.png").
void CleanupPathNameBecauseWindowsHasBugs(CAtlString& path);

// The normal form: every '\' becomes '/', then one trailing '/' is dropped.
CAtlString FixFolderPathForPlatform(const CAtlString& path);
CAtlString FixFilePathForPlatform(const CAtlString& path);

// Narrow text decoded as UTF-8 (both forms), as the string class decodes it.
CAtlString MakeWideStringFromASCIIString(const CAtlStringA& narrow);
CAtlString MakeWideStringFromUTF8String(const CAtlStringA& narrow);
// The UTF-8 form of wide text.
CAtlStringA MakeUTF8StringFromUnicodeString(const CAtlString& wide);

// Whole days, truncated, since the entry's last access; 0 when its status cannot be read.
int DaysSinceLastAccess(const CAtlString& path);
