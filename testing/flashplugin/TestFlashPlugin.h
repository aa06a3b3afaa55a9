#pragma once
// The test plug-in as a test's peer: puts the built libflashplayer.so where the plug-in host looks
// first (the home candidate) or at any other path, and reaches its record (FlashPluginRecord.h).

#include "FlashPluginRecord.h"

#include <string>
#include <vector>

namespace zbtest {

// The built plug-in library.
std::string TestFlashPluginPath();
// The same plug-in without NP_GetMIMEDescription.
std::string TestFlashPluginWithoutMimeDescriptionPath();
// $HOME/.mozilla/plugins/libflashplayer.so: the first place the host looks.
std::string HomeFlashPluginPath();
// Links the built plug-in (or `library`) at `path` (folders made as needed); false with a test
// failure on error.
bool InstallTestFlashPlugin(const std::string& path, const std::string& library = TestFlashPluginPath());
// Links it at HomeFlashPluginPath().
bool InstallTestFlashPlugin();
// The record of the plug-in installed at `path` (loaded here and kept loaded, so the record outlives
// the host's unload), null with a test failure when it cannot be loaded.
FlashPluginRecord* TestFlashPluginRecord(const std::string& path);
FlashPluginRecord* TestFlashPluginRecord();

// Loads a library under GTK 3's soname into this process (and keeps it), so that the process looks
// as if it had GTK 3; false with a test failure when it cannot be loaded.
bool LoadGtk3Stand();

// What the X server of DISPLAY holds (over a connection of its own): the children of a window,
// whether a window exists, and the colour (0xRRGGBB) of one pixel of a window, -1 when it cannot
// be read.
std::vector<unsigned long> ChildWindowsOf(unsigned long window);
bool WindowExists(unsigned long window);
long WindowPixel(unsigned long window, int x, int y);

}  // namespace zbtest
