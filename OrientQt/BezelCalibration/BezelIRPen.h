#pragma once
// The pen tracking of the two-camera board's advanced calibration and the processing that turns the
// tracked evidence into a calibration.
//
// The controller reports, per camera, every blob it sees (bounding box, brightness, state, camera
// time). CBezelIRPen groups the samples of each target identifier into tracks per camera and target
// point, decides when the target turns green and when it may move on, condenses finished tracks into
// measurements, and once every target is done cleans the measurements (recurring spots, bezel band,
// decoys, time association) and searches the best combination through the camera geometry solver.
//
// Camera 0 is the left camera, camera 1 the right one; an image has 640 columns and 256 rows. Every
// member is static and the two stores exist once per process, shared by all dialogs. GUI thread only.

#include "CAtlArray.h"

#include <cstdint>
#include <vector>

// One sample of one target as one camera reported it; the constructor zeroes it.
class CCandTarget
{
public:
    CCandTarget();

    int m_nId;
    unsigned short m_nColStart;
    unsigned short m_nColEnd;
    unsigned short m_nRowStart;
    unsigned short m_nRowEnd;
    unsigned char m_nState;  // 0 in the sample that ends the target
    unsigned short m_nIntensity;
    long long m_nTimeStamp;  // camera time of the report that carried the sample
};

// One finished track condensed: integer means of the samples; the centre is the half of the sums of
// the two column means and of the two row means. The constructor zeroes it.
class CMeasurement
{
public:
    CMeasurement();

    int m_nId;
    long long m_nFirstTime;
    long long m_nLastTime;
    unsigned short m_nColStart;
    unsigned short m_nColEnd;
    unsigned short m_nRowStart;
    unsigned short m_nRowEnd;
    unsigned short m_nIntensity;
    unsigned short m_nCenterCol;
    unsigned short m_nCenterRow;
};

// Samples of one target identifier in arrival order.
typedef CAtlArray<CCandTarget> CTrack;

// The rows of a camera's combination table: n centre columns per row, one chosen measurement per
// point, point 0 first.
struct CCombinationTable
{
    unsigned width = 0;                 // values per row (the number of points)
    std::vector<unsigned short> values; // rows one after the other

    uint64_t Rows() const { return width == 0 ? 0 : values.size() / width; }
    const unsigned short* Row(uint64_t row) const { return values.data() + row * width; }
};

class CBezelIRPen
{
public:
    static const int kCameras = 2;
    static const int kPoints = 15;
    // The most rows a camera's combination table may have.
    static const uint64_t kMaxCombinations = 65535;

    // Tracks and measurements per camera and target point; only the operations below and
    // CleanTargetsAndMeasurements empty them.
    static CAtlArray<CTrack> m_arrTargets[kCameras][kPoints];
    static CAtlArray<CMeasurement> m_arrMeasurements[kCameras][kPoints];

    // Big-endian integers at an offset.
    static long long Get64BitInt(int offset, const unsigned char* data);
    static int GetInt(int offset, const unsigned char* data);
    static unsigned short GetShort(int offset, const unsigned char* data);

    // Parses the orient data report of the current target (two camera blocks: count, camera time,
    // 15-byte records) into the tracks of the point. A report shorter than its counts announce is
    // ignored whole. Samples of an identifier that started a track at an earlier point, or centred
    // within one column and row of an earlier point's measurement, are dropped.
    static void InterpreteOrientData(int point, const unsigned char* report, int length);
    static bool SearchDuplicateTargets(unsigned char camera, int point, const CCandTarget& t);
    static bool SearchExistingTargets(unsigned char camera, int point, const CCandTarget& t);
    // Appends t to the first non-empty track of its identifier, or starts a new track.
    static void InsertTargets(unsigned char camera, int point, const CCandTarget& t);

    // Both cameras have qualifying tracks (at least 10 samples, mean intensity 40, row centre 60)
    // among their seven brightest that coincide in time; the second also needs the tracks ended.
    static bool JudgeIfCrossIconColorNeedchanged(int point);
    static bool JudgeIfCrossIconNeedMove(int point);
    // Condenses the point's ended qualifying tracks into measurements, each identifier once.
    static void CreateMeasurements(unsigned char camera, int point);
    // Empties both stores for points firstPoint to endPoint - 1 of both cameras.
    static void CleanTargetsAndMeasurements(int firstPoint, int endPoint);

    // Keeps the (at most) seven largest of count values in descending order, equal values in their
    // order, with their indices beside them; count becomes that number.
    static void TargetSorting(unsigned short& count, unsigned short* values, unsigned short* indices);

