#pragma once
// The types, codes and function tables through which the Flash player plug-in and its host talk
// (the browser-plug-in interface of Unix browsers), at this machine's own layout: the size fields
// carry sizeof of the tables. X types are kept out: display and visual are plain pointers, the
// colour map an unsigned long, as Xlib declares them.

#include <cstdint>

using NPError = int16_t;
using NPReason = int16_t;
using NPBool = unsigned char;
using NPMIMEType = char*;

// Error codes of the interface.
constexpr NPError NPERR_NO_ERROR = 0;
constexpr NPError NPERR_GENERIC_ERROR = 1;
constexpr NPError NPERR_INVALID_INSTANCE_ERROR = 2;
constexpr NPError NPERR_INVALID_FUNCTABLE_ERROR = 3;
constexpr NPError NPERR_MODULE_LOAD_FAILED_ERROR = 4;
constexpr NPError NPERR_OUT_OF_MEMORY_ERROR = 5;
constexpr NPError NPERR_INVALID_PLUGIN_ERROR = 6;
constexpr NPError NPERR_INVALID_PLUGIN_DIR_ERROR = 7;
constexpr NPError NPERR_INCOMPATIBLE_VERSION_ERROR = 8;
constexpr NPError NPERR_INVALID_PARAM = 9;
constexpr NPError NPERR_INVALID_URL = 10;
constexpr NPError NPERR_FILE_NOT_FOUND = 11;
constexpr NPError NPERR_NO_DATA = 12;
constexpr NPError NPERR_STREAM_NOT_SEEKABLE = 13;

// Why a stream or a URL request ended.
constexpr NPReason NPRES_DONE = 0;
constexpr NPReason NPRES_NETWORK_ERR = 1;
constexpr NPReason NPRES_USER_BREAK = 2;

// Instance modes and stream types.
constexpr uint16_t NP_EMBED = 1;
constexpr uint16_t NP_FULL = 2;
constexpr uint16_t NP_NORMAL = 1;
constexpr uint16_t NP_SEEK = 2;
constexpr uint16_t NP_ASFILE = 3;
constexpr uint16_t NP_ASFILEONLY = 4;

// The version the host's table carries.
constexpr uint16_t NP_VERSION_MINOR = 16;

// Values the browser answers (NPN_GetValue) and the plug-in sets (NPN_SetValue).
using NPNVariable = int32_t;
constexpr NPNVariable NPNVxDisplay = 1;
constexpr NPNVariable NPNVxtAppContext = 2;
constexpr NPNVariable NPNVnetscapeWindow = 3;
constexpr NPNVariable NPNVjavascriptEnabledBool = 4;
constexpr NPNVariable NPNVasdEnabledBool = 5;
constexpr NPNVariable NPNVisOfflineBool = 6;
constexpr NPNVariable NPNVSupportsXEmbedBool = 14;
constexpr NPNVariable NPNVToolkit = 0x1000000D;
// Toolkit answer: GTK 2.
constexpr int32_t NPNVGtk2 = 2;

using NPPVariable = int32_t;
constexpr NPPVariable NPPVpluginNameString = 1;
constexpr NPPVariable NPPVpluginDescriptionString = 2;
constexpr NPPVariable NPPVpluginWindowBool = 3;
constexpr NPPVariable NPPVpluginTransparentBool = 4;
constexpr NPPVariable NPPVjavascriptPushCallerBool = 12;
constexpr NPPVariable NPPVpluginNeedsXEmbed = 14;

// One plug-in instance: pdata belongs to the plug-in, ndata to the host (its host window).
struct NPP_t {
    void* pdata;
    void* ndata;
};
using NPP = NPP_t*;

struct NPStream {
    void* pdata;
    void* ndata;
    const char* url;
    uint32_t end;
    uint32_t lastmodified;
    void* notifyData;
};

struct NPSavedData {
    int32_t len;
    void* buf;
};

struct NPRect {
    uint16_t top;
    uint16_t left;
    uint16_t bottom;
    uint16_t right;
};

using NPWindowType = int32_t;
constexpr NPWindowType NPWindowTypeWindow = 1;
constexpr NPWindowType NPWindowTypeDrawable = 2;

struct NPWindow {
    void* window;  // the X window id, held in a pointer
    int32_t x;
    int32_t y;
    uint32_t width;
    uint32_t height;
    NPRect clipRect;
    void* ws_info;  // NPSetWindowCallbackStruct*
    NPWindowType type;
};

// X information of a window: Display*, Visual*, Colormap as Xlib declares them.
struct NPSetWindowCallbackStruct {
    int32_t type;
    void* display;
    void* visual;
    unsigned long colormap;
    unsigned int depth;
};

// Entries of the plug-in's table.
using NPP_NewProcPtr = NPError (*)(NPMIMEType pluginType, NPP instance, uint16_t mode, int16_t argc,
                                   char* argn[], char* argv[], NPSavedData* saved);
using NPP_DestroyProcPtr = NPError (*)(NPP instance, NPSavedData** save);
using NPP_SetWindowProcPtr = NPError (*)(NPP instance, NPWindow* window);
using NPP_NewStreamProcPtr = NPError (*)(NPP instance, NPMIMEType type, NPStream* stream, NPBool seekable,
                                         uint16_t* stype);
