// The combination search of the advanced two-camera calibration: one measurement per point and camera,
// every pair of combinations solved and mapped back, the best pair kept.
#include "BezelIRPen.h"

#include "MathTrace.h"
#include "Triangulation/DDUtility.h"
#include "Triangulation/Renorm1D2.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

const int kSearchPoints = 6;
const int kCoefficients = 6;

// A camera's combination rows as undistorted columns, row after row.
std::vector<double> Undistorted(const CCombinationTable& table, float* lens, float focal, float centre)
{
    std::vector<double> columns(table.values.size());
    for (size_t i = 0; i < columns.size(); ++i) {
        columns[i] = table.values[i];
        DDUtility::undistortion(static_cast<float>(columns[i]), centre, focal, lens, columns[i]);
    }
    return columns;
}

// Sum over the points of the truncated squared distances between the board points and the
// positions the two cameras' coefficients give back; a position that cannot be had counts as (0, 0).
long long MappingError(double* P0, double* P1, const double* a, const double* b, const double* boardX,
                       const double* boardY, int n)
{
    long long error = 0;
    for (int k = 0; k < n; ++k) {
        double x = 0.0;
        double y = 0.0;
        DDUtility::triangulate(P0, P1, a[k], b[k], x, y);
        error += static_cast<int>(std::trunc((x - boardX[k]) * (x - boardX[k])));
        error += static_cast<int>(std::trunc((y - boardY[k]) * (y - boardY[k])));
    }
    return error;
}

}  // namespace

void CBezelIRPen::ChooseBestMeasurements(unsigned char n)
{
    const int points = Points(n);
    for (unsigned char camera = 0; camera < kCameras; ++camera) {
        for (int p = 0; p < points; ++p) {
            CAtlArray<CMeasurement>& measurements = m_arrMeasurements[camera][p];
            std::vector<CMeasurement> kept;
            for (unsigned short index : Brightest(camera, p))
                kept.push_back(measurements[index]);
            measurements.RemoveAll();
            for (const CMeasurement& m : kept)
                measurements.Add(m);
        }
    }
}

void CBezelIRPen::CalculateTotalNumCombinations(unsigned char camera, unsigned char n, uint64_t& total)
{
    const int points = Points(n);
    for (int p = 0; p < points; ++p)
        total *= m_arrMeasurements[camera][p].GetCount();
}

void CBezelIRPen::LimitCombinations(unsigned char camera, unsigned char n)
{
    const int points = Points(n);
    for (;;) {
        uint64_t total = 1;
        CalculateTotalNumCombinations(camera, n, total);
        if (total <= kMaxCombinations)
            return;
        int fullest = 0;
        for (int p = 1; p < points; ++p) {
            if (m_arrMeasurements[camera][p].GetCount() > m_arrMeasurements[camera][fullest].GetCount())
                fullest = p;
        }
        CAtlArray<CMeasurement>& measurements = m_arrMeasurements[camera][fullest];
        unsigned dimmest = 0;
        for (unsigned i = 1; i < measurements.GetCount(); ++i) {
            if (measurements[i].m_nIntensity <= measurements[dimmest].m_nIntensity)
                dimmest = i;
        }
        measurements.RemoveAt(dimmest);
    }
}

void CBezelIRPen::GenerateCombinationData(unsigned char n, CCombinationTable* table)
{
    if (n != kSearchPoints)
        return;
    for (unsigned char camera = 0; camera < kCameras; ++camera) {
        CCombinationTable& rows = table[camera];
        rows.width = n;
        uint64_t total = 1;
        CalculateTotalNumCombinations(camera, n, total);
        rows.values.assign(total * n, 0);
        // An odometer over the choices, point n - 1 turning fastest.
        std::vector<unsigned> choice(n, 0);
        for (uint64_t row = 0; row < total; ++row) {
            for (int p = 0; p < n; ++p)
                rows.values[row * n + p] = m_arrMeasurements[camera][p][choice[p]].m_nCenterCol;
            for (int p = n - 1; p >= 0; --p) {
                if (++choice[p] < m_arrMeasurements[camera][p].GetCount())
                    break;
                choice[p] = 0;
            }
        }
    }
}

