#pragma once
// A camera board: two cameras of one parent device run together by the camera engine. The mode
// flags are kept here; capture, cameras and geometry belong to the engine behind the board.

#include <atomic>

#include "CAtlArray.h"
#include "CAtlString.h"
#include "CFilterGraphData.h"
#include "ICorvexCamera.h"
#include "ICorvexDataCallBack.h"
#include "WinDefs.h"

// Board-wide parameters.
class CCorvexBoardParameters {
public:
    // 1 MJPG, any other value YUY2.
    int GetVideoSubtype() const { return m_videoSubtype.load(); }
    void SetVideoSubtype(int subtype) { m_videoSubtype.store(subtype); }

private:
    std::atomic<int> m_videoSubtype{0};
};

class CCorvexBoard {
public:
    // Mode flags.
    enum OPERATING_MODE : int {
        OPERATING_MODE_NONE = 0,
        OPERATING_MODE_CALIBRATION = 1,  // lens data, no calibration yet
        OPERATING_MODE_TOUCH = 2,        // calibrated
        OPERATING_MODE_RAW_COLUMNS = 4,  // raw columns for the calibration tools
    };
    enum FILTER_GRAPH_TYPE : int {
        FILTER_GRAPH_PREVIEW = 0,
        FILTER_GRAPH_PROCESSING = 1,  // capture into the image-processing engine
    };

    explicit CCorvexBoard(const CAtlString& id) : m_id(id) {}
    virtual ~CCorvexBoard() = default;
    CCorvexBoard(const CCorvexBoard&) = delete;
    CCorvexBoard& operator=(const CCorvexBoard&) = delete;

    // Builds the graphs (`graphs` holds one entry per camera, two in all) and the processing for
    // `mode`, attaches `callback` and starts capture; from then on the callback is called on the
    // engine's processing thread. A mode of 0 fails.
    virtual HRESULT Start(ICorvexDataCallBack* callback, OPERATING_MODE mode,
                          CAtlArray<CFilterGraphData>& graphs, FILTER_GRAPH_TYPE type) = 0;
    // Stops capture; the mode flags stay. No callback runs once Stop has returned.
    virtual HRESULT Stop() = 0;

    // Camera 0 or 1, owned by the board; negative when out of range or absent.
    virtual HRESULT GetCamera(unsigned char index, ICorvexCamera** camera) = 0;
    // A camera's sensor start row from the rows of its bezel points, for the video format
    // "MJPG" or "YUY2"; negative when it cannot be computed.
    virtual HRESULT CalculateStartRow(unsigned char camera, const wchar_t* videoFormat, unsigned short count,
                                      unsigned short* rows, unsigned short& startRow) = 0;
    // Applies a cropping window to both cameras; each argument holds two values, camera 0 first.
    virtual HRESULT SetCroppingWindow(unsigned short* left, unsigned short* top, unsigned short* width,
                                      unsigned short* height) = 0;

    // Judges each camera from its parameters (0 missing or no valid lens parameters, 1 calibration
    // matrix or bezel points missing, 2 complete), stores the smaller judgement as the mode flags
    // and returns it.
    int CheckOperatingMode();

    // The mode flags; any thread.
    void SetOperatingMode(OPERATING_MODE flag) { m_mode.fetch_or(flag); }
    void ClearOperatingMode(OPERATING_MODE flag) { m_mode.fetch_and(~static_cast<int>(flag)); }
    bool IsOperatingMode(OPERATING_MODE flag) const { return (m_mode.load() & flag) != 0; }
    OPERATING_MODE GetOperatingMode() const { return static_cast<OPERATING_MODE>(m_mode.load()); }

    CCorvexBoardParameters& GetBoardParameters() { return m_parameters; }
    CAtlString GetBoardID() const { return m_id; }

private:
    int JudgeCamera(unsigned char index);

    const CAtlString m_id;
    std::atomic<int> m_mode{OPERATING_MODE_NONE};
    CCorvexBoardParameters m_parameters;
};
