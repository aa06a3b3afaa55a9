#pragma once
// One firmware version: major, minor, build, revision; -1 in a field matches any value.

struct FirmwareVersionInfo {
    int major = -1;
    int minor = -1;
    int build = -1;
    int revision = -1;
};
