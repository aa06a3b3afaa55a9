#pragma once
// Tells the SDK clients of a test where the service is, so that they start without discovery:
// at the service's port, or at a port of the loopback interface that refuses every connection
// (bound, never listening), where they run as with no service whatever else runs on the machine.
// While it lives, the clients this process makes and the programs it starts use that port alone
// (the fixed client port, and the variable that sets it in a program).

#include <string>

namespace zbtest {

class ClientServicePort {
public:
    // A refusing port; fails the test when none could be had.
    ClientServicePort();
    // The service's port.
    explicit ClientServicePort(unsigned short port);
    // The fixed port and the variable as they were before; the refusing port closed.
    ~ClientServicePort();
    ClientServicePort(const ClientServicePort&) = delete;
    ClientServicePort& operator=(const ClientServicePort&) = delete;

    unsigned short Port() const { return m_port; }

private:
    void Use(unsigned short port);

    int m_refusing = -1;
    unsigned short m_port = 0;
    unsigned short m_previousPort = 0;
    bool m_used = false;  // whether Use changed the port and the variable, to be restored
    bool m_hadVariable = false;
    std::string m_previousVariable;
};

}  // namespace zbtest
