// The two-camera view over fake camera nodes under a private X server: the take-over from the
// service (stubs record "-stop" and "-start"), the window a user meets, the failure paths, and
// the service started again on every way out.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QPointer>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <memory>
#include <string>
#include <vector>

#include "CCorvexCameraParameterCodec.h"
#include "CCorvexCameraParameters.h"
#include "CCameraScene.h"
#include "CCorvexManager.h"
#include "ICorvexEngine.h"
#include "CCorvexView.h"
#include "CFullViewDlg.h"
#include "CSavePicDlg.h"
#include "CSyncFilterBase.h"
#include "QtEventually.h"
#include "CFakeCameraNodes.h"
#include "CFakeCameraPair.h"
#include "COutputStream.h"
#include "DeviceTree.h"
#include "Eventually.h"
#include "LauncherTestSupport.h"
#include "QtTestApplication.h"
#include "TestOutput.h"
#include "TestSandbox.h"
#include "XvfbFixture.h"

namespace w510_view_test {

constexpr uint16_t kParameterRecord = 2048;
const wchar_t kBoardId[] = L"0B8C_B000_W50";

// A camera's parameter record without lens, calibration or bezel data.
std::vector<uint8_t> BareRecord(unsigned char id)
{
    CCorvexCameraParameters parameters;
    parameters.SetCameraID(id);
    CMemoryBufferOutputStream out;
    EXPECT_EQ(S_OK, CCorvexCameraParameterCodec::Encode(&out, &parameters, CCorvexCameraParameterCodec::kLatestVersion));
    return std::vector<uint8_t>(out.Data(), out.Data() + out.GetSize());
}

void Shot(QWidget& widget, const std::string& name)
{
    widget.grab().save(QString::fromStdString(zbtest::TestOutputFolder() + "/" + name + ".png"));
}

struct Box {
    std::string title, text;
    const QWidget* parent = nullptr;
};

class W510ViewTest : public launchertest::LauncherTest {
protected:
    static void SetUpTestSuite() { zbtest::XvfbTest::SetUpTestSuite(); }
    static void TearDownTestSuite() { zbtest::XvfbTest::TearDownTestSuite(); }

    void SetUp() override
    {
        ASSERT_TRUE(zbtest::XvfbTest::ServerRunning());
        launchertest::LauncherTest::SetUp();
        m_application = std::make_unique<QtTestApplication>("xcb", "W510View");
        m_tree = std::make_unique<zbtest::CDeviceTree>();
        m_sysfs = std::make_unique<CFakeCameraSysfs>(*m_tree);
        m_nodes = std::make_unique<CFakeV4L2Device>();
        m_answer = new QTimer(qApp);
        QObject::connect(m_answer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal->isVisible() && m_onModal && m_onModal(modal))
                return;
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box || !box->isVisible())
                return;
            m_boxes.push_back({box->windowTitle().toStdString(), box->text().toStdString(), box->parentWidget()});
            Shot(*box, "w510view-warning");
            box->done(QMessageBox::Ok);
        });
        m_answer->start(50);
    }

    void TearDown() override
    {
        delete m_answer;
        m_nodes.reset();
        m_sysfs.reset();
        m_tree.reset();
        m_application.reset();
        launchertest::LauncherTest::TearDown();
    }

    void AddCameras()
    {
        AddFakeCameraPair(*m_sysfs, *m_nodes, "W5", kParameterRecord, [](unsigned char camera) { return BareRecord(camera); });
    }

    // The service stub's arguments once `count` copies have run, sorted (process ids may wrap, so
    // the order of runs is checked by asking while the view lives).
    std::vector<std::string> ServiceArguments(size_t count)
    {
        std::vector<std::string> records;
        EXPECT_TRUE(zbtest::Eventually([&] { return (records = Records()).size() >= count && StubsSettled(); }, 10000));
        std::vector<std::string> arguments;
        for (const std::string& record : records) {
            const launchertest::Call call = ReadCall(record);
            arguments.push_back(call.size() > 1 ? call[1] : std::string());
        }
        std::sort(arguments.begin(), arguments.end());
        return arguments;
    }

    template <class W>
    static W* Button(QWidget& window, const char* text)
    {
        for (W* widget : window.findChildren<W*>())
            if (widget->text() == QString::fromUtf8(text))
                return widget;
        return nullptr;
    }

    static QPushButton* CloseButton(QWidget& window)
    {
        return window.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close);
    }

    std::unique_ptr<QtTestApplication> m_application;
    std::unique_ptr<zbtest::CDeviceTree> m_tree;
    std::unique_ptr<CFakeCameraSysfs> m_sysfs;
    std::unique_ptr<CFakeV4L2Device> m_nodes;
    QTimer* m_answer = nullptr;
    std::function<bool(QWidget*)> m_onModal;  // true: the modal window was dealt with
    std::vector<Box> m_boxes;
};

