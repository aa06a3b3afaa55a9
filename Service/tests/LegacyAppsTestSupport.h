#pragma once
// The legacy applications in the service's registry: listing them and taking them out again.

#include <vector>

#include "Brd50HeedraApp.h"
#include "CGlobals.h"
#include "OldSocketHeedraApp.h"

namespace legacyapps {

inline OldWndSDK& Registry()
{
    return theApp_G.m_oldWndSDK;
}

// The listed applications of kind App, in list order (the registry lock is taken for the walk).
template <class App = Brd50HeedraApp>
std::vector<App*> Apps()
{
    std::vector<App*> apps;
    ZBrdSDKLockAppData lock(Registry());
    for (ZBHeedraApp* app = Registry().HeedraAppList().First(); app; app = app->Next())
        if (auto* found = dynamic_cast<App*>(app))
            apps.push_back(found);
    return apps;
}

// Unregisters every legacy application and the orientation application.
inline void RemoveAll()
{
    Registry().RegBrd50OrientApp(nullptr, 0, 0, 0, 0);
    for (Brd50HeedraApp* app : Apps())
        Registry().UnregisterHeedraApp(app);
}

}  // namespace legacyapps
