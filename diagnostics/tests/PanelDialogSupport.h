#pragma once
// The panels' modal dialogs as a user meets them: a press runs the dialog's own event loop, so
// what the user does in it is handed over beforehand and run once the dialog is up.

#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QStyle>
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

// The visible line edits of `root` too narrow for the text they hold.
inline QStringList CutOffFieldTexts(const QWidget& root)
{
    QStringList found;
    for (const QLineEdit* edit : root.findChildren<QLineEdit*>()) {
        if (!edit->isVisible())
            continue;
        const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
        // The line edit keeps 2 pixels of its own beside the text on either side.
        const int needed = edit->fontMetrics().horizontalAdvance(edit->text()) + 2 * (frame + 2);
        if (needed > edit->width())
            found << QStringLiteral("\"%1\": needs %2, has %3").arg(edit->text()).arg(needed).arg(edit->width());
    }
    return found;
}

}  // namespace panel_dialog_test
