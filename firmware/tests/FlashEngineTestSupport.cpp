#include "FlashEngineTestSupport.h"

#include <QMetaMethod>

#include <algorithm>
#include <cstdio>

#include "QtEventually.h"
#include "SettingsStore.h"
#include "TestSandbox.h"

namespace fwtest {

namespace {

const wchar_t kBoardsKey[] = L"Software\\ZENTA Technologies\\ZENTA Board Drivers";
const wchar_t kBoard1Key[] = L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\Board1";

std::string Argument(const QByteArray& type, void* value)
{
    char text[32];
    if (type == "uchar" || type == "unsigned char") {
        std::snprintf(text, sizeof text, "0x%02x", *static_cast<unsigned char*>(value));
        return text;
    }
    if (type == "int")
        return std::to_string(*static_cast<int*>(value));
    if (type == "bool")
        return *static_cast<bool*>(value) ? "true" : "false";
    if (type == "QString")
        return static_cast<QString*>(value)->toStdString();
    return "ptr";
}

}  // namespace

EngineRecorder::EngineRecorder(CDeviceFlashEngine& engine)
{
    const QMetaObject& meta = CDeviceFlashEngine::staticMetaObject;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        if (method.methodType() != QMetaMethod::Signal)
            continue;
        const int slot = metaObject()->methodCount() + static_cast<int>(m_signals.size());
        m_signals.push_back(method);
        QMetaObject::connect(&engine, i, this, slot, Qt::DirectConnection);
    }
}

int EngineRecorder::qt_metacall(QMetaObject::Call call, int id, void** arguments)
{
    id = QObject::qt_metacall(call, id, arguments);
    if (id < 0 || call != QMetaObject::InvokeMetaMethod)
        return id;
    if (id < static_cast<int>(m_signals.size())) {
        const QMetaMethod& method = m_signals[static_cast<size_t>(id)];
        std::string line = method.name().toStdString();
        const QList<QByteArray> types = method.parameterTypes();
        for (int i = 0; i < types.size(); ++i)
            line += " " + Argument(types[i], arguments[i + 1]);
        std::lock_guard<std::mutex> guard(m_lock);
        m_lines.push_back(line);
    }
    return -1;
}

Lines EngineRecorder::All() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_lines;
}

Lines EngineRecorder::Starting(const std::string& prefix) const
{
    Lines found;
    for (const std::string& line : All())
        if (line.compare(0, prefix.size(), prefix) == 0)
            found.push_back(line);
    return found;
}

bool EngineRecorder::Has(const std::string& line) const
{
    const Lines lines = All();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

void EngineRecorder::Clear()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_lines.clear();
}

std::unique_ptr<CFirmwareObject> HexImageFile(const std::string& name,
                                              const std::vector<std::pair<unsigned, unsigned>>& runs)
{
    std::string text;
    for (const auto& [start, count] : runs)
        text += hex_image::dataRun(start, count);
    text += hex_image::endRecord();
    auto image = std::make_unique<CFirmwareObject>();
    if (!image->parse(hex_image::writeImage(name, text)))
        return nullptr;
    return image;
}

std::map<uint32_t, uint8_t> ImageBytes(const std::vector<std::pair<unsigned, unsigned>>& runs)
{
    return hex_image::runBytes(runs);
}

FlashEngineTimings FlashEngineFixture::TestTimings()
{
    FlashEngineTimings timings;
    timings.findDevicePauseMs = 50;
    timings.rebootAppIdPauseMs = 300;
    timings.classicRepeatPauseMs = 50;
    timings.dropConnectionPauseMs = 10;
    timings.tessalyRebootPauseMs = 50;
    return timings;
}

