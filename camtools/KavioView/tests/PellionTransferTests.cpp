// The large camera boards' image transfer against the real service and a simulated ZBX520
// controller: the four pictures assembled, lost blocks asked for again, a silent camera skipped,
// a new frame width rebuilding the image, and an over-long delivery kept to its band.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <memory>
#include <string>

#include "BoardOneServiceTest.h"
#include "CImageFrame.h"
#include "CPellionImageViewer.h"
#include "CViewQt.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
#include "LargeCameraBoardAnswers.h"
#include "NetNamespace.h"
#include "QtEventually.h"
#include "QtTestApplication.h"
#include "TestOutput.h"

namespace pellion_transfer_tests {

using kavioview_test::LargeCameraBoardAnswers;
constexpr int kWaitMs = 30000;
constexpr int kNamespaceMs = 120000;

class PellionTransferTest : public zbtest::BoardOneServiceTest {
protected:
    // Board 1 as a ZBX520 (model 153), this process its client, and the window made.
    void StartWindow()
    {
        ASSERT_NO_FATAL_FAILURE(StartBoardOne(zbtest::QuickStandardProtocol2Profile(0x60)));
        m_answers.Install(*m_simulator);
        setenv("DISPLAY", m_x->Display().c_str(), 1);
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        m_application = std::make_unique<QtTestApplication>("xcb", "zbkavioview_tests");
        m_sdk = std::make_unique<CZBSDK2>(false);
        m_advanced = std::make_unique<CZBSDK2Advanced>(nullptr);
        CZBSDK2BoardSettings settings(m_sdk.get());
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return settings.ZBSDKGetBoardModelNumber(1) == 153; }, kWaitMs))
            << "model " << int(settings.ZBSDKGetBoardModelNumber(1)) << "\n" << Log();
        m_window = std::make_unique<CViewQt>(1, "KavioView-1", m_sdk.get(), m_advanced.get(), false);
        m_window->m_nUpdateDelayMs = 0;
        m_viewer = qobject_cast<CPellionImageViewer*>(m_window->Viewer());
        ASSERT_NE(m_viewer, nullptr);
        m_viewer->m_nFrameTimeoutMs = 2000;
        m_viewer->m_nMissingDataMs = 1500;
        m_window->show();
    }

    // Presses "Update" and waits until the capture has ended.
    void Capture()
    {
        m_heardFrom = m_simulator->Log().Entries().size();
        m_window->UpdateAction()->trigger();
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_window->SaveAction()->isEnabled(); }, kWaitMs))
            << Log();
    }

    // The 0xB3 commands heard since the capture began.
    std::vector<std::vector<uint8_t>> Heard() const
    {
        std::vector<std::vector<uint8_t>> heard;
        const auto entries = m_simulator->Log().Entries();
        for (size_t i = m_heardFrom; i < entries.size(); ++i)
            if (entries[i].IsFrom(0xB3))
                heard.push_back(entries[i].payload);
        return heard;
    }

    // How many pixels of camera c's band differ from its simulated picture (width x height).
    int Differences(int camera, int width, int height) const
    {
        const QImage& image = *m_viewer->Image();
        int differences = 0;
        for (int i = 0; i < width * height; ++i) {
            const int row = camera * (height + 1) + i / width;
            if (image.constScanLine(row)[i % width] != LargeCameraBoardAnswers::Pixel(camera, i))
                ++differences;
        }
        return differences;
    }

    // The pixels of camera c's 752 x 32 band that are not black.
    int Lit(int camera) const
    {
        int lit = 0;
        for (int row = camera * 33; row < camera * 33 + 32; ++row)
            for (int x = 0; x < 752; ++x)
                lit += m_viewer->Image()->constScanLine(row)[x] != 0;
        return lit;
    }

    static std::vector<uint8_t> Request(uint8_t bit, uint32_t offset, uint32_t length)
    {
        return {0x37, bit, 0x21, uint8_t(offset >> 24), uint8_t(offset >> 16), uint8_t(offset >> 8), uint8_t(offset),
                uint8_t(length >> 24), uint8_t(length >> 16), uint8_t(length >> 8), uint8_t(length)};
    }

    void Screenshot(const std::string& name)
    {
        m_window->grab().save(QString::fromStdString(zbtest::TestOutputFolder() + "/kavioview-" + name + ".png"));
    }

    void TearDown() override
    {
        m_window.reset();
        m_advanced.reset();
        m_sdk.reset();
        m_application.reset();
        StopBoardOne();
    }

    LargeCameraBoardAnswers m_answers;
    std::unique_ptr<QtTestApplication> m_application;
    std::unique_ptr<CZBSDK2> m_sdk;
    std::unique_ptr<CZBSDK2Advanced> m_advanced;
    std::unique_ptr<CViewQt> m_window;
    CPellionImageViewer* m_viewer = nullptr;
    size_t m_heardFrom = 0;
};

