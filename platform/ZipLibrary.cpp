#include "ZipLibrary.h"

#include <dlfcn.h>

#include <QtGlobal>
#include <atomic>

namespace {

std::atomic<const ZipLibrary*> g_override{nullptr};

template <class Function>
bool Resolve(void* handle, const char* name, Function& function, std::string& error)
{
    function = reinterpret_cast<Function>(dlsym(handle, name));
    if (!function && error.empty())
        error = std::string("no ") + name + " in libzip";
    return function != nullptr;
}

}  // namespace

ZipLibrary::ZipLibrary(const char* soname)
{
    void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        m_error = reason ? reason : soname;
        return;
    }
    bool resolved = true;
#define ZB_ZIP_RESOLVE(name) \
    resolved = Resolve(handle, #name, m_functions.name, m_error) && resolved;
    ZB_ZIP_FUNCTIONS(ZB_ZIP_RESOLVE)
#undef ZB_ZIP_RESOLVE
    m_loaded = resolved;
    if (!m_loaded)
        dlclose(handle);
}

const ZipFunctions* ZipLibrary::Shared()
{
    const ZipLibrary* library = g_override.load(std::memory_order_acquire);
    if (!library) {
        static const ZipLibrary shared(kSoname);
        library = &shared;
    }
    if (!library->Functions())
        qWarning("zip support unavailable: %s", library->Error().c_str());
    return library->Functions();
}

ZipLibrary::ScopedOverride::ScopedOverride(const ZipLibrary& library)
{
    g_override.store(&library, std::memory_order_release);
}

ZipLibrary::ScopedOverride::~ScopedOverride()
{
    g_override.store(nullptr, std::memory_order_release);
}
