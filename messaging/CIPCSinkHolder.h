#pragma once
// The link from a server's connections to its sink. Every client stub of a server holds the
// server's holder; the server detaches it before the sink goes away, so a message that arrives
// on a connection that outlives the server reaches nobody instead of a destroyed sink.

#include <mutex>

#include "CIPCMessageContent.h"
#include "CSmartPointer.h"
#include "IIPCEventInterface.h"
#include "ObjectIntf.h"

class CIPCSinkHolder : public ObjectIntf {
public:
    static void Create(CSmartPointer<CIPCSinkHolder>* out, IIPCEventInterface* sink);

    // Calls the sink's callback for the content: with the arguments when there are any, else
    // with the number alone. Nothing once detached.
    void Deliver(const CIPCMessageContent& content);
    // From now on nothing is delivered; waits for a delivery that is running on another thread.
    void Detach();

private:
    explicit CIPCSinkHolder(IIPCEventInterface* sink) : m_sink(sink) {}

    // Held while a callback runs; recursive, so a callback may destroy its own server.
    std::recursive_mutex m_lock;
    IIPCEventInterface* m_sink;  // guarded by m_lock; not owned
};
