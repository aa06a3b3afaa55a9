#pragma once
// A tab's help opened in the browser through the stubbed opener.

#include <functional>
#include <string>
#include <vector>

#include "LauncherTestSupport.h"
#include "QtTestApplication.h"

namespace tab_help_test {

class TabHelpTest : public launchertest::LauncherTest {
protected:
    // The help topic `openHelp` asked the browser for, after an application for its widgets.
    std::string TopicOpened(const std::function<void()>& openHelp)
    {
        QtTestApplication application("minimal", "zbsettings_tests");
        const std::string opener = Stub("path/xdg-open");
        openHelp();
        const std::vector<launchertest::Call> calls = Calls(1);
        EXPECT_EQ(calls.size(), 1u);
        if (calls.size() != 1 || calls[0].size() != 2 || calls[0][0] != opener)
            return std::string();
        const std::string& address = calls[0][1];
        const std::string context = "&context=";
        const size_t at = address.rfind(context);
        return at == std::string::npos ? std::string() : address.substr(at + context.size());
    }
};

}  // namespace tab_help_test
