#pragma once
// The two-camera board's advanced target dialog (six targets): the controller reports every blob
// each camera sees,
//   B6 [.., .., .., status, orient data report]
// (status 3 taken, in every state), and the pen tracking turns them into the targets' columns and
// bezel rows. A target turns green once both cameras see the pen on it, and the next one comes when
// the pen is lifted. After the last target the evidence is cleaned (recurring spots, bezel band,
// decoys, time association) and the best combination is solved and uploaded; a point without a
// measurement, or no usable combination, ends the run with its box. Going back forgets the tracks
// and measurements from the new target on.
//
// Threads: the GUI thread only; the tracking's stores are shared by every dialog of the process.

#include "CorvexCalibrationDlg.h"

class CCorvexAdvancedCalibrationDlg : public CCorvexCalibrationDlg {
    Q_OBJECT

public:
    CCorvexAdvancedCalibrationDlg(int board, int model, CO_PRECISION precision, QRect rect, QWidget* parent,
                                  int screen);

    using CCalibrationDlg::onRawColumn;
    // One orient data report of `length` bytes.
    void onRawColumn(unsigned char status, unsigned char* report, int length);
    void OnRawDataFromController(int board, int id, unsigned char* payload, int length) override;
    bool sendDDCalibrationData() override;
    void moveTargetPrev() override;

protected:
    // The final processing after the last target; false (after its box) when a point lacks a
    // measurement.
    bool processMeasurements();
};
