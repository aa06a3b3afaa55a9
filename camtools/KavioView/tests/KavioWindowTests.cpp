// The window on a Kavio camera board (model 139) against the real service and the legacy camera
// bar simulator: the cameras of its system type, a capture that clears and refills only the
// chosen bands (pixels handed to the viewer as the SDK hands them over), the Update action
// following the choice, the default file, saving in the default file's format and a failing save.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFrame>
#include <QImageReader>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "BoardOneServiceTest.h"
#include "CImageFrame.h"
#include "CImageViewer.h"
#include "CViewQt.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
#include "CameraBoardAnswers.h"
#include "NetNamespace.h"
#include "OnlineHelp.h"
#include "QtEventually.h"
#include "QtTestApplication.h"
#include "TestOutput.h"

namespace kavio_window_tests {

constexpr int kWaitMs = 30000;
constexpr int kNamespaceMs = 120000;
constexpr int kBand = 21 * 648;

class KavioWindowTest : public zbtest::BoardOneServiceTest {
protected:
    // Board 1 a Kavio board with a bar of three cameras; this process its client; the window.
    void StartWindow()
    {
        ASSERT_NO_FATAL_FAILURE(Prepare());
        m_simulator = std::make_unique<zbtest::CControllerSimulator>(zbtest::KavioBoardProfile(3), std::getenv("TMPDIR"));
        shelltest::EnterSimulatorBoard(m_simulator->LinkPath(), false);
        shelltest::WriteServiceInt("Board1", "IsProjected", 0);
        m_service = Start();
        ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*m_service));
        ASSERT_TRUE(LoggedWithin("STATUS CHANGE from BOARD_ANALYZING_DATA to BOARD_OPEN", kWaitMs)) << Log();
        ASSERT_NE(zbtest::DiscoverServicePort(kWaitMs), 0) << Log();
        setenv("DISPLAY", m_x->Display().c_str(), 1);
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        m_application = std::make_unique<QtTestApplication>("xcb", "zbkavioview_tests");
        m_sdk = std::make_unique<CZBSDK2>(false);
        m_advanced = std::make_unique<CZBSDK2Advanced>(nullptr);
        CZBSDK2BoardSettings settings(m_sdk.get());
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return settings.ZBSDKGetBoardModelNumber(1) == 139; }, kWaitMs))
            << Log();
        // The bar reports its three cameras.
        const zbtest::SimulatorReply three = zbtest::KavioSystemTypeReport(3);
        m_simulator->SendFrame(three.command, three.payload);
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return settings.ZBSDKGetKavioSystemType(1) == 3; }, kWaitMs))
            << "model " << int(settings.ZBSDKGetBoardModelNumber(1)) << " type " << settings.ZBSDKGetKavioSystemType(1)
            << "\n" << Log();
        m_window = std::make_unique<CViewQt>(1, "KavioView-1", m_sdk.get(), m_advanced.get(), false);
        m_window->m_nUpdateDelayMs = 0;
        m_viewer = m_window->Viewer();
        m_viewer->m_nKavioDelayMs = 50;
        QObject::connect(m_viewer, &CImageViewer::onData, [this](int offset, int) { ++m_dataAt[offset]; });
        m_window->show();
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_window->isVisible(); }, kWaitMs));
    }

    const uchar* Band(int band) const { return m_viewer->Image()->constBits() + band * kBand; }
    bool BandIs(int band, uchar value) const
    {
        for (int i = 0; i < 20 * 648; ++i)
            if (Band(band)[i] != value)
                return false;
        return true;
    }
    // The camera's whole band as one delivery of `value`, then the end of the camera.
    void Deliver(int camera, uchar value)
    {
        std::vector<unsigned char> pixels(20 * 648, value);
        m_viewer->OnKavioCameraPixels(pixels.data(), static_cast<int>(pixels.size()), KAVIO_TARGET(camera), 0);
        m_viewer->OnKavioCameraPixels(pixels.data(), 0, KAVIO_TARGET(camera), 1);
    }
    // A capture of the checked cameras (camera: band), each band filled with `value` once cleared.
    void Capture(const std::vector<std::pair<int, int>>& cameras, uchar value)
    {
        const std::map<int, int> before = m_dataAt;
        m_window->UpdateAction()->trigger();
        for (const auto& cb : cameras) {
            const int offset = cb.second * kBand;
            const int seen = before.count(offset) ? before.at(offset) : 0;
            ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_dataAt[offset] > seen; }, kWaitMs))
                << "band " << cb.second << " cleared";
            EXPECT_TRUE(BandIs(cb.second, 0));
            Deliver(cb.first, value);
        }
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_window->SaveAction()->isEnabled(); }, kWaitMs));
    }
    // Answers the next modal window with `answer` once it is shown.
    // Answers the first modal window of the given kind: a dialog just accepted stays the active
    // modal widget until its own loop has returned, which a loaded machine shows.
    template <typename Modal>
    void AnswerModal(std::function<void(QWidget*)> answer)
    {
        auto* timer = new QTimer(m_window.get());
        QObject::connect(timer, &QTimer::timeout, [timer, answer]() {
            if (QWidget* modal = qobject_cast<Modal*>(QApplication::activeModalWidget())) {
                timer->stop();
                answer(modal);
                timer->deleteLater();
            }
        });
        timer->start(20);
    }
    void Screenshot(QWidget* widget, const std::string& name)
    {
        widget->grab().save(QString::fromStdString(zbtest::TestOutputFolder() + "/kavioview-" + name + ".png"));
    }

    void TearDown() override
    {
        m_window.reset();
        m_advanced.reset();
        m_sdk.reset();
        m_application.reset();
        StopBoardOne();
    }

    std::unique_ptr<QtTestApplication> m_application;
    std::unique_ptr<CZBSDK2> m_sdk;
    std::unique_ptr<CZBSDK2Advanced> m_advanced;
    std::unique_ptr<CViewQt> m_window;
    CImageViewer* m_viewer = nullptr;
    std::map<int, int> m_dataAt;  // onData signals by offset
};

