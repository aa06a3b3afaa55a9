#include "CorvexCalibrationDlg.h"

namespace {

constexpr unsigned char kBezelRowData = 0xAF;
constexpr unsigned char kRawColumns = 9;
constexpr unsigned char kLens = 0x35;
constexpr int kWithPoints = 3;
constexpr int kHeaderBytes = 4;

}  // namespace

CCorvexCalibrationDlg::CCorvexCalibrationDlg(int board, int model, CO_PRECISION precision, QRect rect,
                                             QWidget* parent, int screen)
    : CCalibrationDlg(board, model, precision, rect, parent, screen)
{
    rawColumnTarget = kRawColumns;
    lensTarget = kLens;
    bezelRowFormat = kWithPoints;
    loadMessages();
}

CCorvexCalibrationDlg::~CCorvexCalibrationDlg()
{
    if (m_nCurrentPoint < pointCount)
        sendCancelCalibrationMessage();
}

int CCorvexCalibrationDlg::targetRows() const
{
    return m_points.GetVerticalPoints();
}

int CCorvexCalibrationDlg::targetColumns() const
{
    return m_points.GetHorizontalPoints();
}

void CCorvexCalibrationDlg::sendBezelRowData()
{
    txBuffer[0] = kBezelRowData;
    txBuffer[1] = rawColumnTarget;
    txBuffer[2] = 0x00;
    txBuffer[3] = static_cast<unsigned char>(bezelRowFormat);
    txLength = kHeaderBytes;
    if (bezelRowFormat == kWithPoints) {
        const int v = targetRows();
        const int h = targetColumns();
        const int targets[] = {v - 1, (h - 1) * v, v * h - 1, 0, v - 1, v * h - 1};
        for (int target : targets) {
            const bool known = target >= 0 && target < pointCount;
            const double values[] = {known ? cameraColumn[0][target] : 0.0, known ? bezelRow[0][target] : 0.0,
                                     known ? cameraColumn[1][target] : 0.0, known ? bezelRow[1][target] : 0.0};
            for (double value : values) {
                setDouble(txLength, value);
                txLength += 8;
            }
        }
    }
    sendTx();
}

void CCorvexCalibrationDlg::endCalibrate()
{
    setBoardDisplayRectangle();
    setBoardDisplayName();
    CCalibrationDlg::endCalibrate();
}