TEST_F(PellionTransferTest, FourCamerasAreAssembledEqualToTheirPictures)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWindow());
    for (int c = 0; c < 4; ++c)
        EXPECT_TRUE(m_window->CameraBox(c)->isChecked());
    ASSERT_NO_FATAL_FAILURE(Capture());
    EXPECT_EQ(m_viewer->RemainingCountWidth(), 2);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(0, Differences(c, 752, 32)) << "camera " << c;
    const auto heard = Heard();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ((std::vector<uint8_t>{0x37, 1, 0x11}), heard.front());
    EXPECT_EQ(Request(1, 0, 752 * 32), heard.at(1));
    EXPECT_EQ((std::vector<uint8_t>{0x37, 8, 0x12}), heard.back());
    EXPECT_TRUE(m_window->SamplePane()->isVisible());
    EXPECT_EQ("ZBX520Images.htm", m_window->HelpTopic());
    const QLabel* sample = m_window->SamplePicture();
    ASSERT_TRUE(sample->pixmap() && !sample->pixmap()->isNull()) << "the sample picture is shown";
    EXPECT_EQ(sample->size(), m_window->Frame()->size()) << sample->geometry().x() << "," << sample->geometry().y();
    Screenshot("pellion-capture");

    // The viewer has the service forward the controller's image packets for as long as it lives.
    m_window.reset();
    m_viewer = nullptr;
    struct RawRecorder : CZBSDK2AdvancedEventHandler {
        void OnRawDataFromController(int board, int rawId, unsigned char*, int) override
        {
            if (board == 1 && rawId == 0xB3)
                ++heard;
        }
        int heard = 0;
    } recorder;
    m_advanced->SetEventHandler(&recorder);
    const auto pump = [&] { return m_sdk->ZBSDKProcessData(), recorder.heard > 0; };
    QTest::qWait(1000);
    m_simulator->SendFrame(0xB3, {0x37, 1, 0x11, 0x02, 0xF0, 0x00, 0x20});
    EXPECT_FALSE(zbtest::EventuallyHandlingEvents(pump, 1500)) << "released with the viewer";
    CZBSDK2Diag diag(nullptr);
    diag.ZBSDKRequestRawData(1, 0xB3, true);
    QTest::qWait(1000);
    m_simulator->SendFrame(0xB3, {0x37, 1, 0x11, 0x02, 0xF0, 0x00, 0x20});
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents(pump, kWaitMs)) << "forwarded when asked for";
    diag.ZBSDKRequestRawData(1, 0xB3, false);
    m_advanced->SetEventHandler(nullptr);
}

struct LossCase {
    const char* name;
    int lostBlock;
    bool atOnce;  // asked for again when the final block shows the gap
};

