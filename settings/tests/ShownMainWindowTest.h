#pragma once
// The main window as a user meets it, with the shipped catalogues and no service, shown and active
// inside the test's own namespaces: no other test's window is found there, and the window's SDK
// client is told of a port that refuses it.

#include <QApplication>
#include <QTest>

#include <memory>

#include "CNavigationControl.h"
#include "ClientServicePort.h"
#include "QtTestApplication.h"
#include "ShippedCatalogues.h"
#include "Tunewell.h"
#include "WindowInNamespaceTest.h"

class ShownMainWindowTest : public window_in_namespace::WindowInNamespaceTest<QtTestApplication> {
protected:
    void SetUpInside() override
    {
        shipped_catalogues::Install();
        m_application = std::make_unique<QtTestApplication>("xcb", "Tunewell");
        QApplication::setLayoutDirection(Direction());
        m_window = std::make_unique<Tunewell>();
        m_window->show();
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get(), 10000));
        m_navigation = m_window->findChild<CNavigationControl*>();
        ASSERT_NE(nullptr, m_navigation);
    }
    // The layout direction the window is built in.
    virtual Qt::LayoutDirection Direction() const { return Qt::LeftToRight; }

    zbtest::ClientServicePort m_noService;
    CNavigationControl* m_navigation = nullptr;
};
