#pragma once
// The updater window in process with its own engine against the flashable simulator on a pty link
// "ttyS0" that the settings store names as Board1: the firmware check page entered as the device
// page leaves it (the device's record with its connection, the images from the program folder),
// engine periods shortened, and the progress page's status lines and progress values written down.

#include <gtest/gtest.h>

#include <QApplication>
#include <QChildEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CDeviceFlashEngine.h"
#include "CFirmwareCheck.h"
#include "CFlashProgress.h"
#include "ControllerSimulator.h"
#include "WidgetChecks.h"
#include "EnumeratorTestFakes.h"
#include "FlashableDevice.h"
#include "HexImage.h"
#include "IZBConnection.h"
#include "QtEventually.h"
#include "SettingsStore.h"
#include "TestOutput.h"
#include "WindowFixture.h"

namespace flash_progress_fixture {

using hex_image::Runs;
using Strings = std::vector<std::string>;

constexpr int kFlashWaitMs = 30000;

inline zbtest::CFlashableDevice::Options Controller(uint8_t type = 0x60)
{
    zbtest::CFlashableDevice::Options device;
    device.deviceType = type;
    return device;
}

// A master with cameras at the positions of `mask`.
inline zbtest::CFlashableDevice::Options CameraBoard(uint8_t cameraMask, uint8_t cameraCount)
{
    zbtest::CFlashableDevice::Options device = Controller(0x60);
    device.cameraType = 0x37;
    device.cameraCount = cameraCount;
    device.cameraMask = cameraMask;
    return device;
}

// The bytes of the runs by byte address, as the simulated flash keeps them.
inline std::map<uint32_t, uint8_t> RunBytes(const Runs& runs) { return hex_image::runBytes(runs); }

inline std::string HexText(const Runs& runs) { return hex_image::hexRuns(runs); }

// Calls `hook` for each progress page the moment the window takes it in.
class ProgressPageHook : public QObject {
public:
    explicit ProgressPageHook(std::function<void(CFlashProgress*)> hook) : m_hook(std::move(hook)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded)
            if (auto* page = dynamic_cast<CFlashProgress*>(static_cast<QChildEvent*>(event)->child()))
                m_hook(page);
        return QObject::eventFilter(watched, event);
    }
    std::function<void(CFlashProgress*)> m_hook;
};

