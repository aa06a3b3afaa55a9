#pragma once
// Text members shared between threads. A CAtlString shares its buffer with a plain reference count,
// so text that crosses threads is copied into a buffer of its own, and a guarded member is only
// assigned, copied or released while its lock is held.

#include "CAtlString.h"
#include "CSCriticalSection.h"

// A copy with a buffer of its own.
inline CAtlString OwnCopy(const CAtlString& text)
{
    return CAtlString(text.GetString(), text.GetLength());
}

// A copy of the member, taken under its lock.
inline CAtlString ReadGuarded(CSCriticalSection& lock, const CAtlString& member)
{
    CCriticalSectionProtectScope scope(&lock);
    return OwnCopy(member);
}

// Replaces the member by a copy of value under its lock.
inline void WriteGuarded(CSCriticalSection& lock, CAtlString& member, const wchar_t* value)
{
    CCriticalSectionProtectScope scope(&lock);
    member = CAtlString(value);
}
