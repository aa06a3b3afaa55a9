#include "CSP2Converter.h"

#include <cmath>
#include <cstring>

#include "BigEndian.h"
#include "HalLogProducer.h"
#include "Protocol2Frame.h"

namespace {

using protocol2::LoadBigEndian;
using protocol2::StoreBigEndian;

protocol2::FrameForm ToForm(int frameType)
{
    return static_cast<protocol2::FrameForm>(frameType);
}

bool IsKnownFrameType(int frameType)
{
    return frameType == protocol2::FRAME_SHORT || frameType == protocol2::FRAME_LONG ||
           frameType == protocol2::FRAME_BY_LENGTH;
}

}  // namespace

CSP2Converter::CSP2Converter()
{
    std::memset(m_orientBuffer, 0, sizeof m_orientBuffer);
}

CSP2Converter::~CSP2Converter() = default;

CZBIOPacket* CSP2Converter::FrameChecksumAndSendData(unsigned char command, unsigned char* payload, int n,
                                                     int frameType)
{
    if (!IsKnownFrameType(frameType))
        return nullptr;
    unsigned char frame[protocol2::kMaxLongPayload + 4];
    const int length = protocol2::WriteFrame(frame, sizeof frame, command, payload, n, ToForm(frameType));
    if (length == 0)
        return nullptr;
    return OnDataOut(frame, length);
}

void CSP2Converter::CalculateFrameChecksum(unsigned char* frame, int frameType)
{
    const int count = frameType == protocol2::FRAME_LONG ? frame[1] + 3 : (frame[0] & 0x0F) + 2;
    frame[count] = protocol2::CheckByte(frame, count);
}

void CSP2Converter::FramePacket(unsigned char* frame, int n, int frameType)
{
    if (IsKnownFrameType(frameType))
        protocol2::WriteFrameHeader(frame, n, ToForm(frameType));
}

CZBIOPacket* CSP2Converter::OnDataOut(unsigned char* frame, int length)
{
    auto* packet = new CZBIOPacket();
    packet->FillData(frame, length, false, false);
    return packet;
}

unsigned short CSP2Converter::GetShort(int offset, unsigned char* buffer)
{
    return static_cast<unsigned short>(LoadBigEndian(buffer + offset, 2));
}

void CSP2Converter::SetShort(int offset, unsigned char* buffer, unsigned short value)
{
    StoreBigEndian(buffer + offset, value, 2);
}

void CSP2Converter::SetInt(int offset, unsigned char* buffer, int value)
{
    StoreBigEndian(buffer + offset, static_cast<uint32_t>(value), 4);
}

void CSP2Converter::Set64BitInt(int offset, unsigned char* buffer, long long value)
{
    StoreBigEndian(buffer + offset, static_cast<uint64_t>(value), 8);
}

long long CSP2Converter::Get64BitInt(int offset, unsigned char* buffer)
{
    return static_cast<long long>(LoadBigEndian(buffer + offset, 8));
}

void CSP2Converter::SetDouble(int offset, unsigned char* buffer, double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    StoreBigEndian(buffer + offset, bits, 8);
}

