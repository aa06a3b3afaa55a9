#pragma once
// The toolbar as a test meets it in its own process: built and shown on an X server, and the
// views of its windows clicked where a user clicks them. GUI thread only.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <cstdlib>
#include <memory>
#include <string>

#include "CFloatingToolWnd.h"
#include "FtWndController.h"
#include "QtTestApplication.h"
#include "ZmlPanelView.h"

namespace toolbar_test {

// The pointer onto the centre of the view of that id in the window, pressed and released there.
inline ::testing::AssertionResult ClickView(ZmlQtWidget& window, const wchar_t* id)
{
    const auto root = boost::dynamic_pointer_cast<ZmlPanelView>(window.GetRootView());
    const auto view = root ? root->GetSubViewWithId(id) : nullptr;
    if (!view)
        return ::testing::AssertionFailure() << "no such view in the window";
    float x = view->GetWidth() / 2, y = view->GetHeight() / 2;
    for (const ZmlWidgetView* v = view.get(); v && v != root.get(); v = v->Parent()) {
        x += v->GetViewX();
        y += v->GetViewY();
    }
    const QPoint centre{int(x), int(y)};
    QTest::mouseMove(&window, centre + QPoint(0, 1));
    QTest::mouseMove(&window, centre);
    QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, centre);
    QCoreApplication::processEvents();
    return ::testing::AssertionSuccess();
}

// The widget application on the X server, named as the program names it, and the toolbar
// controller built and shown there; the toolbar once it is exposed.
inline void ShowToolbarOn(const std::string& display, std::unique_ptr<QtTestApplication>& application,
                          std::unique_ptr<FtWndController>& controller, int timeoutMs)
{
    setenv("DISPLAY", display.c_str(), 1);
    setenv("QT_XCB_GL_INTEGRATION", "none", 1);
    application = std::make_unique<QtTestApplication>("xcb", "Hoverdeck");
    QCoreApplication::setOrganizationName(QStringLiteral("ZENTA Technologies"));
    QApplication::setQuitOnLastWindowClosed(false);
    controller = std::make_unique<FtWndController>(nullptr);
    controller->ZmlInitialize();
    controller->ShowWindow(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controller->GetFtWndPtr(), timeoutMs));
}

}  // namespace toolbar_test
