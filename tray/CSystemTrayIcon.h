#pragma once
// The start center's tray icon: turns the icon's activations into a click and a double click
// signal; the context menu is shown by the icon itself. GUI thread.

#include <QSystemTrayIcon>

class CSystemTrayIcon : public QSystemTrayIcon {
    Q_OBJECT
public:
    explicit CSystemTrayIcon(QObject* parent = nullptr);

Q_SIGNALS:
    void SignalClicked();
    void SignalDoubleClicked();

public Q_SLOTS:
    // Trigger gives SignalClicked, DoubleClick SignalDoubleClicked; other reasons nothing.
    void OnActivated(QSystemTrayIcon::ActivationReason reason);
};
