// The two-camera board panel: its buttons, the viewer's start and the restore of the cameras'
// factory parameters over fake cameras, with the board service stopped and always started again.

#include <QPushButton>
#include <QTest>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "CZBCorvexWidget.h"
#include "ICorvexEngine.h"
#include "W510TestSupport.h"
#include "NetNamespace.h"
#include "WidgetChecks.h"

namespace w510_panel_test {

using w510_test_support::Box;
typedef std::vector<std::string> ProgramCall;

const QString kMessageText = QStringLiteral("Succeeded to restore camera factory defaults: \n");
const QString kLoadFailureText = QStringLiteral("Failed to load camera factory defaults: \n");

// An engine whose enumeration throws, as the engine's own failures do.
class CThrowingEngine : public ICorvexEngine {
public:
    HRESULT EnumerateCameras(std::vector<std::shared_ptr<ICorvexCamera>>&) override
    {
        throw std::runtime_error("camera engine failure");
    }
    std::unique_ptr<CCorvexBoard> MakeBoard(const CAtlString&, const std::vector<std::shared_ptr<ICorvexCamera>>&) override
    {
        return nullptr;
    }
};

// The panel with the manager of its restore over the throwing engine.
class CThrowingCorvexWidget : public CZBCorvexWidget {
public:
    using CZBCorvexWidget::CZBCorvexWidget;

protected:
    std::unique_ptr<CCorvexManager> createCameraManager() override
    {
        auto manager = std::make_unique<CCorvexManager>();
        manager->SetEngine(&m_engine);
        return manager;
    }

private:
    CThrowingEngine m_engine;
};

class W510PanelTest : public w510_test_support::W510StandInTest {
protected:
    void ShowPanel(CZBCorvexWidget* panel)
    {
        m_panel.reset(panel);
        m_panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_panel.get()));
    }
    void ShowPanel() { ShowPanel(new CZBCorvexWidget(m_workbench.get(), nullptr)); }

    void Restore() { QTest::mouseClick(m_panel->defaultButton(), Qt::LeftButton); }

    // Both cameras' identifiers in m_cameras, each with a factory record of exposure 35 and
    // frame rate 50 in the store.
    void StoreBothFactoryRecords()
    {
        m_cameras = CameraIdentifiers();
        ASSERT_EQ(m_cameras.size(), 2u);
        for (size_t i = 0; i < 2; ++i)
            ASSERT_NO_FATAL_FAILURE(StoreFactoryRecord(m_cameras[i].second, w510_test_support::Record(static_cast<unsigned char>(i), 35, 50)));
    }

    void TearDown() override
    {
        m_panel.reset();
        W510StandInTest::TearDown();
    }

    std::unique_ptr<CZBCorvexWidget> m_panel;
    std::vector<std::pair<std::string, std::string>> m_cameras;  // node and identifier
};

RUN_CASES_INSIDE_NET_NAMESPACE(W510PanelTest);

TEST_F(W510PanelTest, TheButtonsAndTheViewerStart)
{
    ASSERT_NO_FATAL_FAILURE(StartW510());
    ASSERT_NO_FATAL_FAILURE(ShowPanel());
    EXPECT_EQ(m_panel->frameStyle(), QFrame::Panel | QFrame::Raised);
    EXPECT_FALSE(m_panel->CorvexExposureBtn()->isEnabled()) << "until the workbench enables it";
    for (QPushButton* button : {m_panel->viewerButton(), m_panel->camerasButton(), m_panel->frameRateButton(),
                                m_panel->defaultButton()})
        EXPECT_TRUE(button->isEnabled()) << button->text().toStdString();
    SaveScreenshot(*m_panel, "w510-panel");
    EXPECT_EQ(zbtest::CutOffTexts(*m_panel).join("\n").toStdString(), "");

    QTest::mouseClick(m_panel->viewerButton(), Qt::LeftButton);
    EXPECT_EQ(Starts(1), (std::vector<ProgramCall>{{"W510View", "1"}}));
}

TEST_F(W510PanelTest, TheDialogButtonsOpenTheirDialogsModally)
{
    ASSERT_NO_FATAL_FAILURE(StartW510(40));
    ASSERT_NO_FATAL_FAILURE(ShowPanel());
    m_panel->CorvexExposureBtn()->setEnabled(true);
    struct Case {
        QPushButton* button;
        const char* title;
    };
    const Case cases[] = {{m_panel->camerasButton(), "W510 Camera Information"},
                          {m_panel->frameRateButton(), "Frame Rate"},
                          {m_panel->CorvexExposureBtn(), "Settings"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        QString title;
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(Within([] { return QApplication::activeModalWidget() != nullptr; }));
            QWidget* dialog = QApplication::activeModalWidget();
            title = dialog->windowTitle();
            dialog->close();
        });
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_EQ(title, QString::fromLatin1(c.title));
    }
    EXPECT_TRUE(NothingStarted()) << "closing writes nothing";
}

