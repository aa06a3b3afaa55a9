// Camera enumeration of the legacy camera board against the real service: the case plays the
// controller's enumeration answers through the simulated board as the cameras see the touches,
// and fires the dialog's timers. The service picks its procedure by the controller's firmware:
// below 3 (or not known yet) the first, where the cameras answer with resets.

#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include <memory>
#include <vector>

#include "KavioTestSupport.h"
#include "NetNamespace.h"
#include "ServiceProcess.h"
#include "TestOutput.h"

namespace {

using kaviotest::Answerer;
using kaviotest::EnumerationRun;
using kaviotest::EnumerationView;
using orienttest::Within;
using Bytes = std::vector<uint8_t>;

constexpr int kNamespaceMs = 110000;
constexpr uint16_t kNewerFirmware = 0x0305;
constexpr uint16_t kOlderFirmware = 0x0205;
const QString kNotResponding = "Message|The Kavio does not seem to be responding.  Would you like to try again?";
const QString kTouchNotAccepted =
    "Message|A touch has not been accepted.  Have you tried to touch the target?\n\nTo try enumeration with the old "
    "protocol press Yes.\nTo try to continue with the current enumeration press No.";

class KavioEnumerationWithService : public kaviotest::KavioServiceTest {
protected:
    void StartBoard(uint16_t firmware, uint8_t cameras = 4)
    {
        ASSERT_NO_FATAL_FAILURE(StartKavioBoard(cameras, [&](zbtest::LegacyProfile& p) { p.cameraBar->firmware = firmware; }));
    }

    // The run shown, its start fired: the firmware asked and the enumeration begun.
    void ShowAndStart()
    {
        m_run = std::make_unique<EnumerationRun>(1, 0, CALIBRATION_TYPE_KAVIO, CO_PRECISION_2_POINTS);
        m_run->show();
        m_dialog = EnumerationView::Of(m_run->Dialog());
        ASSERT_TRUE(m_dialog);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dialog));
        EXPECT_EQ(m_dialog->Total(), 2);
        EXPECT_FALSE(m_dialog->Flashing());
        QTimer* start = Timer("startTimer");
        ASSERT_TRUE(start && start->isActive());
        EXPECT_EQ(start->interval(), 1000);
        // What an earlier run of the case had the controller hear is not this run's beginning.
        m_resetsBefore = Heard(0xB0, kReset);
        m_startsBefore = Heard(0xB0, kStart);
        m_dialog->startKavioCameraEnumeration();
        EXPECT_FALSE(start->isActive());
        ASSERT_TRUE(Timer("enumerationTimer")->isActive());
        EXPECT_EQ(Timer("enumerationTimer")->interval(), 45000);
    }

    QTimer* Timer(const char* name) const { return m_dialog->findChild<QTimer*>(name); }

    size_t Heard(uint8_t command, const Bytes& payload) const
    {
        return m_simulators.at(0)->Log().Count(
            [&](const zbtest::LoggedFrame& f) { return f.IsFrom(command) && f.payload == payload; });
    }

    void AwaitHeard(uint8_t command, const Bytes& payload, size_t count = 1)
    {
        ASSERT_TRUE(Within([&] { return Heard(command, payload) >= count; })) << Board().Log().Text() << Log();
    }

    // The controller's answer.
    void Answer(uint8_t command, const Bytes& payload) { Board().SendFrame(command, payload); }

    // The controller ready for the first target: by the first procedure the cameras reset when
    // told, by the second the controller answers its start. Which one runs depends on whether the
    // service knew the firmware when the enumeration began.
    void ControllerBegins()
    {
        ASSERT_TRUE(Within([&] {
            return Heard(0xB0, kReset) > m_resetsBefore || Heard(0xB0, kStart) > m_startsBefore;
        })) << Board().Log().Text();
        if (Heard(0xB0, kStart) > m_startsBefore)
            Answer(0xB0, kStart);
        else
            Answer(0xB0, {0x00, 0x00, 0x00});
        ASSERT_TRUE(Within([&] { return Timer("touchTimer")->isActive(); })) << Log();
    }

    // The touch seen by these cameras.
    void CamerasSee(std::initializer_list<uint8_t> cameras)
    {
        for (uint8_t camera : cameras)
            Answer(0xB0, {camera, 0x00, 0x00});
    }

    // Both targets touched by the first procedure: the dialog at its second target.
    void EnumerateToTheSecondTarget()
    {
        ASSERT_NO_FATAL_FAILURE(ControllerBegins());
        EXPECT_EQ(m_dialog->Current(), 0);
        CamerasSee({0, 2});
        ASSERT_TRUE(Within([&] { return m_dialog->Current() == 1; })) << Log();
        // The second target once the controller is ready for it.
        ASSERT_NO_FATAL_FAILURE(AwaitHeard(0xB0, {0x04, 0x08, 0x03}));
        ASSERT_TRUE(Within([&] { return Timer("touchTimer")->isActive(); })) << Log();
        EXPECT_FALSE(m_dialog->Flashing());
        CamerasSee({1, 3});
        ASSERT_TRUE(Within([&] { return m_dialog->Current() == 2; })) << Log();
    }

    void TearDown() override
    {
        m_run.reset();
        KavioServiceTest::TearDown();
    }

    // The controller's begin commands: a reset by the first procedure, a start by the second.
    const Bytes kReset = {0x04, 0x00, 0x00};
    const Bytes kStart = {0x08, 0x1A, 0x00};

    std::unique_ptr<EnumerationRun> m_run;
    QPointer<EnumerationView> m_dialog;
    size_t m_resetsBefore = 0;
    size_t m_startsBefore = 0;
};

}  // namespace

