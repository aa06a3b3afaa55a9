#include "coenginemodes.h"

#include "BellagonCalibration.h"
#include "CalvenneCalibration.h"
#include "CorvexCalibration.h"
#include "FPPodiumCalibration.h"
#include "KavioCalibration.h"
#include "KavioCameraEnumeration.h"
#include "LargeWallCalibration.h"
#include "TableCalibration.h"
#include "TableOrientation.h"
#include "TessalyAlignmentMode.h"
#include "TessalyBoomSetting.h"
#include "TessalyOrient.h"
#include "VelkaOrient.h"
#include "nonprojectedorient.h"
#include "orient.h"
#include "striporient.h"

namespace {

ORIENT_TYPE Orientation(const CCOModeRequest& request)
{
    return static_cast<ORIENT_TYPE>(request.type);
}

CALIBRATION_TYPE Calibration(const CCOModeRequest& request)
{
    return static_cast<CALIBRATION_TYPE>(request.type);
}

// A mode that takes a specified screen, given it when the request has one.
template <class Mode>
Mode* Specified(const CCOModeRequest& request, Mode* mode)
{
    if (request.specifiedScreen)
        mode->setSpecifiedScreen(*request.specifiedScreen);
    return mode;
}

}  // namespace

CCOModeFactory::~CCOModeFactory() = default;

CCOBase* CCOModeFactory::createMode(const CCOModeRequest& r)
{
    const int b = r.board;
    const int m = r.model;
    switch (r.kind) {
    case CCOModeKind::Orient: return Specified(r, new COrient(b, m, Orientation(r), r.precision));
    case CCOModeKind::NonProjectedOrient: return new CNonProjectedOrient(b, m, Orientation(r), r.precision);
    case CCOModeKind::StripOrient: return new CStripOrient(b, m, Orientation(r), r.stripType, r.precision);
    case CCOModeKind::KavioCalibration:
        return new CKavioCalibration(b, m, Calibration(r), r.precision, r.orientAfterCalibrate);
    case CCOModeKind::KavioCameraEnumeration: return new CKavioCameraEnumeration(b, m, Calibration(r), r.precision);
    case CCOModeKind::LargeWallCalibration:
        return new CLargeWallCalibration(b, m, Calibration(r), r.precision, r.horizontalOverride, r.resizable);
    case CCOModeKind::BellagonCalibration: return new CBellagonCalibration(b, m, Calibration(r), r.precision);
    case CCOModeKind::CorvexCalibration: return new CCorvexCalibration(b, m, Calibration(r), r.precision);
    case CCOModeKind::CalvenneCalibration: return new CCalvenneCalibration(b, m, Orientation(r), r.precision);
    case CCOModeKind::VelkaOrient: return new CVelkaOrient(b, m);
    case CCOModeKind::FPPodiumCalibration: return new CFPPodiumCalibration(b, m);
    case CCOModeKind::TableOrientation:
        return new CTableOrientation(b, m, r.table->matrices, r.table->order, r.table->points, r.tableProfile);
    case CCOModeKind::TableCalibration:
        return new CTableCalibration(b, m, r.table->matrices, r.table->order, r.table->points, r.tableProfile);
    case CCOModeKind::TessalyOrient: return new CTessalyOrient(b, m, Orientation(r), r.precision);
    case CCOModeKind::TessalyBoomSetting: return Specified(r, new CTessalyBoomSetting(b, m));
    case CCOModeKind::TessalyAlignment: return new CTessalyAlignment(b, m);
    }
    return nullptr;
}

int CCOModeFactory::processMode(CCOBase* mode)
{
    return mode ? mode->process() : 0;
}

bool CCOModeFactory::proceedWithOrient(CCOBase* mode)
{
    return mode && mode->proceedWithOrient();
}