void FlashEngineFixture::SetUp()
{
    // The boards of an earlier test in this process would open the same line again.
    ASSERT_EQ(kSettingsOk, RecursivePreferenceDelete(0, kBoardsKey, L"com.korvix.Registry"));
    m_engine = std::make_unique<CDeviceFlashEngine>();
    m_engine->setTimings(TestTimings());
    m_recorder = std::make_unique<EngineRecorder>(*m_engine);
    QObject::connect(m_engine.get(), &CDeviceFlashEngine::deviceConnected, m_recorder.get(),
                     [this](IZBConnection* connection) {
                         std::lock_guard<std::mutex> guard(m_announcedLock);
                         m_announced.push_back(connection);
                     }, Qt::DirectConnection);
    m_engine->start(QThread::InheritPriority);
    ASSERT_TRUE(zbtest::Eventually([&] { return m_engine->channelReady(); }, kWaitMs));
}

void FlashEngineFixture::TearDown()
{
    // The engine deletes its own connection when its thread ends.
    IZBConnection* own = m_engine ? m_engine->currentConnection() : nullptr;
    m_engine.reset();
    // Pending deletions of removal notices run with the events.
    QCoreApplication::processEvents();
    std::lock_guard<std::mutex> guard(m_announcedLock);
    for (IZBConnection* connection : m_announced) {
        if (connection == own)
            continue;
        connection->Close();
        delete connection;
    }
    m_announced.clear();
}

void FlashEngineFixture::StartDevice(const zbtest::CFlashableDevice::Options& device)
{
    zbtest::Protocol2Profile profile;
    profile.deviceType = device.deviceType;
    profile.baud = CDeviceFlashEngine::kSerialBaudRate;
    m_simulator = std::make_unique<zbtest::CControllerSimulator>(profile, zbtest::TestSandbox::Current()->Root(),
                                                                 "ttyS0");
    m_simulator->PauseHeartbeat(true);
    m_device = zbtest::CFlashableDevice::Install(*m_simulator, device);
    const CAtlString link(m_simulator->LinkPath().c_str());
    ASSERT_EQ(kSettingsOk, WritePreferenceInt(0, kBoard1Key, L"IsUSB", 0, L"com.korvix.Registry"));
    ASSERT_EQ(kSettingsOk, WritePreferenceString(0, kBoard1Key, L"DevicePath", link, L"com.korvix.Registry"));
    ASSERT_EQ(kSettingsOk,
              WritePreferenceString(0, kBoard1Key, L"FriendlyPortName", L"COM1", L"com.korvix.Registry"));
}

void FlashEngineFixture::ConnectBoard1(unsigned char deviceType, int appId)
{
    // Hidden from the engine's own teardown: the test's connection until the engine takes it.
    testing::internal::CaptureStderr();
    m_engine->findDevice();
    IZBConnection* connection = nullptr;
    {
        std::lock_guard<std::mutex> guard(m_announcedLock);
        if (!m_announced.empty())
            connection = m_announced.back();
    }
    ASSERT_NE(nullptr, connection) << "Board1 announced during the search";
    CDeviceInformation record;
    record.m_pZBConnection = connection;
    record.m_ucDeviceType = deviceType;
    record.m_nAppID = appId;
    m_engine->setZBConnection(record);
    testing::internal::GetCapturedStderr();
    {
        std::lock_guard<std::mutex> guard(m_announcedLock);
        m_announced.erase(std::remove(m_announced.begin(), m_announced.end(), connection), m_announced.end());
    }
    m_recorder->Clear();
}

bool FlashEngineFixture::Recorded(const std::string& line, int timeoutMs)
{
    return zbtest::EventuallyHandlingEvents([&] { return m_recorder->Has(line); }, timeoutMs);
}

bool FlashEngineFixture::FlashAndWait()
{
    m_engine->flashDevice();
    const bool ended = zbtest::EventuallyHandlingEvents(
        [&] { return !m_recorder->Starting("flashDeviceDone").empty(); }, kWaitMs);
    return ended && m_recorder->Starting("flashDeviceDone").front() == "flashDeviceDone true 0";
}

std::string FlashEngineFixture::Log() const
{
    std::string text;
    for (const std::string& line : m_recorder->All())
        text += line + "\n";
    if (m_simulator)
        text += m_simulator->Log().Text();
    return text;
}

}  // namespace fwtest
