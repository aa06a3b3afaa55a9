// The raw command dialog against the real service and simulated controllers: a protocol-2 board
// gets the line as one packet (first byte the command), a legacy board as four-byte commands,
// and the clear-after-send box empties the line after a send only.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <vector>

#include "CCmdSendDlg.h"
#include "SimulatedDiagBoard.h"

namespace cmd_send_service_test {

using zbtest::LoggedFrame;
using Bytes = std::vector<uint8_t>;

class CmdSendServiceTest : public SimulatedDiagBoardTest {
protected:
    CCmdSendDlg* Open()
    {
        auto* dialog = new CCmdSendDlg(m_workbench.get(), m_window.get());
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        return dialog;
    }
    static void Send(CCmdSendDlg* dialog, const QString& line)
    {
        dialog->commandEdit()->clear();
        QTest::keyClicks(dialog->commandEdit(), line);
        QTest::mouseClick(dialog->sendButton(), Qt::LeftButton);
    }
    bool Heard(uint8_t command, const Bytes& payload, size_t count = 1)
    {
        return m_simulator->Log().WaitForCount(
            [&](const LoggedFrame& f) { return f.IsFrom(command) && f.payload == payload; }, count, kWaitMs);
    }
};

TEST_F(CmdSendServiceTest, AProtocol2BoardGetsTheLineAsOnePacketAndTheBoxClearsOnlyAfterASend)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartProtocol2(zbtest::QuickStandardProtocol2Profile(0x01), 143));
    CCmdSendDlg* dialog = Open();

    Send(dialog, "0x1F, 0X2a");
    ASSERT_TRUE(Heard(0x1F, {0x2A})) << m_simulator->Log().Text();
    EXPECT_FALSE(dialog->errorLabel()->isVisible());
    EXPECT_EQ(dialog->commandEdit()->text(), "0x1F, 0X2a") << "the box is not set";

    // Three elements are a packet here, not a wrong count.
    QTest::mouseClick(dialog->clearAfterSendBox(), Qt::LeftButton);
    ASSERT_TRUE(dialog->clearAfterSendBox()->isChecked());
    Send(dialog, "b0, 0, 5");
    ASSERT_TRUE(Heard(0xB0, {0x00, 0x05})) << m_simulator->Log().Text();
    EXPECT_TRUE(dialog->commandEdit()->text().isEmpty());
    SaveScreenshot(*dialog, "send-command");

    // A rejected line stays, with the error text.
    Send(dialog, "1f, 100");
    EXPECT_TRUE(dialog->errorLabel()->isVisible());
    EXPECT_EQ(dialog->commandEdit()->text(), "1f, 100");
    // Nothing went out for it: the next packet is the first 1F since the first one.
    Send(dialog, "1f, 3");
    ASSERT_TRUE(Heard(0x1F, {0x03})) << m_simulator->Log().Text();
    EXPECT_EQ(m_simulator->Log().Count([](const LoggedFrame& f) { return f.IsFrom(0x1F); }), 2u);

    QPointer<CCmdSendDlg> watched(dialog);
    QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    EXPECT_TRUE(Within([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return watched.isNull();
    })) << "deleted when closed";
}

TEST_F(CmdSendServiceTest, ALegacyBoardGetsFourByteCommandsInOrder)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartLegacy(LegacyController(0x87), 0x87));
    CCmdSendDlg* dialog = Open();

    Send(dialog, "b0, 0, 5, 0");
    ASSERT_TRUE(Heard(0xB0, {0x00, 0x05, 0x00})) << m_simulator->Log().Text();
    EXPECT_FALSE(dialog->errorLabel()->isVisible());

    // Three elements are no legacy command: nothing goes out.
    Send(dialog, "b0, 0, 5");
    EXPECT_TRUE(dialog->errorLabel()->isVisible());
    EXPECT_TRUE(dialog->errorFlag());
    Send(dialog, "b1, 1, 2, 3, b2, 4, 5, 6");
    ASSERT_TRUE(Heard(0xB2, {0x04, 0x05, 0x06})) << m_simulator->Log().Text();
    std::vector<int> commands;
    for (const LoggedFrame& f : m_simulator->Log().Entries())
        if (f.direction == LoggedFrame::Direction::kFromHost && f.command >= 0xB0 && f.command <= 0xB2)
            commands.push_back(f.command);
    EXPECT_EQ(commands, (std::vector<int>{0xB0, 0xB1, 0xB2}));
    EXPECT_TRUE(Heard(0xB1, {0x01, 0x02, 0x03}));
    dialog->close();
}

}  // namespace cmd_send_service_test
