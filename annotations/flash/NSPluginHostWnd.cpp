#include "NSPluginHostWnd.h"

#include "CNSPluginHostCtrl.h"
#include "MimeType.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QX11Info>

#include <algorithm>
#include <vector>

#include <dlfcn.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <X11/Xlib.h>

namespace {

constexpr int kStreamRequestDelayMs = 5;
constexpr uint32_t kReportedStreamEnd = 9869;
constexpr qint64 kStreamChunkBytes = 1024 * 1024;
const char kPageLocationAnswerFile[] = "/test.html__flashplugin_unique__";
const char kOctetStreamType[] = "application/octet-stream";

// GTK 2 is loaded when the first host window needs it, not linked: a program that shows no
// player then never has GTK 2 beside the GTK 3 that Qt's platform theme may load (the two abort
// a process together). The casts of GTK's macros would call its type functions: plain casts here.
struct GtkCalls {
    decltype(&gtk_disable_setlocale) disableSetlocale;
    decltype(&gtk_init_check) initCheck;
    decltype(&gtk_window_new) windowNew;
    decltype(&gtk_socket_new) socketNew;
    decltype(&gtk_socket_get_id) socketGetId;
    decltype(&gtk_container_add) containerAdd;
    decltype(&gtk_widget_show) widgetShow;
    decltype(&gtk_widget_realize) widgetRealize;
    decltype(&gtk_widget_get_realized) widgetGetRealized;
    decltype(&gtk_widget_set_size_request) widgetSetSizeRequest;
    decltype(&gtk_widget_size_allocate) widgetSizeAllocate;
    decltype(&gtk_widget_get_window) widgetGetWindow;
    decltype(&gtk_widget_destroy) widgetDestroy;
    decltype(&gdk_flush) flush;
    decltype(&gdk_display_get_default) displayGetDefault;
    decltype(&gdk_x11_display_get_xdisplay) displayGetXDisplay;
    decltype(&gdk_x11_drawable_get_xid) drawableGetXid;
};

template <class Function>
bool ResolveGtk(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// GTK 3 already in the process (Qt's platform theme may have brought it in).
bool Gtk3InProcess()
{
    void* gtk3 = dlopen("libgtk-3.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (!gtk3)
        return false;
    dlclose(gtk3);
    return true;
}

const GtkCalls* LoadGtk()
{
    // Beside GTK 3 there is no GTK 2 window, hence no player, rather than an aborted program.
    if (Gtk3InProcess())
        return nullptr;
    void* library = dlopen("libgtk-x11-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return nullptr;
    static GtkCalls calls;
    const bool resolved = ResolveGtk(library, "gtk_disable_setlocale", calls.disableSetlocale) &&
                          ResolveGtk(library, "gtk_init_check", calls.initCheck) &&
                          ResolveGtk(library, "gtk_window_new", calls.windowNew) &&
                          ResolveGtk(library, "gtk_socket_new", calls.socketNew) &&
                          ResolveGtk(library, "gtk_socket_get_id", calls.socketGetId) &&
                          ResolveGtk(library, "gtk_container_add", calls.containerAdd) &&
                          ResolveGtk(library, "gtk_widget_show", calls.widgetShow) &&
                          ResolveGtk(library, "gtk_widget_realize", calls.widgetRealize) &&
                          ResolveGtk(library, "gtk_widget_get_realized", calls.widgetGetRealized) &&
                          ResolveGtk(library, "gtk_widget_set_size_request", calls.widgetSetSizeRequest) &&
                          ResolveGtk(library, "gtk_widget_size_allocate", calls.widgetSizeAllocate) &&
                          ResolveGtk(library, "gtk_widget_get_window", calls.widgetGetWindow) &&
                          ResolveGtk(library, "gtk_widget_destroy", calls.widgetDestroy) &&
                          ResolveGtk(library, "gdk_flush", calls.flush) &&
                          ResolveGtk(library, "gdk_display_get_default", calls.displayGetDefault) &&
                          ResolveGtk(library, "gdk_x11_display_get_xdisplay", calls.displayGetXDisplay) &&
                          ResolveGtk(library, "gdk_x11_drawable_get_xid", calls.drawableGetXid);
    // GTK stays loaded for the rest of the process, started or not.
    return resolved ? &calls : nullptr;
}

// GTK, started once per process; null without GTK 2, beside GTK 3 or without a display
// (gtk_init_check never exits). The process's locale stays as the program set it.
const GtkCalls* Gtk()
{
    static const GtkCalls* started = [] {
        const GtkCalls* calls = LoadGtk();
        if (!calls)
            return calls;
        calls->disableSetlocale();
        return calls->initCheck(nullptr, nullptr) ? calls : nullptr;
    }();
    return started;
}

bool IsPageLocationQuery(const QString& url)
{
    return url.startsWith(QLatin1String("javascript:top.location")) ||
           url.startsWith(QLatin1String("javascript:window.location"));
}

// A writable copy of a text for the plug-in's char* arguments.
std::vector<char> PluginText(const QByteArray& text)
{
    return std::vector<char>(text.constData(), text.constData() + text.size() + 1);
}

}  // namespace

NSPluginHostWnd::NSPluginHostWnd(QRect, const QString& directory, const QString& movieFile)
    : m_directory(directory), m_movieFile(movieFile)
{
    m_host = CNSPluginHostCtrl::Instance();
    m_mimeType = m_host->GetMimeType();
    m_requests = std::make_unique<std::deque<StreamRequest>>();
    CreateGtkWindows();
}

NSPluginHostWnd::~NSPluginHostWnd()
{
    m_requests.reset();
    DestroyPluginInstance();
    if (m_socket)
        Gtk()->widgetDestroy(m_socket);
    if (m_toplevel)
        Gtk()->widgetDestroy(m_toplevel);
    close();
}

void NSPluginHostWnd::CreateGtkWindows()
{
    const GtkCalls* gtk = Gtk();
    if (!gtk)
        return;
    m_toplevel = gtk->windowNew(GTK_WINDOW_TOPLEVEL);
    gtk->widgetShow(m_toplevel);
    m_socket = gtk->socketNew();
    gtk->widgetShow(m_socket);
    gtk->containerAdd(reinterpret_cast<GtkContainer*>(m_toplevel), m_socket);
    m_socketId = gtk->socketGetId(reinterpret_cast<GtkSocket*>(m_socket));
    // The plug-in makes its window inside the socket over a connection of its own.
    gtk->flush();
}

void NSPluginHostWnd::FillWindowInformation()
{
    Display* display = QX11Info::isPlatformX11() ? QX11Info::display() : nullptr;
    int screen = QX11Info::appScreen();
    if (!display) {
        display = Gtk()->displayGetXDisplay(Gtk()->displayGetDefault());
        screen = DefaultScreen(display);
    }
    m_windowInformation.type = 0;
    m_windowInformation.display = display;
    m_windowInformation.visual = DefaultVisual(display, screen);
    m_windowInformation.colormap = DefaultColormap(display, screen);
    m_windowInformation.depth = static_cast<unsigned int>(DefaultDepth(display, screen));
}

NPError NSPluginHostWnd::CreatePluginInstance(QRect rect)
{
    m_instance.pdata = nullptr;
    m_instance.ndata = this;
    const NPPluginFuncs& plugin = m_host->PluginFunctions();
    if (!plugin.newp)
        return NPERR_INVALID_FUNCTABLE_ERROR;
    if (!m_toplevel)
        return NPERR_GENERIC_ERROR;

    std::vector<char> type = PluginText(m_mimeType ? QByteArray(m_mimeType) : QByteArray());
    std::vector<std::vector<char>> names, values;
    const auto argument = [&](const char* name, const QByteArray& value) {
        names.push_back(PluginText(name));
        values.push_back(PluginText(value));
    };
    argument("SRC", QFile::encodeName(m_movieFile));
    argument("WIDTH", "100%");
    argument("HEIGHT", "100%");
    argument("TYPE", type.data());
    argument("allowScriptAccess", "always");
    argument("align", "middle");
    std::vector<char*> argn, argv;
    for (size_t i = 0; i < names.size(); ++i) {
        argn.push_back(names[i].data());
        argv.push_back(values[i].data());
    }
    const NPError answer = plugin.newp(type.data(), &m_instance, NP_EMBED, static_cast<int16_t>(argn.size()),
                                       argn.data(), argv.data(), nullptr);
    if (answer != NPERR_NO_ERROR)
        return answer;
    m_instanceCreated = true;

    Gtk()->widgetRealize(m_toplevel);
    Gtk()->flush();
    FillWindowInformation();
    m_window.window = reinterpret_cast<void*>(m_socketId);
    m_window.clipRect = NPRect{};
    m_window.ws_info = &m_windowInformation;
    m_window.type = NPWindowTypeWindow;
    return SizeToFitPluginInstance(rect);
}

NPError NSPluginHostWnd::SizeToFitPluginInstance(QRect rect)
{
    const NPPluginFuncs& plugin = m_host->PluginFunctions();
    if (!plugin.setwindow)
        return NPERR_INVALID_FUNCTABLE_ERROR;
    if (!m_instanceCreated)
        return NPERR_INVALID_INSTANCE_ERROR;
    m_window.x = rect.left();
    m_window.y = rect.top();
    m_window.width = static_cast<uint32_t>(rect.right() - rect.left() + 1);
    m_window.height = static_cast<uint32_t>(rect.bottom() - rect.top() + 1);
    return plugin.setwindow(&m_instance, &m_window);
}

void NSPluginHostWnd::ResizeInternalFlashControlToScreenPixels(int, QRect rect)
{
    if (!m_toplevel || !Gtk()->widgetGetRealized(m_toplevel))
        return;
    const int width = rect.right() - rect.left() + 1;
    const int height = rect.bottom() - rect.top() + 1;
    Gtk()->widgetSetSizeRequest(m_socket, width, height);
    SizeToFitPluginInstance(rect);
    GtkAllocation area = {0, 0, width, height};
    Gtk()->widgetSizeAllocate(m_socket, &area);
}

unsigned long NSPluginHostWnd::getContainerWindowPointer() const
{
    if (!m_toplevel)
        return 0;
    return Gtk()->drawableGetXid(reinterpret_cast<GdkDrawable*>(Gtk()->widgetGetWindow(m_toplevel)));
}

NPError NSPluginHostWnd::DestroyPluginInstance()
{
    const NPPluginFuncs& plugin = m_host->PluginFunctions();
    if (!plugin.destroy || !m_instanceCreated)
        return NPERR_NO_ERROR;
    m_instanceCreated = false;
    NPSavedData* saved = nullptr;
    const NPError answer = plugin.destroy(&m_instance, &saved);
    if (saved) {
        NPN_MemFree(saved->buf);
        NPN_MemFree(saved);
    }
    return answer;
}

void NSPluginHostWnd::requestURL(const char* url, const char*, void* notifyData, bool)
{
    if (!m_requests || !url)
        return;
    m_requests->push_back(StreamRequest{QFile::decodeName(url), notifyData});
    QTimer::singleShot(kStreamRequestDelayMs, this, &NSPluginHostWnd::slotStreamRequestQueued);
}

void NSPluginHostWnd::slotStreamRequestQueued()
{
    while (m_requests && !m_requests->empty()) {
        const StreamRequest request = m_requests->front();
        m_requests->pop_front();
        newStream(request.url, request.notifyData);
    }
}

NPError NSPluginHostWnd::newStream(const QString& url, void* notifyData)
{
    const NPPluginFuncs& plugin = m_host->PluginFunctions();
    if (!plugin.newstream || !plugin.writeready || !plugin.write)
        return NPERR_INVALID_FUNCTABLE_ERROR;
    if (!m_instanceCreated)
        return NPERR_INVALID_INSTANCE_ERROR;
    const QByteArray urlCopy = QFile::encodeName(url);
    NPStream stream{};
    stream.ndata = this;
    stream.url = urlCopy.constData();
    stream.end = kReportedStreamEnd;
    stream.lastmodified = 0;
    stream.notifyData = notifyData;
    if (IsPageLocationQuery(url))
        return ServePageLocation(stream);
    const QString path = StreamFilePath(url);
    if (path.isEmpty())
        return NPERR_NO_ERROR;
    return ServeFile(stream, path, url);
}

NPError NSPluginHostWnd::ServePageLocation(NPStream& stream)
{
    const NPPluginFuncs& plugin = m_host->PluginFunctions();
    QByteArray answer = "file://" + QFile::encodeName(m_directory) + kPageLocationAnswerFile;
    std::vector<char> type = PluginText("text/plain");
    uint16_t streamType = NP_NORMAL;
    const NPError result = plugin.newstream(&m_instance, type.data(), &stream, false, &streamType);
    const NPReason reason = WriteStream(
        stream, [&](int32_t offset) { return offset >= answer.size(); },
        [&](int32_t offset, int32_t ready, char** data) {
            *data = answer.data() + offset;
            return std::min(ready, answer.size() - offset);
        });
    EndStream(stream, reason);
    return reason == NPRES_DONE ? result : NPERR_GENERIC_ERROR;
}

QString NSPluginHostWnd::StreamFilePath(const QString& url) const
{
    const QString folder = QFileInfo(m_directory).canonicalFilePath();
    const QString inside = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    for (const QString& candidate : {url, m_directory + QLatin1Char('/') + url}) {
        const QFileInfo info(candidate);
        if (!info.exists())
            continue;
        if (candidate == m_movieFile)
            return candidate;
        if (!folder.isEmpty() && info.canonicalFilePath().startsWith(inside))
            return candidate;
    }
    return QString();
}

NPError NSPluginHostWnd::ServeFile(NPStream& stream, const QString& path, const QString& url)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return NPERR_NO_ERROR;
    const NPPluginFuncs& plugin = m_host->PluginFunctions();
    const int dot = url.lastIndexOf(QLatin1Char('.'));
    const QByteArray mimeType =
        dot > 0 ? MimeType::getMimeTypeForExtension(url.mid(dot + 1)).toLatin1() : QByteArray(kOctetStreamType);
    std::vector<char> type = PluginText(mimeType);
    uint16_t streamType = NP_NORMAL;
    const NPError result = plugin.newstream(&m_instance, type.data(), &stream, true, &streamType);

    std::vector<char> buffer(kStreamChunkBytes);
    const NPReason reason = WriteStream(
        stream, [&](int32_t) { return file.atEnd(); },
        [&](int32_t, int32_t ready, char** data) {
            *data = buffer.data();
            const qint64 count = file.read(buffer.data(), std::min<qint64>(ready, kStreamChunkBytes));
            return static_cast<int32_t>(std::max<qint64>(count, 0));
        });
    if (result != NPERR_NO_ERROR)
        return result;
    file.close();
    EndStream(stream, reason);
    return reason == NPRES_DONE ? NPERR_NO_ERROR : NPERR_GENERIC_ERROR;
}

template <class AtEnd, class NextChunk>
NPReason NSPluginHostWnd::WriteStream(NPStream& stream, AtEnd atEnd, NextChunk nextChunk)
{
    const NPPluginFuncs& plugin = m_host->PluginFunctions();
    int32_t offset = 0;
    while (!atEnd(offset)) {
        const int32_t ready = plugin.writeready(&m_instance, &stream);
        // A plug-in that takes nothing would keep the stream open for ever.
        if (ready <= 0)
            return NPRES_NETWORK_ERR;
        char* data = nullptr;
        const int32_t length = nextChunk(offset, ready, &data);
        if (length <= 0)
            break;
        plugin.write(&m_instance, &stream, offset, length, data);
        offset += length;
    }
    return NPRES_DONE;
}

void NSPluginHostWnd::EndStream(NPStream& stream, NPReason reason)
{
    const NPPluginFuncs& plugin = m_host->PluginFunctions();
    if (plugin.destroystream)
        plugin.destroystream(&m_instance, &stream, reason);
    if (stream.notifyData && plugin.urlnotify)
        plugin.urlnotify(&m_instance, stream.url, reason, stream.notifyData);
}
