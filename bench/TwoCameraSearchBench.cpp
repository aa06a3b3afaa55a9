// The combination search of the two-camera board's advanced calibration: BoardCalibration on the
// synthetic board with 2, 3 and 4 measurements per point in camera 0 and 2 per point in camera 1
// (the pen and decoys at columns no camera explains: 4,096, 46,656 and 262,144 pairs), against a
// floor of the same number of bare renorm1D2 calls, each followed by the six triangulations when it
// solves, on the same undistorted combination rows. The ratio should stay at most 1.3. (With 4 per
// point in both cameras the search pairs 16.7 million rows, some minutes per call.)
// Beside the timings: the pairs searched, whether the search solved, and how far its coefficients
// put the pen's columns from the true ones.
#include <benchmark/benchmark.h>

#include "BezelCalibration/BezelIRPen.h"
#include "RatioReporter.h"
#include "Triangulation/DDUtility.h"
#include "Triangulation/Renorm1D2.h"
#include "TwoCameraBoardSupport.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr const char* kMine = "search";
constexpr const char* kBaseline = "floor";
constexpr int kPoints = 6;

// Decoy offsets from the pen's column per decoy, camera and point.
const int kOffsets[3][2][kPoints] = {
    {{90, -130, 57, -45, 160, -75}, {-110, 70, 140, -60, 95, -150}},
    {{-170, 66, -98, 120, -52, 133}, {155, -88, -47, 101, -125, 62}},
    {{210, -190, 175, -140, 230, -205}, {-215, 180, -160, 190, -175, 220}},
};

struct Scene {
    two_camera_board::Board board;
    double boardX[kPoints], boardY[kPoints];
    int perPoint[2];

    explicit Scene(int measurementsPerPoint) : perPoint{measurementsPerPoint, 2}
    {
        for (int k = 0; k < kPoints; ++k) {
            boardX[k] = board.targets[k].x;
            boardY[k] = board.targets[k].y;
        }
    }

    int penColumn(int camera, int k) const
    {
        return board.cameras[camera].sensorColumn(board.targets[k].x, board.targets[k].y);
    }

    // The store as the last target leaves it: the pen and perPoint - 1 decoys per camera and point,
    // a decoy brighter than the pen at points 1 and 4.
    void fill() const
    {
        CBezelIRPen::CleanTargetsAndMeasurements(0, CBezelIRPen::kPoints);
        for (int camera = 0; camera < 2; ++camera) {
            for (int k = 0; k < kPoints; ++k) {
                for (int d = 0; d + 1 < perPoint[camera]; ++d) {
                    CMeasurement decoy;
                    decoy.m_nId = 10 + d;
                    decoy.m_nCenterCol =
                        static_cast<unsigned short>(((penColumn(camera, k) + kOffsets[d][camera][k]) % 640 + 640) % 640);
                    decoy.m_nCenterRow = 120;
                    decoy.m_nIntensity = static_cast<unsigned short>(d == 0 && (k == 1 || k == 4) ? 250 : 100 - d);
                    CBezelIRPen::m_arrMeasurements[camera][k].Add(decoy);
                }
                CMeasurement pen;
                pen.m_nId = 1;
                pen.m_nCenterCol = static_cast<unsigned short>(penColumn(camera, k));
                pen.m_nCenterRow = 120;
                pen.m_nIntensity = 200;
                CBezelIRPen::m_arrMeasurements[camera][k].Add(pen);
            }
        }
    }

    bool search(double* cols0, double* cols1, double* coefficients0, double* coefficients1)
    {
        two_camera_board::Camera& c0 = board.cameras[0];
        two_camera_board::Camera& c1 = board.cameras[1];
        return CBezelIRPen::BoardCalibration(kPoints, c0.lens.k, c1.lens.k, c0.lens.focal, c1.lens.focal,
                                             c0.lens.centre, c1.lens.centre, boardX, boardY, cols0, cols1,
                                             coefficients0, coefficients1);
    }