// The service's states and next points move the dialog: the first state flashes the first target
// without stepping back and arms the touch timer, a taken target waits for the controller again,
// and at the second target every camera answering closes the dialog without a message.
TEST_F(KavioEnumerationWithService, TheEnumerationFollowsTheServiceAndClosesWhenEveryCameraAnswers)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBoard(kOlderFirmware));
    ASSERT_NO_FATAL_FAILURE(ShowAndStart());
    EXPECT_TRUE(Within([&] { return m_dialog->Firmware() == 2; })) << Log();
    ASSERT_NO_FATAL_FAILURE(ControllerBegins());
    EXPECT_EQ(m_dialog->Current(), 0);
    EXPECT_TRUE(m_dialog->Flashing());
    EXPECT_FALSE(Timer("enumerationTimer")->isActive());
    EXPECT_EQ(Timer("touchTimer")->interval(), 7000);
    EXPECT_EQ(m_dialog->Line(0), "Press center of target");
    EXPECT_TRUE(m_dialog->grab().save(QString::fromStdString(zbtest::TestOutputFolder() + "/kavio-enumeration.png")));
    CamerasSee({0, 2});
    ASSERT_TRUE(Within([&] { return m_dialog->Current() == 1; })) << Log();
    EXPECT_FALSE(Timer("touchTimer")->isActive());
    EXPECT_TRUE(Timer("enumerationTimer")->isActive());
    EXPECT_EQ(m_dialog->Line(0), "Do not touch the interactive screen.");
    Answerer answerer;
    ASSERT_TRUE(Within([&] { return m_dialog->Cross() == m_dialog->Target(1) && Timer("touchTimer")->isActive(); }))
        << Log();
    CamerasSee({1, 3});
    ASSERT_TRUE(Within([&] { return !m_dialog->isVisible(); })) << "at target " << m_dialog->Current() << "\n" << Log();
    EXPECT_EQ(m_dialog->Current(), 2);
    EXPECT_EQ(m_dialog->Alive(), 4);
    EXPECT_TRUE(answerer.Seen().isEmpty());
}

// Without progress within its time the question follows: Yes begins the enumeration again in
// mode 0 (now by the controller's firmware 3: its second procedure), No closes the dialog.
TEST_F(KavioEnumerationWithService, NoProgressAsksWhetherToTryAgain)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBoard(kNewerFirmware));
    for (QMessageBox::StandardButton answer : {QMessageBox::Yes, QMessageBox::No}) {
        SCOPED_TRACE(answer == QMessageBox::Yes ? "Yes" : "No");
        ASSERT_NO_FATAL_FAILURE(ShowAndStart());
        ASSERT_TRUE(Within([&] { return m_dialog->Firmware() == 3; })) << Log();
        const size_t begun = Heard(0xB0, {0x08, 0x1A, 0x00});
        Answerer answerer({answer});
        m_dialog->showKavioEnumerationError();
        EXPECT_EQ(answerer.Seen(), QStringList{kNotResponding});
        EXPECT_TRUE(answerer.YesDefaultNoEscape());
        if (answer == QMessageBox::No) {
            EXPECT_FALSE(m_dialog->isVisible());
            continue;
        }
        EXPECT_TRUE(Timer("enumerationTimer")->isActive());
        ASSERT_NO_FATAL_FAILURE(AwaitHeard(0xB0, {0x08, 0x1A, 0x00}, begun + 1));
        m_dialog->close();
    }
}

// Begun again after the first target was taken, the service's first state steps the dialog back
// to the first target, flashing, with the touch timer armed.
TEST_F(KavioEnumerationWithService, TheFirstStateAfterATakenTargetStepsBack)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBoard(kOlderFirmware));
    ASSERT_NO_FATAL_FAILURE(ShowAndStart());
    ASSERT_NO_FATAL_FAILURE(ControllerBegins());
    CamerasSee({0, 2});
    ASSERT_TRUE(Within([&] { return m_dialog->Current() == 1; })) << Log();
    ASSERT_NO_FATAL_FAILURE(AwaitHeard(0xB0, {0x04, 0x08, 0x03}));
    ASSERT_TRUE(Within([&] { return m_dialog->Cross() == m_dialog->Target(1); })) << Log();
    const size_t resets = Heard(0xB0, {0x04, 0x00, 0x00});
    Answerer answerer({QMessageBox::Yes});
    m_dialog->showKavioEnumerationError();
    EXPECT_EQ(answerer.Seen(), QStringList{kNotResponding});
    ASSERT_NO_FATAL_FAILURE(AwaitHeard(0xB0, {0x04, 0x00, 0x00}, resets + 1));
    Answer(0xB0, {0x00, 0x00, 0x00});
    ASSERT_TRUE(Within([&] { return m_dialog->Current() == 0; })) << Log();
    EXPECT_EQ(m_dialog->Cross(), m_dialog->Target(0));
    EXPECT_TRUE(m_dialog->Flashing());
    EXPECT_TRUE(Timer("touchTimer")->isActive());
    EXPECT_FALSE(Timer("enumerationTimer")->isActive());
}

