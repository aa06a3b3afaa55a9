#pragma once
// The panels' modal dialogs as a user meets them: a press runs the dialog's own event loop, so
// what the user does in it is handed over beforehand and run once the dialog is up.

#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>

#include "CZBDiagWorkbench.h"

namespace panel_dialog_test {

// Runs `act` on the next modal dialog of type D to come up, once; afterwards the dialog is
// closed if `act` left it open, so a failing check cannot leave the press waiting.
template <class D>
void WhenModal(std::function<void(D*)> act)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        D* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->stop();
        poll->deleteLater();
        QPointer<D> watched(dialog);
        act(dialog);
        if (watched)
            watched->close();
    });
    poll->start(10);
}

// The workbench's central area on `window` as the program lays it out (its tool bar above it),
// with the panel `panelOf` gives shown in it; the panel once the window is up.
template <class Panel>
Panel* ShowPanel(QMainWindow& window, CZBDiagWorkbench& workbench, Panel* (CZBDiagWorkbench::*panelOf)() const)
{
    window.addToolBar(workbench.diagToolBar());
    window.setCentralWidget(workbench.centralWidget());
    window.show();
    Panel* panel = (workbench.*panelOf)();
    panel->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    return panel;
}

}  // namespace panel_dialog_test