TEST_F(W510PanelTest, TwoCamerasWithRecordsAreBothRestoredBetweenOneStopAndOneStart)
{
    ASSERT_NO_FATAL_FAILURE(StartW510());
    ASSERT_NO_FATAL_FAILURE(StoreBothFactoryRecords());
    const auto& cameras = m_cameras;
    ASSERT_NO_FATAL_FAILURE(ShowPanel());

    m_boxShot = "w510-restore-caution";
    Restore();
    ASSERT_EQ(m_boxes.size(), 3u);
    EXPECT_EQ(m_boxes[0].title, QStringLiteral("CAUTION"));
    EXPECT_TRUE(m_boxes[0].text.startsWith(QStringLiteral("Contact ZENTA technical support")));
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(m_boxes[i + 1].title, QStringLiteral("MESSAGE"));
        EXPECT_EQ(m_boxes[i + 1].text, kMessageText + QString::fromStdString(cameras[i].second));
        const CCorvexCameraParameters flash = FlashRecord(cameras[i].first);
        EXPECT_EQ(flash.GetExposureValue(), 35) << cameras[i].first;
        EXPECT_EQ(flash.GetFrameRate(), 50) << cameras[i].first;
    }
    EXPECT_EQ(Starts(2), (std::vector<ProgramCall>{{"ZENTABoardService", "-stop"}, {"ZENTABoardService", "-start"}}));
    EXPECT_EQ(PausesAfterStops(), 1u);
    // Released before the service starts: every camera the restore opened was closed again.
    for (const auto& camera : cameras) {
        const CFakeV4L2NodeRecord record = m_nodes->Record(camera.first);
        EXPECT_EQ(record.opens, record.closes) << camera.first;
    }
}

TEST_F(W510PanelTest, AFirstCameraWithoutRecordGivesOneLoadFailureAndLeavesTheSecondAlone)
{
    ASSERT_NO_FATAL_FAILURE(StartW510());
    const auto cameras = CameraIdentifiers();
    ASSERT_EQ(cameras.size(), 2u);
    ASSERT_NO_FATAL_FAILURE(StoreFactoryRecord(cameras[1].second, w510_test_support::Record(1, 35, 50)));
    ASSERT_NO_FATAL_FAILURE(ShowPanel());

    m_answers = {QMessageBox::Ok};
    Restore();
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_boxes[1].title, QStringLiteral("CAUTION"));
    EXPECT_EQ(m_boxes[1].text, kLoadFailureText + QString::fromStdString(cameras[0].second));
    for (const auto& camera : cameras) {
        EXPECT_EQ(FlashRecord(camera.first).GetExposureValue(), 25) << camera.first << " untouched";
        EXPECT_EQ(m_nodes->Record(camera.first).flashWrites, 0) << camera.first;
    }
    EXPECT_EQ(Starts(2), (std::vector<ProgramCall>{{"ZENTABoardService", "-stop"}, {"ZENTABoardService", "-start"}}));
}

TEST_F(W510PanelTest, CancelInTheCautionBoxStopsNothing)
{
    ASSERT_NO_FATAL_FAILURE(StartW510());
    ASSERT_NO_FATAL_FAILURE(ShowPanel());
    m_answers = {QMessageBox::Cancel};
    Restore();
    ASSERT_EQ(m_boxes.size(), 1u);
    // The viewer's start behind it shows that nothing else was started before it.
    QTest::mouseClick(m_panel->viewerButton(), Qt::LeftButton);
    EXPECT_EQ(Starts(1), (std::vector<ProgramCall>{{"W510View", "1"}}));
    EXPECT_EQ(PausesAfterStops(), 0u);
    for (const char* node : {"/dev/video0", "/dev/video1"})
        EXPECT_EQ(m_nodes->Record(node).opens, 0) << node;
}

TEST_F(W510PanelTest, AnEngineExceptionStillStartsTheService)
{
    ASSERT_NO_FATAL_FAILURE(StartW510());
    ASSERT_NO_FATAL_FAILURE(ShowPanel(new CThrowingCorvexWidget(m_workbench.get(), nullptr)));
    Restore();
    EXPECT_EQ(Starts(2), (std::vector<ProgramCall>{{"ZENTABoardService", "-stop"}, {"ZENTABoardService", "-start"}}));
    ASSERT_EQ(m_boxes.size(), 2u) << "the caution box and the failure";
    EXPECT_EQ(m_boxes[1].title, QStringLiteral("CAUTION"));
}

TEST_F(W510PanelTest, FiveFailingStopsSkipTheWaitAndTheRestoreGoesOn)
{
    ASSERT_NO_FATAL_FAILURE(StartW510(0, false));
    ASSERT_NO_FATAL_FAILURE(StoreBothFactoryRecords());
    const auto& cameras = m_cameras;
    ASSERT_NO_FATAL_FAILURE(ShowPanel());
    Restore();
    EXPECT_EQ(PausesAfterStops(), 0u);
    ASSERT_EQ(m_boxes.size(), 3u);
    for (const auto& camera : cameras)
        EXPECT_EQ(FlashRecord(camera.first).GetExposureValue(), 35) << camera.first;
}

}  // namespace w510_panel_test
