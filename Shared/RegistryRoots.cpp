#include "RegistryRoots.h"

int ScopeFromRoot(HKEY root)
{
    if (root == HKEY_LOCAL_MACHINE)
        return 0;
    if (root == HKEY_CURRENT_USER)
        return 1;
    return -1;
}

HKEY RootFromScope(int scope)
{
    if (scope == 0)
        return HKEY_LOCAL_MACHINE;
    if (scope == 1)
        return HKEY_CURRENT_USER;
    return nullptr;
}
