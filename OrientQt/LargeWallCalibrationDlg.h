#pragma once
// The large wall's target dialog: the camera calibration sequence with the wall's controller
// targets (raw columns 6, 7 or 8 for models 147, 148, 149; lens '2'). The three-panel wall (raw
// columns 8) takes its targets' board coordinates from "DunlowCalibrationData.txt" in the drivers
// folder: line i holds target i's x and y for panels 0, 1 and 2, as integers separated by any of
// ",; \t\n". A missing file or one with fewer lines than targets stops the run with the
// incomplete-data box before anything is solved. After a solve the three-panel wall stores its
// largest triangulation residuals in x and y (board int settings 52 and 53).
// In a resizable window the targets follow the window's size; the arrows show at the first target.
//
// Threads: the GUI thread only.

#include <QString>

#include "CalibrationDlg.h"

class CLargeWallCalibrationDlg : public CCalibrationDlg {
    Q_OBJECT

public:
    static constexpr const char* kDataFileName = "DunlowCalibrationData.txt";

    CLargeWallCalibrationDlg(int board, int model, CO_PRECISION precision, QRect rect, QWidget* parent, int screen,
                             int panelIndex, bool resizable);

    void initialize() override;
    bool sendDDCalibrationData() override;
    void getOrientBoardPoints() override;

    // The data file's path in the drivers folder.
    static QString dataFilePath();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // The panel's targets from the data file; the number of targets filled.
    int readPanelPoints();
    void storeResiduals();

    int panelIndex;
};