double CSP2Converter::GetDouble(int offset, unsigned char* buffer)
{
    const uint64_t bits = LoadBigEndian(buffer + offset, 8);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void CSP2Converter::SetFloat(unsigned char* buffer, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    StoreBigEndian(buffer, bits, 4);
}

float CSP2Converter::GetFloat(int offset, unsigned char* buffer)
{
    const uint32_t bits = static_cast<uint32_t>(LoadBigEndian(buffer + offset, 4));
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

int32_t CSP2Converter::TruncateToInt32(double value)
{
    const double truncated = std::trunc(value);
    if (!(truncated >= -2147483648.0 && truncated <= 2147483647.0))
        return 0;
    return static_cast<int32_t>(truncated);
}

CZBIOPacket* CSP2Converter::SendStatusCommand()
{
    unsigned char payload[] = {0x09, 0x00, 0x00};
    return FrameChecksumAndSendData(0x00, payload, sizeof payload, protocol2::FRAME_BY_LENGTH);
}

CZBIOPacket* CSP2Converter::SendSystemQueryReply()
{
    unsigned char payload[] = {0x09, 0x01};
    return FrameChecksumAndSendData(0x01, payload, sizeof payload, protocol2::FRAME_BY_LENGTH);
}

CZBIOPacket* CSP2Converter::SendDeviceControlReply()
{
    unsigned char payload[] = {0x10};
    return FrameChecksumAndSendData(0x02, payload, sizeof payload, protocol2::FRAME_BY_LENGTH);
}

CZBIOPacket* CSP2Converter::SendDeviceData(float x, float y)
{
    const uint32_t column = static_cast<uint32_t>(TruncateToInt32(x));
    const uint32_t row = static_cast<uint32_t>(TruncateToInt32(y));
    unsigned char frame[7] = {
        protocol2::ShortFrameHeader(4),
        0x04,
        0x80,
        static_cast<unsigned char>(column & 0xFF),
        static_cast<unsigned char>(((column >> 8) & 0x0F) << 4 | ((row >> 8) & 0x0F)),
        static_cast<unsigned char>(row & 0xFF),
        0,
    };
    frame[6] = protocol2::CheckByte(frame, 6);
    return OnDataOut(frame, sizeof frame);
}

CZBIOPacket* CSP2Converter::SendAlignmentCapabilityQuery(bool capable)
{
    unsigned char payload[] = {0x00, static_cast<unsigned char>(capable ? 0x80 : 0x00)};
    return FrameChecksumAndSendData(0x0E, payload, sizeof payload, protocol2::FRAME_BY_LENGTH);
}

CZBIOPacket* CSP2Converter::SendTriangulationCtrlReply(unsigned char result)
{
    unsigned char payload[] = {result};
    return FrameChecksumAndSendData(0x0F, payload, sizeof payload, protocol2::FRAME_BY_LENGTH);
}

CZBIOPacket* CSP2Converter::SendTriangulationDataReply()
{
    unsigned char payload[] = {0x00, 0x00};
    return FrameChecksumAndSendData(0x12, payload, sizeof payload, protocol2::FRAME_BY_LENGTH);
}

CZBIOPacket* CSP2Converter::SendDeviceInfoQuerySetSerialNumber(unsigned char target, unsigned char camera,
                                                               unsigned char info, char const* serial)
{
    unsigned char payload[14] = {target, camera, info, 0x0A};
    if (serial)
        std::memcpy(payload + 4, serial, 10);
    return FrameChecksumAndSendData(0x80, payload, sizeof payload, protocol2::FRAME_BY_LENGTH);
}

CZBIOPacket* CSP2Converter::SendDeviceInfoQuerySetFirmwareVersion(unsigned char target, unsigned char camera,
                                                                  unsigned char info, unsigned int version)
{
    unsigned char payload[7] = {target, camera, info};
    SetInt(3, payload, static_cast<int>(version));
    return FrameChecksumAndSendData(0x80, payload, sizeof payload, protocol2::FRAME_BY_LENGTH);
}

CZBIOPacket* CSP2Converter::SendSensorControlReply(unsigned char camera, unsigned short selector,
                                                   unsigned short value)
{
    unsigned char payload[6] = {0x35, camera};
    SetShort(2, payload, selector);
    SetShort(4, payload, value);
    return FrameChecksumAndSendData(0xA6, payload, sizeof payload, protocol2::FRAME_BY_LENGTH);
}

CZBIOPacket* CSP2Converter::SendCameraLensPara(unsigned char camera, float p1, float p2, float p3, float p4,
                                               float p5, float p6, float p7, float p8, float p9)
{
    unsigned char payload[42] = {0x35, camera, 0x07, 0xD6, 0x05, 0x0F};
    const float values[] = {p1, p2, p3, p4, p5, p6, p7, p8, p9};
    for (int i = 0; i < 9; ++i)
        SetFloat(payload + 6 + 4 * i, values[i]);
    return FrameChecksumAndSendData(0xAC, payload, sizeof payload, protocol2::FRAME_BY_LENGTH);
}

CZBIOPacket* CSP2Converter::SendRawColumnSwitchReply(bool on)
{
    unsigned char payload[] = {0x09, 0x00, 0x00, static_cast<unsigned char>(on ? 0x03 : 0x00)};
    return FrameChecksumAndSendData(0xB1, payload, sizeof payload, protocol2::FRAME_BY_LENGTH);
}

CZBIOPacket* CSP2Converter::SendRawColumn(unsigned char flag, float a, float b, float c, float d)
{
    unsigned char payload[20] = {0x09, 0x00, 0x01, flag};
    const float values[] = {a, b, c, d};
    for (int i = 0; i < 4; ++i)
        SetFloat(payload + 4 + 4 * i, values[i]);
    return FrameChecksumAndSendData(0xB2, payload, sizeof payload, protocol2::FRAME_BY_LENGTH);
}

CZBIOPacket* CSP2Converter::SendOrientData(unsigned char judgement, CImP_CFG** cameras)
{
    std::memset(m_orientBuffer, 0, sizeof m_orientBuffer);
    const unsigned char head[] = {0x09, 0x00, 0x01, judgement};
    std::memcpy(m_orientBuffer, head, sizeof head);

    int offset = sizeof head;
    int room = kMaxOrientTargets;
    int offered = 0;
    for (int k = 0; k < 2; ++k) {
        const CImP_CFG* camera = cameras ? cameras[k] : nullptr;
        const int count = camera ? static_cast<int>(camera->m_TrackedTargets.GetCount()) : 0;
        offered += count;
        const int countOffset = offset;
        Set64BitInt(offset + 1, m_orientBuffer, camera ? static_cast<int64_t>(camera->m_ullTimeStamp) : 0);
        offset += 9;
        int sent = 0;
        for (int i = 0; i < count && sent < room; ++i) {
            const CIPTarget* target = camera->m_TrackedTargets[static_cast<unsigned>(i)];
            if (!target)
                continue;
            SetInt(offset, m_orientBuffer, static_cast<int>(target->m_nID));
            SetShort(offset + 4, m_orientBuffer, static_cast<unsigned short>(target->m_Region.m_sLeft));
            SetShort(offset + 6, m_orientBuffer, static_cast<unsigned short>(target->m_Region.m_sTop));
            SetShort(offset + 8, m_orientBuffer, static_cast<unsigned short>(target->m_Region.m_sRight));
            SetShort(offset + 10, m_orientBuffer, static_cast<unsigned short>(target->m_Region.m_sBottom));
            m_orientBuffer[offset + 12] = target->m_bActive;
            SetShort(offset + 13, m_orientBuffer, static_cast<unsigned short>(target->m_sEnergy));
            offset += kOrientTargetSize;
            ++sent;
        }
        m_orientBuffer[countOffset] = static_cast<unsigned char>(sent);
        room -= sent;
    }
    if (offered > kMaxOrientTargets)
        halLogProducer_G.SendLog(L"SP2Converter", __LINE__, 1, L"Orient data: %d targets, only %d sent", offered,
                                 kMaxOrientTargets - room);
    return FrameChecksumAndSendData(0xB6, m_orientBuffer, offset, protocol2::FRAME_BY_LENGTH);
}
