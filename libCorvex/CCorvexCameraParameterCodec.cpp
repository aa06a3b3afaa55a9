#include "CCorvexCameraParameterCodec.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr unsigned short kVersionMask = 0x1F;
constexpr unsigned short kCameraIdShift = 5;
constexpr unsigned short kCameraIdMask = 0x07;
constexpr unsigned long kSerialLength = 10;
constexpr HRESULT kBadFormat = HRESULT_FROM_WIN32(ERROR_BAD_FORMAT);

void WriteFloats(COutputStream* stream, const float* values, int count)
{
    for (int i = 0; i < count; ++i)
        stream->WriteFloat(values[i]);
}

void WriteSerial(COutputStream* stream, const CAtlString& serial)
{
    unsigned char bytes[kSerialLength] = {};
    const char* text = CAtlStringToAscii(serial);
    const size_t length = std::min(std::strlen(text), static_cast<size_t>(kSerialLength));
    std::memcpy(bytes, text, length);
    const HRESULT result = stream->Write(kSerialLength, bytes);
    if (FAILED(result))
        throw result;
}

// A count read from the record that claims more bytes than the stream has left fails here,
// before anything of it is read.
void RequireBytes(CInputStream* stream, unsigned long count)
{
    if (stream->GetNumBytesLeft() < count)
        throw kStreamShortRead;
}

// Reads and drops `count` bytes.
void Skip(CInputStream* stream, unsigned long count)
{
    unsigned char scrap[64];
    while (count > 0) {
        const uint32_t piece = static_cast<uint32_t>(std::min<unsigned long>(count, sizeof(scrap)));
        const HRESULT result = stream->Read(piece, scrap, nullptr);
        if (FAILED(result))
            throw result;
        count -= piece;
    }
}

void ReadSerial(CInputStream* stream, CCorvexCameraParameters* parameters)
{
    char text[kSerialLength + 1] = {};
    unsigned char bytes[kSerialLength];
    const HRESULT result = stream->Read(kSerialLength, bytes, nullptr);
    if (FAILED(result))
        throw result;
    std::memcpy(text, bytes, kSerialLength);
    parameters->SetSerialNumber(CAtlString(text, static_cast<int>(std::strlen(text))));
}

void ReadLens(CInputStream* stream, CCorvexCameraParameters* parameters)
{
    float lens[CCorvexCameraParameters::kLensParameterCount];
    for (float& value : lens)
        value = stream->ReadFloat();
    parameters->SetLensParameters(lens);
}

void ReadMatrix(CInputStream* stream, CCorvexCameraParameters* parameters)
{
    float matrix[CCorvexCameraParameters::kCalibrationMatrixSize];
    for (float& value : matrix)
        value = stream->ReadFloat();
    parameters->SetCalibrationMatrix(matrix);
}

void ReadBezelPoints(CInputStream* stream, CCorvexCameraParameters* parameters)
{
    const unsigned short count = stream->ReadShort();
    RequireBytes(stream, 4ul * count);
    std::vector<unsigned short> columns, rows;
    for (unsigned short i = 0; i < count; ++i) {
        columns.push_back(stream->ReadShort());
        rows.push_back(stream->ReadShort());
    }
    parameters->SetBezelPoints(count, columns.data(), rows.data());
}

}  // namespace

HRESULT CCorvexCameraParameterCodec::Encode(COutputStream* stream, CCorvexCameraParameters* parameters,
                                            unsigned char version)
{
    if (!stream || !parameters)
        return E_POINTER;
    try {
        switch (version) {
        case 1:
        case kLatestVersion:
            EncodeV1(stream, parameters);
            return S_OK;
        case 0:
            EncodeV0(stream, parameters);
            return S_OK;
        default:
            return kBadFormat;
        }
    } catch (HRESULT code) {
        return code;
    }
}

void CCorvexCameraParameterCodec::EncodeV0(COutputStream* /*stream*/, CCorvexCameraParameters* /*parameters*/)
{
    throw E_NOTIMPL;
}

