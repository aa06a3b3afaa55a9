#pragma once
// Where the running program lives, how it is named, and its version.

#include "CAtlString.h"

class CAppPathUtils {
public:
    // The full path of the running executable (from /proc/self/exe); empty when unreadable.
    static CAtlString GetAppPath();
    // The folder of GetAppPath(), without a trailing '/'.
    static CAtlString GetAppDirectory();
    // The file name of GetAppPath().
    static CAtlString GetAppName();
    // GetAppName() up to its last '.'.
    static CAtlString GetAppNameMinusExtension();

    // The build version a.b.c.d packed as high = a<<16 | b, low = c<<16 | d (0 for missing parts).
    static void GetAppVersion(unsigned long& high, unsigned long& low);
    // The build version as "a.b.c.d".
    static CAtlString GetAppVersionString();
};
