#include "ChannelTestSupport.h"

#include <cstdio>

#include "Protocol2Frame.h"

namespace fwtest {

namespace {

std::string ByteText(unsigned char b)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", b);
    return text;
}

}  // namespace

Bytes Frame(uint8_t command, const Bytes& payload)
{
    return protocol2::BuildFrame(command, payload.data(), static_cast<int>(payload.size()),
                                 protocol2::FRAME_BY_LENGTH);
}

std::string Hex(const Bytes& bytes)
{
    std::string text;
    for (uint8_t b : bytes)
        text += (text.empty() ? "" : " ") + ByteText(b);
    return text;
}

SignalRecorder::SignalRecorder(CSerialProtocal2& channel, Qt::ConnectionType type)
{
    using C = CSerialProtocal2;
    auto byte = [](unsigned char b) { return " " + ByteText(b); };
    auto number = [](int n) { return " " + std::to_string(n); };
    auto flag = [](bool b) { return std::string(b ? " true" : " false"); };
    auto version = [this, number](const char* name) {
        return [this, name, number](int a, int b, int c, int d) {
            Add(name + number(a) + number(b) + number(c) + number(d));
        };
    };
    auto plain = [this](const char* name) { return [this, name] { Add(name); }; };
    auto withByte = [this, byte](const char* name) { return [this, name, byte](unsigned char b) { Add(name + byte(b)); }; };

    connect(&channel, &C::querySerialNumberDone, this,
            [this](QString s) { Add("querySerialNumberDone " + s.toStdString()); }, type);
    connect(&channel, &C::queryDeviceTypeDone, this,
            [=](unsigned char t, unsigned char c, int n) { Add("queryDeviceTypeDone" + byte(t) + byte(c) + number(n)); },
            type);
    connect(&channel, &C::queryDeviceCapabilityDone, this,
            [=](unsigned char t, unsigned char c, bool a) { Add("queryDeviceCapabilityDone" + byte(t) + byte(c) + flag(a)); },
            type);
    connect(&channel, &C::queryCameraChannelModeDone, this, withByte("queryCameraChannelModeDone"), type);
    connect(&channel, &C::queryCameraAddressDone, this, withByte("queryCameraAddressDone"), type);
    connect(&channel, &C::queryAppIDDone, this,
            [=](int id, unsigned char t, unsigned char n) { Add("queryAppIDDone" + number(id) + byte(t) + byte(n)); }, type);
    connect(&channel, &C::queryApplicationVersionDone, this, version("queryApplicationVersionDone"), type);
    connect(&channel, &C::queryBootloaderVersionDone, this, version("queryBootloaderVersionDone"), type);
    connect(&channel, &C::queryManufacturingVersionDone, this, version("queryManufacturingVersionDone"), type);
    connect(&channel, &C::queryKernelVersionDone, this, version("queryKernelVersionDone"), type);
    connect(&channel, &C::queryFileSystemVersionDone, this, version("queryFileSystemVersionDone"), type);
    connect(&channel, &C::requestRebootDone, this, plain("requestRebootDone"), type);
    connect(&channel, &C::requestFirmwareUpgradeDone, this, plain("requestFirmwareUpgradeDone"), type);
    connect(&channel, &C::requestBootloaderUpgradeDone, this, plain("requestBootloaderUpgradeDone"), type);
    connect(&channel, &C::flashFilePointerDone, this, [=](int a) { Add("flashFilePointerDone" + number(a)); }, type);
    connect(&channel, &C::flashDataTransferDone, this, [=](int a) { Add("flashDataTransferDone" + number(a)); }, type);
    connect(&channel, &C::flashChecksumRequestDone, this,
            [=](bool ok, int at) { Add("flashChecksumRequestDone" + flag(ok) + number(at)); }, type);
    connect(&channel, &C::commandUnsupported, this, withByte("commandUnsupported"), type);
    connect(&channel, &C::requestFirmwareUpgradeTimeout, this, withByte("requestFirmwareUpgradeTimeout"), type);
    connect(&channel, &C::flashDeviceQueryFilePointerTimeout, this, withByte("flashDeviceQueryFilePointerTimeout"),
            type);
    connect(&channel, &C::flashDeviceTimeout, this, withByte("flashDeviceTimeout"), type);
    connect(&channel, &C::queryFlashChecksumTimeout, this, withByte("queryFlashChecksumTimeout"), type);
    connect(&channel, &C::sendPowerOverrideDone, this, plain("sendPowerOverrideDone"), type);
}

std::vector<std::string> SignalRecorder::Lines() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_lines;
}

void SignalRecorder::Clear()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_lines.clear();
}

void SignalRecorder::Add(const std::string& line)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_lines.push_back(line);
}

}  // namespace fwtest
