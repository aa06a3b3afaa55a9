#pragma once
// The video settings that both cameras of a board share: subtype, gain, exposure and frame rate,
// kept in the two cameras' parameter records. Each call holds the board parameters' lock and
// then each camera record's lock in turn. Only the stored values change; the hardware is set by
// the board.

#include "CSCriticalSection.h"

class CCorvexBoard;

class CCorvexBoardParameters {
public:
    enum VIDEO_SUBTYPE { VIDEO_SUBTYPE_YUY2 = 0, VIDEO_SUBTYPE_MJPG = 1 };

    static constexpr unsigned short kGain = 64;
    static constexpr unsigned short kDefaultExposure = 15;
    static constexpr unsigned short kDefaultFrameRate = 60;

    // The owning board (not owned); its cameras are looked up on every call.
    explicit CCorvexBoardParameters(CCorvexBoard* board);
    virtual ~CCorvexBoardParameters();
    CCorvexBoardParameters(const CCorvexBoardParameters&) = delete;
    CCorvexBoardParameters& operator=(const CCorvexBoardParameters&) = delete;

    // Setters write camera 0, then camera 1, and change nothing unless both cameras are there.
    // Getters answer their default (YUY2, 64, 15, 60) unless both are there.
    void SetVideoSubtype(VIDEO_SUBTYPE subtype);
    // MJPG when the smaller of the two stored subtypes is 1, else YUY2.
    VIDEO_SUBTYPE GetVideoSubtype();
    // Stores the gain 64 whatever is asked; the getter always answers 64.
    void SetGain(unsigned short gain);
    unsigned short GetGain();
    // Exposure steps: 60 from 60 up, multiples of 5 from 5 to 59 (rounded down), 15 below 5.
    // The getter steps the low 8 bits of the smaller stored exposure.
    void SetExposure(unsigned short exposure);
    unsigned short GetExposure();
    // Frame rates 60, 50, 40 or 30 (rounded down in tens from 30 to 59; 60 below 30 and from 60
    // up). The getter steps the smaller stored rate.
    void SetFrameRate(unsigned short rate);
    unsigned short GetFrameRate();

    static unsigned short ExposureStep(unsigned short exposure);
    static unsigned short FrameRateStep(unsigned short rate);

private:
    class CCameraPair;

    CCorvexBoard* const m_pBoard;         // not owned
    CSCriticalSection m_csBoardParameters;  // held around every operation
};
