#pragma once
// A camera board: its left and right camera (one USB hub), the board-level camera settings, and
// while started one filter graph with its capture thread and one image-processing engine. The
// board has no lock: its callers serialise their calls and change the mode word only while
// capture is stopped. The operations are virtual so that tests can stand in for a board.

#include <atomic>
#include <memory>
#include <vector>

#include "CAtlArray.h"
#include "CAtlString.h"
#include "CCorvexBoardParameters.h"
#include "CFilterGraphData.h"
#include "ICorvexCamera.h"
#include "ICorvexDataCallBack.h"
#include "ICorvexSettingsReader.h"
#include "WinDefs.h"

class CCorvexEngineBase;
class CFilterGraphBase;

class CCorvexBoard {
public:
    // Mode flags, one word per board.
    enum OPERATING_MODE : int {
        OPERATING_MODE_NONE = 0,
        OPERATING_MODE_DEFAULT = 1,      // lens parameters, no calibration matrix yet
        OPERATING_MODE_NORMAL = 2,       // calibrated: board points
        OPERATING_MODE_CALIBRATION = 4,  // raw pen rows and columns for the calibration tools
        OPERATING_MODE_FULL_VIEW = 8,    // full camera image for a viewer
        OPERATING_MODE_NORMAL_VIEW = 16, // bezel stripes for a viewer
    };
    enum FILTER_GRAPH_TYPE : int {
        FILTER_GRAPH_TYPE_IMP = 1,   // image processing, for the board service
        FILTER_GRAPH_TYPE_VIEW = 2,  // views, for the camera view tool
    };

    // The id is replaced by Initialize.
    explicit CCorvexBoard(const CAtlString& id = CAtlString());
    // Deletes graph (waiting for its thread), board parameters and engine; releases the cameras.
    virtual ~CCorvexBoard();
    CCorvexBoard(const CCorvexBoard&) = delete;
    CCorvexBoard& operator=(const CCorvexBoard&) = delete;

    // Loads both cameras' parameters, orders them by camera id (index 0 the left camera, id 0),
    // takes the lesser parent device path as the board id and logs the firmware versions.
    // E_UNEXPECTED unless exactly two cameras with ids 0 and 1; E_FAIL for an id above 1; the
    // load result when a camera's memory cannot be read. The board keeps the cameras on success.
    virtual HRESULT Initialize(const std::vector<std::shared_ptr<ICorvexCamera>>& cameras);

    // Deletes the previous graph and engine, sets the cameras up for `mode` and `type`, builds
    // graph and engine, attaches `callback` and starts capture; from then on the callback is
    // called on the capture thread. `graphs` holds one description per camera (two in all) and
    // is refilled with the descriptions as set up. E_UNEXPECTED for other than two descriptions,
    // E_FAIL for mode 0 or when no graph can be built for type and mode.
    virtual HRESULT Start(ICorvexDataCallBack* callback, OPERATING_MODE mode, CAtlArray<CFilterGraphData>& graphs,
                          FILTER_GRAPH_TYPE type);
    // Stops capture and closes the cameras; graph and engine stay until the next Start. No
    // callback runs once Stop has returned. E_FAIL before any Start.
    virtual HRESULT Stop();

    // Camera 0 or 1, owned by the board; E_UNEXPECTED when out of range or not two cameras.
    virtual HRESULT GetCamera(unsigned char index, ICorvexCamera** camera);
    // A camera's sensor start row that centres the smallest fitting window on rows given
    // relative to the calibration window (changed in place to sensor rows), for the subtype
    // "MJPG" or "YUY2". E_FAIL when the window is taller than the last row or none fits.
    virtual HRESULT CalculateStartRow(unsigned char camera, const wchar_t* videoFormat, unsigned short count,
                                      unsigned short* rows, unsigned short& startRow);
    // Hands both cameras' cropping windows to the engine; each argument holds two values,
    // camera 0 first. Blocks until the engine has processed a calibration frame.
    virtual HRESULT SetCroppingWindow(unsigned short* left, unsigned short* top, unsigned short* width,
                                      unsigned short* height);
    // One image of camera 0 or 1 from the engine (*image new[], the caller's; see
    // CCorvexEngineBase::CaptureImage); E_INVALIDARG for other cameras, E_FAIL before Start.
    // Blocks until the engine serves it or gives up: never on the capture thread.
    virtual HRESULT CaptureImage(unsigned char camera, unsigned short& width, unsigned short& height,
                                 unsigned char** image);

