#include "CCorvexCameraParameterCodec.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "CAtlStringA.h"

namespace {

constexpr HRESULT kBadFormat = static_cast<HRESULT>(0x8007000Bu);
constexpr int kSerialBytes = 10;
constexpr uint16_t kLensBlock = CCorvexCameraParameters::kLensParameterCount * 4;

void WriteSerial(COutputStream* stream, const CAtlString& serial)
{
    const CAtlStringA narrow(serial);
    unsigned char bytes[kSerialBytes] = {};
    std::memcpy(bytes, static_cast<const char*>(narrow), std::min<size_t>(kSerialBytes, narrow.GetLength()));
    const HRESULT result = stream->Write(kSerialBytes, bytes);
    if (FAILED(result))
        throw result;
}

void ReadSerial(CInputStream* stream, CCorvexCameraParameters* parameters)
{
    char bytes[kSerialBytes + 1] = {};
    const HRESULT result = stream->Read(kSerialBytes, reinterpret_cast<unsigned char*>(bytes), nullptr);
    if (FAILED(result))
        throw result;
    parameters->SetSerialNumber(CAtlString(CAtlStringA(bytes)));
}

void ReadLensBlock(CInputStream* stream, CCorvexCameraParameters* parameters, uint32_t length)
{
    if (length < kLensBlock)
        throw kBadFormat;
    float lens[CCorvexCameraParameters::kLensParameterCount];
    for (float& value : lens)
        value = stream->ReadFloat();
    for (uint32_t skipped = kLensBlock; skipped < length; ++skipped)
        stream->ReadByte();
    parameters->SetLensParameters(lens);
}

void ReadMatrixAndBezel(CInputStream* stream, CCorvexCameraParameters* parameters)
{
    float matrix[CCorvexCameraParameters::kCalibrationMatrixSize];
    for (float& value : matrix)
        value = stream->ReadFloat();
    parameters->SetCalibrationMatrix(matrix);
    const uint16_t count = stream->ReadShort();
    std::vector<unsigned short> columns(count), rows(count);
    for (uint16_t i = 0; i < count; ++i) {
        columns[i] = stream->ReadShort();
        rows[i] = stream->ReadShort();
    }
    parameters->SetBezelPoints(count, columns.data(), rows.data());
}

}  // namespace

HRESULT CCorvexCameraParameterCodec::Encode(COutputStream* stream, CCorvexCameraParameters* parameters,
                                            uint8_t version)
{
    if (!stream || !parameters)
        return E_POINTER;
    try {
        if (version == 1 || version == 255)
            EncodeV1(stream, parameters);
        else if (version == 0)
            EncodeV0(stream, parameters);
        else
            return kBadFormat;
    } catch (HRESULT code) {
        return code;
    }
    return S_OK;
}

HRESULT CCorvexCameraParameterCodec::Decode(CInputStream* stream, CCorvexCameraParameters* parameters)
{
    if (!stream || !parameters)
        return E_POINTER;
    try {
        const uint16_t header = stream->ReadShort();
        switch (header & 0x1F) {
        case 0:
            DecodeV0(header, stream, parameters);
            break;
        case 1:
            DecodeV1(header, stream, parameters);
            break;
        default:
            return kBadFormat;
        }
    } catch (HRESULT code) {
        return code;
    }
    return S_OK;
}

void CCorvexCameraParameterCodec::EncodeV1(COutputStream* stream, CCorvexCameraParameters* parameters)
{
    stream->WriteShort(static_cast<uint16_t>(1 | ((parameters->GetCameraID() & 0x07) << 5)));
    WriteSerial(stream, parameters->GetSerialNumber());
    stream->WriteInt32(parameters->GetPartNumber());
    stream->WriteShort(kLensBlock);
    float lens[CCorvexCameraParameters::kLensParameterCount] = {};
    parameters->GetLensParameters(lens[0], lens[1], lens[2], lens[3], lens[4], lens[5], lens[6]);
    for (float value : lens)
        stream->WriteFloat(value);
    float matrix[CCorvexCameraParameters::kCalibrationMatrixSize] = {};
    parameters->GetCalibrationMatrix(matrix);
    for (float value : matrix)
        stream->WriteFloat(value);
    unsigned short count = 0;
    unsigned short* columns = nullptr;
    unsigned short* rows = nullptr;
    parameters->GetBezelPoints(count, &columns, &rows);
    std::unique_ptr<unsigned short[]> ownedColumns(columns), ownedRows(rows);
    stream->WriteShort(count);
    for (unsigned short i = 0; i < count; ++i) {
        stream->WriteShort(ownedColumns[i]);
        stream->WriteShort(ownedRows[i]);
    }
    stream->WriteByte(parameters->GetFrameRate());
    stream->WriteByte(static_cast<uint8_t>(parameters->GetVideoSubtype()));
    stream->WriteShort(parameters->GetStartRow());
    stream->WriteShort(parameters->GetGain());
    stream->WriteShort(parameters->GetExposure());
}

void CCorvexCameraParameterCodec::EncodeV0(COutputStream*, CCorvexCameraParameters*)
{
    throw E_NOTIMPL;
}

void CCorvexCameraParameterCodec::DecodeV1(uint16_t header, CInputStream* stream, CCorvexCameraParameters* parameters)
{
    parameters->SetCameraID(static_cast<unsigned char>((header >> 5) & 0x07));
    ReadSerial(stream, parameters);
    parameters->SetPartNumber(stream->ReadInt32());
    ReadLensBlock(stream, parameters, stream->ReadShort());
    ReadMatrixAndBezel(stream, parameters);
    parameters->SetFrameRate(stream->ReadByte());
    parameters->SetVideoSubtype(stream->ReadByte());
    parameters->SetStartRow(stream->ReadShort());
    parameters->SetGain(stream->ReadShort());
    parameters->SetExposure(stream->ReadShort());
}

void CCorvexCameraParameterCodec::DecodeV0(uint16_t header, CInputStream* stream, CCorvexCameraParameters* parameters)
{
    parameters->SetCameraID(static_cast<unsigned char>((header >> 5) & 0x07));
    ReadSerial(stream, parameters);
    parameters->SetPartNumber(stream->ReadInt32());
    stream->ReadInt32();  // not used
    ReadLensBlock(stream, parameters, kLensBlock);
    ReadMatrixAndBezel(stream, parameters);
    parameters->SetStartRow(stream->ReadShort());
}