TEST_F(KavioWindowTest, SystemTypeThreeGivesThreeCamerasAndOnlyChosenBandsAreRefilled)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWindow());
    EXPECT_EQ(QSize(648, 62), m_viewer->Image()->size());
    for (int c = 0; c < 3; ++c) {
        ASSERT_NE(m_window->CameraBox(c), nullptr);
        EXPECT_EQ(QString("Camera %1").arg(c), m_window->CameraBox(c)->text());
        EXPECT_TRUE(m_window->CameraBox(c)->isChecked());
    }
    EXPECT_EQ(m_window->CameraBox(3), nullptr);
    EXPECT_FALSE(m_window->SamplePane()->isVisible());
    EXPECT_EQ("KavioImages.htm", m_window->HelpTopic());
    EXPECT_EQ(QFileInfo(QDir::home(), "KavioView-1.bmp").filePath(), m_window->DefaultFile().filePath());

    ASSERT_NO_FATAL_FAILURE(Capture({{0, 0}, {1, 1}, {2, 2}}, 0x40));
    EXPECT_TRUE(BandIs(0, 0x40) && BandIs(1, 0x40) && BandIs(2, 0x40));
    for (int x = 0; x < 648; ++x)
        ASSERT_EQ(0, m_viewer->Image()->constScanLine(20)[x]) << "separator row stays black";

    m_window->CameraBox(1)->click();
    ASSERT_NO_FATAL_FAILURE(Capture({{0, 0}, {2, 2}}, 0xC0));
    EXPECT_TRUE(BandIs(0, 0xC0));
    EXPECT_TRUE(BandIs(1, 0x40)) << "the unchosen camera keeps its picture";
    EXPECT_TRUE(BandIs(2, 0xC0));
    Screenshot(m_window.get(), "kavio-capture");

    m_window->ZoomAction()->trigger();
    EXPECT_EQ(QSize(1296, 124), m_window->Frame()->size());
    Screenshot(m_window.get(), "kavio-zoomed");
    m_window->ZoomAction()->trigger();
    EXPECT_EQ(QSize(648, 62), m_window->Frame()->size());
}

