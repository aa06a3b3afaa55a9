#pragma once
// The main window on the service's own X server (BridgeServiceTest), its exit recorded instead
// of ending the test process.

#include <QApplication>

#include <memory>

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
    void TearDown() override
    {
        m_window.reset();
        m_application.reset();
        SetTunewellExit(nullptr);
        BridgeServiceTest::TearDown();
    }

    std::unique_ptr<QApplication> m_application;
    std::unique_ptr<Tunewell> m_window;

private:
    static void NoExit(int) {}
};
