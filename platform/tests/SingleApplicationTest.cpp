// One copy per user: a second copy finds the first, hands it a message and the first hears it;
// a dead copy's socket is taken over; the activation window is raised by a message.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QWidget>

#include <atomic>
#include <cstring>
#include <thread>

#include "CSingleApplication.h"
#include "Eventually.h"
#include "QtTestApplication.h"
#include "RunProgram.h"

namespace single_application_test {

const QString kId = QStringLiteral("ZENTA Tunewell Instance");

// Processes events until `condition` holds, within a generous ceiling.
bool SpinUntil(const std::function<bool()>& condition)
{
    return zbtest::Eventually(
        [&] {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            return condition();
        },
        20000);
}

// Sends from a thread of its own, so the listening copy's loop keeps running meanwhile.
bool SendFromThread(const QString& id, const QString& message)
{
    std::atomic<bool> done{false};
    bool sent = false;
    std::thread sender([&] {
        CSingleInstance other(id);
        sent = other.sendMessage(message, 20000);
        done = true;
    });
    SpinUntil([&] { return done.load(); });
    sender.join();
    return sent;
}

}  // namespace single_application_test

using namespace single_application_test;

TEST(SingleInstance, SecondProcessHandsItsCommandLineToTheFirst)
{
    int ready[2];
    int heard[2];
    ASSERT_EQ(0, pipe(ready));
    ASSERT_EQ(0, pipe(heard));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int argc = 1;
        char name[] = "first";
        char* argv[] = {name, nullptr};
        QCoreApplication application(argc, argv);
        CSingleInstance first(kId);
        QString received;
        QObject::connect(&first, &CSingleInstance::messageReceived,
                         [&](const QString& message) { received = message; });
        const char listening = first.listen() ? 1 : 0;
        (void)!write(ready[1], &listening, 1);
        SpinUntil([&] { return !received.isEmpty(); });
        const QByteArray text = received.toUtf8();
        (void)!write(heard[1], text.constData(), static_cast<size_t>(text.size()));
        _exit(0);
    }
    char listening = 0;
    ASSERT_EQ(1, read(ready[0], &listening, 1));
    ASSERT_EQ(1, listening);

    int argc = 1;
    char name[] = "second";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    CSingleInstance second(kId);
    EXPECT_TRUE(second.isRunning());
    EXPECT_FALSE(second.listen());
    EXPECT_TRUE(second.sendMessage(QStringLiteral("Tunewell 1 2 3"), 20000));

    int status = 0;
    ASSERT_TRUE(zbtest::WaitForChild(child, 20000, status));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    char text[64] = {};
    close(heard[1]);
    EXPECT_EQ(std::string("Tunewell 1 2 3"), std::string(text, read(heard[0], text, sizeof text - 1)));
    for (int fd : {ready[0], ready[1], heard[0]})
        close(fd);
}

TEST(SingleInstance, NoCopyRunningTakesTheIdAndHearsItsMessages)
{
    QtTestApplication application;
    CSingleInstance first(kId);
    ASSERT_FALSE(first.serverPath().isEmpty());
    EXPECT_FALSE(first.isRunning());
    EXPECT_FALSE(first.sendMessage(QStringLiteral("nobody"), 500));
    ASSERT_TRUE(first.listen());
    EXPECT_FALSE(first.isRunning());

    QStringList received;
    QObject::connect(&first, &CSingleInstance::messageReceived,
                     [&](const QString& message) { received << message; });
    EXPECT_TRUE(SendFromThread(kId, QStringLiteral("Do I exist")));
    EXPECT_TRUE(SendFromThread(kId, QString()));
    EXPECT_TRUE(SpinUntil([&] { return received.size() == 2; }));
    EXPECT_EQ(QStringList({QStringLiteral("Do I exist"), QString()}), received);
    // Another id is another program.
    EXPECT_FALSE(CSingleInstance(QStringLiteral("Another Instance")).isRunning());
}

TEST(SingleInstance, DeadCopysSocketIsTakenOver)
{
    QtTestApplication application;
    CSingleInstance first(kId);
    const QByteArray path = first.serverPath().toUtf8();
    // A socket bound and closed without removal, as a killed copy leaves it.
    const int stale = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    ASSERT_LT(static_cast<size_t>(path.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    ASSERT_EQ(0, bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address));
    close(stale);
    ASSERT_EQ(0, access(path.constData(), F_OK));

    EXPECT_FALSE(first.isRunning());
    ASSERT_TRUE(first.listen());
    QString received;
    QObject::connect(&first, &CSingleInstance::messageReceived,
                     [&](const QString& message) { received = message; });
    EXPECT_TRUE(SendFromThread(kId, QStringLiteral("after")));
    EXPECT_TRUE(SpinUntil([&] { return received == QStringLiteral("after"); }));
}

TEST(SingleInstance, MessageRaisesTheMinimisedActivationWindow)
{
    setenv("QT_QPA_PLATFORM", "minimal", 1);
    int argc = 1;
    char name[] = "Tunewell";
    char* argv[] = {name, nullptr};
    CSingleApplication application(kId, argc, argv);
    EXPECT_FALSE(application.isRunning());
    application.initialize(true);
    QWidget window;
    application.setActivationWindow(&window);
    EXPECT_EQ(&window, application.activationWindow());
    window.setWindowState(Qt::WindowMinimized | Qt::WindowFullScreen);
    QString received;
    QObject::connect(&application, &CSingleApplication::messageReceived,
                     [&](const QString& message) { received = message; });
    EXPECT_TRUE(SendFromThread(kId, QStringLiteral("Do I exist")));
    EXPECT_TRUE(SpinUntil([&] { return !received.isEmpty(); }));
    EXPECT_EQ(Qt::WindowFullScreen, window.windowState());
}
