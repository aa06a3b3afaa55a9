// The version dialog: against the real service and simulated camera bars (models 144 and 155)
// the hardware-version queries as the controller's frame log holds them and the answers in their
// boxes; against a stand-in service the request sequences of the pen display (142) and of a
// camera bar, and every reply rule with events a simulator cannot make.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "C2IBufMessage.h"
#include "C2i1bStringMessage.h"
#include "CRT920VersionDlg.h"
#include "CVariableIntMessage.h"
#include "CZBDiagTiming.h"
#include "DiagStandIn.h"
#include "NetNamespace.h"
#include "SimulatedDiagBoard.h"
#include "WidgetChecks.h"

namespace version_dialog_test {

using zbtest::LoggedFrame;
using Bytes = std::vector<uint8_t>;

Bytes Text(const char* text)
{
    return Bytes(text, text + std::strlen(text));
}

class VersionServiceTest : public SimulatedDiagBoardTest, public ::testing::WithParamInterface<SimulatedCameraBar> {
protected:
    void TearDown() override
    {
        if (m_window)
            qDeleteAll(m_window->findChildren<CRT920VersionDlg*>());
        SimulatedDiagBoardTest::TearDown();
    }
};

TEST_P(VersionServiceTest, TheHardwareVersionQueriesOfMasterAndCamerasFillTheirBoxesAsTheOtherAnswersDo)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    CZBDiagTiming::TestTiming timing(10);
    const SimulatedCameraBar& bar = GetParam();
    zbtest::Protocol2Profile profile = zbtest::QuickStandardProtocol2Profile(bar.deviceType);
    profile.deviceInfo[{bar.deviceType, 0x00, 0x01}] = Text("HW-M7");
    profile.deviceInfo[{0x36, 0x00, 0x01}] = Text("HW-C0");
    profile.deviceInfo[{0x36, 0x01, 0x01}] = Text("HW-C1");
    profile.deviceInfo[{0x36, 0x00, 0x02}] = Text("SN-C0");
    profile.deviceInfo[{0x36, 0x01, 0x02}] = Text("SN-C1");
    ASSERT_NO_FATAL_FAILURE(StartProtocol2(profile, bar.model, bar.model == 155));

    auto* dialog = new CRT920VersionDlg(m_workbench.get(), m_window.get());
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    ASSERT_NE(dialog->hardwareVersionBox(), nullptr);
    EXPECT_EQ(dialog->cameraFirstLabel(0)->text(), "Hardware Version");
    EXPECT_EQ(dialog->cameraFirstLabel(1)->text(), "Hardware Version");
    const size_t before = m_simulator->Log().Entries().size();

    QTest::mouseClick(dialog->updateButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog->updateButton()->isEnabled());
    EXPECT_EQ(dialog->requestTimer()->interval(), 50);
    ASSERT_TRUE(Within([&] { return dialog->updateButton()->isEnabled(); }));
    ASSERT_TRUE(Within([&] {
        return dialog->hardwareVersionBox()->text() == "HW-M7" && dialog->cameraFirstBox(0)->text() == "HW-C0" &&
               dialog->cameraFirstBox(1)->text() == "HW-C1";
    })) << m_simulator->Log().Text();

