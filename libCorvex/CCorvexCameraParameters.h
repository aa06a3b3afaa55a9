#pragma once
// The stored parameters of one camera: identity, lens model, calibration matrix, bezel points and
// the capture settings. Every operation but CopyLensParameters holds the record's recursive lock,
// so each single call is atomic from any thread; sequences of calls are not.

#include <vector>

#include "CAtlString.h"
#include "CSCriticalSection.h"

class CCorvexCameraParameters {
public:
    static constexpr int kCalibrationMatrixSize = 6;
    static constexpr int kLensParameterCount = 7;
    static constexpr unsigned char kDefaultFrameRate = 60;

    // Frame rate 60, every other value zero or empty.
    CCorvexCameraParameters();
    virtual ~CCorvexCameraParameters();
    CCorvexCameraParameters(const CCorvexCameraParameters& other);
    // Copies value by value, each under this record's lock; the other record is read unlocked.
    CCorvexCameraParameters& operator=(const CCorvexCameraParameters& other);

    void SetCameraID(unsigned char id);
    unsigned char GetCameraID() const;

    // A null text stores the empty serial number.
    void SetSerialNumber(const wchar_t* serial);
    // The member itself: a concurrent SetSerialNumber may change it under the reader.
    const CAtlString& GetSerialNumber() const;

    void SetPartNumber(unsigned int partNumber);
    unsigned int GetPartNumber() const;

    // l1 … l7: focal length, carried, principal point, carried, three undistortion coefficients.
    void SetLensParameters(float l1, float l2, float l3, float l4, float l5, float l6, float l7);
    // The seven values from an array (ignored when null).
    void SetLensParameters(const float* parameters);
    // Copies the seven values out; false (outputs untouched) when they were never set.
    bool GetLensParameters(float& l1, float& l2, float& l3, float& l4, float& l5, float& l6, float& l7) const;
    // Copies the other record's lens values; takes no lock.
    void CopyLensParameters(const CCorvexCameraParameters& other);
    // Whether the lens values were ever set (a value of exactly 0.0 still means not calibrated).
    bool HasLensParameters() const;

    // Six floats, row-major 2 x 3. Set ignores a null array; Get is false (matrix untouched)
    // when the matrix was never set.
    void SetCalibrationMatrix(const float* matrix);
    bool GetCalibrationMatrix(float* matrix) const;
    // Whether the matrix was ever set.
    bool HasCalibrationMatrix() const;

    // Replaces the points with `count` columns and rows; count 0 (or a null array) leaves none.
    void SetBezelPoints(unsigned short count, const unsigned short* columns, const unsigned short* rows);
    // Sets the count; for a count above 0 hands out two new arrays (the caller deletes them with
    // delete[]); for 0 the pointers are left as they were.
    void GetBezelPoints(unsigned short& count, unsigned short** columns, unsigned short** rows) const;
    unsigned short GetBezelPointCount() const;

    void SetStartRow(unsigned short row);
    unsigned short GetStartRow() const;
    void SetGainValue(unsigned short gain);
    unsigned short GetGainValue() const;
    void SetExposureValue(unsigned short exposure);
    unsigned short GetExposureValue() const;
    void SetFrameRate(unsigned char rate);
    unsigned char GetFrameRate() const;
    // A CCorvexBoardParameters::VIDEO_SUBTYPE value: 0 YUY2, 1 MJPG.
    void SetVideoSubtype(unsigned char subtype);
    unsigned char GetVideoSubtype() const;

private:
    unsigned char m_ucCameraID = 0;
    CAtlString m_strSerialNumber;
    unsigned int m_ulPartNumber = 0;
    float m_fLensParameters[kLensParameterCount] = {};
    bool m_bLensSet = false;
    float m_fCalibrationMatrix[kCalibrationMatrixSize] = {};
    bool m_bMatrixSet = false;
    std::vector<unsigned short> m_pusBezelX;
    std::vector<unsigned short> m_pusBezelY;
    unsigned short m_usStartRow = 0;
    unsigned short m_usGain = 0;
    unsigned short m_usExposure = 0;
    unsigned char m_ucVideoSubtype = 0;
    unsigned char m_ucFrameRate = kDefaultFrameRate;
    mutable CSCriticalSection m_csParameters;  // guards every member above
};
