#pragma once
// The fixture of main-window cases that run inside their network namespace, where the suite's X
// server starts; outside, a case only starts itself in there. Inside, the window's exits are kept
// in `g_exits` instead of ending the process. Header only.

#include <cstdlib>
#include <memory>
#include <vector>

#include "LauncherTestSupport.h"
#include "NetNamespace.h"
#include "Tunewell.h"
#include "XvfbFixture.h"

namespace window_in_namespace {

// The statuses the window asked to exit with, in the case that runs.
inline std::vector<int> g_exits;

inline void RecordExit(int status)
{
    g_exits.push_back(status);
}

// `Application` is the application object the case makes; the window and then it are gone when the
// case ends.
template <class Application>
class WindowInNamespaceTest : public zbtest::OnXvfb<launchertest::LauncherTest> {
    using Base = zbtest::OnXvfb<launchertest::LauncherTest>;

public:
    static void SetUpTestSuite()
    {
        if (NetNamespace::Inside())
            Base::SetUpTestSuite();
    }

protected:
    void SetUp() override
    {
        if (!NetNamespace::Inside())
            return;
        Base::SetUp();
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        g_exits.clear();
        SetTunewellExit(&RecordExit);
        SetUpInside();
    }
    void TearDown() override
    {
        if (!NetNamespace::Inside())
            return;
        m_window.reset();
        m_application.reset();
        SetTunewellExit(nullptr);
        Base::TearDown();
    }

    // The case's own set-up, inside the namespace only.
    virtual void SetUpInside() {}

    std::unique_ptr<Application> m_application;
    std::unique_ptr<Tunewell> m_window;
};

}  // namespace window_in_namespace
