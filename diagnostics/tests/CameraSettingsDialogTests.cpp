// The camera settings dialog: against the real service and a simulated camera bar (model 155)
// the reading's requests as the controller's frame log holds them and every box filled from the
// controller's replies; against a stand-in service the pen display's (model 142) requests and the
// replies the service never forwards or a simulator never sends.

#include <QDate>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BigEndianBytes.h"
#include "C2IBufMessage.h"
#include "CRT920RegisterDlg.h"
#include "CZBDiagTiming.h"
#include "DiagStandIn.h"
#include "NetNamespace.h"
#include "SimulatedDiagBoard.h"
#include "WidgetChecks.h"

namespace camera_settings_dialog_test {

using zbtest::LoggedFrame;
using zbtest::SimulatorReply;
using Bytes = std::vector<uint8_t>;
using F = CRT920RegisterDlg::Field;

QString FloatText(float value)
{
    return QString("%1").arg(double(value), 0, 'g', -1);
}

// The nine lens values of a camera, in the order of the fields from Focal Length on.
float LensValue(int camera, int index)
{
    return 1.25f + float(index) + 0.5f * float(camera) + (index == 3 ? -10.0f : 0.0f);
}

const F kLensFields[] = {F::FocalLength,       F::XOpticalCenter,    F::YOpticalCenter,
                         F::UndistortionCoef3, F::UndistortionCoef5, F::UndistortionCoef7,
                         F::DistortionCoef3,   F::DistortionCoef5,   F::DistortionCoef7};

// A camera bar's lens reply: family, camera, date (year, month, day), undistortion, distortion,
// X and Y optical centre, focal length.
Bytes BarLensReply(uint8_t camera, int year, int month, int day)
{
    Bytes bytes{0x36, camera, uint8_t(year >> 8), uint8_t(year), uint8_t(month), uint8_t(day)};
    for (int index : {3, 4, 5, 6, 7, 8, 1, 2, 0})
        zbtest::AppendBigEndianFloat(bytes, LensValue(camera, index));
    return bytes;
}

// The pen display's: family, camera, focal length, X and Y, undistortion, distortion, checksum.
Bytes PenDisplayLensReply(uint8_t camera)
{
    Bytes bytes{0x31, camera};
    for (int index = 0; index < 9; ++index)
        zbtest::AppendBigEndianFloat(bytes, LensValue(camera, index));
    for (uint8_t b : {0x00, 0x00, 0x12, 0x34})
        bytes.push_back(b);
    return bytes;
}

uint16_t SensorValue(int camera, int reg)
{
    return static_cast<uint16_t>(1000 * camera + 10 * reg + 7);
}

// The default locale of the case; the one before it afterwards.
class DefaultLocale {
public:
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(m_before); }

private:
    QLocale m_before;
};

// ---------------------------------------------------------------------------------------------

class CameraSettingsServiceTest : public SimulatedDiagBoardTest {
protected:
    void TearDown() override
    {
        if (m_window)
            qDeleteAll(m_window->findChildren<CRT920RegisterDlg*>());
        SimulatedDiagBoardTest::TearDown();
    }
};

