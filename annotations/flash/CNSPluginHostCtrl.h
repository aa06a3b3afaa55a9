#pragma once
// The browser side of the Flash player plug-in for one process. CNSPluginHostCtrl finds the
// plug-in library, loads and initialises it, keeps the plug-in's function table and supplies the
// browser functions the plug-in calls back. Plug-in instances, their windows and streams belong to
// NSPluginHostWnd (the browser-data field of an instance holds its host window).
//
// One object per process, created by the first Instance() call and never destroyed; every
// Instance() call takes one use, UnloadPlugin() gives one back, and the last one shuts the
// plug-in down for the rest of the process. GUI thread only; nothing is locked.

#include "NPluginTypes.h"

#include <QString>

class QLibrary;

class CNSPluginHostCtrl {
public:
    // The process's host (created, and the plug-in loaded, on the first call); takes one use.
    static CNSPluginHostCtrl* Instance();

    bool IsPluginLoaded() const { return m_loaded; }
    // "application/x-shockwave-flash" once loaded, null before a successful load.
    const char* GetMimeType() const { return m_mimeType; }
    // Gives back one use while loaded; the last one calls the plug-in's NP_Shutdown and unloads
    // the library. Always 0.
    long UnloadPlugin();
    // Finds, loads and initialises the plug-in (run by the constructor): 0, 6 when no candidate
    // exists, 8 for a library without the entry points, else the plug-in's own error.
    NPError LoadPlugin();
    // The first candidate that exists, or a null text.
    QString flashPluginDirectoryPath() const;
    // Fills the browser function table once per process. 0.
    static long InitPluginCallbacks();

    // The plug-in's entry points: zeroed with the size set unless a loaded plug-in filled them.
    const NPPluginFuncs& PluginFunctions() const { return m_pluginFuncs; }

private:
    CNSPluginHostCtrl();
    CNSPluginHostCtrl(const CNSPluginHostCtrl&) = delete;
    CNSPluginHostCtrl& operator=(const CNSPluginHostCtrl&) = delete;
    void ClearPluginFunctions();

    NPPluginFuncs m_pluginFuncs;  // first member: a pointer to the host is a pointer to the table
    QLibrary* m_library = nullptr;
    bool m_loaded = false;
    const char* m_mimeType = nullptr;
};

// The browser functions handed to the plug-in.
NPError NPN_GetURL(NPP instance, const char* url, const char* target);
NPError NPN_PostURL(NPP instance, const char* url, const char* target, uint32_t len, const char* buf, NPBool file);
NPError NPN_RequestRead(NPStream* stream, void* rangeList);
NPError NPN_NewStream(NPP instance, NPMIMEType type, const char* target, NPStream** stream);
int32_t NPN_Write(NPP instance, NPStream* stream, int32_t len, void* buffer);
NPError NPN_DestroyStream(NPP instance, NPStream* stream, NPReason reason);
void NPN_Status(NPP instance, const char* message);
const char* NPN_UserAgent(NPP instance);
void* NPN_MemAlloc(uint32_t size);
void NPN_MemFree(void* ptr);
uint32_t NPN_MemFlush(uint32_t size);
void NPN_ReloadPlugins(NPBool reloadPages);
NPError NPN_GetURLNotify(NPP instance, const char* url, const char* target, void* notifyData);
NPError NPN_PostURLNotify(NPP instance, const char* url, const char* target, uint32_t len, const char* buf,
                          NPBool file, void* notifyData);
NPError NPN_GetValue(NPP instance, NPNVariable variable, void* value);
NPError NPN_SetValue(NPP instance, NPPVariable variable, void* value);
void NPN_InvalidateRect(NPP instance, NPRect* rect);
void NPN_InvalidateRegion(NPP instance, void* region);
void NPN_ForceRedraw(NPP instance);
// Not in the table (the table carries the version itself): 0, 16, 0, 11.
void NPN_Version(int* pluginMajor, int* pluginMinor, int* browserMajor, int* browserMinor);
