#pragma once
// Version and build strings compiled into each program.

#define APP_VERSION "11.0"
#define BUILD_ID "[:ZENTA Technologies 11.0.379.1:]"
#define BUILD_ID_NUM "11.0.379.1"

// "[:built <time> <date>:]" from the compiler's clock at build time.
const char* buildString();
// "<time> <date>", e.g. "20:10:47 Sep 11 2012".
const char* buildDate();
// BUILD_ID.
const char* buildVersion();
// BUILD_ID_NUM.
const char* buildVersionNumber();
// APP_VERSION.
const char* applicationVersion();