TEST_F(W510ViewTest, CamerasWithoutParametersAreReadyWithoutVideo)
{
    Stub("drivers/bin/ZENTABoardService");
    AddCameras();
    {
        CCorvexView view(kBoardId, nullptr, Qt::WindowFlags(), 10);
        view.show();
        EXPECT_EQ(std::vector<std::string>{"-stop"}, ServiceArguments(1));
        EXPECT_EQ("W510View - ZENTA Diagnostics", view.windowTitle().toStdString());
        EXPECT_FALSE(view.windowIcon().isNull());
        EXPECT_EQ("Ready.", view.statusBar()->currentMessage().toStdString());
        ASSERT_NE(nullptr, view.board());
        EXPECT_FALSE(view.board()->IsOperatingMode(CCorvexBoard::OPERATING_MODE_NORMAL_VIEW));
        EXPECT_TRUE(Button<QPushButton>(view, "Left Camera Full View")->isEnabled());
        EXPECT_TRUE(Button<QPushButton>(view, "Right Camera Full View")->isEnabled());
        EXPECT_FALSE(Button<QPushButton>(view, "Image Capture")->isEnabled());
        EXPECT_TRUE(CloseButton(view)->isEnabled());
        QCheckBox* annotations = Button<QCheckBox>(view, "Turn on Annotations");
        ASSERT_NE(nullptr, annotations);
        EXPECT_TRUE(annotations->isChecked());
        QLabel* strip = nullptr;
        for (QLabel* label : view.findChildren<QLabel*>())
            if (label->size() == QSize(640, 40))
                strip = label;
        EXPECT_NE(nullptr, strip) << "the strip label is 640 x 40";
        EXPECT_TRUE(m_boxes.empty());
        Shot(view, "w510view-main");
    }
    EXPECT_EQ((std::vector<std::string>{"-start", "-stop"}), ServiceArguments(2));
}

// A board that cannot be opened: the status says why, the warning follows, only Close is usable,
// and the service starts again when the window goes.
struct FailureCase {
    const char* name;
    bool cameras;
    bool serviceInstalled;
    const wchar_t* id;
    const char* status;
};

