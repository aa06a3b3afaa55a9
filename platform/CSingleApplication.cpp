#include "CSingleApplication.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QSocketNotifier>
#include <QTimer>
#include <QtEndian>

#include <cstring>

#include "WinFile.h"

namespace {

// A message longer than this closes the connection unread.
constexpr quint32 kMaxMessageBytes = 64 * 1024;
constexpr char kReceived = 'k';

QString PrivateRuntimeFolder()
{
    wchar_t folder[4096] = {};
    const DWORD length = GetTempPath(4096, folder);
    if (length == 0 || length >= 4096)
        return QString();
    return QString::fromWCharArray(folder, static_cast<int>(length));
}

// Short enough for a socket address whatever the id.
QString SocketName(const QString& id)
{
    const QByteArray digest = QCryptographicHash::hash(id.toUtf8(), QCryptographicHash::Sha1);
    return QStringLiteral("single-%1-%2").arg(QString::fromLatin1(digest.toHex().left(16))).arg(getuid());
}

// False when the path does not fit an address.
bool MakeAddress(const QString& path, sockaddr_un& address)
{
    const QByteArray name = path.toLocal8Bit();
    address = {};
    address.sun_family = AF_UNIX;
    if (name.isEmpty() || static_cast<size_t>(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
    return true;
}

// Send and receive calls on `fd` give up after `timeoutMs`; a negative time waits for ever.
void SetTimeouts(int fd, int timeoutMs)
{
    timeval limit = {};
    if (timeoutMs >= 0) {
        const int ms = timeoutMs > 0 ? timeoutMs : 1;
        limit.tv_sec = ms / 1000;
        limit.tv_usec = (ms % 1000) * 1000;
    }
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
}

// A blocking socket connected to the copy at `path`, -1 when none answers. A full backlog is
// waited for up to the send time-out.
int ConnectTo(const QString& path, int timeoutMs)
{
    sockaddr_un address;
    if (!MakeAddress(path, address))
        return -1;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    SetTimeouts(fd, timeoutMs);
    int result;
    do
        result = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

bool SendAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t sent = send(fd, data, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        data += sent;
        size -= static_cast<size_t>(sent);
    }
    return true;
}

// Sends `frame` and waits for the answer that the copy has it.
bool Deliver(int fd, const QByteArray& frame)
{
    if (!SendAll(fd, frame.constData(), static_cast<size_t>(frame.size())))
        return false;
    char answer = 0;
    ssize_t count;
    do
        count = recv(fd, &answer, 1, 0);
    while (count < 0 && errno == EINTR);
    return count == 1 && answer == kReceived;
}

}  // namespace

bool LocalPeerIsTrusted(int fd)
{
    struct ucred peer = {};
    socklen_t size = sizeof peer;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
        return false;
    return peer.uid == getuid() || peer.uid == 0;
}

// One accepted connection: reads a length-prefixed message, answers that it has it and closes.
class CSingleInstance::Connection : public QObject {
public:
    Connection(int fd, CSingleInstance* owner) : QObject(owner), m_fd(fd), m_notifier(fd, QSocketNotifier::Read, this)
    {
        connect(&m_notifier, &QSocketNotifier::activated, this, [this, owner] { OnReadable(owner); });
    }
    ~Connection() override
    {
        m_notifier.setEnabled(false);
        close(m_fd);
    }

private:
    void OnReadable(CSingleInstance* owner)
    {
        const bool open = ReadAvailable();
        QString message;
        switch (Parse(message)) {
        case Frame::Whole:
            send(m_fd, &kReceived, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            Finish();
            Q_EMIT owner->messageReceived(message);
            return;
        case Frame::Refused:
            return Finish();
        case Frame::Partial:
            if (!open)
                Finish();
            return;
        }
    }

    // Reads what has come, up to one whole frame; false once the peer has closed or failed.
    bool ReadAvailable()
    {
        constexpr int kFrameLimit = static_cast<int>(sizeof(quint32) + kMaxMessageBytes);
        char chunk[4096];
        while (m_buffer.size() < kFrameLimit) {
            const ssize_t count = recv(m_fd, chunk, sizeof chunk, 0);
            if (count > 0) {
                m_buffer.append(chunk, static_cast<int>(count));
                continue;
            }
            if (count < 0 && errno == EINTR)
                continue;
            return count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        }
        return true;
    }

    enum class Frame { Partial, Whole, Refused };

    // The length in network order, then that many bytes of UTF-8 text.
    Frame Parse(QString& message) const
    {
        quint32 size = 0;
        if (m_buffer.size() < static_cast<int>(sizeof size))
            return Frame::Partial;
        size = qFromBigEndian<quint32>(m_buffer.constData());
        if (size > kMaxMessageBytes)
            return Frame::Refused;
        if (static_cast<quint32>(m_buffer.size()) < sizeof size + size)
            return Frame::Partial;
        message = QString::fromUtf8(m_buffer.constData() + sizeof size, static_cast<int>(size));
        return Frame::Whole;
    }

    // The descriptor closes with the object, after the notifier's signal has returned.
    void Finish()
    {
        m_notifier.setEnabled(false);
        deleteLater();
    }

    const int m_fd;
    QSocketNotifier m_notifier;
    QByteArray m_buffer;
};

CSingleInstance::CSingleInstance(const QString& id, QObject* parent) : QObject(parent)
{
    const QString folder = PrivateRuntimeFolder();
    if (!folder.isEmpty())
        m_path = folder + SocketName(id);
}

CSingleInstance::~CSingleInstance()
{
    if (m_listener >= 0) {
        delete m_notifier;
        close(m_listener);
        unlink(m_path.toLocal8Bit().constData());
    }
    if (m_lock >= 0)
        close(m_lock);
}

bool CSingleInstance::isRunning()
{
    if (m_listener >= 0 || m_path.isEmpty())
        return false;
    const int probe = ConnectTo(m_path, 1000);
    if (probe < 0)
        return false;
    close(probe);
    return true;
}

bool CSingleInstance::sendMessage(const QString& message, int timeoutMs)
{
    if (m_path.isEmpty())
        return false;
    const int socket = ConnectTo(m_path, timeoutMs);
    if (socket < 0)
        return false;
    const QByteArray text = message.toUtf8();
    QByteArray frame(sizeof(quint32), Qt::Uninitialized);
    qToBigEndian<quint32>(static_cast<quint32>(text.size()), frame.data());
    frame += text;
    const bool delivered = Deliver(socket, frame);
    close(socket);
    return delivered;
}

bool CSingleInstance::Bind()
{
    sockaddr_un address;
    if (!MakeAddress(m_path, address)) {
        errno = ENAMETOOLONG;
        return false;
    }
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 50) != 0) {
        const int error = errno;
        close(fd);
        errno = error;
        return false;
    }
    m_listener = fd;
    m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &CSingleInstance::OnNewConnection);
    return true;
}