    std::vector<Bytes> queries;
    const std::vector<LoggedFrame> entries = m_simulator->Log().Entries();
    for (size_t i = before; i < entries.size(); ++i)
        if (entries[i].IsFrom(0x80) && entries[i].payload.size() == 3 && entries[i].payload[2] == 0x01)
            queries.push_back(entries[i].payload);
    EXPECT_EQ(queries, (std::vector<Bytes>{{bar.deviceType, 0x00, 0x01}, {0x36, 0x00, 0x01}, {0x36, 0x01, 0x01}}));
    ASSERT_TRUE(Within([&] {
        return dialog->cameraSerialBox(0)->text() == "SN-C0" && dialog->cameraSerialBox(1)->text() == "SN-C1";
    })) << m_simulator->Log().Text();
    // The master's versions, checksums and serial number as the controller's profile holds them.
    // The service looks up the device it asks for them by the model in its device table, which has
    // no model 155: that bar is asked as device 0 and never answers.
    if (bar.model == 144) {
        ASSERT_TRUE(Within([&] { return dialog->serialNumberBox()->text() != "0"; })) << m_simulator->Log().Text();
        EXPECT_EQ(dialog->applicationVersionBox()->text(), "5.2.17.0");
        EXPECT_EQ(dialog->bootloaderVersionBox()->text(), "1.4.2.0");
        EXPECT_EQ(dialog->manufacturingVersionBox()->text(), "1.0.9.0");
        EXPECT_EQ(dialog->applicationChecksumBox()->text(), "0x3A5C");
        EXPECT_EQ(dialog->bootloaderChecksumBox()->text(), "0x1122");
        EXPECT_EQ(dialog->manufacturingChecksumBox()->text(), "0x3344");
        EXPECT_EQ(dialog->serialNumberBox()->text(), "ZB0042-SIM-000017");
    }
    SaveScreenshot(*dialog, std::string("versions-") + bar.name);
    EXPECT_EQ(zbtest::CutOffTexts(*dialog).join("\n").toStdString(), "");

    // The master's hardware version stays through the next reading's reset.
    QTest::mouseClick(dialog->updateButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->hardwareVersionBox()->text(), "HW-M7");
    EXPECT_EQ(dialog->cameraFirstBox(0)->text(), "0");
    ASSERT_TRUE(Within([&] { return dialog->updateButton()->isEnabled(); }));
    dialog->close();
}

INSTANTIATE_TEST_SUITE_P(CameraBars, VersionServiceTest, ::testing::ValuesIn(kSimulatedCameraBars),
                         SimulatedCameraBarName);

// ---------------------------------------------------------------------------------------------

class VersionStandInTest : public diag_stand_in::DiagStandInTest {
protected:
    void TearDown() override
    {
        if (m_window)
            qDeleteAll(m_window->findChildren<CRT920VersionDlg*>());
        diag_stand_in::DiagStandInTest::TearDown();
    }
    void Open()
    {
        m_dialog = new CRT920VersionDlg(m_workbench.get(), m_window.get());
        m_dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dialog));
    }
    // Runs a reading to its end; the requests it made, in order, one line each.
    std::vector<std::string> Reading()
    {
        const size_t before = m_server->RawRequests().size();
        QTest::mouseClick(m_dialog->updateButton(), Qt::LeftButton);
        EXPECT_TRUE(Within([&] { return m_dialog->updateButton()->isEnabled(); }));
        AwaitRequests();
        std::vector<std::string> lines;
        const std::vector<std::string> requests = m_server->RawRequests();
        for (size_t i = before; i < requests.size(); ++i) {
            const std::string& bytes = requests[i];
            const int id = RequestIdOf(bytes);
            const auto args = [&](size_t count) {
                std::string text;
                for (size_t place = count; place > 0; --place)
                    text += " " + std::to_string(ArgumentFromEnd(bytes, place));
                return text;
            };
            if (id == ZBSDKMsg::KAVIO_GET_FW_VERSIONS)
                lines.push_back("versions" + args(2));
            else if (id == ZBSDKMsg::KAVIO_GET_FW_CHECKSUMS)
                lines.push_back("checksums" + args(2));
            else if (id == ZBSDKMsg::KAVIO_GET_CAMERA_SETTINGS)
                lines.push_back("camera settings" + args(1));
            else if (id == ZBSDKMsg::KAVIO_GET_SERIAL_NUMBERS)
                lines.push_back("serial" + args(2));
            else if (id == ZBSDKMsg::RAW_DATA)
                lines.push_back("raw");
        }
        return lines;
    }
    void Send(CSmartPointer<MessageIntf> message) { m_server->SendToClients(message); }
    void Versions(int target, int kind, int major, int minor, int board = 1)
    {
        Send(CSmartPointer<MessageIntf>(
            new CVariableIntMessage(ZBSDKMsg::KAVIO_FW_VERSIONS, 5, board, target, kind, major, minor)));
    }
    void Checksum(int target, int kind, int checksum)
    {
        Send(CSmartPointer<MessageIntf>(new CVariableIntMessage(ZBSDKMsg::KAVIO_FW_CHECKSUMS, 4, 1, target, kind, checksum)));
    }
    void Serial(int target, const char* text)
    {
        CSmartPointer<MessageIntf> message;
        C2i1bStringMessage::CreateA(&message, ZBSDKMsg::KAVIO_SERIAL_NUMBERS, target, 1, 0, false, text);
        Send(message);
    }
    void HardwareVersion(int target, const wchar_t* text)
    {
        CSmartPointer<MessageIntf> message;
        C2i1bStringMessage::CreateW(&message, ZBSDKMsg::DEVICE_HARDWARE_VERSION, target, 1, 0, false, text);
        Send(message);
    }
    void Raw(int kind, Bytes bytes)
    {
        Send(CSmartPointer<MessageIntf>(
            new C2IBufMessage(ZBSDKMsg::RAW_DATA, 1, kind, bytes.data(), static_cast<int>(bytes.size()))));
    }
    CRT920VersionDlg* m_dialog = nullptr;
};

