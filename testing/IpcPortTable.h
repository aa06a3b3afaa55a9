#pragma once
// The inter-program message servers publish their ports in a file of the user's settings store,
// which in a test lies inside the sandbox.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "TestSandbox.h"

namespace zbtest {

// Forgets every port published by this test process.
inline void ClearPortTable()
{
    if (const char* root = std::getenv(kSettingsRootVariable))
        std::remove((std::string(root) + "/config/ZENTA Technologies/IPCServerPort.conf").c_str());
}

}  // namespace zbtest
