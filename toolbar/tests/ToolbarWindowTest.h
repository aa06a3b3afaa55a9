#pragma once
// The base of the tests that build the toolbar's windows in the test process: a private X server,
// the widget application named as the program names it (its settings follow the names), quitting
// only when asked as the program does, and a service port that refuses the SDK client.

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>
#include <memory>

#include "ClientServicePort.h"
#include "QtTestApplication.h"
#include "XvfbFixture.h"

class ToolbarWindowTest : public zbtest::XvfbTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(zbtest::XvfbTest::SetUp());
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        m_application = std::make_unique<QtTestApplication>("xcb", "Hoverdeck");
        QCoreApplication::setOrganizationName(QStringLiteral("ZENTA Technologies"));
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void TearDown() override { m_application.reset(); }

    zbtest::ClientServicePort m_noService;
    std::unique_ptr<QtTestApplication> m_application;
};