void CBezelIRPen::EliminateDuplicateCombinations(unsigned char n, uint64_t* totals, CCombinationTable* table)
{
    for (int camera = 0; camera < kCameras; ++camera) {
        CCombinationTable& rows = table[camera];
        const uint64_t count = rows.width == n ? rows.Rows() : 0;
        uint64_t kept = 0;
        for (uint64_t row = 0; row < count; ++row) {
            const unsigned short* candidate = rows.Row(row);
            bool duplicate = false;
            for (uint64_t k = 0; k < kept && !duplicate; ++k) {
                const unsigned short* keptRow = rows.Row(k);
                duplicate = true;
                for (int p = 0; p < n && duplicate; ++p)
                    duplicate = std::abs(candidate[p] - keptRow[p]) <= 1;
            }
            if (duplicate)
                continue;
            if (kept != row)
                std::copy(candidate, candidate + n, rows.values.begin() + kept * n);
            ++kept;
        }
        rows.values.resize(kept * n);
        totals[camera] = kept;
    }
}

void CBezelIRPen::DisplayCombinationdata(const CCombinationTable* table)
{
    if (!nr_c304namespace::traceOn())
        return;
    for (int camera = 0; camera < kCameras; ++camera) {
        nr_c304namespace::trace("camera %d: %llu combinations\n", camera,
                                static_cast<unsigned long long>(table[camera].Rows()));
        for (uint64_t row = 0; row < table[camera].Rows(); ++row) {
            std::string line;
            for (unsigned p = 0; p < table[camera].width; ++p)
                line += std::to_string(table[camera].Row(row)[p]) + (p + 1 < table[camera].width ? " " : "\n");
            nr_c304namespace::trace("%s", line.c_str());
        }
    }
}

bool CBezelIRPen::CoefficientsUsable(const double* coefficients0, const double* coefficients1)
{
    const double smallest = 1e-7f;
    for (int i = 0; i < kCoefficients; ++i) {
        if (std::fabs(coefficients0[i]) < smallest || std::fabs(coefficients1[i]) < smallest)
            return false;
    }
    return true;
}

bool CBezelIRPen::BoardCalibration(unsigned char n, float* lens0, float* lens1, float focal0, float focal1,
                                   float centre0, float centre1, double* boardX, double* boardY, double* cols0,
                                   double* cols1, double* coefficients0, double* coefficients1)
{
    if (n != kSearchPoints)
        return false;
    ChooseBestMeasurements(n);
    for (unsigned char camera = 0; camera < kCameras; ++camera)
        LimitCombinations(camera, n);
    CCombinationTable table[kCameras];
    GenerateCombinationData(n, table);
    DisplayCombinationdata(table);
    uint64_t totals[kCameras] = {0, 0};
    EliminateDuplicateCombinations(n, totals, table);
    DisplayCombinationdata(table);

    // A row's undistorted columns do not depend on the row it is paired with.
    const std::vector<double> columns0 = Undistorted(table[0], lens0, focal0, centre0);
    const std::vector<double> columns1 = Undistorted(table[1], lens1, focal1, centre1);
    long long best = INT_MAX;
    bool solved = false;
    for (uint64_t i = 0; i < totals[0]; ++i) {
        double a[kSearchPoints];
        std::copy(columns0.begin() + i * n, columns0.begin() + (i + 1) * n, a);
        for (uint64_t j = 0; j < totals[1]; ++j) {
            double b[kSearchPoints];
            std::copy(columns1.begin() + j * n, columns1.begin() + (j + 1) * n, b);
            double angle0 = 0, angle1 = 0, spacing = 0;
            double P0[kCoefficients], P1[kCoefficients];
            if (!renorm1D2(focal0, focal1, centre0, centre1, a, b, boardX, boardY, n, &angle0, &angle1, &spacing,
                           P0, P1))
                continue;
            const long long error = MappingError(P0, P1, a, b, boardX, boardY, n);
            if (error >= best)
                continue;
            best = error;
            solved = true;
            std::copy(a, a + n, cols0);
            std::copy(b, b + n, cols1);
            std::copy(P0, P0 + kCoefficients, coefficients0);
            std::copy(P1, P1 + kCoefficients, coefficients1);
        }
    }
    return solved && CoefficientsUsable(coefficients0, coefficients1);
}
