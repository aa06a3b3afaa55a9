// The test plug-in: answers the host as a Flash player would, as far as the host relies on it,
// and keeps a record of every call (FlashPluginRecord.h). In set-window it maps a window of its
// record's colour into the window it is given.

#include "FlashPluginRecord.h"

#include <X11/Xlib.h>

#include <cstdint>
#include <cstring>

namespace {

zbtest::FlashPluginRecord g_record;
Display* g_windowDisplay = nullptr;

zbtest::PluginStream* StreamOf(NPStream* stream)
{
    const auto index = reinterpret_cast<uintptr_t>(stream ? stream->pdata : nullptr);
    if (index == 0 || index > g_record.streams.size())
        return nullptr;
    return &g_record.streams[index - 1];
}

NPError TestNew(NPMIMEType pluginType, NPP instance, uint16_t mode, int16_t argc, char* argn[], char* argv[],
                NPSavedData* saved)
{
    g_record.calls.push_back("NPP_New");
    zbtest::PluginNewCall call;
    call.mimeType = pluginType ? pluginType : "";
    call.mode = mode;
    call.savedData = saved != nullptr;
    for (int i = 0; i < argc; ++i)
        call.arguments.emplace_back(argn[i] ? argn[i] : "", argv[i] ? argv[i] : "");
    g_record.news.push_back(call);
    g_record.instance = instance;
    for (const zbtest::PluginUrlRequest& request : g_record.requestsOnNew) {
        const NPNetscapeFuncs* browser = g_record.browser;
        g_record.requestAnswers.push_back(
            request.notifyData ? browser->geturlnotify(instance, request.url.c_str(), nullptr, request.notifyData)
                               : browser->geturl(instance, request.url.c_str(), nullptr));
    }
    return NPERR_NO_ERROR;
}

// Saved data as a plug-in hands it back: record and buffer from the browser's memory.
NPSavedData* SavedData()
{
    auto* saved = static_cast<NPSavedData*>(g_record.browser->memalloc(sizeof(NPSavedData)));
    saved->len = 16;
    saved->buf = g_record.browser->memalloc(16);
    std::memset(saved->buf, 's', 16);
    return saved;
}

NPError TestDestroy(NPP, NPSavedData** save)
{
    g_record.calls.push_back("NPP_Destroy");
    if (save)
        *save = g_record.saveOnDestroy ? SavedData() : nullptr;
    if (g_windowDisplay && g_record.mappedWindow) {
        XDestroyWindow(g_windowDisplay, g_record.mappedWindow);
        XFlush(g_windowDisplay);
    }
    g_record.mappedWindow = 0;
    g_windowDisplay = nullptr;
    return NPERR_NO_ERROR;
}

void ShowWindowIn(const NPWindow& window, Display* display)
{
    const auto parent = reinterpret_cast<Window>(window.window);
    if (!display || !parent || window.width == 0 || window.height == 0)
        return;
    if (!g_record.mappedWindow) {
        g_windowDisplay = display;
        g_record.mappedWindow =
            XCreateSimpleWindow(display, parent, 0, 0, window.width, window.height, 0, 0, g_record.windowColour);
        XMapWindow(display, g_record.mappedWindow);
    } else {
        XResizeWindow(display, g_record.mappedWindow, window.width, window.height);
    }
    XFlush(display);
}

NPError TestSetWindow(NPP, NPWindow* window)
{
    g_record.calls.push_back("NPP_SetWindow");
    zbtest::PluginWindowCall call;
    if (window) {
        call.window = reinterpret_cast<unsigned long>(window->window);
        call.x = window->x;
        call.y = window->y;
        call.width = window->width;
        call.height = window->height;
        call.type = window->type;
        if (auto* information = static_cast<NPSetWindowCallbackStruct*>(window->ws_info)) {
            call.informationType = information->type;
            call.display = information->display;
            call.visual = information->visual;
            call.colormap = information->colormap;
            call.depth = information->depth;
        }
    }
    g_record.windows.push_back(call);
    if (window)
        ShowWindowIn(*window, static_cast<Display*>(call.display));
    return NPERR_NO_ERROR;
}

NPError TestNewStream(NPP, NPMIMEType type, NPStream* stream, NPBool seekable, uint16_t* stype)
{
    g_record.calls.push_back("NPP_NewStream");
    zbtest::PluginStream record;
    record.url = stream->url ? stream->url : "";
    record.mimeType = type ? type : "";
    record.end = stream->end;
    record.lastModified = stream->lastmodified;
    record.seekable = seekable;
    record.notifyData = stream->notifyData;
    g_record.streams.push_back(record);
    stream->pdata = reinterpret_cast<void*>(static_cast<uintptr_t>(g_record.streams.size()));
    if (stype)
        *stype = NP_NORMAL;
    return g_record.newStreamAnswer;
}

NPError TestDestroyStream(NPP, NPStream* stream, NPReason reason)
{
    g_record.calls.push_back("NPP_DestroyStream");
    if (zbtest::PluginStream* record = StreamOf(stream))
        record->destroyReason = reason;
    return NPERR_NO_ERROR;
}

int32_t TestWriteReady(NPP, NPStream* stream)
{
    g_record.calls.push_back("NPP_WriteReady");
    if (zbtest::PluginStream* record = StreamOf(stream))
        ++record->writeReadyCalls;
    return g_record.writeReady;
}

int32_t TestWrite(NPP, NPStream* stream, int32_t offset, int32_t len, void* buffer)
{
    g_record.calls.push_back("NPP_Write");
    if (zbtest::PluginStream* record = StreamOf(stream)) {
        record->writeOffsets.push_back(offset);
        record->writeLengths.push_back(len);
        record->data.append(static_cast<const char*>(buffer), static_cast<size_t>(len));
    }
    return len;
}

void TestUrlNotify(NPP, const char* url, NPReason reason, void* notifyData)
{
    g_record.calls.push_back("NPP_URLNotify");
    g_record.notifications.push_back(zbtest::PluginUrlNotify{url ? url : "", reason, notifyData});
}

NPError TestGetValue(NPP, NPPVariable, void*)
{
    g_record.calls.push_back("NPP_GetValue");
    return NPERR_GENERIC_ERROR;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) zbtest::FlashPluginRecord* ZbFlashPluginRecord()
{
    return &g_record;
}

extern "C" __attribute__((visibility("default"))) NPError NP_Initialize(NPNetscapeFuncs* browser,
                                                                        NPPluginFuncs* plugin)
{
    g_record.calls.push_back("NP_Initialize");
    g_record.browser = browser;
    g_record.browserSize = browser ? browser->size : 0;
    g_record.browserVersion = browser ? browser->version : 0;
    g_record.pluginTableSize = plugin ? plugin->size : 0;
    if (g_record.fillTable && plugin) {
        plugin->version = NP_VERSION_MINOR;
        plugin->newp = TestNew;
        plugin->destroy = TestDestroy;
        plugin->setwindow = g_record.setWindowEntry ? TestSetWindow : nullptr;
        plugin->newstream = TestNewStream;
        plugin->destroystream = TestDestroyStream;
        plugin->writeready = TestWriteReady;
        plugin->write = TestWrite;
        plugin->urlnotify = TestUrlNotify;
        plugin->getvalue = TestGetValue;
    }
    return g_record.initializeAnswer;
}

#ifndef ZB_TEST_FLASH_PLUGIN_WITHOUT_MIME_DESCRIPTION
extern "C" __attribute__((visibility("default"))) const char* NP_GetMIMEDescription()
{
    g_record.calls.push_back("NP_GetMIMEDescription");
    return "application/x-shockwave-flash:swf:Test player";
}
#endif

extern "C" __attribute__((visibility("default"))) NPError NP_Shutdown()
{
    g_record.calls.push_back("NP_Shutdown");
    return NPERR_NO_ERROR;
}
