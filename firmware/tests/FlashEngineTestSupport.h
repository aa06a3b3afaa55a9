#pragma once
// The flash engine in process against the flashable simulator on a pty link "ttyS0" that the
// settings store names as Board1: every discovery seam replaced (no real USB, udev, Bluetooth or
// sysfs), periods scaled, and every engine signal written down as a line of text
// ("flashDeviceDone false 2", bytes in hexadecimal: "queryDeviceTypeDone 0x60 0x37 2").

#include <QCoreApplication>
#include <QObject>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "CDeviceFlashEngine.h"
#include "CFirmwareObject.h"
#include "ControllerSimulator.h"
#include "EnumeratorTestFakes.h"
#include "FlashableDevice.h"
#include "HexImage.h"

namespace fwtest {

using Lines = std::vector<std::string>;

// Every signal of the engine as one line, in order; thread-safe.
class EngineRecorder : public QObject {
public:
    explicit EngineRecorder(CDeviceFlashEngine& engine);

    Lines All() const;
    // The lines that begin with `prefix`.
    Lines Starting(const std::string& prefix) const;
    bool Has(const std::string& line) const;
    void Clear();

    int qt_metacall(QMetaObject::Call call, int id, void** arguments) override;

private:
    std::vector<QMetaMethod> m_signals;
    mutable std::mutex m_lock;  // guards m_lines
    Lines m_lines;
};

// The image file `name` written from HEX runs (start, byte count), loaded by the engine later.
std::unique_ptr<CFirmwareObject> HexImageFile(const std::string& name,
                                              const std::vector<std::pair<unsigned, unsigned>>& runs);
// The bytes of the runs by byte address, as the simulated flash keeps them.
std::map<uint32_t, uint8_t> ImageBytes(const std::vector<std::pair<unsigned, unsigned>>& runs);

class FlashEngineFixture : public ::testing::Test {
protected:
    static constexpr int kWaitMs = 20000;

    // The device's periods, so that a loaded machine's late reply is no time-out; the pauses
    // short. Tests of time-outs shorten the periods they wait for.
    static FlashEngineTimings TestTimings();

    void SetUp() override;
    void TearDown() override;

    // The simulator answering as `device`, Board1 of the settings store naming its link.
    void StartDevice(const zbtest::CFlashableDevice::Options& device);
    // findDevice reads Board1 and announces its serial connection; the connection is handed to
    // the engine with the record's type and application id (and the test owns it until then).
    void ConnectBoard1(unsigned char deviceType, int appId);
    // Waits for `line` among the recorded ones, events handled meanwhile.
    bool Recorded(const std::string& line, int timeoutMs = kWaitMs);
    // Starts a flash and waits for its end; true when it reported success.
    bool FlashAndWait();
    std::string Log() const;

    int m_argc = 1;
    char m_name[16] = "fw_tests";
    char* m_argv[2] = {m_name, nullptr};
    QCoreApplication m_application{m_argc, m_argv};
    devtest::CDiscoverySeams m_seams;
    std::unique_ptr<zbtest::CControllerSimulator> m_simulator;
    std::shared_ptr<zbtest::CFlashableDevice> m_device;
    std::unique_ptr<CDeviceFlashEngine> m_engine;
    std::unique_ptr<EngineRecorder> m_recorder;
    // Announced connections the engine did not take, deleted at the end.
    std::mutex m_announcedLock;
    std::vector<IZBConnection*> m_announced;  // guarded by m_announcedLock
};

}  // namespace fwtest
