#pragma once
// The two change signals of a widget model. Every connection made through Connect is appended
// to the delegate's list and keeps its position for the delegate's life, so a subscriber can
// remember the position and disconnect later. Destroying the delegate disconnects them all.
// Handlers run synchronously, in connection order, on the emitting (GUI) thread.

#include <boost/shared_ptr.hpp>
#include <boost/signals2/signal.hpp>

#include <memory>
#include <vector>

#include "ZmlWidgetChange.h"
#include "ZmlWidgetProperty.h"

class ZmlWidgetModel;

template <class Signature>
class ZmlDelegate {
public:
    typedef boost::signals2::signal<Signature> Signal;
    typedef typename Signal::slot_type Handler;

    ZmlDelegate() = default;
    ZmlDelegate(const ZmlDelegate&) = delete;
    ZmlDelegate& operator=(const ZmlDelegate&) = delete;
    ~ZmlDelegate()
    {
        for (boost::signals2::connection& connection : m_connections)
            connection.disconnect();
    }

    // Connects at the back; the position of the new connection in Connections().
    unsigned int Connect(const Handler& handler)
    {
        m_connections.push_back(GetSignal().connect(handler));
        return static_cast<unsigned int>(m_connections.size() - 1);
    }
    // Disconnects the connection at the position; nothing for a position never handed out.
    void Disconnect(unsigned int position)
    {
        if (position < m_connections.size())
            m_connections[position].disconnect();
    }
    bool IsConnected(unsigned int position) const
    {
        return position < m_connections.size() && m_connections[position].connected();
    }
    const std::vector<boost::signals2::connection>& Connections() const { return m_connections; }
    // Made on first use: most models are never observed.
    Signal& GetSignal()
    {
        if (!m_signal)
            m_signal.reset(new Signal);
        return *m_signal;
    }

    template <class... Args>
    void Emit(Args&&... args)
    {
        if (m_signal)
            (*m_signal)(std::forward<Args>(args)...);
    }

private:
    std::unique_ptr<Signal> m_signal;
    std::vector<boost::signals2::connection> m_connections;
};

// (the model that changed, what changed)
class ZmlPropChangeDelegate
    : public ZmlDelegate<void(const boost::shared_ptr<ZmlWidgetModel>&, ZmlWidgetProperty)> {};

// (the parent, the child or empty, the number of the change, its kind)
class ZmlWidgetChangeDelegate
    : public ZmlDelegate<void(const boost::shared_ptr<ZmlWidgetModel>&,
                              const boost::shared_ptr<ZmlWidgetModel>&, unsigned int,
                              ZmlWidgetChange)> {};
