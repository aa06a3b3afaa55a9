#pragma once
// What the test plug-in (libflashplayer.so of this folder) is told to do and what it was called
// with. The plug-in's one extra export, ZbFlashPluginRecord(), hands out its single record; a test
// sets the settings before the call they steer and reads the rest afterwards. The plug-in runs on
// the thread that calls it (the host's GUI thread).

#include "NPluginTypes.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zbtest {

struct PluginNewCall {
    std::string mimeType;
    uint16_t mode = 0;
    std::vector<std::pair<std::string, std::string>> arguments;  // names and values, in order
    bool savedData = false;
};

struct PluginWindowCall {
    unsigned long window = 0;
    int32_t x = 0;
    int32_t y = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    NPWindowType type = 0;
    int32_t informationType = -1;  // -1: no platform information
    void* display = nullptr;
    void* visual = nullptr;
    unsigned long colormap = 0;
    unsigned int depth = 0;
};

struct PluginStream {
    std::string url;
    std::string mimeType;
    uint32_t end = 0;
    uint32_t lastModified = 0;
    bool seekable = false;
    void* notifyData = nullptr;
    int writeReadyCalls = 0;
    std::vector<int32_t> writeOffsets;
    std::vector<int32_t> writeLengths;
    std::string data;
    int destroyReason = -1;  // -1 while not destroyed
};

struct PluginUrlNotify {
    std::string url;
    NPReason reason = -1;
    void* notifyData = nullptr;
};

// A URL the plug-in asks for at the end of its new-instance call, with notify data when not null.
struct PluginUrlRequest {
    std::string url;
    void* notifyData = nullptr;
};

struct FlashPluginRecord {
    // Settings.
    NPError initializeAnswer = NPERR_NO_ERROR;  // NP_Initialize's answer
    bool fillTable = true;                      // NP_Initialize fills the plug-in table
    bool setWindowEntry = true;                 // the table has set-window
    NPError newStreamAnswer = NPERR_NO_ERROR;
    int32_t writeReady = 0x7fffffff;            // write-ready's answer
    uint32_t windowColour = 0x00ff0000;         // RGB of the window mapped into the socket
    bool saveOnDestroy = false;                 // destroy hands back saved data (host's memory)
    std::vector<PluginUrlRequest> requestsOnNew;

    // Record: every entry point by name, in call order.
    std::vector<std::string> calls;
    const NPNetscapeFuncs* browser = nullptr;  // as NP_Initialize got it
    uint16_t browserSize = 0;
    uint16_t browserVersion = 0;
    uint16_t pluginTableSize = 0;              // the size field the host set before NP_Initialize
    std::vector<NPError> requestAnswers;       // of the requests made on new-instance
    NPP instance = nullptr;                    // the last instance created
    std::vector<PluginNewCall> news;
    std::vector<PluginWindowCall> windows;
    std::vector<PluginStream> streams;
    std::vector<PluginUrlNotify> notifications;
    unsigned long mappedWindow = 0;            // the coloured child of the socket, once mapped

    int Count(const std::string& call) const
    {
        int count = 0;
        for (const std::string& name : calls)
            count += name == call;
        return count;
    }
};

}  // namespace zbtest

extern "C" zbtest::FlashPluginRecord* ZbFlashPluginRecord();
