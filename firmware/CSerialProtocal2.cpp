#include "CSerialProtocal2.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "CZBIOPacket.h"
#include "DeviceFamily.h"
#include "FixedWait.h"
#include "IZBConnection.h"
#include "Protocol2Frame.h"

using namespace firmware;

namespace {

constexpr int kSendBufferSize = 275;
constexpr int kMaxTargetedData = 253;  // the frame's 255 payload bytes less type and target
constexpr unsigned short kAcpProductId = 0x58;
constexpr unsigned char kAcpDeviceType = 0x58;
constexpr unsigned short kNoReportLengthProductId = 0xFF;
constexpr unsigned char kBMarker = 0x42;

bool StartsFrame(unsigned char b)
{
    return (lowNibble(b) ^ highNibble(b)) == 0x0F;
}

}  // namespace

// The frame in the buffer; bytes past its end read as 0.
struct CSerialProtocal2::FrameView {
    const unsigned char* bytes;
    int length;
    bool isLong;

    unsigned char operator[](int i) const { return i >= 0 && i < length ? bytes[i] : 0; }
    // Byte i of a short frame, i + 1 of a long one.
    unsigned char Shifted(int i) const { return (*this)[isLong ? i + 1 : i]; }
    // Payload length from the header.
    int PayloadLength() const { return isLong ? bytes[1] : lowNibble(bytes[0]); }
};

CSerialProtocal2::CSerialProtocal2(QObject* parent) : QObject(parent) {}

CSerialProtocal2::~CSerialProtocal2() = default;

void CSerialProtocal2::setZBConnection(IZBConnection* connection)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_pConnection = connection;
    if (!connection)
        return;
    m_bReportBased.store(connection->GetIsUSB());
    const bool acp = connection->GetUSBProductID() == kAcpProductId || m_ucCurDeviceType.load() == kAcpDeviceType;
    m_bReportIdInData.store(acp || connection->GetIsHID());

    int length = connection->GetUSBHIDOutputReportByteLength();
    std::fprintf(stderr, " connection report size=%i\n", length);
    if (length > 0) {
        m_nReportPayloadSize.store(length - 1);
    } else if (length < 0) {
        // Without a usable report length the channel keeps the default report.
        m_nReportPayloadSize.store(kDefaultReportPayloadSize);
        length = kDefaultReportPayloadSize + 1;
    }
    std::fprintf(stderr, " final size=%i\n", length);
}

IZBConnection* CSerialProtocal2::getZBConnection()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_pConnection;
}

void CSerialProtocal2::setCurDeviceType(unsigned char deviceType, unsigned char target)
{
    m_ucCurDeviceType.store(deviceType);
    m_ucTarget.store(target);
}

bool CSerialProtocal2::SendSP2Command(unsigned char command, const unsigned char* data, int length)
{
    if (length < 0 || (length > 0 && !data))
        return false;
    const unsigned char type = m_ucCurDeviceType.load();
    const unsigned char target = m_ucTarget.load();
    auto firstOr = [&](unsigned char fallback) { return length > 0 ? data[0] : fallback; };
    std::vector<unsigned char> payload;
    auto targeted = [&](int maxData) {
        if (length > maxData)
            return false;
        payload = {type, target};
        payload.insert(payload.end(), data, data + length);
        return true;
    };

    switch (command) {
    case CMD_STATUS:
        payload = {1};
        break;
    case CMD_SYSTEM_QUERY:
        break;
    case CMD_DEVICE_INFORMATION:
        payload = {type, target, firstOr(1)};
        break;
    case CMD_REBOOT: {
        unsigned char controller = type;
        if (GetPellionFamilyDeviceType(type, controller))
            payload = {controller, 0, firstOr(REBOOT_TO_BOOTLOADER)};
        else
            payload = {type, target, firstOr(REBOOT_TO_BOOTLOADER)};
        break;
    }
    case CMD_CAPABILITY:
        payload = {type, 0, 1};
        break;
    case CMD_POWER_OVERRIDE:
        // Missing bytes go out as zeros rather than being read past the caller's data.
        payload.assign(3, 0);
        std::copy(data, data + std::min(length, 3), payload.begin());
        break;
    case CMD_DIAGNOSTIC:
        if (length != 4 || !targeted(4))
            return false;
        break;
    case CMD_UPGRADE_REQUEST:
        if (length != 2 || !targeted(2))
            return false;
        break;
    case CMD_FILE_POINTER:
    case CMD_DATA_TRANSFER:
    case CMD_CHECKSUM:
        if (!targeted(kMaxTargetedData))
            return false;
        break;
    case CMD_BOOTLOADER_UPGRADE:
        if (length != 1)
            return false;
        payload = {type, target, 1, data[0]};
        break;
    default:
        return false;
    }

    const bool sent = FrameChecksumAndSendData(command, payload.data(), static_cast<int>(payload.size()), MODE_BY_LENGTH);
    if (command == CMD_REBOOT && IsTessalyDevice(type))
        FixedWait::Wait(m_nTessalyRebootPauseMs.load());
    return sent;
}

