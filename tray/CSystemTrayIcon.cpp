#include "CSystemTrayIcon.h"

CSystemTrayIcon::CSystemTrayIcon(QObject* parent) : QSystemTrayIcon(parent)
{
    connect(this, &QSystemTrayIcon::activated, this, &CSystemTrayIcon::OnActivated);
}

void CSystemTrayIcon::OnActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::Trigger)
        Q_EMIT SignalClicked();
    else if (reason == QSystemTrayIcon::DoubleClick)
        Q_EMIT SignalDoubleClicked();
}
