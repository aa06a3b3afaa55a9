// The serial-port listing over a device tree standing in for /dev: which nodes are listed, how
// they sort, and that a list emptied before each fill holds each port once.

#include <gtest/gtest.h>

#include <memory>

#include <QStringList>

#include "DeviceTree.h"
#include "IZBEnumerator.h"
#include "SerialPortList.h"

namespace {

class SerialPortListTest : public ::testing::Test {
protected:
    zbtest::CDeviceTree m_tree;
    std::unique_ptr<IZBEnumerator> m_enumerator{CreateIZBEnumerator()};
};

TEST_F(SerialPortListTest, NumberedTtySNodesOnlySortedAsPlainText)
{
    for (const char* name : {"ttyS2", "ttyS0", "ttyS10", "ttyS1", "ttyS01", "ttyUSB0", "ttyS", "ttyS3x", "tty0"})
        m_tree.AddFile(std::string("/dev/") + name);

    QStringList ports;
    EXPECT_EQ(4, AppendSerialPorts(m_enumerator.get(), ports));
    ports.sort();
    EXPECT_EQ(QStringList({"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS10", "/dev/ttyS2"}), ports);
}

TEST_F(SerialPortListTest, EachFillAppendsAndAnEmptiedListHoldsEachPortOnce)
{
    m_tree.AddFile("/dev/ttyS4");
    QStringList ports{"kept"};
    EXPECT_EQ(1, AppendSerialPorts(m_enumerator.get(), ports));
    EXPECT_EQ(QStringList({"kept", "/dev/ttyS4"}), ports);

    for (int open = 0; open < 2; ++open) {
        ports.clear();
        AppendSerialPorts(m_enumerator.get(), ports);
        EXPECT_EQ(QStringList({"/dev/ttyS4"}), ports) << "fill " << open;
    }
}

TEST_F(SerialPortListTest, NothingToListLeavesTheListAlone)
{
    m_tree.AddFolder("/dev");
    m_tree.AddFile("/dev/ttyUSB3");
    QStringList ports{"kept"};
    EXPECT_EQ(0, AppendSerialPorts(m_enumerator.get(), ports));
    EXPECT_EQ(0, AppendSerialPorts(nullptr, ports));
    EXPECT_EQ(QStringList({"kept"}), ports);
}

}  // namespace