bool CSerialProtocal2::FrameChecksumAndSendData(unsigned char command, const unsigned char* payload, int n, int mode)
{
    if (mode != MODE_SHORT && mode != MODE_LONG && mode != MODE_BY_LENGTH)
        return false;
    const int reportSize = m_nReportPayloadSize.load();
    std::vector<unsigned char> buffer(std::max(kSendBufferSize, reportSize), 0);
    const int frameLength = protocol2::WriteFrame(buffer.data(), kSendBufferSize, command, payload, n,
                                                  static_cast<protocol2::FrameForm>(mode));
    if (frameLength == 0)
        return false;
    const bool isLong = buffer[0] == protocol2::kLongFrameMarker;
    const bool reportBased = m_bReportBased.load();

    if (reportBased && !m_bReportIdInData.load() && reportSize > 0) {
        // Whole reports: the frame in report-sized pieces, the last one padded with zeros.
        const int reports = (frameLength + reportSize - 1) / reportSize;
        buffer.resize(std::max<size_t>(buffer.size(), static_cast<size_t>(reports) * reportSize), 0);
        bool sent = true;
        for (int i = 0; i < reports; ++i)
            sent = WriteDataOut(buffer.data() + i * reportSize, reportSize, true, kReportId) && sent;
        return sent;
    }
    if (isLong)
        return WriteDataOut(buffer.data(), frameLength, false, 0);
    return WriteDataOut(buffer.data(), frameLength, reportBased, kReportId);
}

int CSerialProtocal2::CalculateFrameChecksum(unsigned char* frame, int mode)
{
    int covered = 0;
    if (mode == MODE_SHORT || mode == MODE_BY_LENGTH)
        covered = lowNibble(frame[0]) + 2;
    else if (mode == MODE_LONG)
        covered = frame[1] + 3;
    else
        return 0;
    frame[covered] = protocol2::CheckByte(frame, covered);
    return covered + 1;
}

bool CSerialProtocal2::WriteDataOut(const unsigned char* bytes, int length, bool setReportId, unsigned char reportId)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_pConnection)
        return false;
    auto* packet = new CZBIOPacket;
    packet->FillData(const_cast<unsigned char*>(bytes), length, false, false);
    if (setReportId)
        packet->SetReportID(reportId);
    m_pConnection->Write(packet);
    return true;
}

void CSerialProtocal2::DataIn(CZBIOPacket* packet)
{
    if (!packet || !packet->GetDataWithReportID() || packet->GetDataSizeWithReportID() <= 0)
        return;
    const bool reportBased = m_bReportBased.load();
    const bool withId = m_bReportIdInData.load();
    const unsigned char* bytes = packet->GetDataWithoutReportID();
    int count = packet->GetDataSizeWithoutReportID();
    if (withId) {
        bytes = packet->GetDataWithReportID();
        count = packet->GetDataSizeWithReportID();
    } else if (reportBased && packet->GetReportID() != kReportId) {
        return;
    }
    m_inputQueue.insert(m_inputQueue.end(), bytes, bytes + count);
}

void CSerialProtocal2::ProcessDataSP2()
{
    for (;;) {
        while (!m_inputQueue.empty() && !StartsFrame(m_inputQueue.front()))
            m_inputQueue.pop_front();
        if (m_inputQueue.size() < 2)
            return;
        const unsigned char head = m_inputQueue[0];
        const size_t length = lowNibble(head) == 0x0F ? m_inputQueue[1] + 4u : lowNibble(head) + 3u;
        if (m_inputQueue.size() < length)
            return;
        unsigned char check = 0;
        for (size_t i = 0; i + 1 < length; ++i)
            check ^= m_inputQueue[i];
        if (check != m_inputQueue[length - 1]) {
            m_inputQueue.pop_front();
            continue;
        }
        std::copy(m_inputQueue.begin(), m_inputQueue.begin() + static_cast<long>(length), m_frame);
        m_inputQueue.erase(m_inputQueue.begin(), m_inputQueue.begin() + static_cast<long>(length));
        m_nFrameLength = static_cast<unsigned>(length);
        if (m_bReportBased.load()) {
            while (!m_inputQueue.empty() && m_inputQueue.front() == 0)
                m_inputQueue.pop_front();
        }
        DecodeFrame();
    }
}

