#pragma once
// Registry root handles and the store scopes they stand for.

#include <cstdint>

typedef struct HKEY__* HKEY;

inline const HKEY HKEY_CURRENT_USER = reinterpret_cast<HKEY>(uintptr_t{0x80000001u});
inline const HKEY HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(uintptr_t{0x80000002u});

// Store scope of a root: 0 machine, 1 user, -1 for any other root.
int ScopeFromRoot(HKEY root);
// Root of a scope: HKEY_LOCAL_MACHINE for 0, HKEY_CURRENT_USER for 1, null otherwise.
HKEY RootFromScope(int scope);