TEST_F(CameraSettingsServiceTest, ACameraBarReadingAsksEveryRegisterOfBothCamerasThenTheLensesAndFillsEveryBox)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    CZBDiagTiming::TestTiming timing(10);
    // Its short dates are among the longest: "17 May 2024".
    DefaultLocale locale(QLocale::c());
    ASSERT_NO_FATAL_FAILURE(StartProtocol2(zbtest::QuickStandardProtocol2Profile(0x62), 155, true));
    m_simulator->SetHandler(0xA6, [](const LoggedFrame& heard) -> std::vector<SimulatorReply> {
        const Bytes& p = heard.payload;
        if (p.size() != 4)
            return {};
        const uint16_t value = SensorValue(p[1], p[3]);
        return {{0xA6, {p[0], p[1], p[2], p[3], uint8_t(value >> 8), uint8_t(value)}}};
    });
    m_simulator->SetHandler(0xAC, [](const LoggedFrame& heard) -> std::vector<SimulatorReply> {
        if (heard.payload.size() < 2)
            return {};
        // Camera 0 was calibrated in a month 13.
        const uint8_t camera = heard.payload[1];
        return {{0xAC, camera == 0 ? BarLensReply(0, 2024, 13, 2) : BarLensReply(1, 2024, 5, 17)}};
    });

    auto* dialog = new CRT920RegisterDlg(m_workbench.get(), m_window.get());
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    EXPECT_EQ(dialog->windowTitle(), "Camera Settings");
    ASSERT_NE(dialog->valueBox(0, F::Gain), nullptr);
    ASSERT_NE(dialog->valueBox(1, F::Date), nullptr);
    for (int camera = 0; camera < 2; ++camera)
        for (int field = 0; field < F::FieldCount; ++field)
            EXPECT_EQ(dialog->valueBox(camera, F(field))->text(), "0") << camera << " " << field;
    const size_t before = m_simulator->Log().Entries().size();
    EXPECT_FALSE(dialog->requestTimer()->isActive()) << "nothing is asked before Get Values";

    QTest::mouseClick(dialog->getValuesButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog->getValuesButton()->isEnabled());
    EXPECT_EQ(dialog->requestTimer()->interval(), 70);
    ASSERT_TRUE(Within([&] { return dialog->getValuesButton()->isEnabled(); }));
    EXPECT_FALSE(dialog->requestTimer()->isActive());

    // Each lens request asks camera 0, and camera 1 a moment later (the service's own start-up
    // questions may add more).
    std::vector<Bytes> sensorRequests;
    int lensRequests[2] = {0, 0};
    const auto readLog = [&] {
        sensorRequests.clear();
        lensRequests[0] = lensRequests[1] = 0;
        const std::vector<LoggedFrame> entries = m_simulator->Log().Entries();
        for (size_t i = before; i < entries.size(); ++i) {
            if (entries[i].IsFrom(0xA6))
                sensorRequests.push_back(entries[i].payload);
            if (entries[i].IsFrom(0xAC) && entries[i].payload.size() == 2 && entries[i].payload[0] == 0x36 &&
                entries[i].payload[1] < 2)
                ++lensRequests[entries[i].payload[1]];
        }
        return lensRequests[0] >= 2 && lensRequests[1] >= 2;
    };
    EXPECT_TRUE(zbtest::Eventually(readLog, kWaitMs)) << m_simulator->Log().Text();
    std::vector<Bytes> expected;
    for (uint8_t reg : {1, 2, 3, 4, 5, 6, 11, 53})
        for (uint8_t camera : {0, 1})
            expected.push_back({0x36, camera, 0x00, reg});
    EXPECT_EQ(sensorRequests, expected);

    const std::map<F, int> registers = {{F::StartColumn, 1}, {F::StartRow, 2},  {F::Rows, 3},
                                        {F::Columns, 4},     {F::HorizontalBlanking, 5},
                                        {F::VerticalBlanking, 6}, {F::IntegrationTime, 11}, {F::Gain, 53}};
    ASSERT_TRUE(Within([&] { return dialog->valueBox(1, F::FocalLength)->text() != "0"; }));
    for (int camera = 0; camera < 2; ++camera) {
        SCOPED_TRACE(camera);
        for (const auto& [field, reg] : registers)
            EXPECT_EQ(dialog->valueBox(camera, field)->text(), QString::number(SensorValue(camera, reg))) << field;
        for (int index = 0; index < 9; ++index)
            EXPECT_EQ(dialog->valueBox(camera, kLensFields[index])->text(), FloatText(LensValue(camera, index)))
                << index;
    }
    EXPECT_EQ(dialog->valueBox(0, F::Date)->text(), "0") << "month 13 is no date";
    EXPECT_EQ(dialog->valueBox(1, F::Date)->text(), QLocale().toString(QDate(2024, 5, 17), QLocale::ShortFormat));
    // The narrow boxes show every value whole.
    for (int camera = 0; camera < 2; ++camera)
        for (int field = 0; field < F::FieldCount; ++field)
            EXPECT_TRUE(zbtest::ShowsWholeText(*dialog->valueBox(camera, F(field))))
                << camera << " " << field << " " << dialog->valueBox(camera, F(field))->text().toStdString();
    SaveScreenshot(*dialog, "camera-settings-155");
    EXPECT_EQ(zbtest::CutOffTexts(*dialog).join("\n").toStdString(), "");

    // Another reading starts from "0" again.
    m_simulator->Silence(0xA6);
    m_simulator->Silence(0xAC);
    QTest::mouseClick(dialog->getValuesButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->valueBox(0, F::Rows)->text(), "0");
    EXPECT_EQ(dialog->valueBox(1, F::Date)->text(), "0");
    ASSERT_TRUE(Within([&] { return dialog->getValuesButton()->isEnabled(); }));
    dialog->close();
}