TEST_F(PellionTransferTest, LostBlocksAreAskedForAgain)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWindow());
    const LossCase cases[] = {{"middle", 3, true}, {"last", -2, false}};
    m_viewer->m_nMissingDataMs = 3000;
    m_window->CameraBox(1)->click();
    m_window->CameraBox(2)->click();
    m_window->CameraBox(3)->click();
    for (const LossCase& c : cases) {
        LargeCameraBoardAnswers::Camera camera;
        camera.lostBlock = c.lostBlock;
        m_answers.Reset();
        m_answers.SetCamera(0, camera);
        ASSERT_NO_FATAL_FAILURE(Capture());
        EXPECT_EQ(0, Differences(0, 752, 32)) << c.name;
        const uint32_t lostAt = c.lostBlock >= 0 ? uint32_t(c.lostBlock) * LargeCameraBoardAnswers::kBlockBytes
                                                 : (752 * 32 - 1) / LargeCameraBoardAnswers::kBlockBytes *
                                                       LargeCameraBoardAnswers::kBlockBytes;
        const auto heard = Heard();
        const auto again = std::find(heard.begin(), heard.end(), Request(1, lostAt, 752 * 32 - lostAt));
        EXPECT_NE(again, heard.end()) << c.name;
        // Asked at once: with the final block; else after the missing-data time.
        const auto entries = m_simulator->Log().Entries();
        int64_t lastBlockMs = 0, requestMs = 0;
        for (size_t i = m_heardFrom; i < entries.size(); ++i) {
            if (entries[i].direction == zbtest::LoggedFrame::Direction::kToHost && entries[i].command == 0xB3 &&
                requestMs == 0)
                lastBlockMs = entries[i].timeMs;
            if (entries[i].IsFrom(0xB3) && entries[i].payload == Request(1, lostAt, 752 * 32 - lostAt))
                requestMs = entries[i].timeMs;
        }
        if (c.atOnce)
            EXPECT_LT(requestMs - lastBlockMs, 2000) << c.name;
        else
            EXPECT_GE(requestMs - lastBlockMs, 2000) << c.name;
    }
}

// The times at which the simulator heard `command`, in ms.
std::vector<int64_t> HeardAt(const zbtest::CControllerSimulator& simulator, size_t from, const std::vector<uint8_t>& command)
{
    std::vector<int64_t> times;
    const auto entries = simulator.Log().Entries();
    for (size_t i = from; i < entries.size(); ++i)
        if (entries[i].IsFrom(0xB3) && entries[i].payload == command)
            times.push_back(entries[i].timeMs);
    return times;
}

TEST_F(PellionTransferTest, StrayPacketsAndLostRequestsDoNotStallTheCapture)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWindow());
    m_viewer->m_nFrameTimeoutMs = 5000;
    m_window->CameraBox(2)->click();
    m_window->CameraBox(3)->click();

    // Camera 1 stays silent; a late block of camera 0 arrives while camera 1's frame is awaited.
    LargeCameraBoardAnswers::Camera silent;
    silent.silent = true;
    m_answers.SetCamera(1, silent);
    m_heardFrom = m_simulator->Log().Entries().size();
    m_window->UpdateAction()->trigger();
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents(
        [&] { return !HeardAt(*m_simulator, m_heardFrom, {0x37, 2, 0x11}).empty(); }, kWaitMs))
        << Log();
    m_simulator->SendFrame(0xB3, {0x37, 1, 0x21, 0x00, 0x03, 9, 9, 9});
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_window->SaveAction()->isEnabled(); }, kWaitMs))
        << "the silent camera is still skipped\n" << Log();
    EXPECT_EQ(0, Differences(0, 752, 32));
    EXPECT_EQ(0, Lit(1));
    EXPECT_EQ(1u, HeardAt(*m_simulator, m_heardFrom, {0x37, 2, 0x12}).size());

    // The answer to the request made at once for a lost middle block goes lost as well: asked again
    // after the missing-data time.
    m_answers.Reset();
    LargeCameraBoardAnswers::Camera lossy;
    lossy.lostBlock = 3;
    lossy.unansweredAfterLoss = 1;
    m_answers.SetCamera(0, lossy);
    m_window->CameraBox(1)->click();
    ASSERT_NO_FATAL_FAILURE(Capture());
    EXPECT_EQ(0, Differences(0, 752, 32));
    const uint32_t lostAt = 3 * LargeCameraBoardAnswers::kBlockBytes;
    const auto again = HeardAt(*m_simulator, m_heardFrom, Request(1, lostAt, 752 * 32 - lostAt));
    ASSERT_EQ(2u, again.size()) << Log();
    EXPECT_GE(again[1] - again[0], m_viewer->m_nMissingDataMs - 100);
}

