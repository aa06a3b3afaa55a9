#pragma once
// Input events of the markup views. Events live on the heap and are passed by shared pointer; a
// handler that consumed one accepts it. GUI thread only.

#include <boost/shared_ptr.hpp>

// The button of a mouse event.
enum ZML_MOUSE_BUTTON {
    ZML_MOUSE_BUTTON_LEFT = 0,
    ZML_MOUSE_BUTTON_MIDDLE = 1,
    ZML_MOUSE_BUTTON_RIGHT = 2,
    // No single one of the three: the default, and every drop event.
    ZML_MOUSE_BUTTON_NONE = 3,
};

class ZmlEvent {
public:
    ZmlEvent() = default;
    virtual ~ZmlEvent() = default;

    void Accept() { m_accepted = true; }
    bool IsAccepted() const { return m_accepted; }

private:
    bool m_accepted = false;
};

typedef boost::shared_ptr<ZmlEvent> ZmlEventPtr;