RUN_CASES_INSIDE_NET_NAMESPACE(VersionStandInTest);

TEST_F(VersionStandInTest, ThePenDisplayAsksSixThingsAndACameraBarNineWithTheHardwareVersionPackets)
{
    CZBDiagTiming::TestTiming timing(10);
    ASSERT_NO_FATAL_FAILURE(Start(diag_stand_in::OfModel(142)));
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(m_dialog->hardwareVersionBox(), nullptr);
    EXPECT_EQ(m_dialog->cameraFirstLabel(0)->text(), "Checksum");
    EXPECT_EQ(Reading(), (std::vector<std::string>{"versions 1 8", "checksums 1 8", "camera settings 1", "serial 1 8",
                                                   "serial 1 0", "serial 1 1"}));
    EXPECT_TRUE(Packets().empty());
    SaveScreenshot(*m_dialog, "versions-142");
    EXPECT_EQ(zbtest::CutOffTexts(*m_dialog).join("\n").toStdString(), "");
    m_dialog->close();
}

TEST_F(VersionStandInTest, ACameraBarsReadingEndsWithTheThreeHardwareVersionQueries)
{
    CZBDiagTiming::TestTiming timing(10);
    ASSERT_NO_FATAL_FAILURE(Start(diag_stand_in::OfModel(144)));
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(Reading(), (std::vector<std::string>{"versions 1 8", "checksums 1 8", "serial 1 8", "serial 1 0",
                                                   "serial 1 1", "raw", "raw", "raw"}));
    std::vector<Bytes> packets;
    for (const Packet& packet : Packets())
        packets.push_back(packet.bytes);
    EXPECT_EQ(packets, (std::vector<Bytes>{{0x80, 0x03, 0x00, 0x01}, {0x80, 0x36, 0x00, 0x01}, {0x80, 0x36, 0x01, 0x01}}));
    m_dialog->close();
}

