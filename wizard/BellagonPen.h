#pragma once
// Page 15: the camera-bar pencil test. A report from a pencil's writing tip tells which pencil
// works and how its battery is; the eraser end is the wrong one here. Leads to the eraser test.
// GUI thread only.

#include "BellagonPencilPage.h"

class BellagonPen : public BellagonPencilPage {
    Q_OBJECT

public:
    BellagonPen(CBoardHelper* helper, QWidget* parent);

    int nextId() const override;

protected:
    QString ResultSentence(int colour, bool lowBattery) const override;
};