void CSerialProtocal2::DecodeFrame()
{
    if (m_nFrameLength == 0)
        return;
    const FrameView frame{m_frame, static_cast<int>(m_nFrameLength), m_frame[0] == protocol2::kLongFrameMarker};
    switch (frame.Shifted(1)) {
    case CMD_STATUS:
        SendSP2Command(CMD_STATUS);
        break;
    case CMD_SYSTEM_QUERY:
        DecodeSystemQuery(frame);
        break;
    case CMD_DEVICE_INFORMATION:
        DecodeDeviceInformation(frame);
        break;
    case CMD_REBOOT:
        DecodeReboot();
        break;
    case CMD_CAPABILITY:
        DecodeCapability(frame);
        break;
    case CMD_POWER_OVERRIDE:
        Q_EMIT sendPowerOverrideDone();
        break;
    case CMD_DIAGNOSTIC:
        DecodeDiagnostic(frame);
        break;
    case CMD_UPGRADE_REQUEST:
        DecodeUpgradeRequest(frame);
        break;
    case CMD_FILE_POINTER:
        DecodeFilePointer(frame);
        break;
    case CMD_DATA_TRANSFER:
        DecodeDataTransfer(frame);
        break;
    case CMD_CHECKSUM:
        DecodeChecksum(frame);
        break;
    case CMD_BOOTLOADER_UPGRADE:
        DecodeBootloaderUpgrade(frame);
        break;
    case CMD_NEGATIVE_ACK:
        Q_EMIT commandUnsupported(frame[2]);
        break;
    default:
        break;
    }
}

void CSerialProtocal2::DecodeSystemQuery(const FrameView& frame)
{
    const int n = lowNibble(frame[0]);
    if (n <= 1)
        return;
    const unsigned char type = frame[2];
    m_ucCurDeviceType.store(type);
    if (IsTolvaneOrQuessa(type)) {
        SendReboot(REBOOT_TO_BOOTLOADER);
        return;
    }
    unsigned char cameraType = 0;
    int cameras = 0;
    if (n > 2) {
        const int pairs = (n - 2 + 1) / 2;
        for (int i = 0; i < pairs; ++i) {
            const unsigned char kind = frame[4 + 2 * i];
            const unsigned char value = frame[5 + 2 * i];
            if (value == 0)
                continue;
            if (IsPellionFamilyBasedOnCameraType(kind)) {
                cameraType = kind;
                cameras = value;
            } else if (kind == kBMarker) {
                m_ucBMarker.store(kBMarker);
            }
        }
    }
    m_ucCameraType.store(cameraType);
    Q_EMIT queryDeviceTypeDone(type, cameraType, cameras);
}

void CSerialProtocal2::DecodeDeviceInformation(const FrameView& frame)
{
    const int selectorAt = frame.isLong ? 5 : 4;
    const unsigned char selector = frame[selectorAt];
    auto version = [&](void (CSerialProtocal2::*done)(int, int, int, int)) {
        const int patch = frame.length > selectorAt + 5 ? frame[selectorAt + 4] : 0;
        Q_EMIT(this->*done)(frame[selectorAt + 1], frame[selectorAt + 2], frame[selectorAt + 3], patch);
    };
    switch (selector) {
    case INFO_APPLICATION_VERSION:
        version(&CSerialProtocal2::queryApplicationVersionDone);
        break;
    case INFO_BOOTLOADER_VERSION:
        version(&CSerialProtocal2::queryBootloaderVersionDone);
        break;
    case INFO_MANUFACTURING_VERSION:
        version(&CSerialProtocal2::queryManufacturingVersionDone);
        break;
    case INFO_KERNEL_VERSION:
        version(&CSerialProtocal2::queryKernelVersionDone);
        break;
    case INFO_FILE_SYSTEM_VERSION:
        version(&CSerialProtocal2::queryFileSystemVersionDone);
        break;
    case INFO_APP_ID:
        Q_EMIT queryAppIDDone(frame[selectorAt + 1], frame[selectorAt - 2], frame[selectorAt - 1]);
        break;
    case INFO_SERIAL_NUMBER: {
        const int announced = frame[selectorAt + 1];
        const int carried = frame.PayloadLength() - 4;
        for (int i = 0; i < carried; ++i)
            m_sSerialNumber.append(QChar(frame[selectorAt + 2 + i]));
        if (carried >= announced) {
            Q_EMIT querySerialNumberDone(m_sSerialNumber);
            m_sSerialNumber.clear();
        }
        break;
    }
    default:
        break;
    }
}