TEST_F(PellionTransferTest, SilentCameraIsSkippedAndNewWidthRebuildsTheImage)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWindow());
    LargeCameraBoardAnswers::Camera silent;
    silent.silent = true;
    m_answers.SetCamera(2, silent);
    LargeCameraBoardAnswers::Camera empty;
    empty.width = 0;
    m_answers.SetCamera(0, empty);
    ASSERT_NO_FATAL_FAILURE(Capture());
    EXPECT_EQ(0, Lit(0)) << "an empty frame leaves the band black";
    EXPECT_EQ(0, Differences(1, 752, 32));
    EXPECT_EQ(0, Differences(3, 752, 32));
    EXPECT_EQ(0, Lit(2)) << "the silent camera's band stays black";
    const auto heard = Heard();
    EXPECT_NE(std::find(heard.begin(), heard.end(), std::vector<uint8_t>{0x37, 4, 0x12}), heard.end());
    EXPECT_NE(std::find(heard.begin(), heard.end(), std::vector<uint8_t>{0x37, 1, 0x12}), heard.end());
    for (const auto& command : heard)
        EXPECT_FALSE(command.size() > 2 && command[1] == 1 && command[2] == 0x21) << "nothing asked of an empty frame";
    m_answers.Reset();

    const QSize frameSize = m_window->Frame()->size();
    LargeCameraBoardAnswers::Camera narrow;
    narrow.width = 640;
    for (int c = 0; c < 4; ++c)
        m_answers.SetCamera(c, narrow);
    ASSERT_NO_FATAL_FAILURE(Capture());
    EXPECT_EQ(QSize(640, 131), m_viewer->Image()->size());
    EXPECT_EQ(frameSize, m_window->Frame()->size());
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(0, Differences(c, 640, 32)) << "camera " << c;
    Screenshot("pellion-narrow");

    // A new height alone rebuilds the image too.
    LargeCameraBoardAnswers::Camera low;
    low.height = 20;
    for (int c = 0; c < 4; ++c)
        m_answers.SetCamera(c, low);
    ASSERT_NO_FATAL_FAILURE(Capture());
    EXPECT_EQ(QSize(752, 83), m_viewer->Image()->size());
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(0, Differences(c, 752, 20)) << "camera " << c;
}

TEST_F(PellionTransferTest, AFrameOfAnImpossibleSizeIsSkippedLikeAnEmptyOne)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWindow());
    LargeCameraBoardAnswers::Camera huge;
    huge.width = 0xFFFF;
    huge.height = 0xFFFF;
    m_answers.SetCamera(1, huge);
    ASSERT_NO_FATAL_FAILURE(Capture());
    EXPECT_EQ(QSize(752, 131), m_viewer->Image()->size()) << "the image is kept";
    EXPECT_EQ(0, Lit(1)) << "the camera's band stays black";
    EXPECT_EQ(0, Differences(0, 752, 32));
    EXPECT_EQ(0, Differences(2, 752, 32));
    EXPECT_EQ(0, Differences(3, 752, 32));
    for (const auto& command : Heard())
        EXPECT_FALSE(command.size() > 2 && command[1] == 2 && command[2] == 0x21) << "nothing asked of that frame";
}

TEST_F(PellionTransferTest, OverLongDeliveryStopsAtTheNextBand)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWindow());
    ASSERT_NO_FATAL_FAILURE(Capture());
    // Camera 0's band is full: more bytes run into its separator row, not into camera 1.
    CCameraPixelsEvent extra(QByteArray(3 * 752, '\xFF'), KAVIO_CAMERA_0, false);
    QCoreApplication::sendEvent(m_viewer, &extra);
    const QImage& image = *m_viewer->Image();
    for (int x = 0; x < 752; ++x)
        ASSERT_EQ(0xFF, image.constScanLine(32)[x]) << x;
    EXPECT_EQ(0, Differences(1, 752, 32));
    // A block reply too short for its count field is dropped: nothing is asked again.
    m_heardFrom = m_simulator->Log().Entries().size();
    m_simulator->SendFrame(0xB3, {0x37, 8, 0x21, 0x00, 0x10});
    QTest::qWait(1500);
    EXPECT_TRUE(Heard().empty());
    // The last camera's band ends with the image.
    CCameraPixelsEvent tail(QByteArray(3 * 752, '\xFF'), KAVIO_CAMERA_3, false);
    QCoreApplication::sendEvent(m_viewer, &tail);
    EXPECT_EQ(0, Differences(2, 752, 32));
}

}  // namespace pellion_transfer_tests
