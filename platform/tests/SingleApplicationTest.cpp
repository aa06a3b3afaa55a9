// One copy per user: a second copy finds the first, hands it a message and the first hears it;
// a dead copy's socket is taken over; the activation window is raised by a message; only this
// user's or root's connections are heard.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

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

// A socket bound at `path` and closed without removal, as a killed copy leaves it.
void LeaveDeadCopysSocket(const QByteArray& path)
{
    const int stale = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    ASSERT_LT(static_cast<size_t>(path.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    EXPECT_EQ(0, bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address));
    close(stale);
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

TEST(SingleInstance, FolderOthersCouldReachHoldsNoSocket)
{
    QtTestApplication application;
    const std::string runtime = getenv("XDG_RUNTIME_DIR");
    const std::string open = runtime + "/open";
    ASSERT_EQ(0, mkdir(open.c_str(), 0700));
    ASSERT_EQ(0, chmod(open.c_str(), 0777));
    setenv("XDG_RUNTIME_DIR", open.c_str(), 1);
    CSingleInstance copy(kId);
    EXPECT_TRUE(copy.serverPath().isEmpty());
    EXPECT_FALSE(copy.listen());
    EXPECT_FALSE(copy.isRunning());
    EXPECT_FALSE(copy.sendMessage(QStringLiteral("nobody"), 500));
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    EXPECT_EQ(0, rmdir(open.c_str())) << "something was made in the open folder";
}

TEST(SingleInstance, DeadCopysSocketIsTakenOver)
{
    QtTestApplication application;
    CSingleInstance first(kId);
    const QByteArray path = first.serverPath().toUtf8();
    LeaveDeadCopysSocket(path);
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

namespace single_application_test {

// A raw client of the copy at `path`: connected, blocking unless `flags` say otherwise, with a
// receive time-out.
int RawClient(const QString& path, int flags = 0)
{
    const QByteArray name = path.toUtf8();
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM | flags, 0);
    timeval limit = {20, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// The length in network order, then the text.
std::string Frame(const std::string& text)
{
    const uint32_t size = static_cast<uint32_t>(text.size());
    const char prefix[] = {static_cast<char>(size >> 24), static_cast<char>(size >> 16),
                           static_cast<char>(size >> 8), static_cast<char>(size)};
    return std::string(prefix, sizeof prefix) + text;
}

constexpr int kClosed = 0;

// Reads the copy's answer on a thread, so that the copy's loop runs meanwhile: the answer byte,
// kClosed when the copy closed without one, -1 when it neither answered nor closed.
int AnswerOf(int fd)
{
    std::atomic<bool> done{false};
    int answer = -1;
    std::thread reader([&] {
        char byte = 0;
        const ssize_t count = read(fd, &byte, 1);
        answer = count == 1 ? byte : (count == 0 ? kClosed : -1);
        done = true;
    });
    SpinUntil([&] { return done.load(); });
    reader.join();
    return answer;
}

// A one-byte message with room for one descriptor.
struct DescriptorMessage {
    DescriptorMessage()
    {
        header.msg_iov = &part;
        header.msg_iovlen = 1;
        header.msg_control = control;
        header.msg_controllen = sizeof control;
    }
    DescriptorMessage(const DescriptorMessage&) = delete;

    char byte = 0;
    iovec part = {&byte, 1};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr header = {};
};

}  // namespace single_application_test

// A listening copy and a raw client connected to it.
class SingleInstanceWire : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_first.listen());
        QObject::connect(&m_first, &CSingleInstance::messageReceived,
                         [this](const QString& message) { m_received << message; });
        m_client = RawClient(m_first.serverPath());
        ASSERT_GE(m_client, 0);
    }
    void TearDown() override
    {
        if (m_client >= 0)
            close(m_client);
    }

    QtTestApplication m_application;
    CSingleInstance m_first{kId};
    QStringList m_received;
    int m_client = -1;
};

TEST_F(SingleInstanceWire, MessageArrivingInPiecesIsHeardWhole)
{
    const std::string frame = Frame("Tunewell --page=3");
    // Part of the length, the rest of it with some text, the remaining text.
    size_t from = 0;
    for (size_t to : {size_t(2), size_t(6), frame.size()}) {
        ASSERT_EQ(static_cast<ssize_t>(to - from), write(m_client, frame.data() + from, to - from));
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        from = to;
    }
    EXPECT_EQ('k', AnswerOf(m_client));
    EXPECT_TRUE(SpinUntil([&] { return !m_received.isEmpty(); }));
    EXPECT_EQ(QStringList({QStringLiteral("Tunewell --page=3")}), m_received);
}

TEST_F(SingleInstanceWire, MessageWhoseSenderHasGoneIsStillHeard)
{
    const std::string frame = Frame("left at once");
    ASSERT_EQ(static_cast<ssize_t>(frame.size()), write(m_client, frame.data(), frame.size()));
    close(m_client);
    m_client = -1;
    EXPECT_TRUE(SpinUntil([&] { return !m_received.isEmpty(); }));
    EXPECT_EQ(QStringList({QStringLiteral("left at once")}), m_received);
}

TEST_F(SingleInstanceWire, CopyOutOfDescriptorsNeitherSpinsNorLosesTheWaitingSender)
{
    rlimit limits = {};
    ASSERT_EQ(0, getrlimit(RLIMIT_NOFILE, &limits));
    const int waiting = RawClient(m_first.serverPath());
    ASSERT_GE(waiting, 0);
    // A copy that keeps trying wakes its loop without pause; a timer bounds each wait.
    QTimer tick;
    tick.start(50);
    // The sanitizers' first check of a call on a notifier needs descriptors of its own.
    QSocketNotifier(waiting, QSocketNotifier::Write).setEnabled(false);
    // Every descriptor taken, so that the copy cannot take the waiting connection.
    rlimit lowered = limits;
    lowered.rlim_cur = 256;
    ASSERT_EQ(0, setrlimit(RLIMIT_NOFILE, &lowered));
    std::vector<int> spare;
    for (int fd; (fd = dup(0)) >= 0;)
        spare.push_back(fd);
    int wakes = 0;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 500) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        ++wakes;
    }
    const int wakesWithoutDescriptors = wakes;
    for (int fd : spare)
        close(fd);
    ASSERT_EQ(0, setrlimit(RLIMIT_NOFILE, &limits));
    EXPECT_LT(wakesWithoutDescriptors, 100);

    const std::string frame = Frame("after the shortage");
    ASSERT_EQ(static_cast<ssize_t>(frame.size()), write(waiting, frame.data(), frame.size()));
    EXPECT_EQ('k', AnswerOf(waiting));
    close(waiting);
    EXPECT_TRUE(SpinUntil([&] { return m_received.contains(QStringLiteral("after the shortage")); }));
}

