#include "LargeWallCalibrationDlg.h"

#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "CBoardToolsLauncher.h"
#include "Triangulation/DDUtility.h"

namespace {

constexpr int kLineChunk = 255;  // fgets: at most 254 characters at a time
constexpr const char* kSeparators = ",; \t\n";
constexpr int kThreePanelWall = 149;

unsigned char RawColumnTargetOf(int model)
{
    switch (model) {
    case 149: return 8;
    case 147: return 6;
    case 148: return 7;
    default: return 0;
    }
}

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};

}  // namespace

CLargeWallCalibrationDlg::CLargeWallCalibrationDlg(int board, int model, CO_PRECISION precision, QRect rect,
                                                   QWidget* parent, int screen, int panelIndex, bool resizable)
    : CCalibrationDlg(board, model, precision, rect, parent, screen), panelIndex(panelIndex)
{
    m_bResizable = resizable;
    rawColumnTarget = RawColumnTargetOf(model);
    lensTarget = 0x32;
    loadMessages();
    m_messageParts[0] = CCODlgBase::tr("Press center of target and hold until the target moves.");
    if (resizable)
        loadArrowImages();
}

void CLargeWallCalibrationDlg::initialize()
{
    if (!m_bResizable) {
        CCalibrationDlg::initialize();
        return;
    }
    initializeResizable();
}

QString CLargeWallCalibrationDlg::dataFilePath()
{
    CBoardToolsLauncher launcher;
    return QString(launcher.GetDriversAndDiagnosticsPath()) + QLatin1Char('/') + QLatin1String(kDataFileName);
}

int CLargeWallCalibrationDlg::readPanelPoints()
{
    std::unique_ptr<FILE, FileCloser> file(std::fopen(dataFilePath().toUtf8().constData(), "r"));
    if (!file)
        return 0;
    int filled = 0;
    char line[kLineChunk];
    while (filled < pointCount && std::fgets(line, sizeof line, file.get())) {
        bool found = false;
        char* rest = nullptr;
        for (int k = 0; k <= panelIndex; ++k) {
            const char* x = strtok_r(k == 0 ? line : nullptr, kSeparators, &rest);
            const char* y = x ? strtok_r(nullptr, kSeparators, &rest) : nullptr;
            if (!y)
                break;
            if (k == panelIndex) {
                boardX[filled] = std::atoi(x);
                boardY[filled] = std::atoi(y);
                found = true;
            }
        }
        if (!found)
            break;
        ++filled;
    }
    return filled;
}

void CLargeWallCalibrationDlg::getOrientBoardPoints()
{
    if (rawColumnTarget == 6 || rawColumnTarget == 7) {
        CCalibrationDlg::getOrientBoardPoints();
        return;
    }
    if (rawColumnTarget != 8)
        return;
    // Without a whole panel of targets there is nothing to solve.
    if (readPanelPoints() < pointCount) {
        showCalibrationBox(CCODlgBase::tr("Large wall Calibration"),
                           CCODlgBase::tr("The calibration data file has incomplete or corrupt data. Fix the file."));
        calibrationState = 1;
        stopCalibrate();
    }
}

bool CLargeWallCalibrationDlg::sendDDCalibrationData()
{
    if (!CCalibrationDlg::sendDDCalibrationData())
        return false;
    if (m_nModelNumber == kThreePanelWall)
        storeResiduals();
    return true;
}

void CLargeWallCalibrationDlg::storeResiduals()
{
    double largestX = 0.0;
    double largestY = 0.0;
    for (int i = 0; i < pointCount; ++i) {
        double x = 0.0;
        double y = 0.0;
        if (!DDUtility::triangulate(cameraCoefficients[0], cameraCoefficients[1], cameraColumn[0][i],
                                    cameraColumn[1][i], x, y))
            continue;
        largestX = std::max(largestX, std::fabs(x - boardX[i]));
        largestY = std::max(largestY, std::fabs(y - boardY[i]));
    }
    m_zbsdkBoardSettings.ZBSDKSetBoardIntSetting(ZBSDK_BIS_TRIANGULATION_RESIDUAL_X, m_nBoardNumber,
                                                 static_cast<unsigned int>(static_cast<int>(largestX)));
    m_zbsdkBoardSettings.ZBSDKSetBoardIntSetting(ZBSDK_BIS_TRIANGULATION_RESIDUAL_Y, m_nBoardNumber,
                                                 static_cast<unsigned int>(static_cast<int>(largestY)));
}

void CLargeWallCalibrationDlg::paintEvent(QPaintEvent* event)
{
    CCalibrationDlg::paintEvent(event);
    if (m_bResizable && m_nCurrentPoint == 0) {
        QPainter painter(this);
        drawArrows(painter);
    }
}

void CLargeWallCalibrationDlg::resizeEvent(QResizeEvent* event)
{
    m_screenRect = frameGeometry();
    getPointToDraw();
    repaint();
    CCalibrationDlg::resizeEvent(event);
}