void CCorvexCameraParameterCodec::EncodeV1(COutputStream* stream, CCorvexCameraParameters* parameters)
{
    const unsigned short id = parameters->GetCameraID() & kCameraIdMask;
    stream->WriteShort(static_cast<unsigned short>(id << kCameraIdShift | 1));
    WriteSerial(stream, parameters->GetSerialNumber());
    stream->WriteInt32(parameters->GetPartNumber());

    float lens[CCorvexCameraParameters::kLensParameterCount] = {};
    parameters->GetLensParameters(lens[0], lens[1], lens[2], lens[3], lens[4], lens[5], lens[6]);
    stream->WriteShort(kLensBlockLength);
    WriteFloats(stream, lens, CCorvexCameraParameters::kLensParameterCount);

    float matrix[CCorvexCameraParameters::kCalibrationMatrixSize] = {};
    parameters->GetCalibrationMatrix(matrix);
    WriteFloats(stream, matrix, CCorvexCameraParameters::kCalibrationMatrixSize);

    unsigned short count = 0;
    unsigned short* columns = nullptr;
    unsigned short* rows = nullptr;
    parameters->GetBezelPoints(count, &columns, &rows);
    const std::unique_ptr<unsigned short[]> ownedColumns(columns), ownedRows(rows);
    stream->WriteShort(count);
    for (unsigned short i = 0; i < count; ++i) {
        stream->WriteShort(ownedColumns[i]);
        stream->WriteShort(ownedRows[i]);
    }

    stream->WriteByte(parameters->GetFrameRate());
    stream->WriteByte(parameters->GetVideoSubtype());
    stream->WriteShort(parameters->GetStartRow());
    stream->WriteShort(parameters->GetGainValue());
    stream->WriteShort(parameters->GetExposureValue());
}

HRESULT CCorvexCameraParameterCodec::Decode(CInputStream* stream, CCorvexCameraParameters* parameters)
{
    if (!stream || !parameters)
        return E_POINTER;
    try {
        const unsigned short header = stream->ReadShort();
        switch (header & kVersionMask) {
        case 0:
            DecodeV0(header, stream, parameters);
            return S_OK;
        case 1:
            DecodeV1(header, stream, parameters);
            return S_OK;
        default:
            return kBadFormat;
        }
    } catch (HRESULT code) {
        return code;
    }
}

void CCorvexCameraParameterCodec::DecodeV1(unsigned short header, CInputStream* stream,
                                           CCorvexCameraParameters* parameters)
{
    parameters->SetCameraID(static_cast<unsigned char>(header >> kCameraIdShift & kCameraIdMask));
    ReadSerial(stream, parameters);
    parameters->SetPartNumber(stream->ReadInt32());

    // A longer lens block keeps the seven values first; the rest is skipped.
    const unsigned short lensLength = stream->ReadShort();
    if (lensLength < kLensBlockLength)
        throw kBadFormat;
    RequireBytes(stream, lensLength);
    ReadLens(stream, parameters);
    Skip(stream, lensLength - kLensBlockLength);

    ReadMatrix(stream, parameters);
    ReadBezelPoints(stream, parameters);
    parameters->SetFrameRate(stream->ReadByte());
    parameters->SetVideoSubtype(stream->ReadByte());
    parameters->SetStartRow(stream->ReadShort());
    parameters->SetGainValue(stream->ReadShort());
    parameters->SetExposureValue(stream->ReadShort());
}

void CCorvexCameraParameterCodec::DecodeV0(unsigned short header, CInputStream* stream,
                                           CCorvexCameraParameters* parameters)
{
    parameters->SetCameraID(static_cast<unsigned char>(header >> kCameraIdShift & kCameraIdMask));
    ReadSerial(stream, parameters);
    parameters->SetPartNumber(stream->ReadInt32());
    stream->ReadInt32();  // unused word
    ReadLens(stream, parameters);
    ReadMatrix(stream, parameters);
    ReadBezelPoints(stream, parameters);
    parameters->SetStartRow(stream->ReadShort());
}
