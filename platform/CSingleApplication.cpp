#include "CSingleApplication.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>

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

bool PeerIsThisUser(const QLocalSocket* socket)
{
    struct ucred peer = {};
    socklen_t size = sizeof peer;
    if (getsockopt(static_cast<int>(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer,
                   &size) != 0)
        return false;
    return peer.uid == getuid() || peer.uid == 0;
}

}  // namespace

CSingleInstance::CSingleInstance(const QString& id, QObject* parent) : QObject(parent)
{
    const QString folder = PrivateRuntimeFolder();
    if (!folder.isEmpty())
        m_path = folder + SocketName(id);
}

CSingleInstance::~CSingleInstance() = default;

bool CSingleInstance::isRunning()
{
    if (m_server && m_server->isListening())
        return false;
    if (m_path.isEmpty())
        return false;
    QLocalSocket probe;
    probe.connectToServer(m_path);
    return probe.waitForConnected(1000);
}

bool CSingleInstance::sendMessage(const QString& message, int timeoutMs)
{
    if (m_path.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(m_path);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    const QByteArray text = message.toUtf8();
    QByteArray frame;
    QDataStream(&frame, QIODevice::WriteOnly) << static_cast<quint32>(text.size());
    frame += text;
    socket.write(frame);
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(timeoutMs))
            return false;
    if (!socket.waitForReadyRead(timeoutMs))
        return false;
    char answer = 0;
    return socket.read(&answer, 1) == 1 && answer == kReceived;
}

bool CSingleInstance::listen()
{
    if (m_server && m_server->isListening())
        return true;
    if (m_path.isEmpty())
        return false;
    if (!m_server) {
        // No access options: with them Qt renames its socket over an existing one, a live
        // copy's too. The folder is the user's own and peers are checked on connection.
        m_server = new QLocalServer(this);
        connect(m_server, &QLocalServer::newConnection, this, &CSingleInstance::OnNewConnection);
    }
    if (m_server->listen(m_path))
        return true;
    if (m_server->serverError() != QAbstractSocket::AddressInUseError || isRunning())
        return false;
    // Left by a copy that is gone.
    QLocalServer::removeServer(m_path);
    return m_server->listen(m_path);
}

void CSingleInstance::OnNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!PeerIsThisUser(socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
        if (socket->bytesAvailable() > 0)
            OnReadyRead(socket);
    }
}

void CSingleInstance::OnReadyRead(QLocalSocket* socket)
{
    quint32 size = 0;
    if (socket->bytesAvailable() < static_cast<qint64>(sizeof size))
        return;
    QDataStream(socket->peek(sizeof size)) >> size;
    if (size > kMaxMessageBytes) {
        socket->abort();
        return;
    }
    if (socket->bytesAvailable() < static_cast<qint64>(sizeof size + size))
        return;
    socket->read(sizeof size);
    const QString message = QString::fromUtf8(socket->read(size));
    socket->disconnect(this);
    socket->write(&kReceived, 1);
    socket->disconnectFromServer();
    Q_EMIT messageReceived(message);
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