TEST_F(SingleInstanceWire, OversizedMessageIsDroppedAndTheCopyHearsTheNext)
{
    // Only the length, which claims more than a message may hold.
    const std::string frame = Frame(std::string(64 * 1024 + 1, 'x')).substr(0, 4);
    ASSERT_EQ(4, write(m_client, frame.data(), frame.size()));
    EXPECT_EQ(kClosed, AnswerOf(m_client));
    EXPECT_TRUE(SendFromThread(kId, QStringLiteral("next")));
    EXPECT_TRUE(SpinUntil([&] { return !m_received.isEmpty(); }));
    EXPECT_EQ(QStringList({QStringLiteral("next")}), m_received);
}

TEST(SingleInstance, CopiesStartingTogetherOverADeadCopysSocketTakeItOnce)
{
    constexpr int kCopies = 8;
    const QByteArray path = CSingleInstance(kId).serverPath().toUtf8();
    LeaveDeadCopysSocket(path);
    ASSERT_EQ(0, access(path.constData(), F_OK));
    // Each copy waits for the start, reports whether it took the id and lives until told to end.
    int start[2];
    int results[2];
    int end[2];
    for (int* channel : {start, results, end})
        ASSERT_EQ(0, pipe(channel));
    std::vector<pid_t> children;
    for (int i = 0; i < kCopies; ++i) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int argc = 1;
            char name[] = "copy";
            char* argv[] = {name, nullptr};
            QCoreApplication application(argc, argv);
            CSingleInstance copy(kId);
            char go = 0;
            close(start[1]);
            close(end[1]);
            if (read(start[0], &go, 1) != 0)
                _exit(1);
            const char took = copy.listen() ? 1 : 0;
            (void)!write(results[1], &took, 1);
            (void)!read(end[0], &go, 1);
            _exit(0);
        }
        children.push_back(child);
    }
    for (int fd : {start[0], start[1], results[1], end[0]})
        close(fd);
    int taken = 0;
    for (int i = 0; i < kCopies; ++i) {
        char took = 0;
        ASSERT_EQ(1, read(results[0], &took, 1));
        taken += took;
    }
    EXPECT_EQ(1, taken);
    close(end[1]);
    for (pid_t child : children) {
        int status = 0;
        ASSERT_TRUE(zbtest::WaitForChild(child, 20000, status));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    close(results[0]);
}

