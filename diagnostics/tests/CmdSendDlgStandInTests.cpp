// The raw command dialog with models the simulator cannot be: the model taken from the USB
// product id when the service does not know it, and the longest lines each path sends.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include "CCmdSendDlg.h"
#include "DiagStandIn.h"
#include "NetNamespace.h"

namespace cmd_send_stand_in_test {

class CmdSendStandInTest : public diag_stand_in::DiagStandInTest {
protected:
    void Open()
    {
        m_cmdDialog = new CCmdSendDlg(m_workbench.get(), m_window.get());
        m_cmdDialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_cmdDialog));
    }
    void Send(const QString& line)
    {
        m_cmdDialog->commandEdit()->clear();
        QTest::keyClicks(m_cmdDialog->commandEdit(), line);
        QTest::mouseClick(m_cmdDialog->sendButton(), Qt::LeftButton);
        AwaitRequests();
    }
    static QString Elements(int count)
    {
        QStringList elements;
        for (int i = 0; i < count; ++i)
            elements << QString::number(i & 0xFF, 16);
        return elements.join(",");
    }
    size_t LegacyCommands() { return Sent(ZBSDKMsg::KAVIO_RAW_COMMAND, 5).size(); }

    CCmdSendDlg* m_cmdDialog = nullptr;
};

RUN_CASES_INSIDE_NET_NAMESPACE(CmdSendStandInTest);

TEST_F(CmdSendStandInTest, AnUnknownModelIsTakenFromTheProductIdsLowByte)
{
    ASSERT_NO_FATAL_FAILURE(Start(diag_stand_in::OfModel(0)));
    ASSERT_NO_FATAL_FAILURE(Open());

    // An empty line asks nothing and sends nothing: the one product-id request is AwaitRequests'.
    const size_t asked = Sent(ZBSDKMsg::GET_BOARD_USB_PRODUCT_ID, 1).size();
    Send("");
    EXPECT_EQ(Sent(ZBSDKMsg::GET_BOARD_USB_PRODUCT_ID, 1).size(), asked + 1);
    EXPECT_EQ(LegacyCommands(), 0u);
    EXPECT_TRUE(Packets().empty());
    EXPECT_FALSE(m_cmdDialog->errorLabel()->isVisible());

    struct Case {
        int productId;
        bool protocol2;
    };
    const Case cases[] = {
        {0x60, true}, {0x42, true}, {0x5A, true}, {0x63, true}, {0x64, true}, {0x6B, true},
        {0x0160, true}, {0x99, false}, {0x00, false}, {0x61, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("product id " + std::to_string(c.productId));
        m_productId = c.productId;
        const size_t packets = Packets().size(), commands = LegacyCommands();
        Send("b0, 0, 5, 0");
        EXPECT_EQ(Packets().size(), packets + (c.protocol2 ? 1 : 0));
        EXPECT_EQ(LegacyCommands(), commands + (c.protocol2 ? 0 : 1));
    }
    const std::vector<std::vector<int>> legacy = Sent(ZBSDKMsg::KAVIO_RAW_COMMAND, 5);
    ASSERT_FALSE(legacy.empty());
    EXPECT_EQ(legacy.back(), (std::vector<int>{1, 0xB0, 0x00, 0x05, 0x00}));
    const Packet packet = Packets().front();
    EXPECT_EQ(packet.board, 1);
    EXPECT_EQ(packet.kind, 0);
    EXPECT_EQ(packet.bytes, (std::vector<unsigned char>{0xB0, 0x00, 0x05, 0x00}));
}

TEST_F(CmdSendStandInTest, TheLegacyPathSendsFiftyCommandsInOrderAndRefusesMore)
{
    ASSERT_NO_FATAL_FAILURE(Start(diag_stand_in::OfModel(135)));
    ASSERT_NO_FATAL_FAILURE(Open());

    Send(Elements(204));
    EXPECT_TRUE(m_cmdDialog->errorLabel()->isVisible());
    EXPECT_EQ(LegacyCommands(), 0u);
    EXPECT_TRUE(Packets().empty());

    QTest::mouseClick(m_cmdDialog->clearButton(), Qt::LeftButton);
    Send(Elements(200));
    EXPECT_FALSE(m_cmdDialog->errorLabel()->isVisible());
    const std::vector<std::vector<int>> commands = Sent(ZBSDKMsg::KAVIO_RAW_COMMAND, 5);
    ASSERT_EQ(commands.size(), 50u);
    for (int k = 0; k < 50; ++k)
        EXPECT_EQ(commands[k], (std::vector<int>{1, (4 * k) & 0xFF, (4 * k + 1) & 0xFF, (4 * k + 2) & 0xFF,
                                                 (4 * k + 3) & 0xFF}))
            << k;
}

TEST_F(CmdSendStandInTest, TheProtocol2PathSendsUpTo255BytesAsOnePacket)
{
    ASSERT_NO_FATAL_FAILURE(Start(diag_stand_in::OfModel(150)));
    ASSERT_NO_FATAL_FAILURE(Open());

    Send(Elements(256));
    EXPECT_TRUE(m_cmdDialog->errorLabel()->isVisible());
    EXPECT_TRUE(Packets().empty());

    Send(Elements(255));
    const std::vector<Packet> packets = Packets();
    ASSERT_EQ(packets.size(), 1u);
    ASSERT_EQ(packets[0].bytes.size(), 255u);
    for (size_t i = 0; i < 255; ++i)
        EXPECT_EQ(packets[0].bytes[i], i) << i;
    EXPECT_EQ(LegacyCommands(), 0u);

    // Three elements: three bytes here.
    Send("b0, 0, 5");
    ASSERT_EQ(Packets().size(), 2u);
    EXPECT_EQ(Packets()[1].bytes, (std::vector<unsigned char>{0xB0, 0x00, 0x05}));
}

}  // namespace cmd_send_stand_in_test
