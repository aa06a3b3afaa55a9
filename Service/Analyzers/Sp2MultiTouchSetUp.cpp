// The camera engine's geometry from the board's settings: display registration grid, aspect
// ratio, camera registration vectors and board size, loaded once when multi-pointer mode starts
// and again when a client changes one of them.

#include <cmath>
#include <initializer_list>
#include <vector>

#include "BigEndian.h"
#include "CSerialProtocol2StreamAnalyzer.h"
#include "Sp2Log.h"
#include "Sp2ToolMasks.h"


namespace {

constexpr int32_t kDisplayExtent = 4096;
constexpr float kDefaultBoardWidth = 111.0f;
constexpr float kDefaultBoardHeight = 64.0f;

// Whole values of a stored coordinate; a value no 32-bit integer holds counts as 0.
int32_t TruncatedCoordinate(float value)
{
    return std::isfinite(value) && std::fabs(value) < 2147483520.0f ? static_cast<int32_t>(value) : 0;
}

}  // namespace

void CSerialProtocol2StreamAnalyzer::InitBellagonMultiTouch()
{
    if (!ServiceSettings().GetMultiPointerModeSetting(static_cast<unsigned short>(GetBoardNumber())) ||
        m_BellagonMultiTouch.IsInitialized())
        return;
    SP2_LOG(ZBLOG_SERVICE, L"%s:  Initialize multitouch.", GetFriendlyPortName().GetString());
    SetMultiTouchDisplayRegistrationVectorFromSettings();
    SetMultiTouchAspectRatioFromSettings();
    SetMultiTouchCameraRegistrationVectorFromSettings();
    SetMultiTouchBoardSizeFromSettings();
    if (m_BellagonMultiTouch.Initialize() == -2)
        SP2_LOG(ZBLOG_SERVICE, L"%s:  Exception thrown by multitouch initialization.",
                GetFriendlyPortName().GetString());
}

void CSerialProtocol2StreamAnalyzer::SetMultiTouchDisplayRegistrationVectorFromSettings()
{
    int width = 0;
    int height = 0;
    CAtlArray<_FPOINT> stored;
    ServiceSettings().GetBoardBellagonCalibrationPoints(GetBoardNumber(), width, height, stored);
    if (width <= 0 || height <= 0 || stored.GetCount() < static_cast<size_t>(width) * height)
        return;
    std::vector<_MTPOINT> points;
    points.reserve(static_cast<size_t>(width) * height);
    for (int i = 0; i < height; ++i)
        for (int j = 0; j < width; ++j) {
            const _FPOINT& point = stored[static_cast<size_t>(height) * j + i];
            points.push_back(_MTPOINT{TruncatedCoordinate(point.x), TruncatedCoordinate(point.y)});
        }
    _MTRECT rectangle{0, 0, kDisplayExtent, kDisplayExtent};
    m_BellagonMultiTouch.SetDisplayRegistrationVector(points, rectangle);
}

void CSerialProtocol2StreamAnalyzer::SetMultiTouchAspectRatioFromSettings()
{
    double ratio = ServiceSettings().GetBoardBellagonAspectRatio(GetBoardNumber());
    if (ratio > 0.0 && std::isfinite(ratio))
        m_BellagonMultiTouch.SetDisplayAspectRatio(ratio);
}

void CSerialProtocol2StreamAnalyzer::SetMultiTouchCameraRegistrationVectorFromSettings()
{
    int width = 0;
    int height = 0;
    CAtlArray<CAtlArray<_SENSOR_COLUMNS>> cameras;
    ServiceSettings().GetBoardBellagonCameraRegistrationVector(GetBoardNumber(), width, height, cameras);
    if (width < 0 || height < 0)
        return;
    const size_t expected = static_cast<size_t>(width) * height;
    for (size_t c = 0; c < cameras.GetCount(); ++c) {
        const CAtlArray<_SENSOR_COLUMNS>& references = cameras[c];
        if (references.GetCount() != expected)
            continue;
        std::vector<std::vector<std::pair<double, double>>> vector(1);
        vector[0].reserve(expected);
        for (int i = 0; i < height; ++i)
            for (int j = 0; j < width; ++j) {
                const _SENSOR_COLUMNS& columns = references[static_cast<size_t>(height) * j + i];
                vector[0].emplace_back(columns.first, columns.second);
            }
        m_BellagonMultiTouch.SetCameraRegistrationVector(static_cast<unsigned int>(c), vector);
    }
}

void CSerialProtocol2StreamAnalyzer::SetMultiTouchBoardSizeFromSettings()
{
    float width = kDefaultBoardWidth;
    float height = kDefaultBoardHeight;
    ServiceSettings().GetBoardPhysicalSize(GetBoardNumber(), width, height);
    m_BellagonMultiTouch.SetBoardSize(width, height);
}

// --- lens data from the controller ---

namespace {

// The values as the engine takes them; empty when one is not finite (a broken reading).
std::vector<double> LensValues(std::initializer_list<float> values)
{
    std::vector<double> widened;
    for (float value : values) {
        if (!std::isfinite(value))
            return {};
        widened.push_back(value);
    }
    return widened;
}

}  // namespace

void CSerialProtocol2StreamAnalyzer::SetMultiTouchCameraPrinciplePoint(unsigned char camera, float x, float y)
{
    std::vector<double> values = LensValues({x, y});
    if (!values.empty())
        m_BellagonMultiTouch.SetCameraPrinciplePoint(camera, values);
}

void CSerialProtocol2StreamAnalyzer::SetMultiTouchCameraFocalLength(unsigned char camera, float focalLength)
{
    std::vector<double> values = LensValues({focalLength});
    if (!values.empty())
        m_BellagonMultiTouch.SetCameraFocalLength(camera, values);
}

void CSerialProtocol2StreamAnalyzer::SetMultiTouchCameraDistortionCoefficients(unsigned char camera, float a, float b,
                                                                              float c)
{
    std::vector<double> values = LensValues({a, b, c});
    if (!values.empty())
        m_BellagonMultiTouch.SetCameraDistortionCoefficients(camera, values);
}

void CSerialProtocol2StreamAnalyzer::SetMultiTouchCameraUndistortionCoefficients(unsigned char camera, float a,
                                                                                float b, float c)
{
    std::vector<double> values = LensValues({a, b, c});
    if (!values.empty())
        m_BellagonMultiTouch.SetCameraUndistortionCoefficients(camera, values);
}

void CSerialProtocol2StreamAnalyzer::GetBellagonProjectionMatrix(const unsigned char* data, int length)
{
    const protocol2::PayloadView bytes(data, length);
    const int count = static_cast<int>(bytes.BigEndianAt(0, 2));
    constexpr int kValues = 6;
    if (count / 8 != 2 * kValues || !bytes.Has(2 + 2 * kValues * 8))
        return;
    for (int camera = 0; camera < 2; ++camera) {
        std::vector<std::vector<double>> matrix(2, std::vector<double>(3));
        CAtlString values;
        for (int i = 0; i < kValues; ++i) {
            matrix[i / 3][i % 3] = protocol2::ReadDouble(data + 2 + 8 * (camera * kValues + i));
            CAtlString value;
            value.Format(L"%f ", matrix[i / 3][i % 3]);
            values += value;
        }
        OnBellagonProjectionMatrix(camera, matrix);
        m_BellagonMultiTouch.SetCameraProjectionMatrices(static_cast<unsigned int>(camera), matrix);
        SP2_LOG(ZBLOG_SERVICE, L"%s:  Bellagon projection matrix for camera %d: %s", GetFriendlyPortName().GetString(),
                camera, values.GetString());
    }
}