class FlashPagesFixture : public flash_window_test::FlashWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_EQ(kSettingsOk, RecursivePreferenceDelete(0, L"Software\\ZENTA Technologies\\ZENTA Board Drivers",
                                                         L"com.korvix.Registry"));
        FlashWindowTest::SetUp();
        CFlashProgress::m_nStartDelayMs = 50;
        CFlashProgress::m_nRetryDelayMs = 50;
        CFlashProgress::m_nQuietClickMs = 20;
        CFlashProgress::m_nRebootWaitMs = 10;
        CFirmwareCheck::m_nAutoClickMs = 20;
        CFinalPage::m_nAutoClickMs = 20;
    }
    void TearDown() override
    {
        FlashWindowTest::TearDown();
        m_hook.reset();
        m_simulator.reset();
        CFlashProgress::m_nStartDelayMs = 500;
        CFlashProgress::m_nRetryDelayMs = 500;
        CFlashProgress::m_nQuietClickMs = 100;
        CFlashProgress::m_nRebootWaitMs = 100;
        CFirmwareCheck::m_nAutoClickMs = 100;
        CFinalPage::m_nAutoClickMs = 100;
    }

    // The simulator answering as `device` on "ttyS0", named by Board1 of the settings store.
    void StartDevice(const zbtest::CFlashableDevice::Options& device)
    {
        zbtest::Protocol2Profile profile;
        profile.deviceType = device.deviceType;
        profile.baud = CDeviceFlashEngine::kSerialBaudRate;
        m_simulator = std::make_unique<zbtest::CControllerSimulator>(
            profile, zbtest::TestSandbox::Current()->Root(), "ttyS0");
        m_simulator->PauseHeartbeat(true);
        m_device = zbtest::CFlashableDevice::Install(*m_simulator, device);
        const wchar_t board1[] = L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\Board1";
        const CAtlString link(m_simulator->LinkPath().c_str());
        ASSERT_EQ(kSettingsOk, WritePreferenceInt(0, board1, L"IsUSB", 0, L"com.korvix.Registry"));
        ASSERT_EQ(kSettingsOk, WritePreferenceString(0, board1, L"DevicePath", link, L"com.korvix.Registry"));
        ASSERT_EQ(kSettingsOk, WritePreferenceString(0, board1, L"FriendlyPortName", L"COM1", L"com.korvix.Registry"));
    }

    // An image file in the program folder, so that the window lists it.
    void ProgramImage(const std::string& name, const Runs& runs) { zbtest::WriteText(Program() + "/" + name, HexText(runs)); }

    // The listed image whose file name ends in `name`.
    CFirmwareObject* Listed(const std::string& name) const
    {
        for (CFirmwareObject* firmware : m_window->m_firmwareList)
            if (firmware->m_file.fileName().endsWith(QString::fromStdString(name)))
                return firmware;
        return nullptr;
    }

    // The window with its engine ready; the periods of the engine short where they are pauses.
    CDeviceFlashWizardQt& OpenWindow(bool automatic = false, bool quiet = false)
    {
        CDeviceFlashWizardQt& window = Open();
        window.m_bAutoMode = automatic;
        window.m_bQuiet = quiet;
        EXPECT_NE(window.m_pFlashEngine, nullptr);
        window.m_pFlashEngine->setTimings(m_timings);
        EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return window.m_pFlashEngine->channelReady(); }, kFlashWaitMs));
        m_hook = std::make_unique<ProgressPageHook>([this](CFlashProgress* page) { Watch(page); });
        window.m_pCentralWidget->installEventFilter(m_hook.get());
        return window;
    }

    // Board1's connection as the device page leaves it: found by the engine, its type (and the
    // cameras') asked, the record filled in.
    CDeviceInformation FoundDevice(unsigned char type, int appId, const QString& applicationVersion)
    {
        CDeviceFlashEngine* engine = m_window->m_pFlashEngine;
        IZBConnection* found = nullptr;
        QObject::connect(engine, &CDeviceFlashEngine::deviceConnected, m_window.get(),
                         [&found](IZBConnection* connection) { found = connection; }, Qt::DirectConnection);
        testing::internal::CaptureStderr();
        engine->findDevice();
        testing::internal::GetCapturedStderr();
        CDeviceInformation device;
        EXPECT_NE(found, nullptr) << "Board1 announced";
        device.m_pZBConnection = found;
        device.m_ucDeviceType = type;
        device.m_nAppID = appId;
        device.m_sApplicationVersion = applicationVersion;
        device.m_sBootloaderVersion = "1.0.0.9";
        if (!found)
            return device;
        engine->setZBConnection(device);
        bool typed = false;
        QMetaObject::Connection done = QObject::connect(engine, &CDeviceFlashEngine::queryDeviceTypeDone, m_window.get(),
                                                        [&typed] { typed = true; });
        engine->queryDeviceType();
        EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return typed; }, kFlashWaitMs)) << "device type";
        QObject::disconnect(done);
        return device;
    }

    // Writes down the status lines and progress values of `page` from its first text on.
    void Watch(CFlashProgress* page)
    {
        m_page = page;
        m_status = {page->m_pStatusLine->text().toStdString()};
        m_progress = {page->m_pProgressBar->value()};
        QObject::connect(page->m_pStatusLine, &QLineEdit::textChanged, page,
                         [this](const QString& text) { m_status.push_back(text.toStdString()); });
        QObject::connect(page->m_pProgressBar, &QProgressBar::valueChanged, page,
                         [this](int value) { m_progress.push_back(value); });
    }
    // Waits for the progress page on show.
    CFlashProgress* WatchProgress()
    {
        EXPECT_TRUE(zbtest::EventuallyHandlingEvents(
            [&] { return m_page && m_window->currentPage() == m_page; }, kFlashWaitMs));
        return m_window->currentPage() == m_page ? m_page : nullptr;
    }

    // Waits for the outcome of the flash on `page`: Next is offered again.
    bool Outcome(CFlashProgress* page, int timeoutMs = kFlashWaitMs)
    {
        return page && zbtest::EventuallyHandlingEvents(
                           [&] { return !m_window->m_bFlashing && m_window->m_pNextButton->isEnabled() &&
                                        m_window->currentPage() == page; },
                           timeoutMs);
    }

    std::vector<QMessageBox*> Boxes() const
    {
        std::vector<QMessageBox*> boxes;
        for (QMessageBox* box : m_window->findChildren<QMessageBox*>())
            if (box->isVisible())
                boxes.push_back(box);
        return boxes;
    }

    void Save(const char* name)
    {
        m_window->show();
        QApplication::processEvents();
        const QImage picture = m_window->grab().toImage();
        EXPECT_FALSE(picture.isNull()) << name;
        EXPECT_EQ(zbtest::CutOffTexts(*m_window).join("|").toStdString(), "") << name;
        EXPECT_TRUE(picture.save(QString::fromStdString(zbtest::TestOutputFolder() + "/" + name + ".png"))) << name;
    }

    std::string Status() const
    {
        std::string text;
        for (const std::string& line : m_status)
            text += line + "\n";
        return text + (m_simulator ? m_simulator->Log().Text() : std::string());
    }

    devtest::CDiscoverySeams m_seams;
    std::unique_ptr<zbtest::CControllerSimulator> m_simulator;
    std::shared_ptr<zbtest::CFlashableDevice> m_device;
    // The device's periods, so that a loaded machine's late reply is no time-out; the pauses short.
    static FlashEngineTimings PageTimings()
    {
        FlashEngineTimings timings;
        timings.findDevicePauseMs = 50;
        timings.rebootAppIdPauseMs = 200;
        timings.classicRepeatPauseMs = 50;
        timings.dropConnectionPauseMs = 10;
        timings.tessalyRebootPauseMs = 50;
        return timings;
    }

    FlashEngineTimings m_timings = PageTimings();  // given to the window's engine
    std::unique_ptr<ProgressPageHook> m_hook;
    CFlashProgress* m_page = nullptr;
    Strings m_status;
    std::vector<int> m_progress;
};

}  // namespace flash_progress_fixture
