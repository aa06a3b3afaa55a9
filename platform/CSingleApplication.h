#pragma once
// One running copy per user of a program: the first copy takes the instance id and listens on a
// local socket in the user's private runtime folder; a later copy finds it there, hands it a
// message and ends. Only processes of the same user (or root) are heard. A socket that a dead
// copy left behind is taken over. isRunning and sendMessage block and may run on any thread;
// messages arrive in the thread that owns the listening object, through its event loop.

#include <QApplication>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class QSocketNotifier;

// Whether the process at the other end of the connected local socket `fd` may talk to this one:
// the same user or root.
bool LocalPeerIsTrusted(int fd);

class CSingleInstance : public QObject {
    Q_OBJECT
public:
    explicit CSingleInstance(const QString& id, QObject* parent = nullptr);
    // Closes the socket and removes it when this copy holds the id.
    ~CSingleInstance() override;

    // Whether another live copy holds the id.
    bool isRunning();
    // Hands `message` to the copy that holds the id; true once that copy has it, false when none
    // answers within `timeoutMs`.
    bool sendMessage(const QString& message, int timeoutMs);
    // Takes the id; false when a live copy holds it or no socket can be made.
    bool listen();
    // The socket's path: empty when the user has no private runtime folder.
    QString serverPath() const { return m_path; }

Q_SIGNALS:
    void messageReceived(const QString& message);

private:
    class Connection;

    // Takes the lock beside m_path that the copy holding the id keeps; false when another holds it.
    bool Lock();
    // Binds and listens on m_path; false with errno set.
    bool Bind();
    void OnNewConnection();
    // Stops taking connections for a while, when the process is out of descriptors or memory.
    void PauseAccepting();

    QString m_path;
    // The listening socket, -1 until the id is taken; read in the GUI thread.
    int m_listener = -1;
    QSocketNotifier* m_notifier = nullptr;
    // The lock file's descriptor while this copy holds the id, else -1; the file stays. Only its
    // holder binds, takes over or removes the socket, so copies starting together cannot both
    // take it.
    int m_lock = -1;
};

// The application object of a program that runs once: the calls of the Qt Solutions single
// application. A message raises the activation window when `initialize(true)` asked for it.
class CSingleApplication : public QApplication {
    Q_OBJECT
public:
    CSingleApplication(const QString& id, int& argc, char** argv);

    bool isRunning() { return m_instance.isRunning(); }
    bool sendMessage(const QString& message, int timeoutMs = 5000)
    {
        return m_instance.sendMessage(message, timeoutMs);
    }
    // Takes the instance id; with `activate`, every message raises the activation window.
    void initialize(bool activate = true);
    void setActivationWindow(QWidget* window, bool activateOnMessage = true);
    QWidget* activationWindow() const { return m_window; }

public Q_SLOTS:
    // Takes the activation window out of the minimised state, raises and activates it.
    void activateWindow();

Q_SIGNALS:
    void messageReceived(const QString& message);

private:
    CSingleInstance m_instance;
    QPointer<QWidget> m_window;
    bool m_activateOnMessage = false;
};
