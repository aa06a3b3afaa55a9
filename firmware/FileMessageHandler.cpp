#include "FileMessageHandler.h"

#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <QTime>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace FileMessageHandlerLocal {

// Held for the whole of each message, so lines never interleave; guards gPath too.
std::mutex& Lock() {
    static std::mutex* lock = new std::mutex;
    return *lock;
}
QByteArray gPath;

const char* Prefix(QtMsgType type) {
    switch (type) {
    case QtWarningMsg: return "Warning: ";
    case QtCriticalMsg: return "Critical: ";
    case QtFatalMsg: return "Fatal: ";
    default: return "";
    }
}

void Append(const QByteArray& path, const QByteArray& line) {
    const int descriptor = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return;
    const char* data = line.constData();
    qint64 left = line.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, data, static_cast<size_t>(left));
        if (written <= 0)
            break;
        data += written;
        left -= written;
    }
    ::close(descriptor);
}

}  // namespace FileMessageHandlerLocal

void SetFileMessageHandlerPath(const QString& path) {
    std::lock_guard<std::mutex> guard(FileMessageHandlerLocal::Lock());
    FileMessageHandlerLocal::gPath = path.toLocal8Bit();
}

QByteArray FormatFileMessageLine(QtMsgType type, const QString& message, int hour, int minute, int second,
                                 int millisecond) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%2d:%02d:%02d.%03d ", hour, minute, second, millisecond);
    QByteArray line(stamp);
    line += FileMessageHandlerLocal::Prefix(type);
    line += message.toLocal8Bit();
    line += '\n';
    return line;
}

void FileMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
    using namespace FileMessageHandlerLocal;
    {
        std::lock_guard<std::mutex> guard(Lock());
        if (!gPath.isEmpty()) {
            const QTime now = QTime::currentTime();
            Append(gPath, FormatFileMessageLine(type, message, now.hour(), now.minute(), now.second(), now.msec()));
        }
    }
    if (type == QtFatalMsg)
        std::abort();
}
