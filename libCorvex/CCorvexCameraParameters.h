#pragma once
// The stored parameters of one camera: lens parameters, calibration matrix, bezel points, start
// row, serial number and video format. A plain value; empty when default-constructed.

#include <vector>

#include "CAtlString.h"

class CCorvexCameraParameters {
public:
    static constexpr int kCalibrationMatrixSize = 6;
    static constexpr int kLensParameterCount = 7;

    CCorvexCameraParameters() = default;
    virtual ~CCorvexCameraParameters() = default;
    CCorvexCameraParameters(const CCorvexCameraParameters&) = default;
    CCorvexCameraParameters& operator=(const CCorvexCameraParameters&) = default;

    // Six floats in, six floats out; Get is false (matrix untouched) when none was set.
    void SetCalibrationMatrix(const float* matrix);
    bool GetCalibrationMatrix(float* matrix) const;
    bool HasCalibrationMatrix() const { return m_hasCalibration; }

    // Replaces the bezel points with `count` columns and rows (none for a null array).
    void SetBezelPoints(unsigned short count, const unsigned short* columns, const unsigned short* rows);
    // Allocates two arrays of `count` values (new[]; the caller deletes them with delete[]); both
    // null when there are no points.
    void GetBezelPoints(unsigned short& count, unsigned short** columns, unsigned short** rows) const;
    unsigned short GetBezelPointCount() const { return static_cast<unsigned short>(m_bezelColumns.size()); }

    void SetStartRow(unsigned short row) { m_startRow = row; }
    unsigned short GetStartRow() const { return m_startRow; }

    // The seven lens parameters in storage order. Get is false (outputs untouched) when none were set.
    void SetLensParameters(const float* parameters);
    bool GetLensParameters(float& p1, float& p2, float& p3, float& p4, float& p5, float& p6, float& p7) const;
    bool HasLensParameters() const { return m_hasLens; }

    void SetSerialNumber(const CAtlString& serial) { m_serial = serial; }
    CAtlString GetSerialNumber() const { return m_serial; }

    // The camera's video format: 0 YUY2, 1 MJPG.
    void SetVideoSubtype(int subtype) { m_videoSubtype = subtype; }
    int GetVideoSubtype() const { return m_videoSubtype; }

    // Camera 0 (left) or 1 (right) of its board.
    void SetCameraID(unsigned char id) { m_cameraId = id; }
    unsigned char GetCameraID() const { return m_cameraId; }
    void SetPartNumber(unsigned int number) { m_partNumber = number; }
    unsigned int GetPartNumber() const { return m_partNumber; }
    void SetFrameRate(unsigned char rate) { m_frameRate = rate; }
    unsigned char GetFrameRate() const { return m_frameRate; }
    void SetGain(unsigned short gain) { m_gain = gain; }
    unsigned short GetGain() const { return m_gain; }
    void SetExposure(unsigned short exposure) { m_exposure = exposure; }
    unsigned short GetExposure() const { return m_exposure; }

private:
    float m_calibration[kCalibrationMatrixSize] = {};
    bool m_hasCalibration = false;
    std::vector<unsigned short> m_bezelColumns;
    std::vector<unsigned short> m_bezelRows;
    unsigned short m_startRow = 0;
    float m_lens[kLensParameterCount] = {};
    bool m_hasLens = false;
    CAtlString m_serial;
    int m_videoSubtype = 0;
    unsigned char m_cameraId = 0;
    unsigned int m_partNumber = 0;
    unsigned char m_frameRate = 0;
    unsigned short m_gain = 0;
    unsigned short m_exposure = 0;
};
