#pragma once
// The widget application object of one test, on a chosen Qt platform plugin.

#include <QApplication>

#include <cstdlib>
#include <cstring>
#include <memory>

class QtTestApplication {
public:
    // Selects `platform` ("minimal": no display; "xcb": the X server of DISPLAY) and creates the
    // application, named `name` (its settings follow that name).
    explicit QtTestApplication(const char* platform = "minimal", const char* name = "zbservice_tests")
    {
        std::strncpy(m_name, name, sizeof m_name - 1);
        setenv("QT_QPA_PLATFORM", platform, 1);
        m_application = std::make_unique<QApplication>(m_argc, m_argv);
    }
    // Qt keeps an application's name after the application is gone, and the settings store would
    // take it for a name given on purpose: the next application starts as in a new process.
    ~QtTestApplication()
    {
        m_application.reset();
        QCoreApplication::setApplicationName(QString());
    }
    QtTestApplication(const QtTestApplication&) = delete;
    QtTestApplication& operator=(const QtTestApplication&) = delete;

private:
    int m_argc = 1;
    char m_name[32] = {};
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_application;  // destroyed before the arguments it was given
};
