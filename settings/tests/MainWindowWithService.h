#pragma once
// The main window on the service's own X server (BridgeServiceTest), its exit recorded instead
// of ending the test process.

#include <QApplication>

#include <memory>
#include <string>
#include <vector>

#include "BridgeServiceTest.h"
#include "Tunewell.h"

class MainWindowWithService : public BridgeServiceTest {
protected:
    // Built and shown.
    Tunewell& ShownWindow()
    {
        m_application = ServiceDisplayApplication();
        SetTunewellExit(&NoExit);
        m_window = std::make_unique<Tunewell>();
        m_window->show();
        return *m_window;
    }
    // Built and shown with these arguments after the program's name.
    Tunewell& ShownWindowWith(const std::vector<std::string>& arguments)
    {
        setenv("DISPLAY", m_x->Display().c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        m_arguments = arguments;
        m_arguments.insert(m_arguments.begin(), "Tunewell");
        m_argv.clear();
        for (std::string& each : m_arguments)
            m_argv.push_back(&each[0]);
        m_argv.push_back(nullptr);
        m_argc = int(m_arguments.size());
        m_application = std::make_unique<QApplication>(m_argc, m_argv.data());
        SetTunewellExit(&NoExit);
        m_window = std::make_unique<Tunewell>();
        m_window->show();
        return *m_window;
    }
    void CloseWindow()
    {
        m_window.reset();
        m_application.reset();
    }
    void TearDown() override
    {
        CloseWindow();
        SetTunewellExit(nullptr);
        BridgeServiceTest::TearDown();
    }

    std::unique_ptr<QApplication> m_application;
    std::unique_ptr<Tunewell> m_window;
    std::vector<std::string> m_arguments;
    std::vector<char*> m_argv;
    int m_argc = 0;

private:
    static void NoExit(int) {}
};
