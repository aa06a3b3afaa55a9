#pragma once
// A camera board's capture: opens both cameras, builds the filter chain behind each and waits on
// both video descriptors on its own thread, where every frame is delivered, camera 0 before
// camera 1 when both are ready. Started once, stopped once; the graph owns its filters.

#include <vector>

#include <QThread>

#include "CAtlArray.h"
#include "CFilterGraphData.h"
#include "CSCriticalSection.h"
#include "WinDefs.h"

class CCorvexBoard;
class IBaseFilter;
class ICorvexCamera;

class CFilterGraphBase : public QThread {
public:
    typedef CFilterGraphData::CVideoFormat CVideoFormat;

    // The board (not owned) gives the cameras.
    explicit CFilterGraphBase(CCorvexBoard* board);
    // Ends the thread and waits for it, detaches the cameras' filters and deletes every filter;
    // the cameras are left as they are (StopGraph closes them).
    ~CFilterGraphBase() override;
    CFilterGraphBase(const CFilterGraphBase&) = delete;
    CFilterGraphBase& operator=(const CFilterGraphBase&) = delete;

    HRESULT Initialize() { return S_OK; }
    // Opens both cameras, builds the graph (its failure closes them again and is returned), starts
    // streaming and the thread. E_FAIL when a camera cannot be had or refuses to stream.
    HRESULT StartGraph();
    // Ends the thread (within one second plus a frame), then stops streaming and closes both
    // cameras, also after the thread ended on a failure. E_FAIL when a camera cannot be had.
    HRESULT StopGraph();
    // One wait of at most a second on both cameras and their deliveries; false ends the thread.
    bool OnReceiveFrame();

    // Makes and connects the filters.
    virtual HRESULT BuildGraph() = 0;
    // Configures the camera for its own description's format and attaches `first` to it.
    HRESULT BuildCommonGraph(IBaseFilter* first, unsigned char camera);

    // Appends every discrete size and frame interval of the pixel formats named `subtype`
    // ("YUY2" for YUYV, "MJPEG" for MJPG), in the driver's order: sizes outer, intervals inner,
    // frame rate = denominator / numerator. Intervals with numerator 0 are skipped. The camera
    // index plays no part. Success once the formats' listing ends.
    static HRESULT GetSupportedVideoFormats(unsigned char camera, int descriptor, const wchar_t* subtype,
                                            CAtlArray<CVideoFormat>& formats);
    // Whether the description's format is among the formats.
    static bool IsSupportedFormat(CAtlArray<CVideoFormat>& formats, CFilterGraphData* description);
    // Sets the camera's resolution to the description's and maps its buffers; E_FAIL otherwise.
    static HRESULT ConfigureSrcFilter(ICorvexCamera* camera, CFilterGraphData* description);

    // Detaches the cameras' filters and deletes every filter.
    void TearDownFilterGraphs();

protected:
    void run() override;
    // Takes ownership of a filter made by BuildGraph. Under m_lock.
    void AddFilter(IBaseFilter* filter) { m_filters.push_back(filter); }

    CCorvexBoard* const m_pBoard;  // not owned
    std::vector<IBaseFilter*> m_filters;  // owned; guarded by m_lock
    CSCriticalSection m_lock;
    bool m_bStopRequest = false;  // guarded by m_lock
};

// The graph of every board mode: one converter per camera, both into one synchronising filter.
class CImPFilterGraph : public CFilterGraphBase {
public:
    using CFilterGraphBase::CFilterGraphBase;
    HRESULT BuildGraph() override;
    // Makes the synchronising filter into *filter; E_OUTOFMEMORY (logged) when none is made.
    virtual HRESULT CreateSyncFilter(IBaseFilter** filter) = 0;
};

// Both cameras' full frames paired for the engine: default and calibration modes.
class CFullImPFilterGraph : public CImPFilterGraph {
public:
    using CImPFilterGraph::CImPFilterGraph;
    HRESULT CreateSyncFilter(IBaseFilter** filter) override;
};

// Every strip frame alone to the engine: normal mode.
class CNormalImPFilterGraph : public CImPFilterGraph {
public:
    using CImPFilterGraph::CImPFilterGraph;
    HRESULT CreateSyncFilter(IBaseFilter** filter) override;
};

// The same chains for the viewers' engines.
class CFullViewFilterGraph : public CFullImPFilterGraph {
public:
    using CFullImPFilterGraph::CFullImPFilterGraph;
};

class CNormalViewFilterGraph : public CNormalImPFilterGraph {
public:
    using CNormalImPFilterGraph::CNormalImPFilterGraph;
};