    // The rows the search pairs, undistorted, per camera.
    std::vector<double> rows(int camera) const
    {
        fill();
        CBezelIRPen::ChooseBestMeasurements(kPoints);
        CCombinationTable table[2];
        CBezelIRPen::GenerateCombinationData(kPoints, table);
        uint64_t totals[2] = {0, 0};
        CBezelIRPen::EliminateDuplicateCombinations(kPoints, totals, table);
        two_camera_board::Lens lens = board.cameras[camera].lens;
        std::vector<double> columns(table[camera].values.size());
        for (size_t i = 0; i < columns.size(); ++i) {
            columns[i] = table[camera].values[i];
            DDUtility::undistortion(static_cast<float>(columns[i]), lens.centre, lens.focal, lens.k, columns[i]);
        }
        return columns;
    }
};

// The largest distance between a camera's predicted and true undistorted pen column.
double worstPrediction(const Scene& scene, const double* coefficients0, const double* coefficients1)
{
    double worst = 0;
    for (int camera = 0; camera < 2; ++camera) {
        const double* coefficients = camera == 0 ? coefficients0 : coefficients1;
        for (int k = 0; k < kPoints; ++k) {
            const double x = scene.board.targets[k].x, y = scene.board.targets[k].y;
            worst = std::max(worst, std::fabs(camera_model::projectColumn(coefficients, x, y) -
                                              scene.board.cameras[camera].idealColumn(x, y)));
        }
    }
    return worst;
}

template <int PerPoint>
void Search(benchmark::State& state)
{
    Scene scene(PerPoint);
    const double pairs = static_cast<double>(scene.rows(0).size() / kPoints * (scene.rows(1).size() / kPoints));
    scene.fill();
    double cols0[kPoints], cols1[kPoints], coefficients0[6] = {}, coefficients1[6] = {};
    bool solved = false;
    for (auto _ : state)
        benchmark::DoNotOptimize(solved = scene.search(cols0, cols1, coefficients0, coefficients1));
    state.counters["pairs"] = pairs;
    state.counters["solved"] = solved ? 1 : 0;
    state.counters["off_by"] = worstPrediction(scene, coefficients0, coefficients1);
}

template <int PerPoint>
void Floor(benchmark::State& state)
{
    Scene scene(PerPoint);
    const std::vector<double> rows0 = scene.rows(0);
    const std::vector<double> rows1 = scene.rows(1);
    const two_camera_board::Lens& lens0 = scene.board.cameras[0].lens;
    const two_camera_board::Lens& lens1 = scene.board.cameras[1].lens;
    for (auto _ : state) {
        double sum = 0;
        for (size_t i = 0; i < rows0.size(); i += kPoints) {
            for (size_t j = 0; j < rows1.size(); j += kPoints) {
                double a[kPoints], b[kPoints];
                std::copy(rows0.begin() + i, rows0.begin() + i + kPoints, a);
                std::copy(rows1.begin() + j, rows1.begin() + j + kPoints, b);
                double angle0, angle1, spacing, P0[6], P1[6];
                if (!renorm1D2(lens0.focal, lens1.focal, lens0.centre, lens1.centre, a, b, scene.boardX,
                               scene.boardY, kPoints, &angle0, &angle1, &spacing, P0, P1))
                    continue;
                for (int k = 0; k < kPoints; ++k) {
                    double x = 0, y = 0;
                    DDUtility::triangulate(P0, P1, a[k], b[k], x, y);
                    sum += x + y;
                }
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["pairs"] = static_cast<double>(rows0.size() / kPoints * (rows1.size() / kPoints));
}

}  // namespace

BENCHMARK(Search<2>)->Name("Measurements2/search")->Unit(benchmark::kMillisecond);
BENCHMARK(Floor<2>)->Name("Measurements2/floor")->Unit(benchmark::kMillisecond);
BENCHMARK(Search<3>)->Name("Measurements3/search")->Unit(benchmark::kMillisecond);
BENCHMARK(Floor<3>)->Name("Measurements3/floor")->Unit(benchmark::kMillisecond);
BENCHMARK(Search<4>)->Name("Measurements4/search")->Unit(benchmark::kMillisecond);
BENCHMARK(Floor<4>)->Name("Measurements4/floor")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    RatioReporter reporter(kMine, kBaseline, "search / floor (at most 1.3):");
    return RunWithRatios(argc, argv, reporter);
}
