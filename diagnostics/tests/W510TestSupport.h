#pragma once
// The two-camera board's dialogs against the stand-in service (model 150): two fake cameras of
// one board below a device tree, their parameter records in the emulated flash, stub programs
// for the board service and the viewer that record how they were started, every modal message
// box answered and recorded, and the pauses of the timing seam recorded.

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "C2IBufMessage.h"
#include "CCorvexCameraParameterCodec.h"
#include "CCorvexCameraParameters.h"
#include "CCorvexManager.h"
#include "CFakeCameraNodes.h"
#include "CFakeCameraPair.h"
#include "CInputStream.h"
#include "COutputStream.h"
#include "CZBDiagTiming.h"
#include "DeviceTree.h"
#include "DiagStandIn.h"
#include "Eventually.h"
#include "ICorvexCamera.h"
#include "LauncherTestSupport.h"
#include "TestSandbox.h"

namespace w510_test_support {

constexpr uint16_t kParameterRecord = 2048;
constexpr int kCalibrationTypeSetting = 58;
constexpr int kThresholdSetting = 59;  // where a camera keeps its parameters in its flash

// A camera's parameter record with the given id, exposure and frame rate.
inline std::vector<uint8_t> Record(unsigned char id, unsigned short exposure, unsigned char rate)
{
    CCorvexCameraParameters parameters;
    parameters.SetCameraID(id);
    parameters.SetExposureValue(exposure);
    parameters.SetFrameRate(rate);
    CMemoryBufferOutputStream out;
    EXPECT_EQ(S_OK, CCorvexCameraParameterCodec::Encode(&out, &parameters, CCorvexCameraParameterCodec::kLatestVersion));
    return std::vector<uint8_t>(out.Data(), out.Data() + out.GetSize());
}

// One message box as the user met it.
struct Box {
    QString title;
    QString text;
};

class W510StandInTest : public diag_stand_in::DiagStandInTest {
protected:
    // The stand-in as a model-150 board reading the threshold (setting 59) and the calibration
    // type (setting 58), the stubs, and the two cameras (exposure 25, frame rate 30 in both; none
    // when `withCameras` is false).
    void StartW510(int threshold = 0, bool serviceInstalled = true, bool withCameras = true, int calibrationType = 0)
    {
        diag_stand_in::StandInBoard board = diag_stand_in::OfModel(150);
        board.ints = {{kCalibrationTypeSetting, calibrationType}, {kThresholdSetting, threshold}};
        ASSERT_NO_FATAL_FAILURE(Start(board));
        if (serviceInstalled)
            Stub("drivers/bin/ZENTABoardService");
        Stub("drivers/bin/W510View");
        m_tree = std::make_unique<zbtest::CDeviceTree>();
        m_sysfs = std::make_unique<CFakeCameraSysfs>(*m_tree);
        m_nodes = std::make_unique<CFakeV4L2Device>();
        if (withCameras)
            AddFakeCameraPair(*m_sysfs, *m_nodes, "W5", kParameterRecord,
                              [](unsigned char camera) { return w510_test_support::Record(camera, 25, 30); });
        m_timing = std::make_unique<CZBDiagTiming::TestTiming>();
        StartAnswering();
    }

    void TearDown() override
    {
        if (m_poll)
            m_poll->stop();
        m_timing.reset();
        m_nodes.reset();
        m_sysfs.reset();
        m_tree.reset();
        diag_stand_in::DiagStandInTest::TearDown();
    }

    // The starts recorded so far (program name without folder, then arguments), once `count`
    // of them have arrived; in the order of the stubs' process ids.
    std::vector<std::vector<std::string>> Starts(size_t count)
    {
        EXPECT_TRUE(zbtest::Eventually([&] { return Done().size() >= count; }, 10000))
            << Done().size() << " of " << count << " starts recorded";
        std::vector<std::vector<std::string>> starts;
        for (const std::string& record : Done()) {
            launchertest::Call call = ReadCall(record);
            if (!call.empty())
                call[0] = call[0].substr(call[0].rfind('/') + 1);
            starts.push_back(call);
        }
        return starts;
    }

    // The stubs' records, in the order they started.
    std::vector<std::string> Done() const { return RecordsInStartOrder(); }

