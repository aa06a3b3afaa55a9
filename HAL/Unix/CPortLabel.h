#pragma once
// A port's friendly name for its traces: set by the connection's thread while the port's I/O
// thread reads it. Each side gets a string of its own, never one that shares a buffer.

#include <mutex>

#include "CAtlString.h"

class CPortLabel {
public:
    void Set(const CAtlString& name);
    CAtlString Get() const;

private:
    mutable std::mutex m_lock;
    CAtlString m_name;  // guarded by m_lock
};
