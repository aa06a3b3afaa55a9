#include "TestFlashPlugin.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace zbtest {

std::string TestFlashPluginPath()
{
    return ZB_TEST_FLASH_PLUGIN;
}

std::string TestFlashPluginWithoutMimeDescriptionPath()
{
    return ZB_TEST_FLASH_PLUGIN_WITHOUT_MIME;
}

std::string HomeFlashPluginPath()
{
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.mozilla/plugins/libflashplayer.so";
}

bool InstallTestFlashPlugin(const std::string& path, const std::string& library)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    if (error) {
        ADD_FAILURE() << "cannot make the folder of " << path << ": " << error.message();
        return false;
    }
    if (symlink(library.c_str(), path.c_str()) != 0) {
        ADD_FAILURE() << "cannot link the test plug-in at " << path << ": " << std::strerror(errno);
        return false;
    }
    return true;
}

bool InstallTestFlashPlugin()
{
    return InstallTestFlashPlugin(HomeFlashPluginPath());
}

FlashPluginRecord* TestFlashPluginRecord(const std::string& path)
{
    // Never closed: the record stays readable after the host has unloaded the plug-in.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        ADD_FAILURE() << "cannot load the test plug-in " << path << ": " << dlerror();
        return nullptr;
    }
    using RecordFunc = FlashPluginRecord* (*)();
    auto record = reinterpret_cast<RecordFunc>(dlsym(library, "ZbFlashPluginRecord"));
    if (!record) {
        ADD_FAILURE() << "the test plug-in has no record export";
        return nullptr;
    }
    return record();
}

FlashPluginRecord* TestFlashPluginRecord()
{
    return TestFlashPluginRecord(HomeFlashPluginPath());
}

bool LoadGtk3Stand()
{
    // Never closed: the process keeps "GTK 3" to its end.
    if (!dlopen(ZB_TEST_GTK3_STAND, RTLD_NOW | RTLD_LOCAL)) {
        ADD_FAILURE() << "cannot load " << ZB_TEST_GTK3_STAND << ": " << dlerror();
        return false;
    }
    return true;
}

namespace {

// Errors of a query are answers here (a window that is gone); GTK's own handler would end the
// process.
bool g_flashQueryFailed = false;

int NoteFlashQueryError(Display*, XErrorEvent*)
{
    g_flashQueryFailed = true;
    return 0;
}

// A connection of its own whose errors only mark the query failed.
class FlashQueryDisplay {
public:
    FlashQueryDisplay() : m_display(XOpenDisplay(nullptr))
    {
        g_flashQueryFailed = false;
        if (m_display)
            m_previous = XSetErrorHandler(NoteFlashQueryError);
    }
    ~FlashQueryDisplay()
    {
        if (!m_display)
            return;
        XSync(m_display, False);
        XSetErrorHandler(m_previous);
        XCloseDisplay(m_display);
    }
    FlashQueryDisplay(const FlashQueryDisplay&) = delete;
    FlashQueryDisplay& operator=(const FlashQueryDisplay&) = delete;

    Display* get() const { return m_display; }
    bool Failed() const { return g_flashQueryFailed; }

private:
    Display* m_display;
    XErrorHandler m_previous = nullptr;
};

}  // namespace

std::vector<unsigned long> ChildWindowsOf(unsigned long window)
{
    std::vector<unsigned long> children;
    FlashQueryDisplay display;
    if (!display.get())
        return children;
    Window root = 0, parent = 0;
    Window* list = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display.get(), window, &root, &parent, &list, &count) && !display.Failed())
        children.assign(list, list + count);
    if (list)
        XFree(list);
    return children;
}

bool WindowExists(unsigned long window)
{
    FlashQueryDisplay display;
    XWindowAttributes attributes;
    return display.get() && XGetWindowAttributes(display.get(), window, &attributes) && !display.Failed();
}

long WindowPixel(unsigned long window, int x, int y)
{
    FlashQueryDisplay display;
    XWindowAttributes attributes;
    if (!display.get() || !XGetWindowAttributes(display.get(), window, &attributes) ||
        attributes.map_state != IsViewable)
        return -1;
    long colour = -1;
    if (XImage* image = XGetImage(display.get(), window, x, y, 1, 1, AllPlanes, ZPixmap)) {
        if (!display.Failed())
            colour = static_cast<long>(XGetPixel(image, 0, 0) & 0xffffff);
        XDestroyImage(image);
    }
    return colour;
}

}  // namespace zbtest