    size_t PausesAfterStops() const
    {
        size_t count = 0;
        for (const CZBDiagTiming::RecordedPause& pause : m_timing->pauses())
            if (pause.pause == CZBDiagTiming::CameraServiceStopped && pause.ms == 2500)
                ++count;
        return count;
    }

    // Every modal message box from now on is recorded and answered: the next planned answer,
    // else OK.
    void StartAnswering()
    {
        m_poll = new QTimer(m_window.get());
        QObject::connect(m_poll, &QTimer::timeout, m_poll, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box->property("w510Answered").toBool())
                return;
            box->setProperty("w510Answered", true);
            m_boxes.push_back({box->windowTitle(), box->text()});
            if (!m_boxShot.empty()) {
                SaveScreenshot(*box, m_boxShot);
                m_boxShot.clear();
            }
            QMessageBox::StandardButton answer = QMessageBox::Ok;
            if (!m_answers.empty()) {
                answer = m_answers.front();
                m_answers.erase(m_answers.begin());
            }
            QAbstractButton* button = box->button(answer);
            EXPECT_NE(button, nullptr) << box->text().toStdString();
            if (button)
                button->click();
        });
        m_poll->start(20);
    }

    // The camera's record in its flash, decoded.
    CCorvexCameraParameters FlashRecord(const std::string& node)
    {
        const std::vector<uint8_t> flash = m_nodes->Flash(node);
        CMemoryBufferInputStream in(static_cast<uint32_t>(flash.size() - kParameterRecord),
                                    flash.data() + kParameterRecord);
        CCorvexCameraParameters parameters;
        EXPECT_EQ(S_OK, CCorvexCameraParameterCodec::Decode(&in, &parameters)) << node;
        return parameters;
    }

    // Each camera's node and unique identifier, in enumeration order.
    std::vector<std::pair<std::string, std::string>> CameraIdentifiers()
    {
        std::vector<std::pair<std::string, std::string>> found;
        CCorvexManager manager;
        std::vector<std::shared_ptr<ICorvexCamera>> cameras;
        manager.EnumerateCorvexCameras(cameras);
        for (const std::shared_ptr<ICorvexCamera>& camera : cameras) {
            CAtlStringA node, identifier;
            camera->GetDevicePath(node);
            camera->GetUniqueIdentifier(identifier);
            found.emplace_back(static_cast<const char*>(node), static_cast<const char*>(identifier));
        }
        return found;
    }

    // A factory record in the settings store under the identifier.
    static void StoreFactoryRecord(const std::string& identifier, const std::vector<uint8_t>& record)
    {
        CRegistryOutputStream out{CAtlString(identifier.c_str())};
        ASSERT_EQ(S_OK, out.Write(static_cast<uint32_t>(record.size()), record.data()));
        ASSERT_EQ(S_OK, out.Close());
    }

    // A sensor reply as the service forwards it from the board.
    void SendSensorReply(const std::vector<unsigned char>& bytes)
    {
        CSmartPointer<MessageIntf> message;
        C2IBufMessage::Create(&message, ZBSDKMsg::RAW_DATA, 1, 166, bytes.data(), static_cast<int>(bytes.size()));
        m_server->SendToClients(message);
    }

    // Whether no stub has started by the time the stand-in has read every request before.
    bool NothingStarted()
    {
        Settle();
        QTest::qWait(100);
        return Done().empty();
    }

    // The int settings written so far: setting, board, value.
    std::vector<std::vector<int>> SettingsWritten()
    {
        Settle();
        return Sent(ZBSDKMsg::SET_BOARD_INT_SETTING, 3);
    }

    std::unique_ptr<zbtest::CDeviceTree> m_tree;
    std::unique_ptr<CFakeCameraSysfs> m_sysfs;
    std::unique_ptr<CFakeV4L2Device> m_nodes;
    std::unique_ptr<CZBDiagTiming::TestTiming> m_timing;
    QTimer* m_poll = nullptr;
    std::vector<QMessageBox::StandardButton> m_answers;
    std::vector<Box> m_boxes;
    std::string m_boxShot;  // the next box's screenshot name
};

}  // namespace w510_test_support
