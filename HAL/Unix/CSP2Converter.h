#pragma once
// Builds the protocol-2 frames by which a camera board speaks like a protocol-2 controller, each
// in a new packet (report id 0, not a feature report) that the caller owns; null when no packet
// can be made. Also the big-endian codecs of the values in those frames and in the commands.
// Builders other than SendOrientData may run on any thread; SendOrientData calls must not overlap.

#include <cstdint>

#include "CZBIOPacket.h"
#include "ICorvexDataCallBack.h"

class CSP2Converter {
public:
    static constexpr int kOrientBufferSize = 255;
    // Payload bytes of an orient-data frame before its targets, and per target.
    static constexpr int kOrientHeaderSize = 22;
    static constexpr int kOrientTargetSize = 15;
    static constexpr int kMaxOrientTargets = (kOrientBufferSize - kOrientHeaderSize) / kOrientTargetSize;

    CSP2Converter();
    ~CSP2Converter();
    CSP2Converter(const CSP2Converter&) = delete;
    CSP2Converter& operator=(const CSP2Converter&) = delete;

    // Frames `n` payload bytes after `command` and returns the packet. Frame type 0 short form,
    // 1 long form, 2 short up to 14 payload bytes and long above; null for another type or a
    // length the form cannot carry.
    CZBIOPacket* FrameChecksumAndSendData(unsigned char command, unsigned char* payload, int n, int frameType);
    // Stores the XOR of the frame's bytes after them: (frame[0] & 0x0F) + 2 bytes for frame types 0
    // and 2, frame[1] + 3 bytes for type 1.
    void CalculateFrameChecksum(unsigned char* frame, int frameType);
    // Writes only the header of a frame with n payload bytes.
    void FramePacket(unsigned char* frame, int n, int frameType);
    // A packet of the `length` frame bytes after a report id 0.
    CZBIOPacket* OnDataOut(unsigned char* frame, int length);

    // Big-endian values at buffer + offset.
    static unsigned short GetShort(int offset, unsigned char* buffer);
    static void SetShort(int offset, unsigned char* buffer, unsigned short value);
    static void SetInt(int offset, unsigned char* buffer, int value);
    static void Set64BitInt(int offset, unsigned char* buffer, long long value);
    static long long Get64BitInt(int offset, unsigned char* buffer);
    static void SetDouble(int offset, unsigned char* buffer, double value);
    static double GetDouble(int offset, unsigned char* buffer);
    // At the buffer's start.
    static void SetFloat(unsigned char* buffer, float value);
    static float GetFloat(int offset, unsigned char* buffer);

    // A value truncated toward zero; 0 for a value that is not a number or lies outside the
    // 32-bit range.
    static int32_t TruncateToInt32(double value);

    CZBIOPacket* SendStatusCommand();
    CZBIOPacket* SendSystemQueryReply();
    CZBIOPacket* SendDeviceControlReply();
    // Position as two 12-bit coordinates, fractions truncated, higher bits dropped.
    CZBIOPacket* SendDeviceData(float x, float y);
    CZBIOPacket* SendAlignmentCapabilityQuery(bool capable);
    CZBIOPacket* SendTriangulationCtrlReply(unsigned char result);
    CZBIOPacket* SendTriangulationDataReply();
    // `serial` holds 10 bytes (null: zeros).
    CZBIOPacket* SendDeviceInfoQuerySetSerialNumber(unsigned char target, unsigned char camera, unsigned char info,
                                                    char const* serial);
    CZBIOPacket* SendDeviceInfoQuerySetFirmwareVersion(unsigned char target, unsigned char camera, unsigned char info,
                                                       unsigned int version);
    CZBIOPacket* SendSensorControlReply(unsigned char camera, unsigned short selector, unsigned short value);
    CZBIOPacket* SendCameraLensPara(unsigned char camera, float p1, float p2, float p3, float p4, float p5, float p6,
                                    float p7, float p8, float p9);
    CZBIOPacket* SendRawColumnSwitchReply(bool on);
    CZBIOPacket* SendRawColumn(unsigned char flag, float a, float b, float c, float d);
    // The two cameras' targets (camera 0 first; a null result counts as no targets). Only the
    // first kMaxOrientTargets targets of both cameras together fit; the rest are dropped and
    // logged, and each camera's count is the number of its targets sent.
    CZBIOPacket* SendOrientData(unsigned char judgement, CImP_CFG** cameras);

private:
    unsigned char m_orientBuffer[kOrientBufferSize];
};
