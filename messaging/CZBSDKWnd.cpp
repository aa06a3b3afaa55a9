#include "CZBSDKWnd.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

namespace {

struct ReplyFree {
    void operator()(void* reply) const { std::free(reply); }
};
template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, ReplyFree>;

// The one X connection of the process for window queries: opened on first use, opened again
// when DISPLAY names another display or the connection broke. Every query runs under the lock,
// so that a reopening never pulls the connection from under another query. Errors come back
// with their request, so a window that is gone never reaches an error handler.
class WindowQueryConnection {
public:
    bool WindowRect(uint32_t window, tagRECT& rect)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (!Open())
                return false;
            if (Query(window, rect))
                return true;
            // A server that went away is reached again once; a missing window fails at once.
            if (!xcb_connection_has_error(m_connection))
                return false;
            Close();
        }
        return false;
    }

private:
    // Under the lock.
    bool Open()
    {
        const char* name = std::getenv("DISPLAY");
        if (!name || !*name) {
            Close();
            return false;
        }
        if (m_connection && m_displayName == name && !xcb_connection_has_error(m_connection))
            return true;
        Close();
        m_connection = xcb_connect(name, nullptr);
        if (xcb_connection_has_error(m_connection)) {
            Close();
            return false;
        }
        m_displayName = name;
        return true;
    }

    void Close()
    {
        if (m_connection)
            xcb_disconnect(m_connection);
        m_connection = nullptr;
        m_displayName.clear();
    }

    // The outer corner in root coordinates with the inner size.
    bool Query(uint32_t window, tagRECT& rect)
    {
        ReplyPtr<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
        if (!geometry)
            return false;
        const int16_t border = static_cast<int16_t>(geometry->border_width);
        ReplyPtr<xcb_translate_coordinates_reply_t> corner(xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, window, geometry->root, -border, -border), nullptr));
        if (!corner)
            return !xcb_connection_has_error(m_connection);
        rect.left = corner->dst_x;
        rect.top = corner->dst_y;
        rect.right = corner->dst_x + geometry->width;
        rect.bottom = corner->dst_y + geometry->height;
        return true;
    }

    std::mutex m_lock;  // guards the two members below and every query on the connection
    xcb_connection_t* m_connection = nullptr;
    std::string m_displayName;
};

WindowQueryConnection& QueryConnection()
{
    // Never destroyed: a thread may still ask while the process ends.
    static WindowQueryConnection* connection = new WindowQueryConnection;
    return *connection;
}

}  // namespace

bool CZBSDKWnd::GetWindowRect(tagRECT& rect) const
{
    return m_window != 0 && QueryConnection().WindowRect(m_window, rect);
}

bool CZBSDKWnd::ClientToScreen(int& x, int& y) const
{
    tagRECT rect = {0, 0, 0, 0};
    if (GetWindowRect(rect)) {
        x += rect.left;
        y += rect.top;
    }
    return true;
}

bool CZBSDKWnd::ScreenToClient(int& x, int& y) const
{
    tagRECT rect = {0, 0, 0, 0};
    if (GetWindowRect(rect)) {
        x -= rect.left;
        y -= rect.top;
    }
    return true;
}
