#include "CNSPluginHostCtrl.h"

#include "FlashPluginLocations.h"
#include "NSPluginHostWnd.h"

#include <QFile>
#include <QLibrary>

#include <cstdlib>
#include <cstring>

namespace {

const char kFlashMimeType[] = "application/x-shockwave-flash";
const char kHostUserAgent[] = "Mozilla/5.0 (X11; U; Linux i686; en-US; rv:1.8.1) Gecko/20061010 Firefox/2.0";

CNSPluginHostCtrl* s_pluginHost = nullptr;
int s_pluginHostUses = 0;
NPNetscapeFuncs s_browserFuncs;
bool s_browserFuncsFilled = false;

NSPluginHostWnd* HostWindowOf(NPP instance)
{
    return instance ? static_cast<NSPluginHostWnd*>(instance->ndata) : nullptr;
}

}  // namespace

CNSPluginHostCtrl* CNSPluginHostCtrl::Instance()
{
    if (!s_pluginHost)
        s_pluginHost = new CNSPluginHostCtrl;
    ++s_pluginHostUses;
    return s_pluginHost;
}

CNSPluginHostCtrl::CNSPluginHostCtrl()
{
    InitPluginCallbacks();
    ClearPluginFunctions();
    LoadPlugin();
}

QString CNSPluginHostCtrl::flashPluginDirectoryPath() const
{
    for (const QString& candidate : FlashPluginLocations::Candidates()) {
        if (QFile::exists(candidate))
            return candidate;
    }
    return QString();
}

NPError CNSPluginHostCtrl::LoadPlugin()
{
    m_loaded = false;
    const QString path = flashPluginDirectoryPath();
    if (path.isNull())
        return NPERR_INVALID_PLUGIN_ERROR;
    if (!m_library)
        m_library = new QLibrary;
    m_library->setFileName(path);
    m_library->load();
    auto initialize = reinterpret_cast<NP_InitializeFunc>(m_library->resolve("NP_Initialize"));
    if (!initialize)
        return NPERR_INCOMPATIBLE_VERSION_ERROR;
    ClearPluginFunctions();
    const NPError answer = initialize(&s_browserFuncs, &m_pluginFuncs);
    // A plug-in that failed to start keeps no entries to be called.
    if (answer != NPERR_NO_ERROR) {
        ClearPluginFunctions();
        return answer;
    }
    if (!m_library->resolve("NP_GetMIMEDescription")) {
        ClearPluginFunctions();
        return NPERR_INCOMPATIBLE_VERSION_ERROR;
    }
    m_mimeType = kFlashMimeType;
    m_loaded = true;
    return NPERR_NO_ERROR;
}

long CNSPluginHostCtrl::UnloadPlugin()
{
    if (!m_loaded)
        return 0;
    if (--s_pluginHostUses > 0)
        return 0;
    if (auto shutdown = reinterpret_cast<NP_ShutdownFunc>(m_library->resolve("NP_Shutdown")))
        shutdown();
    m_library->unload();
    // The entries pointed into the library.
    ClearPluginFunctions();
    m_loaded = false;
    return 0;
}

void CNSPluginHostCtrl::ClearPluginFunctions()
{
    std::memset(&m_pluginFuncs, 0, sizeof m_pluginFuncs);
    m_pluginFuncs.size = sizeof m_pluginFuncs;
}