TEST_F(VersionStandInTest, EveryAnswerGoesToItsBoxByTargetAndSectorAndTheRestIsIgnored)
{
    CZBDiagTiming::TestTiming timing(10);
    ASSERT_NO_FATAL_FAILURE(Start(diag_stand_in::OfModel(142)));
    ASSERT_NO_FATAL_FAILURE(Open());
    Reading();

    // Versions: the second number by sector; only the master's count.
    Versions(8, 2, 1, 0x20005);
    Versions(8, 0, 1, 0x20005);
    Versions(8, 0x13, 4, 0x0102);
    Versions(0, 2, 9, 9);
    Versions(1, 0, 9, 9);
    Versions(8, 1, 9, 9);
    Versions(8, 2, 9, 9, 2);
    // Checksums: the whole sector byte picks the box; the target is not looked at.
    Checksum(8, 2, 63);
    Checksum(0, 0, 0xBEEF);
    Checksum(8, 3, 0x12345);
    Checksum(8, 0x12, 1);
    // Serial numbers: empty ones and other targets change nothing.
    Serial(8, "SN-MASTER");
    Serial(0, "SN-CAM0");
    Serial(1, "");
    Serial(4, "SN-ALL");
    // Camera checksums from the pen display's lens records only.
    Bytes lens(42, 0x00);
    lens[0] = 0x31;
    lens[1] = 0x01;
    lens[38] = 0x00;
    lens[39] = 0x0A;
    lens[40] = 0xBC;
    lens[41] = 0xDE;
    Raw(0xAC, lens);
    Bytes shortLens(lens.begin(), lens.end() - 1);
    shortLens[1] = 0x00;
    Raw(0xAC, shortLens);
    Bytes bar = lens;
    bar[0] = 0x36;
    bar[1] = 0x00;
    Raw(0xAC, bar);
    Bytes third = lens;
    third[1] = 0x02;
    Raw(0xAC, third);
    Raw(0xA6, lens);
    // The camera bar's hardware version event is not listened to here.
    HardwareVersion(0, L"HW-X");
    Serial(1, "SN-LAST");
    ASSERT_TRUE(Within([&] { return m_dialog->cameraSerialBox(1)->text() == "SN-LAST"; }));

    EXPECT_EQ(m_dialog->applicationVersionBox()->text(), "1.2.5.0");
    EXPECT_EQ(m_dialog->bootloaderVersionBox()->text(), "1.512.5.0");
    EXPECT_EQ(m_dialog->manufacturingVersionBox()->text(), "4.1.2.0") << "the sector's low four bits";
    EXPECT_EQ(m_dialog->applicationChecksumBox()->text(), "0x003F");
    EXPECT_EQ(m_dialog->bootloaderChecksumBox()->text(), "0xBEEF");
    EXPECT_EQ(m_dialog->manufacturingChecksumBox()->text(), "0x12345");
    EXPECT_EQ(m_dialog->serialNumberBox()->text(), "SN-MASTER");
    EXPECT_EQ(m_dialog->cameraSerialBox(0)->text(), "SN-CAM0");
    EXPECT_EQ(m_dialog->cameraFirstBox(1)->text(), "0xABCDE");
    EXPECT_EQ(m_dialog->cameraFirstBox(0)->text(), "0");
    SaveScreenshot(*m_dialog, "versions-142-filled");
    EXPECT_EQ(zbtest::CutOffTexts(*m_dialog).join("\n").toStdString(), "");

    // A new reading empties the boxes.
    Reading();
    EXPECT_EQ(m_dialog->applicationVersionBox()->text(), "0");
    EXPECT_EQ(m_dialog->serialNumberBox()->text(), "0");
    m_dialog->close();
}

TEST_F(VersionStandInTest, ACameraBarTakesHardwareVersionsByTargetAndIgnoresEmptyOnes)
{
    CZBDiagTiming::TestTiming timing(10);
    ASSERT_NO_FATAL_FAILURE(Start(diag_stand_in::OfModel(155)));
    ASSERT_NO_FATAL_FAILURE(Open());
    Reading();
    HardwareVersion(8, L"HW-M");
    HardwareVersion(0, L"HW-0");
    // Longer than its narrow box has room for in the dialog's font.
    Serial(8, "ZB0042-SIM-0000170042-77");
    HardwareVersion(1, L"");
    HardwareVersion(4, L"HW-ALL");
    Bytes lens(42, 0x00);
    lens[0] = 0x31;
    lens[1] = 0x01;
    lens[41] = 0x01;
    Raw(0xAC, lens);
    Serial(1, "SN-LAST");
    ASSERT_TRUE(Within([&] { return m_dialog->cameraSerialBox(1)->text() == "SN-LAST"; }));
    EXPECT_EQ(m_dialog->hardwareVersionBox()->text(), "HW-M");
    EXPECT_EQ(m_dialog->serialNumberBox()->text(), "ZB0042-SIM-0000170042-77");
    EXPECT_TRUE(zbtest::ShowsWholeText(*m_dialog->serialNumberBox()));
    EXPECT_TRUE(zbtest::ShowsWholeText(*m_dialog->hardwareVersionBox()));
    EXPECT_EQ(m_dialog->cameraFirstBox(0)->text(), "HW-0");
    EXPECT_EQ(m_dialog->cameraFirstBox(1)->text(), "0") << "no lens checksum on a camera bar";
    m_dialog->close();
}

}  // namespace version_dialog_test