    // The smallest supported height of the subtype below 480; success even when none is.
    HRESULT ChooseMinVideoFormat(unsigned char camera, CFilterGraphData::CVideoFormat* format,
                                 const wchar_t* subtype);
    // The supported format of least height above lastRow - firstRow + 19 (480 never qualifies);
    // E_UNEXPECTED when none.
    HRESULT ChooseVideoWindow(unsigned char camera, CFilterGraphData::CVideoFormat* format, const wchar_t* subtype,
                              unsigned short firstRow, unsigned short lastRow);

    // Judges each camera from its parameters (0 missing or a lens value exactly 0, 1 a
    // calibration value exactly 0 or a bezel point with x 0, 2 complete), stores the smaller
    // judgement as the whole mode word and returns it.
    int CheckOperatingMode();

    // The mode word; any thread (the capture thread reads it while capture runs).
    void SetOperatingMode(OPERATING_MODE flag) { m_nMode.fetch_or(flag); }
    void ClearOperatingMode(OPERATING_MODE flag) { m_nMode.fetch_and(~static_cast<int>(flag)); }
    bool IsOperatingMode(OPERATING_MODE flag) const { return (m_nMode.load() & flag) != 0; }
    OPERATING_MODE GetOperatingMode() const { return static_cast<OPERATING_MODE>(m_nMode.load()); }

    CCorvexBoardParameters& GetBoardParameters() { return *m_pBoardParameters; }
    CAtlString GetBoardID() const { return m_id; }
    // Null before the first Start.
    CCorvexEngineBase* GetImPEngine() const { return m_pEngine.get(); }
    CFilterGraphBase* GetFilterGraph() const { return m_pFilterGraph.get(); }
    // The calibration type read by the last full image-processing Start; 0 "Standard".
    int GetCalibrationType() const { return m_nCalibrationType; }

    // Where the board settings come from (not owned; null: every setting reads 0). The reader is
    // asked for this board's id.
    void SetSettingsReader(ICorvexSettingsReader* reader) { m_pSettings = reader; }
    int ReadBoardSetting(ICorvexSettingsReader::SETTING setting) const;
    // This board's settings, for its engines: the reader above asked with this board's id.
    ICorvexSettingsReader* GetBoardSettings() { return &m_boardSettings; }

protected:
    // The graph for type and mode (first matching row: full image processing, normal image
    // processing, full view, normal view), constructed with this board; null when none fits.
    virtual CFilterGraphBase* CreateFilterGraph(FILTER_GRAPH_TYPE type, int mode);
    // The engine for type and mode (first matching row: full image processing by calibration
    // type, normal image processing, full view, normal view), made with the board's settings
    // reader; null when none fits. Reads the calibration type first for full image processing.
    virtual CCorvexEngineBase* CreateEngine(FILTER_GRAPH_TYPE type, int mode);

private:
    // The program's reader bound to this board.
    class CBoardSettings : public ICorvexSettingsReader {
    public:
        explicit CBoardSettings(const CCorvexBoard& board) : m_board(board) {}
        using ICorvexSettingsReader::GetBoardIntSetting;
        int GetBoardIntSetting(SETTING setting) override { return m_board.ReadBoardSetting(setting); }

    private:
        const CCorvexBoard& m_board;
    };

    int JudgeCamera(unsigned char index);
    HRESULT SetDefaultCalibrationState(CFilterGraphData* descriptions, int mode);
    HRESULT SetNormalModeState(CFilterGraphData* descriptions);
    const wchar_t* Subtype();

    CAtlString m_id;
    unsigned short m_usCalibrationWindowHeight = 0;
    std::unique_ptr<CCorvexBoardParameters> m_pBoardParameters;
    std::unique_ptr<CFilterGraphBase> m_pFilterGraph;
    std::atomic<int> m_nMode{OPERATING_MODE_NONE};
    std::vector<std::shared_ptr<ICorvexCamera>> m_cameras;
    std::unique_ptr<CCorvexEngineBase> m_pEngine;
    int m_nCalibrationType = 0;
    ICorvexSettingsReader* m_pSettings = nullptr;
    CBoardSettings m_boardSettings{*this};
};