bool CSingleInstance::Lock()
{
    const int fd = open((m_path + QStringLiteral(".lock")).toLocal8Bit().constData(),
                        O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    int result;
    do
        result = flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        close(fd);
        return false;
    }
    m_lock = fd;
    return true;
}

bool CSingleInstance::listen()
{
    if (m_listener >= 0)
        return true;
    if (m_path.isEmpty() || !Lock())
        return false;
    if (Bind())
        return true;
    if (errno == EADDRINUSE && !isRunning()) {
        // Left by a copy that is gone.
        unlink(m_path.toLocal8Bit().constData());
        if (Bind())
            return true;
    }
    close(m_lock);
    m_lock = -1;
    return false;
}

void CSingleInstance::PauseAccepting()
{
    // The connection stays queued and keeps the socket readable: wait before trying again.
    constexpr int kRetryMs = 100;
    m_notifier->setEnabled(false);
    QTimer::singleShot(kRetryMs, this, [this] { m_notifier->setEnabled(true); });
}

void CSingleInstance::OnNewConnection()
{
    for (;;) {
        const int fd = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                PauseAccepting();
            return;
        }
        if (!LocalPeerIsTrusted(fd)) {
            close(fd);
            continue;
        }
        new Connection(fd, this);
    }
}

CSingleApplication::CSingleApplication(const QString& id, int& argc, char** argv)
    : QApplication(argc, argv), m_instance(id)
{
    connect(&m_instance, &CSingleInstance::messageReceived, this, [this](const QString& message) {
        Q_EMIT messageReceived(message);
        if (m_activateOnMessage)
            activateWindow();
    });
}

void CSingleApplication::initialize(bool activate)
{
    m_instance.listen();
    m_activateOnMessage = activate;
}

void CSingleApplication::setActivationWindow(QWidget* window, bool activateOnMessage)
{
    m_window = window;
    m_activateOnMessage = activateOnMessage;
}

void CSingleApplication::activateWindow()
{
    if (!m_window)
        return;
    m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
    m_window->raise();
    m_window->activateWindow();
}