// A touch not accepted in time asks only of a controller of firmware 3 or more: Yes begins the
// enumeration again with the old protocol, No waits for the touch again.
TEST_F(KavioEnumerationWithService, AnUnacceptedTouchOffersTheOldProtocol)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBoard(kNewerFirmware));
    for (QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        SCOPED_TRACE(answer == QMessageBox::Yes ? "Yes" : "No");
        ASSERT_NO_FATAL_FAILURE(ShowAndStart());
        ASSERT_TRUE(Within([&] { return m_dialog->Firmware() == 3; })) << Log();
        ASSERT_NO_FATAL_FAILURE(ControllerBegins());
        const size_t begun = Heard(0xBE, {0x24, 0x03, 0x0F});
        Answerer answerer({answer});
        m_dialog->showKavioEnumerationTouchTimeoutError();
        EXPECT_EQ(answerer.Seen(), QStringList{kTouchNotAccepted});
        EXPECT_TRUE(answerer.YesDefaultNoEscape());
        if (answer == QMessageBox::No) {
            EXPECT_TRUE(Timer("touchTimer")->isActive());
            EXPECT_FALSE(Timer("enumerationTimer")->isActive());
            m_dialog->close();
            continue;
        }
        EXPECT_EQ(m_dialog->Line(0), "Do not touch the interactive screen.");
        EXPECT_TRUE(Timer("enumerationTimer")->isActive());
        // The first procedure's first step again, though the firmware is known now.
        ASSERT_NO_FATAL_FAILURE(AwaitHeard(0xBE, {0x24, 0x03, 0x0F}, begun + 1));
    }
}

// The firmware value is the controller's (target 8, its version): another target's answer leaves
// it, and a controller below firmware 3 never asks about the touch.
TEST_F(KavioEnumerationWithService, OnlyTheControllersFirmwareOfThreeOrMoreAsksAboutTheTouch)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBoard(kOlderFirmware));
    ASSERT_NO_FATAL_FAILURE(ShowAndStart());
    ASSERT_TRUE(Within([&] { return m_dialog->Firmware() == 2; })) << Log();
    // Camera 0 reports firmware 5.5 of its own.
    Answer(0xB0, {0x50, 0x0F, 0x85});
    // The older procedure: the cameras reset, then the first target.
    ASSERT_NO_FATAL_FAILURE(AwaitHeard(0xB0, {0x04, 0x00, 0x00}));
    Answer(0xB0, {0x00, 0x00, 0x00});
    ASSERT_TRUE(Within([&] { return Timer("touchTimer")->isActive(); })) << Log();
    EXPECT_TRUE(m_dialog->Flashing());
    Answerer answerer;
    m_dialog->showKavioEnumerationTouchTimeoutError();
    EXPECT_TRUE(answerer.Seen().isEmpty());
    EXPECT_TRUE(Timer("touchTimer")->isActive());
    EXPECT_EQ(m_dialog->Firmware(), 2);
}

// At the second target a silent camera check repeats itself once, then asks.
TEST_F(KavioEnumerationWithService, AtTheSecondTargetOneSilentCheckRepeatsItself)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    // The service counts four cameras; the bar has two.
    ASSERT_NO_FATAL_FAILURE(StartBoard(kOlderFirmware, 2));
    ASSERT_NO_FATAL_FAILURE(ShowAndStart());
    ASSERT_NO_FATAL_FAILURE(EnumerateToTheSecondTarget());
    EXPECT_EQ(m_dialog->Retries(), 1);
    ASSERT_TRUE(Within([&] { return m_dialog->Alive() == 2; })) << Log();
    const size_t queries = SettingsQueries();
    Answerer answerer({QMessageBox::No});
    m_dialog->showBadCamerasMessage();
    EXPECT_TRUE(answerer.Seen().isEmpty());
    EXPECT_TRUE(m_dialog->BadCamerasTimer()->isActive());
    EXPECT_TRUE(Within([&] { return SettingsQueries() == queries + 1; })) << Log();
    m_dialog->showBadCamerasMessage();
    EXPECT_EQ(answerer.Seen(),
              QStringList{"Message|One or more cameras are not responding.  Would you like to try again?"});
    EXPECT_FALSE(m_dialog->isVisible());
}
