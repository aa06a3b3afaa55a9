#pragma once
// The panels' modal dialogs as a user meets them: a press runs the dialog's own event loop, so
// what the user does in it is handed over beforehand and run once the dialog is up.

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <functional>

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

}  // namespace panel_dialog_test
