#include "CorvexAdvancedCalibrationDlg.h"

#include "BezelCalibration/BezelIRPen.h"

namespace {

constexpr unsigned char kOrientData = 0xB6;
constexpr int kReportOffset = 4;
constexpr short kImageRows = 256;
constexpr short kBandRows = 40;

}  // namespace

CCorvexAdvancedCalibrationDlg::CCorvexAdvancedCalibrationDlg(int board, int model, CO_PRECISION precision,
                                                             QRect rect, QWidget* parent, int screen)
    : CCorvexCalibrationDlg(board, model, precision, rect, parent, screen)
{
    m_messageParts[0] = CCODlgBase::tr("Press center of target until it turns green.");
}

void CCorvexAdvancedCalibrationDlg::OnRawDataFromController(int board, int id, unsigned char* payload, int length)
{
    if (id != kOrientData || !payload) {
        CCorvexCalibrationDlg::OnRawDataFromController(board, id, payload, length);
        return;
    }
    if (length < kReportOffset)
        return;
    onRawColumn(payload[3], payload + kReportOffset, length - kReportOffset);
}

void CCorvexAdvancedCalibrationDlg::onRawColumn(unsigned char status, unsigned char* report, int length)
{
    if (status != kStatusResting)
        return;
    const int current = m_nCurrentPoint;
    CBezelIRPen::InterpreteOrientData(current, report, length);
    if (!CBezelIRPen::JudgeIfCrossIconColorNeedchanged(current))
        return;
    paintCross(true);
    if (!CBezelIRPen::JudgeIfCrossIconNeedMove(current))
        return;
    CBezelIRPen::CreateMeasurements(0, current);
    CBezelIRPen::CreateMeasurements(1, current);
    if (current != pointCount - 1) {
        onCalibrationPoint();
        paintCross(false);
        return;
    }
    if (!processMeasurements())
        return;
    calibrationState = 7;
    endCalibrate();
}

bool CCorvexAdvancedCalibrationDlg::processMeasurements()
{
    const unsigned char n = pointCount;
    CBezelIRPen::SmoothMeasurements(n);
    unsigned short bezelRows[2] = {0, 0};
    CBezelIRPen::BezelLocalization(bezelRows, n, kImageRows, kBandRows);
    CBezelIRPen::EliminateDecoys(n, bezelRows, kBandRows);
    CBezelIRPen::ChooseBezelPoints(n, bezelRows, kBandRows, bezelRow[0].data(), bezelRow[1].data(),
                                   cameraColumn[0].data(), cameraColumn[1].data());
    CBezelIRPen::AssociateMeasurements(n);
    CAtlArray<unsigned char> invalid[2];
    CBezelIRPen::CheckInvalidMeasurements(n, invalid);
    if (invalid[0].IsEmpty() && invalid[1].IsEmpty())
        return true;
    showCalibrationBox(CCODlgBase::tr("Calibration"),
                       CCODlgBase::tr("One of the Veraze Points doesn't have valid measurement. Start the orientation "
                                      "procedure again."));
    stopCalibrate();
    return false;
}

void CCorvexAdvancedCalibrationDlg::moveTargetPrev()
{
    CCorvexCalibrationDlg::moveTargetPrev();
    CBezelIRPen::CleanTargetsAndMeasurements(m_nCurrentPoint, pointCount);
    paintCross(false);
}

bool CCorvexAdvancedCalibrationDlg::sendDDCalibrationData()
{
    sendBezelRowData();
    getOrientBoardPoints();
    const bool solved = CBezelIRPen::BoardCalibration(
        pointCount, lensValues[0], lensValues[1], focalLength[0], focalLength[1], opticalCentre[0], opticalCentre[1],
        boardX.data(), boardY.data(), cameraColumn[0].data(), cameraColumn[1].data(), cameraCoefficients[0],
        cameraCoefficients[1]);
    if (solved) {
        awaitSolvedAcknowledgement();
        return true;
    }
    showCalibrationBox(
        CCODlgBase::tr("Calibration"),
        CCODlgBase::tr("A triangulation calculation error occurred. Start the orientation procedure again."));
    stopCalibrate();
    return false;
}