long CNSPluginHostCtrl::InitPluginCallbacks()
{
    if (s_browserFuncsFilled)
        return 0;
    std::memset(&s_browserFuncs, 0, sizeof s_browserFuncs);
    s_browserFuncs.size = sizeof s_browserFuncs;
    s_browserFuncs.version = NP_VERSION_MINOR;
    s_browserFuncs.geturl = NPN_GetURL;
    s_browserFuncs.posturl = NPN_PostURL;
    s_browserFuncs.requestread = NPN_RequestRead;
    s_browserFuncs.newstream = NPN_NewStream;
    s_browserFuncs.write = NPN_Write;
    s_browserFuncs.destroystream = NPN_DestroyStream;
    s_browserFuncs.status = NPN_Status;
    s_browserFuncs.uagent = NPN_UserAgent;
    s_browserFuncs.memalloc = NPN_MemAlloc;
    s_browserFuncs.memfree = NPN_MemFree;
    s_browserFuncs.memflush = NPN_MemFlush;
    s_browserFuncs.reloadplugins = NPN_ReloadPlugins;
    s_browserFuncs.geturlnotify = NPN_GetURLNotify;
    s_browserFuncs.posturlnotify = NPN_PostURLNotify;
    s_browserFuncs.getvalue = NPN_GetValue;
    s_browserFuncs.setvalue = NPN_SetValue;
    s_browserFuncs.invalidaterect = NPN_InvalidateRect;
    s_browserFuncs.invalidateregion = NPN_InvalidateRegion;
    s_browserFuncs.forceredraw = NPN_ForceRedraw;
    s_browserFuncsFilled = true;
    return 0;
}

NPError NPN_GetURL(NPP instance, const char* url, const char* target)
{
    return NPN_GetURLNotify(instance, url, target, nullptr);
}

NPError NPN_GetURLNotify(NPP instance, const char* url, const char* target, void* notifyData)
{
    NSPluginHostWnd* window = HostWindowOf(instance);
    if (!window)
        return NPERR_INVALID_INSTANCE_ERROR;
    window->requestURL(url, target, notifyData, false);
    return NPERR_NO_ERROR;
}

NPError NPN_PostURL(NPP, const char*, const char*, uint32_t, const char*, NPBool)
{
    return NPERR_NO_ERROR;
}

NPError NPN_PostURLNotify(NPP, const char*, const char*, uint32_t, const char*, NPBool, void*)
{
    return NPERR_NO_ERROR;
}

NPError NPN_RequestRead(NPStream*, void*)
{
    return NPERR_NO_ERROR;
}

NPError NPN_NewStream(NPP, NPMIMEType, const char*, NPStream**)
{
    return NPERR_NO_ERROR;
}

int32_t NPN_Write(NPP, NPStream*, int32_t, void*)
{
    return 0;
}

NPError NPN_DestroyStream(NPP instance, NPStream*, NPReason)
{
    return instance ? NPERR_NO_ERROR : NPERR_INVALID_INSTANCE_ERROR;
}

void NPN_Status(NPP, const char*) {}

const char* NPN_UserAgent(NPP)
{
    return kHostUserAgent;
}

void* NPN_MemAlloc(uint32_t size)
{
    return std::malloc(size);
}

void NPN_MemFree(void* ptr)
{
    std::free(ptr);
}

uint32_t NPN_MemFlush(uint32_t)
{
    return 0;
}

void NPN_ReloadPlugins(NPBool) {}

NPError NPN_GetValue(NPP instance, NPNVariable variable, void* value)
{
    if (!instance)
        return NPERR_INVALID_INSTANCE_ERROR;
    if (!value)
        return NPERR_INVALID_PARAM;
    switch (variable) {
    case NPNVjavascriptEnabledBool:
    case NPNVisOfflineBool:
        *static_cast<NPBool*>(value) = false;
        return NPERR_NO_ERROR;
    case NPNVSupportsXEmbedBool:
        *static_cast<NPBool*>(value) = true;
        return NPERR_NO_ERROR;
    case NPNVToolkit:
        *static_cast<int32_t*>(value) = NPNVGtk2;
        return NPERR_NO_ERROR;
    default:
        return NPERR_GENERIC_ERROR;
    }
}

NPError NPN_SetValue(NPP instance, NPPVariable variable, void*)
{
    if (!instance)
        return NPERR_INVALID_INSTANCE_ERROR;
    return variable == NPPVjavascriptPushCallerBool ? NPERR_NO_ERROR : NPERR_GENERIC_ERROR;
}

void NPN_InvalidateRect(NPP, NPRect*) {}

void NPN_InvalidateRegion(NPP, void*) {}

void NPN_ForceRedraw(NPP) {}

void NPN_Version(int* pluginMajor, int* pluginMinor, int* browserMajor, int* browserMinor)
{
    *pluginMajor = 0;
    *pluginMinor = NP_VERSION_MINOR;
    *browserMajor = 0;
    *browserMinor = 11;
}
