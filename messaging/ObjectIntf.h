#pragma once
// Intrusively counted objects. Every object the framework passes between threads derives
// (virtually) from ObjectIntf and is held through CSmartPointer; the last release deletes it.

#include <atomic>
#include <cstdint>

#include "CSCriticalSection.h"

class ObjectIntf {
public:
    ObjectIntf() = default;
    virtual ~ObjectIntf() = default;
    ObjectIntf(const ObjectIntf&) = delete;
    ObjectIntf& operator=(const ObjectIntf&) = delete;

    // The count is atomic, so any thread may add or release a reference; the release that
    // brings it to 0 (or below) deletes the object, exactly once.
    virtual void AddReference();
    virtual void ReleaseReference();

private:
    std::atomic<int32_t> m_referenceCount{0};
};

// The object model lock and its user count. The counts themselves are atomic and need no lock;
// the lock is kept for the framework's users, which start and end the object model with their
// connection managers.
extern CSCriticalSection* pCSObjectModel_G;
extern int32_t iObjectModelRefCnt_G;

// Creates the lock when missing; adds a user.
void ObjectModelStartup();
// Takes a user away; the last one destroys the lock. Below one user it only sets the count 0.
void ObjectModelShutdown();
