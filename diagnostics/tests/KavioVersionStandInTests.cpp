// The camera-board version dialog, opened from the tool bar, against a stand-in service: the
// table and its answers, the ten steps and their check boxes, the re-requests of the cameras up to
// the round limit, and the four large models without a display tool bar.

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include "CKavioVersionDialog.h"
#include "CZBDiagTiming.h"
#include "KavioBarStandInSupport.h"
#include "NetNamespace.h"
#include "WidgetChecks.h"

namespace kavio_version_stand_in_test {

using kavio_bar_stand_in::Ints;
using kavio_bar_stand_in::KavioBarStandInTest;
using Column = CKavioVersionDialog::Column;

class KavioVersionStandInTest : public KavioBarStandInTest {
protected:
    // Waits until Update is back, counting the timer's ticks.
    static bool Finishes(CKavioVersionDialog* dialog, int& ticks)
    {
        ticks = 0;
        QObject::connect(dialog->requestTimer(), &QTimer::timeout, dialog, [&ticks] { ++ticks; });
        return zbtest::EventuallyHandlingEvents([&] { return dialog->updateButton()->isEnabled(); }, 60000);
    }

    // The requests of the kinds the dialog sends: ids in order of arrival, with their ints.
    struct Asked {
        Ints qbarVersions, qbarChecksums, versions, checksums, serials;
    };
    Asked TakeAsked()
    {
        AwaitRequests();
        Asked asked{Sent(ZBSDKMsg::QBAR_GET_FW_VERSIONS, 2), Sent(ZBSDKMsg::QBAR_GET_FW_CHECKSUMS, 1),
                    Sent(ZBSDKMsg::KAVIO_GET_FW_VERSIONS, 2), Sent(ZBSDKMsg::KAVIO_GET_FW_CHECKSUMS, 2),
                    Sent(ZBSDKMsg::KAVIO_GET_SERIAL_NUMBERS, 2)};
        m_server->ClearRequests();
        return asked;
    }
    static Ints Targets(std::initializer_list<int> targets)
    {
        Ints found;
        for (int target : targets)
            found.push_back({1, target});
        return found;
    }
    // The cameras asked `rounds` times, each time 0 to 3.
    static Ints Cameras(int rounds)
    {
        Ints found;
        for (int round = 0; round < rounds; ++round)
            for (int camera = 0; camera < 4; ++camera)
                found.push_back({1, camera});
        return found;
    }
    // Answers sent and the field that shows each.
    struct Step {
        std::function<void()> send;
        QLineEdit* field;
        const char* shown;
    };
    template <size_t N>
    void Play(const Step (&steps)[N])
    {
        for (const Step& step : steps) {
            step.send();
            EXPECT_TRUE(Shows(step.field, step.shown)) << step.shown << ", shown " << step.field->text().toStdString();
        }
    }
    static Ints Concat(Ints first, const Ints& second)
    {
        first.insert(first.end(), second.begin(), second.end());
        return first;
    }
};

RUN_CASES_INSIDE_NET_NAMESPACE(KavioVersionStandInTest);

TEST_F(KavioVersionStandInTest, AnswersFillTheTable)
{
    CZBKaviobarWidget* bar = StartBar(139, 4);
    ASSERT_NE(bar, nullptr);
    CZBDiagTiming::TestTiming timing(1000);
    bool ran = false;
    panel_dialog_test::WhenModal<CKavioVersionDialog>([&](CKavioVersionDialog* dialog) {
        ran = true;
        ASSERT_NE(dialog->tunewellCheck(), nullptr);
        EXPECT_EQ(dialog->valueBox(0, CKavioVersionDialog::AppChecksum)->width(), 100);
        QStringList labels, checks, groups;
        for (QLabel* label : dialog->findChildren<QLabel*>())
            labels << label->text();
        for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
            checks << box->text();
        for (QGroupBox* group : dialog->findChildren<QGroupBox*>())
            groups << group->title();
        EXPECT_EQ(labels, QStringList({"Application Version", "Boot Loader Version", "Manufacturing Version",
                                       "Application Checksum", "Boot Loader Checksum", "Serial Numbers", "Kavio Master",
                                       "Camera 0", "Camera 1", "Camera 2", "Camera 3", "Board", "Tunewell"}));
        EXPECT_EQ(checks, QStringList({"Tunewell", "Kavio Versions", "Kavio Checksums", "Serial Numbers"}));
        EXPECT_EQ(groups, QStringList({"   ", "   "}));
        EXPECT_EQ(dialog->updateButton()->text(), "Update");
        EXPECT_EQ(dialog->closeButton()->text(), "Close");
        EXPECT_TRUE(dialog->windowTitle().isEmpty());
        EXPECT_TRUE(zbtest::CutOffTexts(*dialog).isEmpty()) << zbtest::CutOffTexts(*dialog).join("\n").toStdString();
        Click(dialog->updateButton());
        EXPECT_FALSE(dialog->updateButton()->isEnabled());
        const Step steps[] = {
            {[&] { SendVersions(8, 2, 2, 1); }, dialog->valueBox(0, CKavioVersionDialog::AppVersion), "2.1.0.0"},
            {[&] { SendVersions(8, 0x12, 5, 7); }, dialog->valueBox(0, CKavioVersionDialog::AppVersion), "2.1.5.7"},
            {[&] { SendVersions(1, 0x10, 4, 4); }, dialog->valueBox(2, CKavioVersionDialog::BootVersion), "0.0.4.4"},
            {[&] { SendVersions(3, 3, 9, 8); }, dialog->valueBox(4, CKavioVersionDialog::MfgVersion), "9.8.0.0"},
            {[&] { SendChecksum(2, 0, 31); }, dialog->valueBox(3, CKavioVersionDialog::BootChecksum), "0x001F"},
            {[&] { SendChecksum(8, 2, 0xBEEF1); }, dialog->valueBox(0, CKavioVersionDialog::AppChecksum), "0xBEEF1"},
            {[&] { SendSerial(0, "CAM0-77"); }, dialog->valueBox(1, CKavioVersionDialog::SerialNumber), "CAM0-77"},
            {[&] { SendSerial(16, "BOARD-9"); }, dialog->boardSerialBox(), "BOARD-9"},
            // An empty serial number and answers of unknown kinds or targets change nothing.
            {[&] {
                 SendSerial(0, "");
                 SendVersions(8, 1, 6, 6);
                 SendVersions(5, 2, 6, 6);
                 SendChecksum(2, 3, 5);
                 SendChecksum(2, 2, 0xAB);
             },
             dialog->valueBox(3, CKavioVersionDialog::AppChecksum), "0x00AB"},
        };
        Play(steps);
        EXPECT_EQ(dialog->valueBox(1, CKavioVersionDialog::SerialNumber)->text(), "CAM0-77");
        EXPECT_EQ(dialog->valueBox(0, CKavioVersionDialog::AppVersion)->text(), "2.1.5.7");
        EXPECT_EQ(dialog->valueBox(3, CKavioVersionDialog::MfgVersion)->text(), "0");
        EXPECT_EQ(dialog->versionNumber(0, CKavioVersionDialog::AppVersion, 3), 7);
        SaveScreenshot(*dialog, "camera-board-version-dialog");

        // A new collection clears the table and the numbers behind it.
        ASSERT_TRUE(Within([&] { return dialog->updateButton()->isEnabled(); }));
        Click(dialog->updateButton());
        for (int row = 0; row < CKavioVersionDialog::kRows; ++row)
            for (int column = 0; column < CKavioVersionDialog::ColumnCount; ++column)
                EXPECT_EQ(dialog->valueBox(row, Column(column))->text(), "0") << row << " " << column;
        EXPECT_EQ(dialog->boardSerialBox()->text(), "0");
        EXPECT_EQ(dialog->versionNumber(0, CKavioVersionDialog::AppVersion, 0), 0);
        SendVersions(8, 0x12, 3, 4);
        EXPECT_TRUE(Shows(dialog->valueBox(0, CKavioVersionDialog::AppVersion), "0.0.3.4"));
        Click(dialog->closeButton());
    });
    Press(bar->versionBtn());
    ASSERT_TRUE(ran);
}

TEST_F(KavioVersionStandInTest, DisplayToolBarAnswersAndTextChecksumsFillTheirFields)
{
    CZBKaviobarWidget* bar = StartBar(139, 4);
    ASSERT_NE(bar, nullptr);
    CZBDiagTiming::TestTiming timing(1000);
    bool ran = false;
    panel_dialog_test::WhenModal<CKavioVersionDialog>([&](CKavioVersionDialog* dialog) {
        ran = true;
        Click(dialog->updateButton());
        QLineEdit* barApp = dialog->tunewellBox(CKavioVersionDialog::TunewellAppVersion);
        QLineEdit* barBoot = dialog->tunewellBox(CKavioVersionDialog::TunewellBootVersion);
        QLineEdit* barAppSum = dialog->tunewellBox(CKavioVersionDialog::TunewellAppChecksum);
        QLineEdit* barBootSum = dialog->tunewellBox(CKavioVersionDialog::TunewellBootChecksum);
        ASSERT_TRUE(barApp && barBoot && barAppSum && barBootSum);
        const Step steps[] = {
            {[&] { SendQBarVersions(2, 3, 14); }, barApp, "3.14"},
            {[&] { SendQBarVersions(1, 1, 7); }, barBoot, "1.7"},
            {[&] { SendQBarChecksum(2, 171); }, barAppSum, "0x00AB"},
            {[&] { SendQBarChecksum(0, 0x1F); }, barBootSum, "0x001F"},
            {[&] { SendChecksumText(2, 0, "a1b2"); }, dialog->valueBox(3, CKavioVersionDialog::BootChecksum), "0xA1B2"},
            {[&] { SendChecksumText(8, 2, "beef"); }, dialog->valueBox(0, CKavioVersionDialog::AppChecksum), "0xBEEF"},
            // Other kinds and targets change nothing.
            {[&] {
                 SendQBarVersions(0, 9, 9);
                 SendQBarChecksum(3, 9);
                 SendChecksumText(16, 2, "ffff");
                 SendChecksumText(1, 3, "ffff");
                 SendChecksumText(1, 2, "c0de");
             },
             dialog->valueBox(2, CKavioVersionDialog::AppChecksum), "0xC0DE"},
        };
        Play(steps);
        EXPECT_EQ(barApp->text(), "3.14");
        EXPECT_EQ(barAppSum->text(), "0x00AB");
        EXPECT_EQ(dialog->valueBox(2, CKavioVersionDialog::BootChecksum)->text(), "0");
        EXPECT_EQ(dialog->boardSerialBox()->text(), "0");
        SaveScreenshot(*dialog, "camera-board-version-dialog-tool-bar");
        Click(dialog->closeButton());
    });
    Press(bar->versionBtn());
    ASSERT_TRUE(ran);
}

TEST_F(KavioVersionStandInTest, AllBoxesOffRunSilentStepsAndUpdateComesBackAtTheEighthTick)
{
    CZBKaviobarWidget* bar = StartBar(139, 4);
    ASSERT_NE(bar, nullptr);
    CZBDiagTiming::TestTiming timing(10);
    bool ran = false;
    panel_dialog_test::WhenModal<CKavioVersionDialog>([&](CKavioVersionDialog* dialog) {
        ran = true;
        for (QCheckBox* box : {dialog->tunewellCheck(), dialog->versionsCheck(), dialog->checksumsCheck(),
                               dialog->serialsCheck()}) {
            EXPECT_TRUE(box->isChecked());
            Click(box);
        }
        m_server->ClearRequests();
        Click(dialog->updateButton());
        EXPECT_EQ(dialog->requestTimer()->interval(), CZBDiagTiming::period(CZBDiagTiming::CameraVersionFirst));
        int ticks = 0;
        ASSERT_TRUE(Finishes(dialog, ticks));
        EXPECT_EQ(ticks, 8);
        EXPECT_FALSE(dialog->requestTimer()->isActive());
        EXPECT_EQ(dialog->requestTimer()->interval(), CZBDiagTiming::period(CZBDiagTiming::CameraVersionFirst))
            << "no serial numbers asked: the period stays";
        const Asked asked = TakeAsked();
        EXPECT_TRUE(asked.qbarVersions.empty() && asked.qbarChecksums.empty() && asked.versions.empty() &&
                    asked.checksums.empty() && asked.serials.empty());
        EXPECT_TRUE(timing.pauses().empty());
        Click(dialog->closeButton());
    });
    Press(bar->versionBtn());
    ASSERT_TRUE(ran);
}

TEST_F(KavioVersionStandInTest, AbsentCamerasAreAskedAgainUntilTheRoundLimit)
{
    CZBKaviobarWidget* bar = StartBar(139, 2);
    ASSERT_NE(bar, nullptr);
    CZBDiagTiming::TestTiming timing(10);
    bool ran = false;
    panel_dialog_test::WhenModal<CKavioVersionDialog>([&](CKavioVersionDialog* dialog) {
        ran = true;
        EXPECT_FALSE(dialog->rowLabel(1)->isEnabled());
        EXPECT_FALSE(dialog->valueBox(4, CKavioVersionDialog::SerialNumber)->isEnabled());
        EXPECT_TRUE(dialog->valueBox(2, CKavioVersionDialog::SerialNumber)->isEnabled());
        m_server->ClearRequests();
        Click(dialog->updateButton());
        // The master and cameras 1 and 2 answer everything at once; cameras 0 and 3 never.
        for (int target : {8, 1, 2}) {
            for (int kind : {2, 0, 3, 0x12, 0x10, 0x13})
                SendVersions(target, kind, 1, 2);
            SendChecksum(target, 2, 0x1234);
            SendChecksum(target, 0, 0x4321);
            SendSerial(target, "S");
        }
        ASSERT_TRUE(Shows(dialog->valueBox(3, CKavioVersionDialog::SerialNumber), "S"));
        int ticks = 0;
        ASSERT_TRUE(Finishes(dialog, ticks));
        EXPECT_GT(dialog->roundCounter(), 9);
        EXPECT_EQ(dialog->valueBox(1, CKavioVersionDialog::AppVersion)->text(), "0");
        EXPECT_EQ(dialog->valueBox(3, CKavioVersionDialog::AppVersion)->text(), "1.2.1.2");
        // Steps 1 to 10, then a tick asking the versions a tenth time, then the tick that ends.
        const Asked asked = TakeAsked();
        EXPECT_EQ(asked.qbarVersions, (Ints{{1, 1}, {1, 0}}));
        EXPECT_EQ(asked.qbarChecksums, Ints{{1}});
        EXPECT_EQ(asked.versions, Concat(Targets({8}), Cameras(7)));
        EXPECT_EQ(asked.checksums, Concat(Targets({8}), Cameras(4)));
        EXPECT_EQ(asked.serials, Concat(Concat(Concat(Targets({8}), Cameras(1)), Targets({16})), Cameras(1)));
        EXPECT_EQ(dialog->roundCounter(), 10);
        // Three pauses of 160 ms between the four requests of every camera group.
        const auto pauses = timing.pauses();
        EXPECT_EQ(pauses.size(), size_t(3 * (3 + 10)));
        for (const auto& pause : pauses)
            EXPECT_TRUE(pause.pause == CZBDiagTiming::CameraVersionRequest && pause.ms == 160);
        EXPECT_EQ(dialog->requestTimer()->interval(), CZBDiagTiming::period(CZBDiagTiming::CameraVersionLater));
        Click(dialog->closeButton());
    });
    Press(bar->versionBtn());
    ASSERT_TRUE(ran);
}

class KavioVersionLargeModelStandInTest : public KavioVersionStandInTest, public ::testing::WithParamInterface<int> {};

TEST_P(KavioVersionLargeModelStandInTest, NoDisplayToolBarTheFirstTickIsStepFourAndTheTimerKeepsOneSecond)
{
    RUN_INSIDE_NET_NAMESPACE();
    const int model = GetParam();
    CZBKaviobarWidget* bar = StartBar(model, 4);
    ASSERT_NE(bar, nullptr);
    CZBDiagTiming::TestTiming timing(10);
    bool ran = false;
    panel_dialog_test::WhenModal<CKavioVersionDialog>([&](CKavioVersionDialog* dialog) {
        ran = true;
        EXPECT_TRUE(dialog->isLargeModel());
        EXPECT_EQ(dialog->tunewellCheck(), nullptr);
        EXPECT_EQ(dialog->tunewellBox(CKavioVersionDialog::TunewellAppVersion), nullptr);
        EXPECT_EQ(dialog->valueBox(0, CKavioVersionDialog::AppChecksum)->width(), 300);
        EXPECT_EQ(dialog->valueBox(4, CKavioVersionDialog::BootChecksum)->width(), 300);
        if (model == 165)
            SaveScreenshot(*dialog, "camera-board-version-dialog-large-model");
        m_server->ClearRequests();
        Click(dialog->updateButton());
        ASSERT_TRUE(Within([&] { return dialog->stepCounter() > 0; }));
        EXPECT_EQ(dialog->stepCounter(), 4);
        EXPECT_EQ(Take(ZBSDKMsg::KAVIO_GET_FW_VERSIONS, 2).front(), (std::vector<int>{1, 8})) << "step 4 first";
        int ticks = 0;
        ASSERT_TRUE(Finishes(dialog, ticks));
        EXPECT_EQ(dialog->requestTimer()->interval(), CZBDiagTiming::period(CZBDiagTiming::CameraVersionFirst));
        const Asked asked = TakeAsked();
        EXPECT_TRUE(asked.qbarVersions.empty() && asked.qbarChecksums.empty());
        Click(dialog->closeButton());
    });
    Press(bar->versionBtn());
    ASSERT_TRUE(ran);
}

INSTANTIATE_TEST_SUITE_P(Large, KavioVersionLargeModelStandInTest, ::testing::Values(153, 157, 165, 168));

}  // namespace kavio_version_stand_in_test
