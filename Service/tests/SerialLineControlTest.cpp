// Win32 serial line control over termios, on a pseudo-terminal.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include "PtyPair.h"
#include "SerialLineControl.h"

namespace {

class SerialLineControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_fd = open(m_pty.DevicePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        ASSERT_GE(m_fd, 0);
    }
    void TearDown() override { close(m_fd); }

    zbtest::PtyPair m_pty;
    int m_fd = -1;
};

TEST(SerialLineStateTest, AttributesAreReadInWin32Terms)
{
    const struct {
        speed_t speed;
        tcflag_t flags;
        uint8_t byteSize;
        uint8_t parity;
        uint8_t stopBits;
    } cases[] = {
        {B9600, CS8, 8, 0, 0},
        {B19200, CS7 | PARENB | CSTOPB, 7, 2, 2},
        {B4800, CS5 | PARENB | PARODD | CSTOPB, 5, 1, 1},
        {B115200, CS6 | PARENB | PARODD, 6, 1, 0},
        {B1200, PARODD, 5, 0, 0},
    };
    for (const auto& c : cases) {
        termios attributes = {};
        attributes.c_cflag = c.flags;
        cfsetospeed(&attributes, c.speed);
        _DCB dcb;
        ASSERT_TRUE(DcbFromTermios(attributes, &dcb));
        EXPECT_EQ(dcb.BaudRate, static_cast<uint32_t>(c.speed));
        EXPECT_EQ(dcb.ByteSize, c.byteSize);
        EXPECT_EQ(dcb.Parity, c.parity);
        EXPECT_EQ(dcb.StopBits, c.stopBits);
    }
}

TEST_F(SerialLineControlTest, LineStateOfAnOpenLine)
{
    termios attributes;
    ASSERT_EQ(tcgetattr(m_fd, &attributes), 0);
    cfsetospeed(&attributes, B19200);
    ASSERT_EQ(tcsetattr(m_fd, TCSANOW, &attributes), 0);
    _DCB dcb;
    ASSERT_TRUE(GetCommState(m_fd, &dcb));
    EXPECT_EQ(dcb.BaudRate, static_cast<uint32_t>(B19200));
    EXPECT_FALSE(GetCommState(m_fd, nullptr));
    EXPECT_FALSE(GetCommState(-1, &dcb));
    EXPECT_EQ(SetCommState(m_fd, &dcb), 0);
}

TEST_F(SerialLineControlTest, FlowControlAndModemLines)
{
    EXPECT_TRUE(EscapeCommFunction(m_fd, SETXOFF));
    EXPECT_TRUE(EscapeCommFunction(m_fd, SETXON));
    EXPECT_TRUE(SetCommBreak(m_fd));
    EXPECT_TRUE(ClearCommBreak(m_fd));
    EXPECT_FALSE(EscapeCommFunction(m_fd, 7));
    EXPECT_FALSE(EscapeCommFunction(-1, SETBREAK));

    // A pseudo-terminal has no modem lines: the request fails and the status is left as it was.
    DWORD status = 0x1234;
    EXPECT_FALSE(GetCommModemStatus(m_fd, &status));
    EXPECT_EQ(status, 0x1234u);
    EXPECT_FALSE(EscapeCommFunction(m_fd, SETRTS));
    EXPECT_FALSE(GetCommModemStatus(m_fd, nullptr));
}

}  // namespace