using NPP_DestroyStreamProcPtr = NPError (*)(NPP instance, NPStream* stream, NPReason reason);
using NPP_StreamAsFileProcPtr = void (*)(NPP instance, NPStream* stream, const char* fname);
using NPP_WriteReadyProcPtr = int32_t (*)(NPP instance, NPStream* stream);
using NPP_WriteProcPtr = int32_t (*)(NPP instance, NPStream* stream, int32_t offset, int32_t len, void* buffer);
using NPP_PrintProcPtr = void (*)(NPP instance, void* platformPrint);
using NPP_HandleEventProcPtr = int16_t (*)(NPP instance, void* event);
using NPP_URLNotifyProcPtr = void (*)(NPP instance, const char* url, NPReason reason, void* notifyData);
using NPP_GetValueProcPtr = NPError (*)(NPP instance, NPPVariable variable, void* value);
using NPP_SetValueProcPtr = NPError (*)(NPP instance, NPNVariable variable, void* value);

struct NPPluginFuncs {
    uint16_t size;
    uint16_t version;
    NPP_NewProcPtr newp;
    NPP_DestroyProcPtr destroy;
    NPP_SetWindowProcPtr setwindow;
    NPP_NewStreamProcPtr newstream;
    NPP_DestroyStreamProcPtr destroystream;
    NPP_StreamAsFileProcPtr asfile;
    NPP_WriteReadyProcPtr writeready;
    NPP_WriteProcPtr write;
    NPP_PrintProcPtr print;
    NPP_HandleEventProcPtr event;
    NPP_URLNotifyProcPtr urlnotify;
    void* javaClass;
    NPP_GetValueProcPtr getvalue;
    NPP_SetValueProcPtr setvalue;
};

// Entries of the browser's table.
using NPN_GetURLProcPtr = NPError (*)(NPP instance, const char* url, const char* window);
using NPN_PostURLProcPtr = NPError (*)(NPP instance, const char* url, const char* window, uint32_t len,
                                       const char* buf, NPBool file);
using NPN_RequestReadProcPtr = NPError (*)(NPStream* stream, void* rangeList);
using NPN_NewStreamProcPtr = NPError (*)(NPP instance, NPMIMEType type, const char* window, NPStream** stream);
using NPN_WriteProcPtr = int32_t (*)(NPP instance, NPStream* stream, int32_t len, void* buffer);
using NPN_DestroyStreamProcPtr = NPError (*)(NPP instance, NPStream* stream, NPReason reason);
using NPN_StatusProcPtr = void (*)(NPP instance, const char* message);
using NPN_UserAgentProcPtr = const char* (*)(NPP instance);
using NPN_MemAllocProcPtr = void* (*)(uint32_t size);
using NPN_MemFreeProcPtr = void (*)(void* ptr);
using NPN_MemFlushProcPtr = uint32_t (*)(uint32_t size);
using NPN_ReloadPluginsProcPtr = void (*)(NPBool reloadPages);
using NPN_GetURLNotifyProcPtr = NPError (*)(NPP instance, const char* url, const char* window, void* notifyData);
using NPN_PostURLNotifyProcPtr = NPError (*)(NPP instance, const char* url, const char* window, uint32_t len,
                                             const char* buf, NPBool file, void* notifyData);
using NPN_GetValueProcPtr = NPError (*)(NPP instance, NPNVariable variable, void* value);
using NPN_SetValueProcPtr = NPError (*)(NPP instance, NPPVariable variable, void* value);
using NPN_InvalidateRectProcPtr = void (*)(NPP instance, NPRect* rect);
using NPN_InvalidateRegionProcPtr = void (*)(NPP instance, void* region);
using NPN_ForceRedrawProcPtr = void (*)(NPP instance);

// Number of the scripting-object entries at the end of the browser's table (always null here).
constexpr int kNPScriptingEntries = 21;

struct NPNetscapeFuncs {
    uint16_t size;
    uint16_t version;
    NPN_GetURLProcPtr geturl;
    NPN_PostURLProcPtr posturl;
    NPN_RequestReadProcPtr requestread;
    NPN_NewStreamProcPtr newstream;
    NPN_WriteProcPtr write;
    NPN_DestroyStreamProcPtr destroystream;
    NPN_StatusProcPtr status;
    NPN_UserAgentProcPtr uagent;
    NPN_MemAllocProcPtr memalloc;
    NPN_MemFreeProcPtr memfree;
    NPN_MemFlushProcPtr memflush;
    NPN_ReloadPluginsProcPtr reloadplugins;
    void* getJavaEnv;
    void* getJavaPeer;
    NPN_GetURLNotifyProcPtr geturlnotify;
    NPN_PostURLNotifyProcPtr posturlnotify;
    NPN_GetValueProcPtr getvalue;
    NPN_SetValueProcPtr setvalue;
    NPN_InvalidateRectProcPtr invalidaterect;
    NPN_InvalidateRegionProcPtr invalidateregion;
    NPN_ForceRedrawProcPtr forceredraw;
    void* scripting[kNPScriptingEntries];
};

// The plug-in library's exports.
using NP_InitializeFunc = NPError (*)(NPNetscapeFuncs* browserFuncs, NPPluginFuncs* pluginFuncs);
using NP_GetMIMEDescriptionFunc = const char* (*)();
using NP_ShutdownFunc = NPError (*)();

// On a 32-bit machine the tables are 60 and 172 bytes; here each pointer takes eight.
static_assert(sizeof(void*) != 4 || sizeof(NPPluginFuncs) == 60, "plug-in table layout");
static_assert(sizeof(void*) != 4 || sizeof(NPNetscapeFuncs) == 172, "browser table layout");
static_assert(sizeof(void*) != 8 || sizeof(NPPluginFuncs) == 8 + 14 * 8, "plug-in table layout");
static_assert(sizeof(void*) != 8 || sizeof(NPNetscapeFuncs) == 8 + 42 * 8, "browser table layout");
