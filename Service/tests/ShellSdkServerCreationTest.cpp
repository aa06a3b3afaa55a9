// Making the SDK server at start-up: one retry counter shared by constructors that throw and
// servers without a port, at most six constructions and five pauses, and the outcome logged.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "SDKServerCreation.h"

namespace {

// A server whose port the test chooses; counts how many exist.
struct FakeServer {
    explicit FakeServer(unsigned short port) : port(port) { ++alive; }
    ~FakeServer() { --alive; }
    unsigned short GetServerPort() const { return port; }
    unsigned short port;
    static int alive;
};
int FakeServer::alive = 0;

// What one construction does: throw, or give a server with this port.
constexpr int kThrow = -1;

// The texts of the queued log lines, oldest first; the queue is emptied.
std::vector<std::string> TakeLoggedLines()
{
    std::vector<std::string> lines;
    while (tagZBLOGMESSAGE* message = GetNextLogMessageFromQueue(nullptr)) {
        lines.push_back(static_cast<const char*>(CAtlStringA(message->strMessage.GetString())));
        delete message;
    }
    return lines;
}

const std::string kRetryAfterThrow =
    "Exception thrown while creating ZBSDK server (Error code = 98, desc = Address already in use).  Will try again...";
const std::string kPortZero =
    "Error: A port could not be opened (port number is 0).  This is typically caused by problem with sockets.  Is "
    "TCP/IP installed on your computer?";
const std::string kNoServer =
    "Error: The ZBSDK server could not be created. This can be caused by a problem with TCP/IP sockets. Verify that "
    "TCP/IP installed on this computer.";

class ShellSdkServerCreation : public ::testing::Test {
protected:
    void SetUp() override
    {
        AttachServiceLogSettings(nullptr);
        ConstructServiceLog();
    }
    void TearDown() override
    {
        TakeLoggedLines();
        DeconstructServiceLog();
    }
};

TEST_F(ShellSdkServerCreation, RetriesShareOneCounterAndTheOutcomeIsLogged)
{
    struct Case {
        const char* name;
        std::vector<int> attempts;  // kThrow or a port, one per construction
        int constructions;
        unsigned short keptPort;    // 0 with keptServer: a server without port is kept
        bool keptServer;
        std::vector<std::string> lines;
    } cases[] = {
        {"at once", {4711}, 1, 4711, true, {"ZBSDK: Port number 4711."}},
        {"after two throws", {kThrow, kThrow, 4711}, 3, 4711, true,
         {kRetryAfterThrow, kRetryAfterThrow, "ZBSDK: Port number 4711."}},
        {"always throwing", std::vector<int>(7, kThrow), 6, 0, false,
         {kRetryAfterThrow, kRetryAfterThrow, kRetryAfterThrow, kRetryAfterThrow, kRetryAfterThrow, kNoServer}},
        {"never a port", std::vector<int>(7, 0), 6, 0, true,
         {kPortZero, kPortZero, kPortZero, kPortZero, kPortZero, kPortZero}},
        {"both failures count", {0, kThrow, 0, kThrow, 0, kThrow, 4711}, 6, 0, false,
         {kPortZero, kRetryAfterThrow, kPortZero, kRetryAfterThrow, kPortZero, kNoServer}},
        {"a port at the last try", {0, 0, 0, 0, 0, 4711}, 6, 4711, true,
         {kPortZero, kPortZero, kPortZero, kPortZero, kPortZero, "ZBSDK: Port number 4711."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        size_t constructions = 0;
        std::vector<unsigned int> pauses;
        FakeServer* server = CreateSDKServerWithRetries<FakeServer>(
            [&]() -> FakeServer* {
                const int attempt = c.attempts.at(constructions++);
                if (attempt == kThrow)
                    throw CExceptionBase(EXCEPTION_TYPE_SYSTEM, EADDRINUSE);
                return new FakeServer(static_cast<unsigned short>(attempt));
            },
            [&](unsigned int ms) { pauses.push_back(ms); });

        EXPECT_EQ(constructions, static_cast<size_t>(c.constructions));
        EXPECT_EQ(pauses, std::vector<unsigned int>(c.constructions - 1, 2000u));
        ASSERT_EQ(server != nullptr, c.keptServer);
        if (server)
            EXPECT_EQ(server->GetServerPort(), c.keptPort);
        EXPECT_EQ(FakeServer::alive, c.keptServer ? 1 : 0) << "every server given up is deleted";
        EXPECT_EQ(TakeLoggedLines(), c.lines);
        delete server;
    }
}

TEST_F(ShellSdkServerCreation, OtherExceptionsOfTheConstructorPassThrough)
{
    int constructions = 0;
    EXPECT_THROW(CreateSDKServerWithRetries<FakeServer>(
                     [&]() -> FakeServer* {
                         ++constructions;
                         throw std::bad_alloc();
                     },
                     [](unsigned int) {}),
                 std::bad_alloc);
    EXPECT_EQ(constructions, 1);
}

}  // namespace