class W510ViewFailureTest : public W510ViewTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(W510ViewFailureTest, OnlyCloseStaysUsable)
{
    const FailureCase& c = GetParam();
    if (c.serviceInstalled)
        Stub("drivers/bin/ZENTABoardService");
    if (c.cameras)
        AddCameras();
    ::testing::internal::CaptureStderr();
    {
        CCorvexView view(c.id, nullptr, Qt::WindowFlags(), 10);
        if (c.serviceInstalled)
            EXPECT_EQ(std::vector<std::string>{"-stop"}, ServiceArguments(1));
        EXPECT_EQ(c.status, view.statusBar()->currentMessage().toStdString());
        ASSERT_EQ(1u, m_boxes.size());
        EXPECT_EQ("WARNING", m_boxes[0].title);
        EXPECT_EQ("W510 View failed to get video stream.", m_boxes[0].text);
        EXPECT_EQ(nullptr, view.board());
        for (const char* text : {"Left Camera Full View", "Right Camera Full View", "Image Capture"})
            EXPECT_FALSE(Button<QPushButton>(view, text)->isEnabled()) << text;
        EXPECT_TRUE(CloseButton(view)->isEnabled());
    }
    const std::string errors = ::testing::internal::GetCapturedStderr();
    if (c.serviceInstalled) {
        EXPECT_EQ((std::vector<std::string>{"-start", "-stop"}), ServiceArguments(2));
        EXPECT_EQ(std::string::npos, errors.find("cannot start")) << errors;
    } else {
        // The start is tried all the same, and a line names the program that is missing.
        EXPECT_NE(std::string::npos, errors.find("W510View: cannot start the board service: " + Drivers() +
                                                 "/ZENTABoardService is missing or not executable\n"))
            << errors;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boards, W510ViewFailureTest,
    ::testing::Values(FailureCase{"NoCameras", false, true, kBoardId, "Failed to enumerate boards."},
                      FailureCase{"OtherBoard", true, true, L"0B8C_B000_NONE", "Failed to enumerate boards."},
                      // No service to stop: five tries, no wait, the take-over all the same.
                      FailureCase{"NoServiceNoCameras", false, false, kBoardId, "Failed to enumerate boards."}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// An engine that throws the error code as the camera engine's streams do.
class CThrowingEngine : public ICorvexEngine {
public:
    HRESULT EnumerateCameras(std::vector<std::shared_ptr<ICorvexCamera>>&) override { throw static_cast<long>(E_FAIL); }
    std::unique_ptr<CCorvexBoard> MakeBoard(const CAtlString&, const std::vector<std::shared_ptr<ICorvexCamera>>&) override
    {
        throw static_cast<long>(E_FAIL);
    }
};

TEST_F(W510ViewTest, AnEngineExceptionEndsInTheWarningAndTheServiceStillStarts)
{
    Stub("drivers/bin/ZENTABoardService");
    CThrowingEngine engine;
    CCorvexView::SetManagerFactory([&] {
        auto* manager = new CCorvexManager;
        manager->SetEngine(&engine);
        return manager;
    });
    {
        CCorvexView view(kBoardId, nullptr, Qt::WindowFlags(), 10);
        CCorvexView::SetManagerFactory(nullptr);
        EXPECT_EQ(std::vector<std::string>{"-stop"}, ServiceArguments(1));
        ASSERT_EQ(1u, m_boxes.size());
        EXPECT_EQ("W510 View failed to get video stream.", m_boxes[0].text);
        EXPECT_EQ(nullptr, view.board());
        EXPECT_TRUE(CloseButton(view)->isEnabled());
        EXPECT_FALSE(Button<QPushButton>(view, "Image Capture")->isEnabled());
    }
    EXPECT_EQ((std::vector<std::string>{"-start", "-stop"}), ServiceArguments(2));
}

// Frames keep coming from both cameras of a ready board on a thread of their own while it lives.
class CMovingFrames {
public:
    CMovingFrames(CCameraScene& scene, CFakeV4L2Device& nodes)
        : m_player(scene, nodes, "/dev/video0", "/dev/video1"), m_thread([this] {
              while (!m_stop)
                  m_player.PlayEmpty(1, 200);
          })
    {
    }
    ~CMovingFrames()
    {
        m_stop = true;
        m_thread.join();
    }

private:
    CScenePlayer m_player;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

class W510ViewLiveTest : public W510ViewTest {
protected:
    void AddReadyCameras()
    {
        AddFakeCameraPair(*m_sysfs, *m_nodes, "W5", CCameraScene::kFlashRecordAddress,
                          [this](unsigned char camera) { return m_scene.FlashRecord(camera); });
    }

    static QLabel* StripLabel(QWidget& view)
    {
        for (QLabel* label : view.findChildren<QLabel*>())
            if (label->size() == QSize(640, 40))
                return label;
        return nullptr;
    }

    // Whether a strip image of 640 x 40 arrives in the label after it was emptied.
    static bool StripArrives(QLabel& strip)
    {
        strip.clear();
        return zbtest::EventuallyHandlingEvents(
            [&] { return strip.pixmap() && !strip.pixmap()->isNull() && strip.pixmap()->size() == QSize(640, 40); },
            20000);
    }

    CCameraScene m_scene;
};

TEST_F(W510ViewLiveTest, StripImagesArriveAndResumeAfterTheFullView)
{
    Stub("drivers/bin/ZENTABoardService");
    AddReadyCameras();
    CMovingFrames frames(m_scene, *m_nodes);
    {
        CCorvexView view(kBoardId, nullptr, Qt::WindowFlags(), 10);
        view.show();
        ASSERT_NE(nullptr, view.board());
        EXPECT_EQ(std::vector<std::string>{"-stop"}, ServiceArguments(1));
        EXPECT_EQ("Ready.", view.statusBar()->currentMessage().toStdString());
        EXPECT_TRUE(view.board()->IsOperatingMode(CCorvexBoard::OPERATING_MODE_NORMAL_VIEW));
        EXPECT_FALSE(view.board()->IsOperatingMode(CCorvexBoard::OPERATING_MODE_NORMAL));
        EXPECT_TRUE(Button<QPushButton>(view, "Image Capture")->isEnabled());
        QLabel* strip = StripLabel(view);
        ASSERT_NE(nullptr, strip);
        ASSERT_TRUE(StripArrives(*strip));
        Shot(view, "w510view-live");

        // The full view of the right camera runs in mode 8 until closed.
        std::string title;
        bool fullViewMode = false;
        bool imageShown = false;
        m_onModal = [&](QWidget* modal) {
            auto* dialog = qobject_cast<CFullViewDlg*>(modal);
            if (!dialog)
                return false;
            title = dialog->windowTitle().toStdString();
            fullViewMode = view.board()->IsOperatingMode(CCorvexBoard::OPERATING_MODE_FULL_VIEW);
            QLabel* image = dialog->findChild<QLabel*>();
            imageShown = zbtest::EventuallyHandlingEvents([&] { return image->pixmap() && !image->pixmap()->isNull(); },
                                                          20000);
            Shot(*dialog, "w510view-full-view");
            dialog->close();
            return true;
        };
        Button<QPushButton>(view, "Right Camera Full View")->click();
        m_onModal = nullptr;
        EXPECT_EQ("Right Camera", title);
        EXPECT_TRUE(fullViewMode);
        EXPECT_TRUE(imageShown) << "the camera's full image arrives in the dialog";
        EXPECT_TRUE(view.board()->IsOperatingMode(CCorvexBoard::OPERATING_MODE_NORMAL_VIEW));
        EXPECT_FALSE(view.board()->IsOperatingMode(CCorvexBoard::OPERATING_MODE_FULL_VIEW));
        EXPECT_TRUE(StripArrives(*strip)) << "the strip view resumes";
    }
    EXPECT_EQ((std::vector<std::string>{"-start", "-stop"}), ServiceArguments(2));
}

// The strip capture from the main window, answered with `saveAs`; the dialog up is handed over
// once it appears. Returns whether the count-down ran to its end.
static bool CaptureStrip(CCorvexView& view, std::function<bool(QWidget*)>& onModal, const std::string& saveAs,
                         std::string& proposed, const QWidget*& saveParent)
{
    onModal = [&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog)
            return false;
        proposed = dialog->selectedFiles().value(0).toStdString();
        saveParent = dialog->parentWidget();
        dialog->selectFile(QString::fromStdString(saveAs));
        static_cast<QDialog*>(dialog)->accept();
        return true;
    };
    view.setCaptureTickMs(20);
    for (QPushButton* button : view.findChildren<QPushButton*>())
        if (button->text() == "Image Capture")
            button->click();
    QPointer<CSavePicDlg> capture = view.findChild<CSavePicDlg*>();
    if (!capture)
        return false;
    Shot(*capture, "w510view-capture");
    const bool ended = zbtest::EventuallyHandlingEvents([&] { return capture.isNull(); }, 30000);
    onModal = nullptr;
    return ended;
}

TEST_F(W510ViewLiveTest, TheStripCaptureIsSavedAsThirtyTwoBitPng)
{
    Stub("drivers/bin/ZENTABoardService");
    AddReadyCameras();
    const std::string home = zbtest::SandboxPath("w510-home");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(home)));
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", home.c_str(), 1);
    CMovingFrames frames(m_scene, *m_nodes);
    {
        CCorvexView view(kBoardId, nullptr, Qt::WindowFlags(), 10);
        view.show();
        std::string proposed;
        const QWidget* saveParent = nullptr;
        ASSERT_TRUE(CaptureStrip(view, m_onModal, home + "/strip.png", proposed, saveParent));
        EXPECT_EQ(home + "/StripView.png", proposed);
        EXPECT_EQ(&view, saveParent) << "\"Save As\" comes over the window, not over the closed dialog";
        EXPECT_TRUE(m_boxes.empty());
        const QImage saved(QString::fromStdString(home + "/strip.png"), "PNG");
        EXPECT_EQ(QSize(640, 40), saved.size());
        EXPECT_FALSE(saved.hasAlphaChannel()) << "32-bit RGB, the fourth byte 255";
    }
    setenv("HOME", savedHome.c_str(), 1);
    EXPECT_EQ((std::vector<std::string>{"-start", "-stop"}), ServiceArguments(2));
}

TEST_F(W510ViewLiveTest, ACaptureWithoutFramesEndsInTheFailureBox)
{
    Stub("drivers/bin/ZENTABoardService");
    AddReadyCameras();
    {
        CCorvexView view(kBoardId, nullptr, Qt::WindowFlags(), 10);
        view.show();
        ASSERT_TRUE(view.board() && view.board()->IsOperatingMode(CCorvexBoard::OPERATING_MODE_NORMAL_VIEW));
        std::string proposed;
        const QWidget* saveParent = nullptr;
        ASSERT_TRUE(CaptureStrip(view, m_onModal, "", proposed, saveParent));
        EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return !m_boxes.empty(); }, 10000));
        ASSERT_EQ(1u, m_boxes.size());
        EXPECT_EQ("The save operation is failed.", m_boxes[0].text);
        EXPECT_EQ(&view, m_boxes[0].parent) << "the box comes over the window, not over the closed dialog";
        EXPECT_TRUE(proposed.empty()) << "no save dialog";
    }
    EXPECT_EQ((std::vector<std::string>{"-start", "-stop"}), ServiceArguments(2));
}

}  // namespace w510_view_test
