// An image reader plug-in that reads no picture and, asked on any thread but the application's,
// answers after kAnswerMs: it keeps a program's loading of the readers beside its window running.
// Once it answered there, it creates the file named by ZB_TEST_SLOW_READER_ANSWERED.

#include <QCoreApplication>
#include <QFile>
#include <QImageIOPlugin>
#include <QThread>

namespace {

constexpr unsigned long kAnswerMs = 1000;

}  // namespace

class SlowImageReader : public QImageIOPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QImageIOHandlerFactoryInterface" FILE "SlowImageReader.json")

public:
    Capabilities capabilities(QIODevice*, const QByteArray&) const override
    {
        const QCoreApplication* application = QCoreApplication::instance();
        if (!application || QThread::currentThread() == application->thread())
            return {};
        QThread::msleep(kAnswerMs);
        const QString answered = qEnvironmentVariable("ZB_TEST_SLOW_READER_ANSWERED");
        if (!answered.isEmpty())
            QFile(answered).open(QIODevice::WriteOnly);
        return {};
    }

    QImageIOHandler* create(QIODevice*, const QByteArray&) const override { return nullptr; }
};

#include "SlowImageReader.moc"