    // Camera times that count as the same moment: of the first samples, of the last samples.
    static const long long kFirstTimeWindow = 1500000;
    static const long long kLastTimeWindow = 500000;
    // Whether a and b are less than window apart, their 64-bit signed difference in either direction.
    static bool Within(long long a, long long b, long long window);
    // Whether two tracks of the two cameras coincide: first times and last times both within their
    // windows.
    static bool Coincide(long long first0, long long last0, long long first1, long long last1);

    // The final processing, n target points (at most kPoints are looked at), S rows, band height W.
    // Removes measurements that recur within one column and row on a later point, with them.
    static void SmoothMeasurements(unsigned char n);
    // Each camera's bezel row into bezelRows[0..1]; a camera without common rows leaves its row and
    // those of the cameras after it 0.
    static void BezelLocalization(unsigned short* bezelRows, unsigned char n, short S, short W);
    // The rows of a window of W rows compatible with the measurement: [first, last], clipped to the
    // S rows (first > last when none).
    static void CompatibleRows(const CMeasurement& m, short S, short W, int& first, int& last);
    // Adds to cost[first..last] each candidate band's weighted mean intensity per point.
    static void CalCostFunction(unsigned char camera, int* cost, unsigned char n, short S, short W, short first,
                                short last);
    // Removes measurements whose centre row lies outside the bezel band; the top-left target of
    // camera 0 and the top-right target of camera 1 also keep the measurements that span the band.
    static void EliminateDecoys(unsigned char n, unsigned short* bezelRows, unsigned short W);
    // Row and column of the brightest measurement strictly inside the band per camera and point;
    // a point without one gets the values written last.
    static void ChooseBezelPoints(unsigned char n, unsigned short* bezelRows, unsigned short W, double* rows0,
                                  double* rows1, double* cols0, double* cols1);
    // Removes measurements that no measurement of the other camera matches in first time (within
    // 1,500,000) or last time (within 500,000); camera 0 first.
    static void AssociateMeasurements(unsigned char n);
    // Appends to invalid[camera] the 1-based numbers of its points without a measurement.
    static void CheckInvalidMeasurements(unsigned char n, CAtlArray<unsigned char>* invalid);

    // Searches, for six points, the combination of one measurement per point and camera whose
    // solved coefficients map the targets back best. On success cols0/cols1 hold the undistorted
    // columns and coefficients0/1 the six coefficients of the best pair, and the result is true when
    // each of the twelve is at least 1e-7 in absolute value. False, the outputs untouched, when no
    // pair could be solved.
    static bool BoardCalibration(unsigned char n, float* lens0, float* lens1, float focal0, float focal1,
                                 float centre0, float centre1, double* boardX, double* boardY, double* cols0,
                                 double* cols1, double* coefficients0, double* coefficients1);
    // Keeps at most the seven brightest measurements per camera and point, brightest first.
    static void ChooseBestMeasurements(unsigned char n);
    // total times each point's measurement count.
    static void CalculateTotalNumCombinations(unsigned char camera, unsigned char n, uint64_t& total);
    // Drops the dimmest measurement of the camera's fullest point (the first of equals) until the
    // product of its counts is at most kMaxCombinations.
    static void LimitCombinations(unsigned char camera, unsigned char n);
    // Every choice of one measurement per point, point 0 varying slowest; nothing unless n is 6.
    static void GenerateCombinationData(unsigned char n, CCombinationTable* table);
    // Drops rows that lie within 1 of a kept row in every position; totals become the kept counts.
    static void EliminateDuplicateCombinations(unsigned char n, uint64_t* totals, CCombinationTable* table);
    // The tables to the mathematics' trace.
    static void DisplayCombinationdata(const CCombinationTable* table);
    // Every coefficient at least 1e-7 (single precision) in absolute value.
    static bool CoefficientsUsable(const double* coefficients0, const double* coefficients1);

private:
    // The seven brightest measurements of (camera, point), brightest first, as indices.
    static std::vector<unsigned short> Brightest(unsigned char camera, int point);
    // Whether the camera's point has a qualifying track among its seven brightest (ended ones only
    // when asked) that coincides with one of the other camera's.
    static bool BothCamerasSee(int point, bool ended);
    static std::vector<const CTrack*> QualifyingTracks(unsigned char camera, int point, bool ended);
    static int Points(unsigned char n) { return n < kPoints ? n : kPoints; }
};