TEST(SingleInstance, BusyCopyKeepsItsIdAgainstALaterStart)
{
    QtTestApplication application;
    CSingleInstance first(kId);
    ASSERT_TRUE(first.listen());
    // Connections the first copy has not yet taken, until its queue is full and a probe waits.
    std::vector<int> waiting;
    for (;;) {
        const int fd = RawClient(first.serverPath(), SOCK_NONBLOCK);
        if (fd < 0)
            break;
        waiting.push_back(fd);
        ASSERT_LT(waiting.size(), 10000u);
    }
    CSingleInstance second(kId);
    EXPECT_FALSE(second.listen());
    for (int fd : waiting)
        close(fd);
    QString received;
    QObject::connect(&first, &CSingleInstance::messageReceived,
                     [&](const QString& message) { received = message; });
    EXPECT_TRUE(SendFromThread(kId, QStringLiteral("still here")));
    EXPECT_TRUE(SpinUntil([&] { return received == QStringLiteral("still here"); }));
}

TEST(SingleInstance, EndingCopyFreesTheIdForTheNextStart)
{
    QtTestApplication application;
    QString path;
    {
        CSingleInstance first(kId);
        ASSERT_TRUE(first.listen());
        path = first.serverPath();
        EXPECT_TRUE(CSingleInstance(kId).isRunning());
    }
    EXPECT_NE(0, access(path.toUtf8().constData(), F_OK));
    CSingleInstance next(kId);
    EXPECT_FALSE(next.isRunning());
    EXPECT_TRUE(next.listen());
}

TEST(LocalPeer, OnlyThisUserOrRootIsTrusted)
{
    int pair[2];
    ASSERT_EQ(0, socketpair(AF_UNIX, SOCK_STREAM, 0, pair));
    EXPECT_TRUE(LocalPeerIsTrusted(pair[0]));
    close(pair[0]);
    close(pair[1]);
    EXPECT_FALSE(LocalPeerIsTrusted(-1));
    if (getuid() != 0)
        GTEST_SKIP() << "making another user's socket needs root";
    // A child turned into another user makes a connected pair and hands one end over.
    int channel[2];
    ASSERT_EQ(0, socketpair(AF_UNIX, SOCK_STREAM, 0, channel));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int other[2];
        if (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0 ||
            socketpair(AF_UNIX, SOCK_STREAM, 0, other) != 0)
            _exit(1);
        DescriptorMessage message;
        cmsghdr* header = CMSG_FIRSTHDR(&message.header);
        header->cmsg_level = SOL_SOCKET;
        header->cmsg_type = SCM_RIGHTS;
        header->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(header), &other[0], sizeof(int));
        _exit(sendmsg(channel[1], &message.header, 0) == 1 ? 0 : 1);
    }
    DescriptorMessage message;
    ASSERT_EQ(1, recvmsg(channel[0], &message.header, 0));
    int status = 0;
    ASSERT_TRUE(zbtest::WaitForChild(child, 20000, status));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    int foreign = -1;
    std::memcpy(&foreign, CMSG_DATA(CMSG_FIRSTHDR(&message.header)), sizeof foreign);
    EXPECT_FALSE(LocalPeerIsTrusted(foreign));
    for (int fd : {foreign, channel[0], channel[1]})
        close(fd);
}