// ---------------------------------------------------------------------------------------------

class CameraSettingsStandInTest : public diag_stand_in::DiagStandInTest {
protected:
    void TearDown() override
    {
        if (m_window)
            qDeleteAll(m_window->findChildren<CRT920RegisterDlg*>());
        diag_stand_in::DiagStandInTest::TearDown();
    }
    CRT920RegisterDlg* Open()
    {
        auto* dialog = new CRT920RegisterDlg(m_workbench.get(), m_window.get());
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        return dialog;
    }
    // A controller reply as the service forwards it, for `board`.
    void Reply(int kind, Bytes bytes, int board = 1)
    {
        CSmartPointer<MessageIntf> message(
            new C2IBufMessage(ZBSDKMsg::RAW_DATA, board, kind, bytes.data(), static_cast<int>(bytes.size())));
        m_server->SendToClients(message);
    }
    // Sends the replies, then one that sets Rows of camera 0 to `marker`, and waits for it: the
    // replies before it were read by then.
    bool ThenMarker(uint16_t marker)
    {
        Reply(0xA6, {0x31, 0x00, 0x00, 0x03, uint8_t(marker >> 8), uint8_t(marker)});
        return Within([&] { return m_dialog->valueBox(0, F::Rows)->text() == QString::number(marker); });
    }
    CRT920RegisterDlg* m_dialog = nullptr;
};

RUN_CASES_INSIDE_NET_NAMESPACE(CameraSettingsStandInTest);

TEST_F(CameraSettingsStandInTest, ThePenDisplayReadingAsksRegistersOneToSixAndNineThenTheLensesTwice)
{
    CZBDiagTiming::TestTiming timing(10);
    ASSERT_NO_FATAL_FAILURE(Start(diag_stand_in::OfModel(142)));
    m_dialog = Open();
    EXPECT_EQ(m_dialog->valueBox(0, F::Gain), nullptr);
    EXPECT_EQ(m_dialog->valueBox(1, F::Date), nullptr);
    SaveScreenshot(*m_dialog, "camera-settings-142");
    EXPECT_EQ(zbtest::CutOffTexts(*m_dialog).join("\n").toStdString(), "");
    AwaitRequests();
    EXPECT_TRUE(Packets().empty());

    QTest::mouseClick(m_dialog->getValuesButton(), Qt::LeftButton);
    ASSERT_TRUE(Within([&] { return m_dialog->getValuesButton()->isEnabled(); }));
    AwaitRequests();
    std::vector<Bytes> sent;
    for (const Packet& packet : Packets()) {
        EXPECT_EQ(packet.board, 1);
        EXPECT_EQ(packet.kind, 0);
        sent.push_back(packet.bytes);
    }
    std::vector<Bytes> expected;
    for (uint8_t reg : {1, 2, 3, 4, 5, 6, 9})
        for (uint8_t camera : {0, 1})
            expected.push_back({0xA6, 0x31, camera, 0x00, reg});
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(Sent(ZBSDKMsg::KAVIO_GET_CAMERA_SETTINGS, 1), (std::vector<std::vector<int>>{{1}, {1}}));
    m_dialog->close();
}

