#pragma once
// Shared pieces of the pen tracking tests: a fixture that starts and ends with empty stores, reports
// fed as the dialog feeds them, and measurements written straight into the store.

#include "BezelCalibration/BezelIRPen.h"
#include "TwoCameraBoardSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace bezel_test {

using two_camera_board::Blob;

// One orient data report of the point, as the dialog passes it on.
inline void feed(int point, int64_t time0, const std::vector<Blob>& blobs0, int64_t time1,
                 const std::vector<Blob>& blobs1)
{
    const std::vector<unsigned char> report = two_camera_board::orientReport(time0, blobs0, time1, blobs1);
    CBezelIRPen::InterpreteOrientData(point, report.data(), static_cast<int>(report.size()));
}

class BezelStoreTest : public ::testing::Test {
protected:
    void SetUp() override { CBezelIRPen::CleanTargetsAndMeasurements(0, CBezelIRPen::kPoints); }
    void TearDown() override { CBezelIRPen::CleanTargetsAndMeasurements(0, CBezelIRPen::kPoints); }

    static unsigned tracks(int camera, int point) { return CBezelIRPen::m_arrTargets[camera][point].GetCount(); }
    static unsigned samples(int camera, int point, unsigned track)
    {
        return CBezelIRPen::m_arrTargets[camera][point][track].GetCount();
    }
    static CAtlArray<CMeasurement>& measurements(int camera, int point)
    {
        return CBezelIRPen::m_arrMeasurements[camera][point];
    }
};

// A blob of the given box, state and intensity.
inline Blob blob(int32_t id, int colStart, int rowStart, int colEnd, int rowEnd, int intensity, int state = 1)
{
    Blob b;
    b.id = id;
    b.colStart = static_cast<uint16_t>(colStart);
    b.rowStart = static_cast<uint16_t>(rowStart);
    b.colEnd = static_cast<uint16_t>(colEnd);
    b.rowEnd = static_cast<uint16_t>(rowEnd);
    b.intensity = static_cast<uint16_t>(intensity);
    b.state = static_cast<uint8_t>(state);
    return b;
}

// A finished measurement with the given centre, rows, intensity and times.
inline CMeasurement measurement(int id, int centreCol, int centreRow, int intensity = 100, int rowStart = -1,
                                int rowEnd = -1, long long firstTime = 0, long long lastTime = 0)
{
    CMeasurement m;
    m.m_nId = id;
    m.m_nCenterCol = static_cast<unsigned short>(centreCol);
    m.m_nCenterRow = static_cast<unsigned short>(centreRow);
    m.m_nColStart = static_cast<unsigned short>(centreCol - 2);
    m.m_nColEnd = static_cast<unsigned short>(centreCol + 2);
    m.m_nRowStart = static_cast<unsigned short>(rowStart < 0 ? centreRow - 5 : rowStart);
    m.m_nRowEnd = static_cast<unsigned short>(rowEnd < 0 ? centreRow + 5 : rowEnd);
    m.m_nIntensity = static_cast<unsigned short>(intensity);
    m.m_nFirstTime = firstTime;
    m.m_nLastTime = lastTime;
    return m;
}

}  // namespace bezel_test
