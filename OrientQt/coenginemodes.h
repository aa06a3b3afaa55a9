#pragma once
// How the orientation engine gets its modes: one request record per mode it wants, handed to a
// factory that builds, runs and questions the mode. The program uses CCOModeFactory itself; a test
// hands the engine one of its own that records the requests.
//
// Threads: the GUI thread only.

#include <QRect>
#include <QVector>

#include <optional>

#include "OrientPoints.h"
#include "coenginetypes.h"

class CCOBase;

// Every mode class the engine builds.
enum class CCOModeKind {
    Orient,                  // COrient
    NonProjectedOrient,      // CNonProjectedOrient
    StripOrient,             // CStripOrient
    KavioCalibration,        // CKavioCalibration
    KavioCameraEnumeration,  // CKavioCameraEnumeration
    LargeWallCalibration,    // CLargeWallCalibration
    BellagonCalibration,     // CBellagonCalibration
    CorvexCalibration,       // CCorvexCalibration
    CalvenneCalibration,     // CCalvenneCalibration
    VelkaOrient,             // CVelkaOrient
    FPPodiumCalibration,     // CFPPodiumCalibration
    TableOrientation,        // CTableOrientation
    TableCalibration,        // CTableCalibration
    TessalyOrient,           // CTessalyOrient
    TessalyBoomSetting,      // CTessalyBoomSetting
    TessalyAlignment,        // CTessalyAlignment
};

// The records of a table run that the engine owns and lends to both table modes.
struct CCOTableData {
    ProjMatrix_t matrices[20] = {};
    OrientOrCalibPoint_t points[6] = {};
    // The corner cameras of the triangulation.
    char order[4] = {0, 1, 2, 3};
};

// One mode to build: its class and the constructor's arguments. A field that the class's
// constructor does not take keeps its initial value.
struct CCOModeRequest {
    CCOModeKind kind = CCOModeKind::Orient;
    int board = 0;
    int model = 0;
    int type = 0;        // the ORIENT_TYPE or CALIBRATION_TYPE of the constructor
    CO_PRECISION precision = CO_PRECISION_2_POINTS;
    bool orientAfterCalibrate = false;
    int horizontalOverride = 0;
    bool resizable = false;
    int stripType = 0;
    // Handed to the mode's setSpecifiedScreen when set.
    std::optional<QRect> specifiedScreen;
    // The table modes' records (not owned) and their copy of the bezel profile.
    CCOTableData* table = nullptr;
    QVector<unsigned char> tableProfile;
};

class CCOModeFactory {
public:
    virtual ~CCOModeFactory();

    // A new mode for the request, owned by the caller.
    virtual CCOBase* createMode(const CCOModeRequest& request);
    // Runs the mode until its event loop ends; the result of its process (0 for no mode).
    virtual int processMode(CCOBase* mode);
    // Whether the finished mode asks for the next mode of a chain (false for no mode).
    virtual bool proceedWithOrient(CCOBase* mode);
};