void CSerialProtocal2::DecodeReboot()
{
    const unsigned char type = m_ucCurDeviceType.load();
    if (IsTolvaneOrQuessa(type))
        Q_EMIT queryDeviceTypeDone(type, 0, 0);
    else
        Q_EMIT requestRebootDone();
}

void CSerialProtocal2::DecodeCapability(const FrameView& frame)
{
    const unsigned char type = frame.Shifted(2);
    const int lastAt = frame.isLong ? 6 : 5;
    const bool asic = type == m_ucCurDeviceType.load() && IsPellionFamilyBasedOnDeviceType(type) &&
                      frame.Shifted(4) == 1 && frame.length > lastAt && (frame[lastAt] & 0x80) != 0;
    Q_EMIT queryDeviceCapabilityDone(type, m_ucCameraType.load(), asic);
}

void CSerialProtocal2::DecodeDiagnostic(const FrameView& frame)
{
    if (!IsPellionFamilyBasedOnDeviceType(frame[2]) || frame[4] != 0x31)
        return;
    if (frame[5] != 0x00 || frame[7] != 0x01)
        return;
    if (frame[6] == 0x0D)
        Q_EMIT queryCameraAddressDone(frame[8]);
    else if (frame[6] == 0x0E)
        Q_EMIT queryCameraChannelModeDone(frame[8]);
}

bool CSerialProtocal2::PassesCameraCheck(const FrameView& frame)
{
    if (!IsPellionFamilyBasedOnCameraType(m_ucCurDeviceType.load()))
        return true;
    const unsigned char missing = frame[3] ^ m_ucTarget.load();
    if (missing == 0)
        return true;
    switch (frame[1]) {
    case CMD_UPGRADE_REQUEST:
    case CMD_BOOTLOADER_UPGRADE:
        Q_EMIT requestFirmwareUpgradeTimeout(missing);
        break;
    case CMD_FILE_POINTER:
        Q_EMIT flashDeviceQueryFilePointerTimeout(missing);
        break;
    case CMD_DATA_TRANSFER:
        Q_EMIT flashDeviceTimeout(missing);
        break;
    case CMD_CHECKSUM:
        Q_EMIT queryFlashChecksumTimeout(missing);
        break;
    default:
        break;
    }
    return false;
}

void CSerialProtocal2::DecodeUpgradeRequest(const FrameView& frame)
{
    if (PassesCameraCheck(frame) && frame[4] == 1)
        Q_EMIT requestFirmwareUpgradeDone();
}

void CSerialProtocal2::DecodeFilePointer(const FrameView& frame)
{
    if (!PassesCameraCheck(frame))
        return;
    if (frame[2] != m_ucCurDeviceType.load() || frame[3] != m_ucTarget.load())
        return;
    const protocol2::PayloadView bytes(frame.bytes, frame.length);
    Q_EMIT flashFilePointerDone(static_cast<int>(bytes.BigEndianAt(4, 4)));
}

void CSerialProtocal2::DecodeDataTransfer(const FrameView& frame)
{
    if (!PassesCameraCheck(frame) || frame[4] != 1)
        return;
    const protocol2::PayloadView bytes(frame.bytes, frame.length);
    Q_EMIT flashDataTransferDone(static_cast<int>(bytes.BigEndianAt(5, 4)));
}

void CSerialProtocal2::DecodeChecksum(const FrameView& frame)
{
    if (!PassesCameraCheck(frame))
        return;
    const unsigned char type = m_ucCurDeviceType.load();
    const bool success = frame[4] == 1;
    if (IsTolvaneOrQuessa(type) || (IsACPDevice(type) && m_bRebootAfterChecksum.load()) ||
        (IsTessalyDevice(type) && success))
        SendReboot(REBOOT_TO_APPLICATION);
    Q_EMIT flashChecksumRequestDone(success, 0);
}

void CSerialProtocal2::DecodeBootloaderUpgrade(const FrameView& frame)
{
    if (PassesCameraCheck(frame))
        Q_EMIT requestBootloaderUpgradeDone();
}

void CSerialProtocal2::SendReboot(unsigned char argument)
{
    SendSP2Command(CMD_REBOOT, &argument, 1);
}