TEST_F(CameraSettingsStandInTest, RepliesFillTheBoxOfTheirFamilysRegisterAndEverythingElseIsIgnored)
{
    CZBDiagTiming::TestTiming timing(10);
    ASSERT_NO_FATAL_FAILURE(Start(diag_stand_in::OfModel(142)));
    m_dialog = Open();
    // Replies count once a reading started.
    QTest::mouseClick(m_dialog->getValuesButton(), Qt::LeftButton);
    ASSERT_TRUE(Within([&] { return m_dialog->getValuesButton()->isEnabled(); }));

    // The two families put registers 1 and 2 on swapped fields.
    Reply(0xA6, {0x31, 0x01, 0x00, 0x01, 0x02, 0x58});
    ASSERT_TRUE(Within([&] { return m_dialog->valueBox(1, F::StartRow)->text() == "600"; }));
    EXPECT_EQ(m_dialog->valueBox(1, F::StartColumn)->text(), "0");
    Reply(0xA6, {0x36, 0x01, 0x00, 0x01, 0x02, 0x59});
    ASSERT_TRUE(Within([&] { return m_dialog->valueBox(1, F::StartColumn)->text() == "601"; }));
    Reply(0xA6, {0x31, 0x00, 0x00, 0x09, 0xFF, 0xFF});
    ASSERT_TRUE(Within([&] { return m_dialog->valueBox(0, F::IntegrationTime)->text() == "65535"; }));

    // Registers without a field, Gain without its box, the other family's integration register,
    // short replies, a third camera, another family, another command and another board.
    const std::vector<std::pair<int, Bytes>> ignored = {
        {0xA6, {0x31, 0x00, 0x00, 0x07, 0x00, 0x05}}, {0xA6, {0x31, 0x00, 0x00, 0x08, 0x00, 0x05}},
        {0xA6, {0x31, 0x00, 0x00, 0x0A, 0x00, 0x05}}, {0xA6, {0x31, 0x00, 0x00, 0x36, 0x00, 0x05}},
        {0xA6, {0x31, 0x00, 0x01, 0x03, 0x00, 0x05}}, {0xA6, {0x31, 0x00, 0x00, 0x2F, 0x00, 0x05}},
        {0xA6, {0x31, 0x00, 0x00, 0x0B, 0x00, 0x05}}, {0xA6, {0x31, 0x00, 0x00, 0x03, 0x00}},
        {0xA6, {0x31, 0x02, 0x00, 0x03, 0x00, 0x05}}, {0xA6, {0x35, 0x00, 0x00, 0x03, 0x00, 0x05}},
        {0xA7, {0x31, 0x00, 0x00, 0x03, 0x00, 0x05}},
    };
    for (const auto& [kind, bytes] : ignored)
        Reply(kind, bytes);
    Reply(0xA6, {0x31, 0x00, 0x00, 0x04, 0x00, 0x05}, 2);
    ASSERT_TRUE(ThenMarker(11));
    for (int camera = 0; camera < 2; ++camera)
        for (int field = 0; field < F::FieldCount; ++field) {
            QLineEdit* box = m_dialog->valueBox(camera, F(field));
            const bool filled = (camera == 1 && (field == F::StartRow || field == F::StartColumn)) ||
                                (camera == 0 && (field == F::IntegrationTime || field == F::Rows));
            if (box && !filled)
                EXPECT_EQ(box->text(), "0") << camera << " " << field;
        }

    // Lens records: too short, another camera and the other family's shorter record change
    // nothing; the pen display's record fills all nine values.
    Bytes lens = PenDisplayLensReply(1);
    Reply(0xAC, Bytes(lens.begin(), lens.begin() + 37));
    Bytes third = PenDisplayLensReply(1);
    third[1] = 2;
    Reply(0xAC, third);
    Reply(0xAC, Bytes(lens.begin(), lens.begin() + 38));
    ASSERT_TRUE(Within([&] { return m_dialog->valueBox(1, F::FocalLength)->text() != "0"; }));
    for (int index = 0; index < 9; ++index)
        EXPECT_EQ(m_dialog->valueBox(1, kLensFields[index])->text(), FloatText(LensValue(1, index))) << index;
    EXPECT_EQ(m_dialog->valueBox(0, F::FocalLength)->text(), "0");
    // A camera bar's record is read where its family puts the values, without a Date box here.
    Bytes bar = BarLensReply(0, 2023, 1, 31);
    Reply(0xAC, Bytes(bar.begin(), bar.end() - 1));
    ASSERT_TRUE(ThenMarker(12));
    EXPECT_EQ(m_dialog->valueBox(0, F::FocalLength)->text(), "0") << "41 bytes are too short";
    Reply(0xAC, bar);
    ASSERT_TRUE(Within([&] { return m_dialog->valueBox(0, F::FocalLength)->text() != "0"; }));
    for (int index = 0; index < 9; ++index)
        EXPECT_EQ(m_dialog->valueBox(0, kLensFields[index])->text(), FloatText(LensValue(0, index))) << index;
    SaveScreenshot(*m_dialog, "camera-settings-142-filled");
    EXPECT_EQ(zbtest::CutOffTexts(*m_dialog).join("\n").toStdString(), "");
    m_dialog->close();
}

}  // namespace camera_settings_dialog_test
