#pragma once
// One running instance of the Flash player plug-in: creates it with the movie as its source, gives
// it a native window (a GTK socket inside a GTK toplevel) to draw in, sizes that window and serves
// the data streams the plug-in asks for: the movie, files of the movie's folder, and the
// page-location queries a browser would answer. The container embeds the toplevel window
// (getContainerWindowPointer) into its view.
//
// GTK 2 is loaded and started once per process, when the first host window is made
// (gtk_init_check); without it, without a display, or when GTK 3 is already in the process (the
// two abort a process together) there is no GTK window, and the window id is 0. Starting GTK
// leaves the process's locale as it was. Stream requests of the plug-in are served from 5 ms
// single-shot timers, never inside the plug-in call that asked for them; a requested file is
// served only when it lies inside the movie's folder (links and ".." resolved). The window takes
// one use of the plug-in host and never gives it back. The widget itself is never shown. GUI
// thread only.

#include "NPluginTypes.h"

#include <QRect>
#include <QString>
#include <QWidget>

#include <deque>
#include <memory>

struct _GtkWidget;

class CNSPluginHostCtrl;

class NSPluginHostWnd : public QWidget {
    Q_OBJECT
public:
    // The rectangle is not used here.
    NSPluginHostWnd(QRect rect, const QString& directory, const QString& movieFile);
    // Drops the pending requests, destroys the plug-in instance and the GTK windows.
    ~NSPluginHostWnd() override;

    // Creates the plug-in instance for the movie and gives it the socket's window sized to rect:
    // 3 when the plug-in lacks new-instance or set-window, 1 without a GTK window, else the
    // plug-in's answer. Sizing, streams and destroying need an instance created here.
    NPError CreatePluginInstance(QRect rect);
    // Gives the plug-in window the inclusive rectangle rect: set-window's answer, 3 without it.
    NPError SizeToFitPluginInstance(QRect rect);
    // Resizes the socket and the plug-in window to the inclusive rectangle (while the toplevel is
    // realised). The first argument is not used.
    void ResizeInternalFlashControlToScreenPixels(int, QRect rect);
    // The X window id of the GTK toplevel, 0 without one.
    unsigned long getContainerWindowPointer() const;
    // Destroys the plug-in instance; 0 when the plug-in has no destroy entry.
    NPError DestroyPluginInstance();
    void SetPluginWindowless(bool windowless) { m_windowless = windowless; }

    // Queues a stream request of the plug-in, served from a 5 ms timer (target and the last
    // argument are not used).
    void requestURL(const char* url, const char* target, void* notifyData, bool);
    // Serves one stream now: a page-location answer, or a file (by its own name, else relative
    // to the movie's folder). A file that is missing or outside the movie's folder (the movie
    // itself excepted) is dropped with 0 and the plug-in is not told.
    NPError newStream(const QString& url, void* notifyData);

public Q_SLOTS:
    // Serves every queued request, first in first out.
    void slotStreamRequestQueued();

private:
    struct StreamRequest {
        QString url;
        void* notifyData;
    };
    void CreateGtkWindows();
    void FillWindowInformation();
    QString StreamFilePath(const QString& url) const;
    NPError ServePageLocation(NPStream& stream);
    NPError ServeFile(NPStream& stream, const QString& path, const QString& url);
    // Writes the stream's data to the plug-in until atEnd(offset): nextChunk(offset, ready, &data)
    // points data at the next chunk of at most ready bytes and gives its length (0 stops, as a
    // failed read). Done, or 1 when the plug-in is ready for nothing.
    template <class AtEnd, class NextChunk>
    NPReason WriteStream(NPStream& stream, AtEnd atEnd, NextChunk nextChunk);
    void EndStream(NPStream& stream, NPReason reason);

    QString m_directory;
    QString m_movieFile;
    CNSPluginHostCtrl* m_host = nullptr;
    const char* m_mimeType = nullptr;
    bool m_windowless = false;
    _GtkWidget* m_toplevel = nullptr;
    _GtkWidget* m_socket = nullptr;
    unsigned long m_socketId = 0;
    NPWindow m_window{};
    NPSetWindowCallbackStruct m_windowInformation{};
    NPP_t m_instance{};
    bool m_instanceCreated = false;
    std::unique_ptr<std::deque<StreamRequest>> m_requests;
};
