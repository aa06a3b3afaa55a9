// Multi-touch calibration points and camera registration vectors of the board records, kept as
// text: one "x,y " group per entry, numbers with two decimals. The text is written and read in
// the C locale's number form whatever the process locale, so that the "," between the two numbers
// stays unambiguous.

#include "CServiceSettings.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "CAtlStringA.h"

namespace {

void AppendNumber(std::string& text, float value)
{
    char digits[64];
    const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2);
    text.append(digits, result.ptr);
}

// Appends one "x,y " group.
void AppendPair(std::string& text, float first, float second)
{
    AppendNumber(text, first);
    text += ',';
    AppendNumber(text, second);
    text += ' ';
}

// The leading number of the text; 0 when it has none.
float ParseNumber(const std::string& text)
{
    float value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc())
        return 0;
    return value;
}

// The "x,y" groups of the text, split at blanks and then at the first ",".
std::vector<std::pair<float, float>> ParsePairs(const CAtlString& stored)
{
    const std::string text = CAtlStringA(stored.GetString()).GetString();
    std::vector<std::pair<float, float>> pairs;
    size_t start = 0;
    while ((start = text.find_first_not_of(" \t", start)) != std::string::npos) {
        const size_t end = std::min(text.find_first_of(" \t", start), text.size());
        const std::string token = text.substr(start, end - start);
        const size_t comma = token.find(',');
        pairs.emplace_back(ParseNumber(token.substr(0, comma)),
                           comma == std::string::npos ? 0.0f : ParseNumber(token.substr(comma + 1)));
        start = end;
    }
    return pairs;
}

}  // namespace

void CServiceSettings::SetBoardBellagonCalibrationPoints(int board, int width, int height,
                                                         const CAtlArray<_FPOINT>& points)
{
    std::string text;
    for (unsigned i = 0; i < points.GetCount(); ++i)
        AppendPair(text, points[i].x, points[i].y);
    CCriticalSectionProtectScope scope(&m_boardListLock);
    CBoardSettings* record = GetBoardSettings(board);
    if (record == nullptr)
        return;
    record->m_BellagonCalibrationPointsWidth.Set(width);
    record->m_BellagonCalibrationPointsHeight.Set(height);
    record->m_BellagonCalibrationPoints.Set(CAtlString(text.c_str()));
}

void CServiceSettings::GetBoardBellagonCalibrationPoints(int board, int& width, int& height,
                                                         CAtlArray<_FPOINT>& points)
{
    CCriticalSectionProtectScope scope(&m_boardListLock);
    CBoardSettings* record = GetBoardSettings(board);
    if (record == nullptr)
        return;
    width = record->m_BellagonCalibrationPointsWidth.Get();
    height = record->m_BellagonCalibrationPointsHeight.Get();
    for (const auto& pair : ParsePairs(record->m_BellagonCalibrationPoints.Get()))
        points.Add(_FPOINT{pair.first, pair.second});
}

void CServiceSettings::SetBoardBellagonCameraRegistrationVector(
    int board, int width, int height, const CAtlArray<CAtlArray<_SENSOR_COLUMNS>>& vector)
{
    std::string text;
    for (unsigned camera = 0; camera < vector.GetCount(); ++camera) {
        const CAtlArray<_SENSOR_COLUMNS>& entries = vector[camera];
        for (unsigned i = 0; i < entries.GetCount(); ++i)
            AppendPair(text, entries[i].first, entries[i].second);
    }
    CCriticalSectionProtectScope scope(&m_boardListLock);
    CBoardSettings* record = GetBoardSettings(board);
    if (record == nullptr)
        return;
    record->m_BellagonCameraRegistrationVectorWidth.Set(width);
    record->m_BellagonCameraRegistrationVectorHeight.Set(height);
    record->m_BellagonCameraRegistrationVector.Set(CAtlString(text.c_str()));
}

void CServiceSettings::GetBoardBellagonCameraRegistrationVector(int board, int& width, int& height,
                                                                CAtlArray<CAtlArray<_SENSOR_COLUMNS>>& vector)
{
    CCriticalSectionProtectScope scope(&m_boardListLock);
    CBoardSettings* record = GetBoardSettings(board);
    if (record == nullptr)
        return;
    width = record->m_BellagonCameraRegistrationVectorWidth.Get();
    height = record->m_BellagonCameraRegistrationVectorHeight.Get();
    // Entries are grouped width x height to a camera; without a group size all go to one camera.
    const long long group = static_cast<long long>(width) * height;
    long long index = 0;
    for (const auto& pair : ParsePairs(record->m_BellagonCameraRegistrationVector.Get())) {
        if (group > 0 ? index % group == 0 : index == 0)
            vector.Add();
        vector[vector.GetCount() - 1].Add(_SENSOR_COLUMNS{pair.first, pair.second});
        ++index;
    }
}