TEST_F(KavioWindowTest, HelpOpensTheBoardsTopicOrNamesThePageItCannotOpen)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWindow());
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    const std::string stubs = std::string(std::getenv("TMPDIR")) + "/help-path";
    const std::string record = stubs + "/opened";
    ASSERT_EQ(0, ::mkdir(stubs.c_str(), 0700));
    {
        std::ofstream opener(stubs + "/xdg-open");
        opener << "#!/bin/sh\nprintf '%s' \"$*\" > \"" << record << ".part\"\nmv \"" << record << ".part\" \"" << record
               << "\"\n";
    }
    ASSERT_EQ(0, ::chmod((stubs + "/xdg-open").c_str(), 0700));
    setenv("PATH", (stubs + ":" + path).c_str(), 1);
    QAction* help = nullptr;
    for (QAction* action : m_window->findChildren<QAction*>())
        if (action->text() == "Help")
            help = action;
    ASSERT_NE(help, nullptr);
    help->trigger();
    std::string opened;
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents(
        [&] {
            std::ifstream in(record);
            return in && std::getline(in, opened);
        },
        kWaitMs));
    EXPECT_EQ(0u, opened.find(std::string("http://") + kOnlineHelpHost + "/")) << opened;
    EXPECT_NE(std::string::npos, opened.find("#KavioImages.htm")) << opened;

    // No opener on PATH: one line names the page, the window stays.
    ::unlink((stubs + "/xdg-open").c_str());
    setenv("PATH", stubs.c_str(), 1);
    testing::internal::CaptureStderr();
    help->trigger();
    const std::string errors = testing::internal::GetCapturedStderr();
    setenv("PATH", path.c_str(), 1);
    EXPECT_NE(std::string::npos, errors.find("cannot open the help page http://")) << errors;
    EXPECT_NE(std::string::npos, errors.find("KavioImages.htm")) << errors;
    EXPECT_TRUE(m_window->isVisible());
}

TEST_F(KavioWindowTest, UpdateFollowsTheCameraChoice)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWindow());
    EXPECT_TRUE(m_window->UpdateAction()->isEnabled());
    EXPECT_FALSE(m_window->SaveAction()->isEnabled());
    for (int c = 0; c < 3; ++c)
        m_window->CameraBox(c)->click();
    EXPECT_FALSE(m_window->UpdateAction()->isEnabled());
    m_window->CameraBox(2)->click();
    EXPECT_TRUE(m_window->UpdateAction()->isEnabled());
    EXPECT_EQ(4, m_viewer->SelectedCameras());

    // Interactively the capture begins 2000 ms after "Update".
    m_window->m_nUpdateDelayMs = 2000;
    QElapsedTimer clock;
    clock.start();
    m_window->UpdateAction()->trigger();
    EXPECT_FALSE(m_window->CameraBox(0)->isEnabled()) << "the choice waits for the capture";
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_dataAt[2 * kBand] > 0; }, kWaitMs));
    EXPECT_GE(clock.elapsed(), 1900);
}

TEST_F(KavioWindowTest, SavingWritesTheDefaultFilesFormatAndAFailureIsShown)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWindow());
    ASSERT_NO_FATAL_FAILURE(Capture({{0, 0}, {1, 1}, {2, 2}}, 0x80));
    const QString path = QDir::home().filePath("x.png");
    AnswerModal<QFileDialog>([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ("Save file...", dialog->windowTitle());
        Screenshot(dialog, "save-dialog");
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept();
    });
    m_window->SaveAction()->trigger();
    QImageReader reader(path);
    EXPECT_EQ(QByteArray("bmp"), reader.format()) << "the default file's format";

    const QString bad = QDir::home().filePath("no-such-folder/y.png");
    QString seen;
    AnswerModal<QFileDialog>([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(bad);
        static_cast<QDialog*>(dialog)->accept();
        AnswerModal<QMessageBox>([&](QWidget* box) {
            auto* warning = qobject_cast<QMessageBox*>(box);
            ASSERT_NE(warning, nullptr);
            seen = warning->windowTitle() + "|" + warning->text() + "|" + warning->buttons().front()->text();
            Screenshot(warning, "save-failed");
            warning->buttons().front()->click();
        });
    });
    m_window->SaveAction()->trigger();
    EXPECT_EQ("Warning|Failed to save file \"" + bad + "\".|Ok", seen);
}

}  // namespace kavio_window_tests
