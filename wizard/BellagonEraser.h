#pragma once
// Page 16: the camera-bar eraser test. A report from a pencil's eraser end tells which pencil's
// eraser works and how its battery is; the writing tip is the wrong end here. Every visit starts
// afresh. Leads to the calibration page. GUI thread only.

#include "BellagonPencilPage.h"

class BellagonEraser : public BellagonPencilPage {
    Q_OBJECT

public:
    BellagonEraser(CBoardHelper* helper, QWidget* parent);

    int nextId() const override;

protected:
    QString ResultSentence(int colour, bool lowBattery) const override;
    void ResetForVisit() override;
};
