// A connected, idle pair of connection managers: their messaging threads sleep until there is
// work (no time-outs, no polling). Wake-ups are counted by the kernel's context switches.
#include <gtest/gtest.h>
#include <dirent.h>

#include <chrono>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "CConnectionManager.h"
#include "ConnectionTestSupport.h"
#include "Eventually.h"
#include "MessagingTestDoubles.h"

namespace {

const std::string kIdleHandshake = HandshakeBytes(90);

// The context switches of each thread of this process whose name begins with "msg-", by thread id.
std::map<std::string, long> MessagingThreadSwitches()
{
    std::map<std::string, long> switches;
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks)
        return switches;
    while (dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream status(std::string("/proc/self/task/") + entry->d_name + "/status");
        std::string line, name;
        long count = 0;
        while (std::getline(status, line)) {
            if (line.compare(0, 5, "Name:") == 0)
                name = line.substr(line.find_first_not_of(" \t", 5));
            else if (line.find("ctxt_switches:") != std::string::npos)
                count += std::stol(line.substr(line.find(':') + 1));
        }
        if (name.compare(0, 4, "msg-") == 0)
            switches[name + " " + entry->d_name] = count;
    }
    closedir(tasks);
    return switches;
}

}  // namespace

TEST(IdleMessagingThreads, AConnectedIdleClientAndServerWakeNoMessagingThread)
{
    CConnectionManager serving, calling;
    StubServer server(AsHandshake(kIdleHandshake));
    serving.RegisterServer(&server, false, 0, "127.0.0.1", true, true);
    CSmartPointer<RecordingObject> client(new RecordingObject(4));
    ASSERT_TRUE(calling.ConnectClientObject(client, "127.0.0.1", serving.GetServerPort(AsHandshake(kIdleHandshake)),
                                            AsHandshake(kIdleHandshake), true));
    ASSERT_TRUE(server.WaitForClients(1));
    // A message each way, so that every thread has run, then quiet.
    CSmartPointer<RecordingObject> stub = server.Stubs()[0];
    ASSERT_TRUE(zbtest::Eventually([&] { return stub->IsConnected(); }, 10000));
    client->TransmitMessage(CSmartPointer<MessageIntf>(new PayloadMessage("to the server")));
    ASSERT_TRUE(stub->WaitForMessages(1));
    stub->TransmitMessage(CSmartPointer<MessageIntf>(new PayloadMessage("to the client")));
    ASSERT_TRUE(client->WaitForMessages(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));

    const std::map<std::string, long> before = MessagingThreadSwitches();
    // Two socket I/O threads, two queue threads and the listening thread.
    ASSERT_GE(before.size(), 5u);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const std::map<std::string, long> after = MessagingThreadSwitches();
    for (const auto& thread : before) {
        ASSERT_TRUE(after.count(thread.first)) << thread.first;
        EXPECT_EQ(after.at(thread.first) - thread.second, 0) << thread.first << " woke while idle";
    }
    calling.RemoveConnection(client);
    serving.RemoveConnection(stub);
    serving.UnregisterServer(&server);
}
